#pragma once

#include "base/Ref.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Layer;
class Scale9Sprite;
class Sprite;
}  // namespace ox

class KivEquipmentCtrl;
class KivEquipmentCtrlTips;

// A screen that takes over the press on an item cell: true means it handled the press and no tip shows.
class KivEquipmentCtrlDelegate {
public:
    virtual ~KivEquipmentCtrlDelegate() = default;
    virtual bool onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) = 0;
};

// The square that shows one item ("equipment_ctrl.kivi"): its icon over a frame of the item's rarity, a
// count, and a tip with name, description and selling price while a finger is held on it. Screens place it
// in their layouts (it then reads its own layout in place) and fill it with initialize().
class KivEquipmentCtrl final : public KivScreen<KivEquipmentCtrl> {
public:
    // The received-award text; a new award text replaces the one on screen.
    static constexpr int kAwardTextTag = 88885085;
    static constexpr float kIconBgWidth = 80;
    static constexpr float kIconBgHeight = 82;
    static constexpr const char* kFrameSheet = "program/ui_bag.xml";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The rarity frame of rarities 1 to 4; null for any other rarity (the layout's frame stays).
    static const char* frameOfRarity(int rarity);

    // A cell from its layout, autoreleased and not yet filled; null when the layout cannot be read.
    static KivEquipmentCtrl* layer();

    // Fills the cell. showOwned shows "(owned/count)" in green when enough are owned, red otherwise;
    // without it the count shows alone, and only above 1 unless alwaysShowCount.
    void initialize(unsigned itemId, int count, bool tipEnabled = true, bool tipFlag = false,
                    bool showOwned = false, bool showBg = true, bool showCount = true,
                    bool alwaysShowCount = false);
    // Not owned; null clears it.
    void setDelegate(KivEquipmentCtrlDelegate* delegate) { m_delegate = delegate; }
    // Hides the open tip, if any, without removing it.
    void hideTips();
    // The item's icon flies up and fades, and "ReceiveItems" with the name and count shows mid-screen.
    void doReceiveAwardEffect();

    // Touch-down opens the tip (unless the delegate takes the press); touch-up closes it.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    unsigned getItemId() const { return m_itemId; }
    int getCount() const { return m_count; }
    KivEquipmentCtrlTips* getTips() const { return m_tips.get(); }
    ox::LabelTTF* getCountLabel() const { return m_countLabel; }
    ox::Layer* getCountContainer() const { return m_countContainer; }
    ox::Scale9Sprite* getIconBg() const { return m_iconBg; }
    ox::Sprite* getIcon() const { return m_icon; }

private:
    ox::Vec2 worldOrigin() const;

    ox::Scale9Sprite* m_bg = nullptr;
    ox::Sprite* m_icon = nullptr;
    ox::Layer* m_countContainer = nullptr;
    ox::LabelTTF* m_countLabel = nullptr;
    ox::Sprite* m_hint = nullptr;
    ox::Scale9Sprite* m_iconBg = nullptr;

    unsigned m_itemId = 0;
    int m_count = 0;
    bool m_tipEnabled = true;
    bool m_tipFlag = false;
    // Lives in the running scene while the finger is down; kept here so a torn-down scene cannot leave it
    // dangling.
    ox::RefPtr<KivEquipmentCtrlTips> m_tips;
    KivEquipmentCtrlDelegate* m_delegate = nullptr;
};

// At a layout's root the loader makes a bare cell (the layout's children fill it); placed inside another
// screen's layout it reads the cell's own layout, so every cell has its icon, frame and count.
class KivEquipmentCtrlLoader final : public KivNodeLoader<KivEquipmentCtrlLoader, KivEquipmentCtrl> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};

// The tip of an item cell ("equipment_ctrl_tips.kivi"): icon, name, description and selling price. Its
// origin is the centre of "tips_container".
class KivEquipmentCtrlTips final : public KivScreen<KivEquipmentCtrlTips> {
public:
    static const std::vector<Member> kMembers;

    // The tip from its layout, filled; autoreleased, null when the layout cannot be read.
    static KivEquipmentCtrlTips* layer(unsigned itemId, int count, bool flag);
    // `count` and `flag` are taken and not used.
    void initialize(unsigned itemId, int count, bool flag);
    // The size of "tips_container" (zero without it).
    ox::Size getTipsContentSize() const;

    ox::LabelTTF* getNameLabel() const { return m_name; }
    ox::LabelTTF* getDescriptionLabel() const { return m_description; }
    ox::LabelTTF* getCoinLabel() const { return m_coin; }

private:
    ox::Layer* m_container = nullptr;
    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_description = nullptr;
    ox::LabelTTF* m_coin = nullptr;
};

class KivEquipmentCtrlTipsLoader final
    : public KivNodeLoader<KivEquipmentCtrlTipsLoader, KivEquipmentCtrlTips> {};
