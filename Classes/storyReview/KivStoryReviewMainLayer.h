#pragma once

#include <vector>

#include "kiv/KivScreen.h"
#include "storyReview/StoryReviewMainDb.h"

namespace ox {
class LabelTTF;
class ScrollView;
}  // namespace ox

// The main-story page of the story review ("story_review_main.kivi"): six chapter cells, six section cells
// of the selected chapter and the selected section's text. A chapter opens once its first section's start
// step is reached; a section's title and text once its end step is done.
class KivStoryReviewMainLayer final : public KivScreen<KivStoryReviewMainLayer> {
public:
    static constexpr int kCells = 6;
    // Chapter cells: the looks and the button.
    static constexpr int kNormalTag = 0;
    static constexpr int kSelectedTag = 1;
    static constexpr int kLockedTag = 2;
    static constexpr int kButtonTag = 3;
    // Section cells: the selected mark, the title, an unused node and the button.
    static constexpr int kSectionMarkTag = 0;
    static constexpr int kSectionTitleTag = 1;
    static constexpr int kSectionUnusedTag = 2;
    static constexpr const char* kHiddenTitle = "????";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, autoreleased; null when the layout cannot be read.
    static KivStoryReviewMainLayer* layer();

    void initialize();
    void updateUi();

    // Chapter i has a first section whose start step is running or done.
    bool isChapterEnabled(int chapter) const;
    // The row of (chapter, section), null for none.
    const StoryReviewMainDbInfo* findRow(int chapter, int section) const;

    void onSelectChapter(ox::Ref* sender, unsigned int controlEvent);
    void onSelectSection(ox::Ref* sender, unsigned int controlEvent);
    // What the two buttons do once the sender is known.
    void selectChapter(int chapter);
    void selectSection(int section);

    int getSelectedChapter() const { return m_chapter; }
    int getSelectedSection() const { return m_section; }
    ox::LabelTTF* getText() const { return m_text; }

private:
    ox::Node* m_chapterContainer = nullptr;
    ox::Node* m_sectionContainer = nullptr;
    ox::ScrollView* m_scrollView = nullptr;

    std::vector<StoryReviewMainDbInfo> m_rows;
    int m_chapter = 0;
    int m_section = 0;
    ox::LabelTTF* m_text = nullptr;  // in the scroll view's container
};

class KivStoryReviewMainLayerLoader final
    : public KivNodeLoader<KivStoryReviewMainLayerLoader, KivStoryReviewMainLayer> {};
