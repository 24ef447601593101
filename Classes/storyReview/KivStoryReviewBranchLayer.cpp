/*
 * Fills a chapter list from the branch table and shows the selected entry's text, or a default
 * text while it is locked. layer() builds the page from its layout and then runs initialize(),
 * which loads the entries, wires the cell buttons and draws. A tap goes from onSelectChapter() to
 * selectChapter(), which changes m_chapter and has updateUi() redraw the whole page from it.
 */
#include "storyReview/KivStoryReviewBranchLayer.h"

#include "TextDb.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "label/LabelTTF.h"
#include "level/LevelChallengeManager.h"
#include "storyReview/StoryReviewText.h"

namespace {
using teamui::show;
}

const std::vector<KivStoryReviewBranchLayer::Member> KivStoryReviewBranchLayer::kMembers = {
    KIV_MEMBER("chapter_scroll_view", m_chapterScrollView),
    KIV_MEMBER("content_scroll_view", m_contentScrollView),
    KIV_MEMBER("text", m_text),
};

const std::vector<KivSelector> KivStoryReviewBranchLayer::kSelectors = {
    KIV_SELECTOR("on_select_chapter", onSelectChapter),
};

KivStoryReviewBranchLayer* KivStoryReviewBranchLayer::layer() {
    KivStoryReviewBranchLayer* page = fromLayout("story_review_branch.kivi");
    if (!page)
        return nullptr;
    page->initialize();
    return page;
}

// Cells are found by child order, not by tag, so the container's children must stand in chapter
// order. Gives null when the view, its container or the child is missing.
ox::Node* KivStoryReviewBranchLayer::chapterCell(int index) const {
    ox::Node* container = m_chapterScrollView ? m_chapterScrollView->getContainer() : nullptr;
    if (!container || index < 0 || static_cast<size_t>(index) >= container->getChildren().size())
        return nullptr;
    return container->getChildren()[static_cast<size_t>(index)];
}

void KivStoryReviewBranchLayer::initialize() {
    StoryReviewBranchDb::loadDbInfos(m_entries);
    for (int i = 0; i < kCells; ++i) {
        auto* button = dynamic_cast<ox::ControlButton*>(teamui::child(chapterCell(i), kButtonTag));
        // The cast also gives null for a child of another class; such a cell is skipped and the
        // others are still wired.
        if (!button)
            continue;
        button->setTouchPriority(kButtonTouchPriority);
        button->addTargetWithActionForControlEvents(this, &KivStoryReviewBranchLayer::onSelectChapter,
                                                    ox::ControlEvent::TouchUpInside);
    }
    if (m_chapterScrollView)
        m_chapterScrollView->setContentOffset(m_chapterScrollView->minContainerOffset());
    // Must come before updateUi(), which hands m_longText to setLongText().
    m_longText = storyreview::addLongText(m_contentScrollView);
    updateUi();
}

void KivStoryReviewBranchLayer::updateUi() {
    for (int i = 0; i < kCells; ++i) {
        ox::Node* cell = chapterCell(i);
        // A chapter the table has no entry for is not shown.
        show(cell, i < m_entries.count);
        show(teamui::child(cell, kUnusedTag), false);
        show(teamui::child(cell, kNormalTag), i != m_chapter);
        show(teamui::child(cell, kSelectedTag), i == m_chapter);
    }
    std::string text;
    // selectChapter() only checks against kCells, so the selection can lie past the loaded
    // entries: with 12 entries, chapter 13 passes there and gets the default text here.
    if (m_chapter < m_entries.count) {
        const StoryReviewBranchEntry& entry = m_entries.entries[static_cast<size_t>(m_chapter)];
        const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
        const unsigned reached = challenges ? challenges->getLastEnableLevelId() : 0;
        // An entry opens on the exact level: for level 20, reached 19 gives the default text and
        // 20 the entry's own. Without a manager, reached is 0, so an entry of level 1 or more
        // stays closed.
        text = reached < static_cast<unsigned>(entry.level) ? TextDb::getText("StoryReviewBranchDefault") : entry.desc;
    } else {
        text = TextDb::getText("StoryReviewBranchDefault");
    }
    storyreview::setLongText(m_contentScrollView, m_longText, text);
}

void KivStoryReviewBranchLayer::selectChapter(int chapter) {
    if (chapter < 0 || chapter >= kCells || chapter == m_chapter)
        return;
    m_chapter = chapter;
    updateUi();
}

void KivStoryReviewBranchLayer::onSelectChapter(ox::Ref* sender, unsigned int) {
    // The sender is matched by pointer. The null test keeps a null sender from matching a cell
    // that has no button.
    for (int i = 0; i < kCells; ++i)
        if (ox::Node* button = teamui::child(chapterCell(i), kButtonTag); button && button == sender)
            selectChapter(i);
}
