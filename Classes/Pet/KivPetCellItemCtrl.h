#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Layer;
class Scale9Sprite;
class Sprite;
}  // namespace ox

struct PetDbInfo;

// One card of the pet handbook's wheel ("pet_cell_item.kivi"): the pet's small icon (grey while its card is
// not active), rarity, serial number, name, the piece bar of a card still to activate, and a spark circling
// the icon once a second while the card can be activated. Its root's child tagged 0 is its touch area.
class KivPetCellItemCtrl final : public KivScreen<KivPetCellItemCtrl> {
public:
    static constexpr int kTouchAreaTag = 0;
    static constexpr float kIconScale = 0.45f;
    static constexpr unsigned char kActiveOpacity = 255;
    static constexpr unsigned char kInactiveOpacity = 100;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    void onEnter() override;
    void onExit() override;

    // Shows the pet's card as the player's cards and bag have it now.
    void setPetDbInfo(const PetDbInfo& pet);
    // Shows or hides the freshly-activated look ("pet_node" and "new_flag").
    void setNewFlag(bool shown);
    // The number and name at full opacity for an active card, dimmed otherwise.
    void setOpacityByActiveState();

    // The pet shown, 0 for none.
    unsigned getId() const { return m_petId; }
    ox::Node* getTouchArea() const { return getChildByTag(kTouchAreaTag); }

    // The spark's place after `elapsed` seconds: one turn a second around (22, 22), radius 20.
    static ox::Vec2 particlePosition(float elapsed);

private:
    void tick(float dt);

    ox::Sprite* m_icon = nullptr;
    ox::Sprite* m_grayIcon = nullptr;
    ox::Sprite* m_newFlag = nullptr;
    ox::Sprite* m_rareNormal = nullptr;
    ox::Sprite* m_rareSilver = nullptr;
    ox::Sprite* m_rareGold = nullptr;
    ox::Sprite* m_rarePlatinum = nullptr;
    ox::Sprite* m_hint = nullptr;
    ox::LabelTTF* m_serialNumber = nullptr;
    ox::LabelTTF* m_petName = nullptr;
    ox::LabelTTF* m_pieceRatio = nullptr;
    ox::Node* m_petNode = nullptr;
    ox::Node* m_particle = nullptr;
    ox::Scale9Sprite* m_pieceBar = nullptr;
    ox::Scale9Sprite* m_pieceFullBar = nullptr;
    ox::Layer* m_pieceBarLayer = nullptr;

    unsigned m_petId = 0;
    float m_elapsed = 0;
};

class KivPetCellItemCtrlLoader final : public KivNodeLoader<KivPetCellItemCtrlLoader, KivPetCellItemCtrl> {};
