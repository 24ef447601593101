#pragma once

#include <array>
#include <vector>

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Layer;
class Scene;
class ScrollView;
class Sprite;
}  // namespace ox

class KivEquipmentCtrl;
class KivThreeStarsCtrl;
class KivTipsCtrl;
class LevelStory;
struct LevelDbInfo;

// One chapter's levels ("chapter_sections.kivi"): a card per common level ("section_item_ctrl.kivi") in a
// horizontal strip, on the common or the elite tab, with the chapter's stars, its three star rewards and the
// buttons to the chapter before and after. Chapter changes and back replace the scene.
class KivChapterSectionsScene final : public KivScreen<KivChapterSectionsScene>, public KivTabControllerEvent {
public:
    static constexpr float kCardWidth = 110;
    static constexpr int kScrollTag = 20140806;
    static constexpr int kRewardCount = 3;
    static constexpr int kTutorial = 3;

    // Reward row parts, by tag.
    static constexpr int kRewardCellTag = 0;
    static constexpr int kRewardStarTag = 1;
    static constexpr int kRewardReceiveTag = 2;
    static constexpr int kRewardReceivedTag = 4;
    static constexpr int kRewardReachedTag = 5;
    static constexpr int kRewardNotReachedTag = 6;
    static constexpr int kRewardCoverTag = 7;
    static constexpr int kReadyEffectTag = 0;  // inside the item cell

    struct SectionCtrl {
        ox::Node* card = nullptr;
        unsigned levelId = 0;  // 0: no level of the shown model at this index
        bool locked = true;
        ox::Node* open = nullptr;  // card tag 0
        ox::Sprite* icon = nullptr;
        ox::LabelTTF* sectionTitle = nullptr;
        KivThreeStarsCtrl* stars = nullptr;
        ox::LabelTTF* power = nullptr;
        ox::Node* current = nullptr;
        ox::LabelTTF* title = nullptr;
        ox::Node* cleared = nullptr;
        ox::Node* target = nullptr;
        ox::Node* current2 = nullptr;
        ox::Node* closed = nullptr;  // card tag 1
        ox::LabelTTF* closedSectionTitle = nullptr;
        KivThreeStarsCtrl* closedStars = nullptr;
        ox::LabelTTF* closedTitle = nullptr;
        ox::ControlButton* button = nullptr;  // card tag 2
    };

    struct RewardRow {
        ox::Node* row = nullptr;
        KivEquipmentCtrl* cell = nullptr;
        ox::LabelTTF* stars = nullptr;
        ox::Node* reached = nullptr;
        ox::Node* notReached = nullptr;
        ox::ControlButton* receive = nullptr;
        ox::Node* received = nullptr;
        ox::Node* cover = nullptr;
        ox::Node* readyEffect = nullptr;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The chapter's screen on a tab (0 common, 1 elite); null when the layout cannot be read.
    static ox::Scene* scene(unsigned chapterId, int tab);
    // The screen alone, initialised and showing the tab; autoreleased, null when the layout cannot be read.
    static KivChapterSectionsScene* layer(unsigned chapterId, int tab);
    // Resets the auto-routing record.
    ~KivChapterSectionsScene() override;

    void initialize();
    // A card per common level of the chapter, entering from the right.
    void updateItems();
    void updateUi();
    // Elite: a locked chapter shows "EliteLockTips" and stays; an elite progress behind this chapter moves to
    // that chapter.
    void onTabSelected(int index) override;

    // A card's button: opens the level's detail when it may be played.
    void onSelectSection(ox::Ref* sender, unsigned int controlEvent);
    void onBack(ox::Ref* sender, unsigned int controlEvent);
    void onRecieveAward(ox::Ref* sender, unsigned int controlEvent);
    void onLastChapter(ox::Ref* sender, unsigned int controlEvent);
    void onNextChapter(ox::Ref* sender, unsigned int controlEvent);

    unsigned getChapterId() const { return m_chapterId; }
    int getTab() const { return m_tab; }
    LevelStory* getModel() const { return m_model; }
    const std::vector<SectionCtrl>& getSections() const { return m_sections; }
    const RewardRow& getRewardRow(int i) const { return m_rewards.at(static_cast<size_t>(i)); }
    ox::ScrollView* getScrollView() const { return m_scrollView; }
    ox::LabelTTF* getStarRatio() const { return m_starRatio; }
    ox::LabelTTF* getChapterTitle() const { return m_chapterTitle; }
    ox::ControlButton* getLastChapterButton() const { return m_lastChapterBtn; }
    ox::ControlButton* getNextChapterButton() const { return m_nextChapterBtn; }
    ox::LabelTTF* getCommonLabel() const { return m_common; }
    ox::LabelTTF* getEliteLabel() const { return m_elite; }
    KivTipsCtrl* getTips() const { return m_tipsCtrl; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    void bindCard(SectionCtrl& section);
    void bindRewards();
    void fillCard(SectionCtrl& section, const LevelDbInfo* level);
    void replaceWith(unsigned chapterId, int tab);

    ox::Layer* m_section = nullptr;
    ox::Layer* m_layerReward = nullptr;
    ox::LabelTTF* m_chapterTitle = nullptr;
    ox::LabelTTF* m_elite = nullptr;
    ox::LabelTTF* m_common = nullptr;
    ox::LabelTTF* m_starRatio = nullptr;
    ox::ControlButton* m_lastChapterBtn = nullptr;
    ox::ControlButton* m_nextChapterBtn = nullptr;
    KivTabController* m_tabController = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    unsigned m_chapterId = 0;
    int m_tab = 0;
    int m_shownTab = -1;  // the tab last shown; -1 before the first
    LevelStory* m_model = nullptr;
    ox::ScrollView* m_scrollView = nullptr;  // child of "section"
    std::vector<SectionCtrl> m_sections;
    std::array<RewardRow, kRewardCount> m_rewards{};
};

class KivChapterSectionsSceneLoader final
    : public KivNodeLoader<KivChapterSectionsSceneLoader, KivChapterSectionsScene> {};
