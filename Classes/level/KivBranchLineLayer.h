#pragma once

#include <array>
#include <vector>

#include "Pet/KivScrollView.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Layer;
class Sprite;
}  // namespace ox

class KivEquipmentCtrl;
class KivLevelStarCtrl;
class KivThreeStarsCtrl;
class KivTipsCtrl;

// The branch line, second page of the level entry ("branch_line.kivi"): a card per branch of the challenge
// levels ("branch_item_ctrl.kivi") in a horizontal strip centred on a marker. The selected branch's card
// expands into a panel with its three modes, the selected level's stars, conditions, power and two likely
// awards, and the enter and sweep buttons; a locked branch shows a silhouette and the story level that opens
// it.
class KivBranchLineLayer final : public KivScreen<KivBranchLineLayer>,
                                 public KivScrollViewEvent,
                                 public ox::ScrollViewDelegate {
public:
    static constexpr float kCardSpacing = 320;
    static constexpr float kCardDrop = 80;
    static constexpr int kScrollTag = 20140806;
    static constexpr int kButtonPriority = 2;
    static constexpr int kModes = 3;
    static constexpr size_t kAwardCells = 2;

    struct Mode {
        ox::Node* node = nullptr;
        ox::Node* open = nullptr;
        ox::Node* openSelected = nullptr;
        ox::Node* selected = nullptr;
        ox::Node* locked = nullptr;
        ox::Node* lockedSelected = nullptr;
        ox::ControlButton* button = nullptr;
        ox::Node* target = nullptr;
    };

    struct BranchCtrl {
        unsigned levelId = 0;  // the branch's common mode
        unsigned branchId = 0;
        ox::Node* card = nullptr;
        ox::Node* open = nullptr;  // card tag 0
        ox::LabelTTF* power = nullptr;
        ox::Node* starGroup = nullptr;
        std::array<KivThreeStarsCtrl*, kModes> modeStars{};
        ox::Node* detail = nullptr;
        ox::Node* titleGroup = nullptr;
        ox::LabelTTF* title = nullptr;
        ox::Node* cleared = nullptr;
        ox::Sprite* icon = nullptr;
        KivThreeStarsCtrl* detailStars = nullptr;
        KivLevelStarCtrl* conditions = nullptr;
        std::array<KivEquipmentCtrl*, kAwardCells> awards{};
        ox::ControlButton* enter = nullptr;
        ox::ControlButton* sweep = nullptr;
        ox::Node* difficultLocked = nullptr;
        ox::Node* hellLocked = nullptr;
        ox::Node* modeGroup = nullptr;
        ox::Node* lockedHint1 = nullptr;
        ox::Node* lockedHint2 = nullptr;
        std::array<Mode, kModes> modes{};
        ox::Node* closed = nullptr;  // card tag 1
        ox::LabelTTF* lockText = nullptr;
        ox::Sprite* closedIcon = nullptr;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page from its layout, initialised; autoreleased, null when the layout cannot be read.
    static KivBranchLineLayer* layer();
    // The challenge level's story step is complete.
    static bool isBranchLineLevelUnlock(unsigned levelId);
    // Clears the scroll view's listener and the auto-routing record.
    ~KivBranchLineLayer() override;

    void initialize();
    void updateItems();
    void updateUi();
    // Selects the level and puts its branch's card under the marker.
    void initTargetLevelPosition(unsigned levelId);

    void onScollViewTouchEnd() override;
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView* view) override { (void)view; }
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    void onEnterMap(ox::Ref* sender, unsigned int controlEvent);
    void onClearLevel(ox::Ref* sender, unsigned int controlEvent);
    void onCommonMode(ox::Ref* sender, unsigned int controlEvent);
    void onDifficultMode(ox::Ref* sender, unsigned int controlEvent);
    void onHellMode(ox::Ref* sender, unsigned int controlEvent);

    const std::vector<BranchCtrl>& getBranches() const { return m_branches; }
    unsigned getSelectedLevelId() const { return m_selectedLevelId; }
    int getSelectedMode() const { return m_selectedMode; }
    ox::LabelTTF* getCompleteRatio() const { return m_completeRatio; }
    KivTipsCtrl* getTips() const { return m_tipsCtrl; }
    float distanceToMarker(const BranchCtrl& branch) const;

private:
    void bindCard(BranchCtrl& branch);
    void updateBranchCtrl(BranchCtrl& branch);
    void selectMode(int mode);
    void scrollUnderMarker(const BranchCtrl& branch, bool animated);
    BranchCtrl* branchOf(unsigned levelId);

    ox::Layer* m_branchesArea = nullptr;
    ox::Sprite* m_flagSprite = nullptr;
    ox::LabelTTF* m_completeRatio = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    kiv::RowLayout m_cardLayout{"branch_item_ctrl.kivi"};
    KivScrollView* m_scrollView = nullptr;
    std::vector<BranchCtrl> m_branches;
    unsigned m_selectedLevelId = 0;
    int m_selectedMode = -1;
    bool m_moved = false;
    bool m_havePositions = false;
    // Where the first card's title group, icon, mode group and detail panel stand before an expansion.
    std::array<ox::Vec2, 4> m_positions{};
};

class KivBranchLineLayerLoader final : public KivNodeLoader<KivBranchLineLayerLoader, KivBranchLineLayer> {};
