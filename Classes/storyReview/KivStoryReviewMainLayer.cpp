/*
 * Shows the main story as a grid of chapters, the sections of the selected chapter and the
 * selected section's text. initialize() loads the rows and creates the text label; from then on
 * m_chapter and m_section are the whole selection, and each accepted tap changes them and redraws
 * through updateUi(). Two different tests gate the content: a chapter opens when its first
 * section's start step is running or done, but a section's title and text appear only when its end
 * step is done.
 */
#include "storyReview/KivStoryReviewMainLayer.h"

#include "StoryManager.h"
#include "TextDb.h"
#include "battle/TeamUi.h"
#include "controls/ScrollView.h"
#include "label/LabelTTF.h"
#include "storyReview/StoryReviewText.h"

namespace {

using teamui::show;

const ox::Color3B kSelectedTitle(50, 98, 107);
const ox::Color3B kTitle(255, 255, 255);

// Cells are addressed by child order, so the layout's order must match the chapter and section
// indexes of the rows.
ox::Node* cellAt(ox::Node* container, int index) {
    if (!container || index < 0 || static_cast<size_t>(index) >= container->getChildren().size())
        return nullptr;
    return container->getChildren()[static_cast<size_t>(index)];
}

// The index of the cell whose button is the sender; -1 for none.
int cellOfButton(ox::Node* container, const ox::Ref* sender, int buttonTag, int cells) {
    for (int i = 0; i < cells; ++i) {
        ox::Node* button = teamui::child(cellAt(container, i), buttonTag);
        // A cell without a button gives null, which must not match a null sender.
        if (button && button == sender)
            return i;
    }
    // selectSection() refuses -1 by its range check; selectChapter() refuses it as long as no row
    // has chapter index -1.
    return -1;
}

bool complete(unsigned storyId) {
    const StoryManager* story = StoryManager::getInstance();
    return story && story->isComplete(storyId);
}

}  // namespace

const std::vector<KivStoryReviewMainLayer::Member> KivStoryReviewMainLayer::kMembers = {
    KIV_MEMBER("chapter_container", m_chapterContainer),
    KIV_MEMBER("section_container", m_sectionContainer),
    KIV_MEMBER("scrollview", m_scrollView),
};

const std::vector<KivSelector> KivStoryReviewMainLayer::kSelectors = {
    KIV_SELECTOR("on_select_chapter", onSelectChapter),
    KIV_SELECTOR("on_select_section", onSelectSection),
};

KivStoryReviewMainLayer* KivStoryReviewMainLayer::layer() {
    KivStoryReviewMainLayer* page = fromLayout("story_review_main.kivi");
    if (!page)
        return nullptr;
    page->initialize();
    return page;
}

void KivStoryReviewMainLayer::initialize() {
    m_rows.clear();
    StoryReviewMainDb::loadDbInfos(m_rows);
    // The label has to exist before updateUi(), which passes m_text on to setLongText().
    m_text = storyreview::addLongText(m_scrollView);
    updateUi();
}

// Linear search in which the first matching row wins. The pointer leads into m_rows, so it is
// valid only until that vector is changed.
const StoryReviewMainDbInfo* KivStoryReviewMainLayer::findRow(int chapter, int section) const {
    for (const StoryReviewMainDbInfo& row : m_rows)
        if (row.chapterIndex == chapter && row.sectionIndex == section)
            return &row;
    return nullptr;
}

bool KivStoryReviewMainLayer::isChapterEnabled(int chapter) const {
    const StoryReviewMainDbInfo* first = findRow(chapter, 0);
    const StoryManager* story = StoryManager::getInstance();
    // A chapter without a row for section 0 stays locked, even if it has rows for later sections.
    return first && story && story->isRunningOrComplete(first->storyStart);
}

void KivStoryReviewMainLayer::updateUi() {
    for (int i = 0; i < kCells; ++i) {
        ox::Node* cell = cellAt(m_chapterContainer, i);
        // Hiding all three states first leaves just one visible, whatever the previous redraw
        // showed.
        for (int tag : {kNormalTag, kSelectedTag, kLockedTag})
            show(teamui::child(cell, tag), false);
        if (isChapterEnabled(i))
            show(teamui::child(cell, i == m_chapter ? kSelectedTag : kNormalTag), true);
        else
            show(teamui::child(cell, kLockedTag), true);
    }

    for (int i = 0; i < kCells; ++i) {
        ox::Node* cell = cellAt(m_sectionContainer, i);
        show(teamui::child(cell, kSectionUnusedTag), false);
        const StoryReviewMainDbInfo* row = findRow(m_chapter, i);
        // Chapters may have fewer sections than there are cells; the surplus cells are hidden
        // whole.
        show(cell, row != nullptr);
        if (!row)
            continue;
        ox::Node* title = teamui::child(cell, kSectionTitleTag);
        // A section still in progress keeps its cell and can be selected, but shows the
        // placeholder title.
        teamui::setText(title, complete(row->storyEnd) ? row->title : kHiddenTitle);
        if (title)
            title->setColor(i == m_section ? kSelectedTitle : kTitle);
        show(teamui::child(cell, kSectionMarkTag), i == m_section);
    }

    const StoryReviewMainDbInfo* selected = findRow(m_chapter, m_section);
    // Covers both a selection without a row and an unfinished section, so a chapter that has just
    // opened shows the default text.
    const std::string text = selected && complete(selected->storyEnd) ? selected->description
                                                                      : TextDb::getText("StoryReviewMainDefault");
    storyreview::setLongText(m_scrollView, m_text, text);
}

void KivStoryReviewMainLayer::selectChapter(int chapter) {
    // isChapterEnabled() doubles as the range check, since an index without rows is never enabled.
    if (chapter == m_chapter || !isChapterEnabled(chapter))
        return;
    m_chapter = chapter;
    // Back to the first section, because the old index may have no row in the new chapter.
    m_section = 0;
    updateUi();
}

void KivStoryReviewMainLayer::selectSection(int section) {
    // Only the range is checked here; updateUi() copes with a section that has no row.
    if (section == m_section || section < 0 || section >= kCells)
        return;
    m_section = section;
    updateUi();
}

void KivStoryReviewMainLayer::onSelectChapter(ox::Ref* sender, unsigned int) {
    selectChapter(cellOfButton(m_chapterContainer, sender, kButtonTag, kCells));
}

void KivStoryReviewMainLayer::onSelectSection(ox::Ref* sender, unsigned int) {
    selectSection(cellOfButton(m_sectionContainer, sender, kButtonTag, kCells));
}
