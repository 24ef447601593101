/*
 * Shows a table of comics page by page and replays an unlocked one on a tap. initialize() loads
 * m_rows once; after that m_page is the only state that moves, and updateUi() derives the cells,
 * arrows and completion figures from the two. Whether a comic is unlocked isn't stored but asked
 * of the story manager on each redraw and each tap, so a tap can already see progress that the
 * drawn page doesn't show yet.
 */
#include "storyReview/KivStoryReviewComicLayer.h"

#include <cstdio>
#include <string>

#include "StoryManager.h"
#include "TextDb.h"
#include "battle/TeamUi.h"
#include "comic/ComicManager.h"
#include "controls/ControlButton.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "sprite/Scale9Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

// Pads to three digits: 7 gives "007", while 1234 keeps its four. The buffer holds any 32-bit int
// with its sign and terminator.
std::string numberText(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", index);
    return text;
}

}  // namespace

const std::vector<KivStoryReviewComicLayer::Member> KivStoryReviewComicLayer::kMembers = {
    KIV_MEMBER("prev_btn", m_prevBtn),
    KIV_MEMBER("next_btn", m_nextBtn),
    KIV_MEMBER("total_completion_bar", m_totalCompletionBar),
    KIV_MEMBER("total_completion_value", m_totalCompletionValue),
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivStoryReviewComicLayer::kSelectors = {
    KIV_SELECTOR("on_select_item", onSelectItem),
    KIV_SELECTOR("on_prev", onPrev),
    KIV_SELECTOR("on_next", onNext),
};

KivStoryReviewComicLayer* KivStoryReviewComicLayer::layer() {
    KivStoryReviewComicLayer* page = fromLayout("story_review_comic.kivi");
    if (!page)
        return nullptr;
    page->initialize();
    return page;
}

void KivStoryReviewComicLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    m_rows.clear();
    StoryReviewComicDb::loadDbInfos(m_rows);
    updateUi();
}

// Without a story manager each comic counts as locked.
bool KivStoryReviewComicLayer::isUnlocked(const StoryReviewComicDbInfo& row) {
    const StoryManager* story = StoryManager::getInstance();
    return story && story->isComplete(row.storyId);
}

// Rounds up: 20 rows give 20 / 9 = 2 plus 1 for the remainder, 18 give exactly 2, and an empty
// table gives 0 pages.
int KivStoryReviewComicLayer::getPageCount() const {
    const int rows = static_cast<int>(m_rows.size());
    return rows / kCellsPerPage + (rows % kCellsPerPage != 0 ? 1 : 0);
}

ox::Node* KivStoryReviewComicLayer::cellAt(int index) const {
    if (!m_content || index < 0 || static_cast<size_t>(index) >= m_content->getChildren().size())
        return nullptr;
    return m_content->getChildren()[static_cast<size_t>(index)];
}

void KivStoryReviewComicLayer::updateUi() {
    show(m_prevBtn, m_page >= 1);
    show(m_nextBtn, m_page + 1 < getPageCount());
    for (int cell = 0; cell < kCellsPerPage; ++cell) {
        ox::Node* node = cellAt(cell);
        // Row index across pages: page 2, cell 1 is 2 * 9 + 1 = 19. With 20 rows that is the last
        // one, so cells 2 to 8 of that page are hidden.
        const size_t index = static_cast<size_t>(m_page * kCellsPerPage + cell);
        show(node, index < m_rows.size());
        if (index >= m_rows.size())
            continue;
        const StoryReviewComicDbInfo& row = m_rows[index];
        const bool open = isUnlocked(row);
        ox::Node* icon = teamui::child(node, kIconTag);
        ox::Node* number = teamui::child(node, kNumberTag);
        ox::Node* title = teamui::child(node, kTitleTag);
        show(icon, open);
        show(number, open);
        show(title, open);
        show(teamui::child(node, kLockedTag), !open);
        // A locked cell keeps whatever icon and texts it had from another page; they are hidden
        // above and filled again once an open row lands here.
        if (!open)
            continue;
        teamui::showImage(icon, row.icon);
        setText(number, numberText(row.comicIndex));
        setText(title, row.title);
    }

    // Counts over all rows rather than the page's, so turning pages doesn't change the share.
    int unlocked = 0;
    for (const StoryReviewComicDbInfo& row : m_rows)
        unlocked += isUnlocked(row) ? 1 : 0;
    const int total = static_cast<int>(m_rows.size());
    setText(m_totalCompletionValue, std::to_string(unlocked) + "/" + std::to_string(total));
    // Both counts become float before dividing, since 5 / 20 in integers would be 0 instead of
    // 0.25. An empty table gives 0 rather than a division by zero.
    if (m_totalCompletionBar)
        m_totalCompletionBar->setScaleX(total > 0 ? static_cast<float>(unlocked) / static_cast<float>(total) : 0.0f);
}

void KivStoryReviewComicLayer::selectCell(int cell) {
    if (cell < 0 || cell >= kCellsPerPage)
        return;
    // Same index formula as in updateUi(); the two must agree, or a tap would open a different
    // comic from the one drawn.
    const size_t index = static_cast<size_t>(m_page * kCellsPerPage + cell);
    if (index >= m_rows.size())
        return;
    const StoryReviewComicDbInfo& row = m_rows[index];
    if (!isUnlocked(row)) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("StoryReviewComicNeedStory").c_str());
        return;
    }
    if (ComicManager* comics = ComicManager::getInstance())
        comics->showComic(static_cast<unsigned>(row.comicId));
}

void KivStoryReviewComicLayer::onSelectItem(ox::Ref* sender, unsigned int) {
    // Only a button that exists can match, so a null sender selects nothing.
    for (int cell = 0; cell < kCellsPerPage; ++cell)
        if (ox::Node* button = teamui::child(cellAt(cell), kButtonTag); button && button == sender)
            selectCell(cell);
}

void KivStoryReviewComicLayer::onPrev(ox::Ref*, unsigned int) {
    if (m_page <= 0)
        return;
    --m_page;
    updateUi();
}

void KivStoryReviewComicLayer::onNext(ox::Ref*, unsigned int) {
    // Checks the bound itself rather than relying on the hidden arrow. With 3 pages, page 1 may
    // advance (2 < 3) and page 2 may not; with 0 pages it returns at once.
    if (m_page + 1 >= getPageCount())
        return;
    ++m_page;
    updateUi();
}
