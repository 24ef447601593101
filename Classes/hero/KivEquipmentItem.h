#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scale9Sprite;
class Sprite;
}  // namespace ox

class KivEquipmentItem;
struct EquipmentRankDbInfo;

// Told when the player picks a slot cell.
class KivEquipmentItemDelegate {
public:
    virtual ~KivEquipmentItemDelegate() = default;
    virtual void onKivEquipmentItemSelect(KivEquipmentItem* item) = 0;
};

// The small cell of one equipment ("equipment_item.kivi"): its icon over a frame of its strengthening rank
// (none at rank 1), the selection frame, a hint mark and "lv<level>". The equipment screen, its pages and the
// hero profile place it in their layouts, where it reads its own layout in place.
class KivEquipmentItem final : public KivScreen<KivEquipmentItem> {
public:
    // Hint kinds: what the hint mark answers for.
    static constexpr int kHintAll = -1;
    static constexpr int kHintJewel = 0;
    static constexpr int kHintUpgrade = 1;
    static constexpr int kHintStrength = 2;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The frame of the background at a rank: ranks 2 to 5, null for any other (the background then hides).
    static const char* frameOfRank(int rank);

    // A cell from its layout, autoreleased and not yet filled; null when the layout cannot be read.
    static KivEquipmentItem* layer();

    // Shows the hero's slot with the rank row's frame: the selection mark when selected, the hint of the kind
    // when hint is on, the level when showLevel. The listener is not owned and may be null.
    void initialize(unsigned slot, const EquipmentRankDbInfo& rank, KivEquipmentItemDelegate* listener,
                    bool selected, bool hint, int hintKind, bool showLevel);
    // The icon of any equipment row by id, with background, selection, hint and level hidden.
    void initWithEquipId(unsigned equipId);
    void setDelegate(KivEquipmentItemDelegate* listener) { m_listener = listener; }
    ox::ControlButton* getButton() const { return m_btn; }
    void setSelecetedSprite(bool selected);
    void setHint(bool shown);

    // Touch-up inside on a cell with a slot tells the listener.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    int getSlot() const { return m_slot; }
    int getHintKind() const { return m_hintKind; }

private:
    void showIcon(unsigned equipId);

    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::ControlButton* m_btn = nullptr;
    ox::Sprite* m_hint = nullptr;
    ox::Scale9Sprite* m_iconBg = nullptr;
    ox::Scale9Sprite* m_selected = nullptr;

    int m_slot = -1;
    int m_hintKind = kHintAll;
    KivEquipmentItemDelegate* m_listener = nullptr;
};

// At a layout's root the loader makes a bare cell; placed inside another screen's layout it reads the cell's
// own layout, so every cell has its parts.
class KivEquipmentItemLoader final : public KivNodeLoader<KivEquipmentItemLoader, KivEquipmentItem> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
