#pragma once

#include "BaseItemLayer.h"
#include "HangPetDb.h"
#include "Pet/HangPetSelectedEvent.h"
#include "Pet/KivPetHangLayer.h"
#include "base/Ref.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Scale9Sprite;
class Sprite;
}  // namespace ox

class KivStrokeLabelTTF;

// A hang-pet spot on a big map ("big_map_pet.kivi"): a character who keeps a pet for a while and gives an item
// for it. It shows the reward and an empty place while no pet hangs, the pet and the time left while one
// does, and the reward with its count once the time is up. Reached by the hero it opens the pet-hanging
// popup; a finished spot first hands over its reward (the item flies to the bag at once, the toast follows
// 2 s later and the popup 0.3 s after that).
class KivBigMapPetLayer final : public KivScreen<KivBigMapPetLayer, BaseItemLayer>, public HangPetSelectedEvent {
public:
    static constexpr int kItemType = 9;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kToastDelay = 2.0f;
    static constexpr float kPopupDelay = 0.3f;

    static const std::vector<Member> kMembers;

    // The spot of the hang-pet character, autoreleased; null when the layout cannot be read.
    static KivBigMapPetLayer* layer(int spotId);
    // Its popup, when still open, stops telling it.
    ~KivBigMapPetLayer() override;

    void onEnter() override;
    void onExit() override;

    void onShow() override;
    void initialize() override;
    void updateUi() override;
    // From the spot's position, the size of "root".
    ox::Rect getBoundingBox() const override;
    void initAnimationPosition() override;
    void initItemType() override { m_itemType = kItemType; }

    void onHangPetSelected() override { updateUi(); }

    unsigned getSpotId() const { return m_spotId; }
    // From a finished spot's collection until its popup opens.
    bool isPlaying() const { return m_playing; }
    // The popup the spot opened last, while it exists.
    KivPetHangLayer* getHangPopup() const { return m_popup.get(); }

private:
    void tick(float dt);
    void showCollectToast();
    void openHangPopup();
    // The pet-hanging popup of the spot over the game scene, at z-order 5.
    void addHangPopup();

    ox::Node* m_root = nullptr;
    ox::Sprite* m_iconReward = nullptr;
    ox::Node* m_backcountNode = nullptr;
    ox::Sprite* m_rewardType = nullptr;
    ox::LabelTTF* m_time = nullptr;
    ox::Node* m_petNode = nullptr;
    ox::Sprite* m_petIcon = nullptr;
    ox::Sprite* m_defaultIcon = nullptr;
    ox::Sprite* m_iconSelect = nullptr;
    ox::Node* m_rewardNode = nullptr;
    ox::Scale9Sprite* m_rewardBg = nullptr;
    ox::Sprite* m_rewardIcon = nullptr;
    KivStrokeLabelTTF* m_count = nullptr;

    unsigned m_spotId = 0;
    HangPetDbInfo m_row;
    bool m_playing = false;
    float m_elapsed = 0;
    ox::RefPtr<KivPetHangLayer> m_popup;  // held so the spot can take itself off its listener
};

class KivBigMapPetLayerLoader final : public KivNodeLoader<KivBigMapPetLayerLoader, KivBigMapPetLayer> {};
