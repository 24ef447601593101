#pragma once

#include <vector>

#include "kiv/KivScreen.h"
#include "storyReview/StoryReviewBranchDb.h"

namespace ox {
class LabelTTF;
class ScrollView;
}  // namespace ox

// The branch-line page of the story review ("story_review_branch.kivi"): a list of fifteen chapter cells
// and the selected branch line's text, readable once the challenge levels have reached its level.
class KivStoryReviewBranchLayer final : public KivScreen<KivStoryReviewBranchLayer> {
public:
    static constexpr int kCells = 15;
    static constexpr int kNormalTag = 0;
    static constexpr int kSelectedTag = 1;
    static constexpr int kUnusedTag = 2;
    static constexpr int kButtonTag = 3;
    static constexpr int kButtonTouchPriority = 88;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, autoreleased; null when the layout cannot be read.
    static KivStoryReviewBranchLayer* layer();

    void initialize();
    void updateUi();

    void onSelectChapter(ox::Ref* sender, unsigned int controlEvent);
    void selectChapter(int chapter);

    int getSelectedChapter() const { return m_chapter; }
    ox::LabelTTF* getText() const { return m_longText; }

private:
    ox::Node* chapterCell(int index) const;

    ox::ScrollView* m_chapterScrollView = nullptr;
    ox::ScrollView* m_contentScrollView = nullptr;
    ox::LabelTTF* m_text = nullptr;

    StoryReviewBranchDbInfo m_entries;
    int m_chapter = 0;
    ox::LabelTTF* m_longText = nullptr;  // in the content view's container
};

class KivStoryReviewBranchLayerLoader final
    : public KivNodeLoader<KivStoryReviewBranchLayerLoader, KivStoryReviewBranchLayer> {};
