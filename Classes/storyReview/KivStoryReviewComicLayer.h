#pragma once

#include <vector>

#include "kiv/KivScreen.h"
#include "storyReview/StoryReviewComicDb.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scale9Sprite;
}  // namespace ox

class KivTipsCtrl;

// The comic gallery of the story review ("story_review_comic.kivi"): pages of nine comic cells, each shown
// with its icon, number and title once its story step is done (and then replayed on a tap), locked before;
// and the share of comics unlocked.
class KivStoryReviewComicLayer final : public KivScreen<KivStoryReviewComicLayer> {
public:
    static constexpr int kCellsPerPage = 9;
    static constexpr int kIconTag = 0;
    static constexpr int kNumberTag = 1;
    static constexpr int kTitleTag = 2;
    static constexpr int kLockedTag = 4;
    static constexpr int kButtonTag = 5;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, autoreleased; null when the layout cannot be read.
    static KivStoryReviewComicLayer* layer();

    void initialize();
    void updateUi();

    int getPageCount() const;
    int getPage() const { return m_page; }
    const std::vector<StoryReviewComicDbInfo>& getRows() const { return m_rows; }

    void onSelectItem(ox::Ref* sender, unsigned int controlEvent);
    void onPrev(ox::Ref* sender, unsigned int controlEvent);
    void onNext(ox::Ref* sender, unsigned int controlEvent);
    // A cell of the page chosen: its comic replays once its story step is done, else the toast says why.
    void selectCell(int cell);

private:
    ox::Node* cellAt(int index) const;
    static bool isUnlocked(const StoryReviewComicDbInfo& row);

    ox::ControlButton* m_prevBtn = nullptr;
    ox::ControlButton* m_nextBtn = nullptr;
    ox::Scale9Sprite* m_totalCompletionBar = nullptr;
    ox::LabelTTF* m_totalCompletionValue = nullptr;
    ox::Node* m_content = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    std::vector<StoryReviewComicDbInfo> m_rows;
    int m_page = 0;
};

class KivStoryReviewComicLayerLoader final
    : public KivNodeLoader<KivStoryReviewComicLayerLoader, KivStoryReviewComicLayer> {};
