#pragma once

#include <vector>

#include "Pet/KivScrollView.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class FollowPet;
class KivBossCtrl;
class KivControlLayer;
class KivStrokeLabelTTF;

// The follow-pet chooser opened from the ring ("change_follow_pet.kivi", rows "follow_pet_change_ctrl.kivi"):
// a vertical carousel of every follow pet, the one at the marker previewed with its texts and unlock
// condition; a diamond pet can be bought, an unlocked one chosen to follow, and a following monsters-miss pet
// has its gift switched on and off.
class KivFollowPetExChangeLayer final : public KivScreen<KivFollowPetExChangeLayer>,
                                        public KivScrollViewEvent,
                                        public ox::ScrollViewDelegate,
                                        public KivMessageLayerEvent {
public:
    static constexpr float kRowHeight = 136;
    static constexpr int kMarkerTag = 0;
    static constexpr float kTapDistance = 3;
    static constexpr int kTouchPriority = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // One pet of the carousel: the row and its parts by tag.
    struct PetItemCtrl {
        ox::Node* root = nullptr;
        ox::Node* frame = nullptr;     // tag 0: the touch area, scaled and faded
        ox::Node* unlocked = nullptr;  // frame's 0: icon 0, name 1
        ox::Node* locked = nullptr;    // frame's 1: icon 0
        ox::Node* following = nullptr; // frame's 2
        FollowPet* pet = nullptr;
    };

    // Autoreleased; null when the layout cannot be read. The caller adds it.
    static KivFollowPetExChangeLayer* layer();

    void initialize();
    void initScrollView();
    void initFollowPetItem(PetItemCtrl& item);
    // The looks and following marks of every row again.
    void updatePetItemCtrl();
    // The preview of the selected pet.
    void updateUiInfo();
    // Scrolls the selected pet's row to the marker.
    void moveFollowPet();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView* view) override { (void)view; }
    void onScollViewTouchEnd() override;
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onBuy(ox::Ref* sender, unsigned int controlEvent);
    void onFollow(ox::Ref* sender, unsigned int controlEvent);
    void onTurnOn(ox::Ref* sender, unsigned int controlEvent);
    void onTurnOff(ox::Ref* sender, unsigned int controlEvent);

    FollowPet* getSelectedPet() const { return m_selected; }
    const std::vector<PetItemCtrl>& getItems() const { return m_items; }
    KivScrollView* getScrollView() const { return m_scrollView; }
    // The row nearest to the marker, the first of equally near ones; -1 without rows.
    int nearestItem() const;

private:
    void scrollToMarker(const PetItemCtrl& item);
    void select(int index);

    ox::Node* m_scrollNode = nullptr;
    ox::LabelTTF* m_desc = nullptr;
    ox::LabelTTF* m_funcTitle = nullptr;
    ox::LabelTTF* m_funcDesc = nullptr;
    ox::LabelTTF* m_name = nullptr;
    KivBossCtrl* m_bossCtrl = nullptr;
    ox::Node* m_lockNode = nullptr;
    ox::LabelTTF* m_conditionTtf = nullptr;
    KivControlLayer* m_buyNode = nullptr;
    KivStrokeLabelTTF* m_diamond = nullptr;
    ox::Sprite* m_buyIcon = nullptr;
    ox::ControlButton* m_btnBuy = nullptr;
    ox::ControlButton* m_btnFollow = nullptr;
    ox::Node* m_followNode = nullptr;
    ox::LabelTTF* m_turnTtf = nullptr;
    ox::ControlButton* m_btnTurnOn = nullptr;
    ox::ControlButton* m_btnTurnOff = nullptr;

    KivScrollView* m_scrollView = nullptr;  // child of the scroll node
    kiv::RowLayout m_rowLayout{"follow_pet_change_ctrl.kivi"};
    std::vector<PetItemCtrl> m_items;
    FollowPet* m_selected = nullptr;
    bool m_moved = false;
    float m_touchStartY = 0;
};

class KivFollowPetExChangeLayerLoader final
    : public KivNodeLoader<KivFollowPetExChangeLayerLoader, KivFollowPetExChangeLayer> {};
