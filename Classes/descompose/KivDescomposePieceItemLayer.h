#pragma once

#include "BItemBox.h"
#include "BItemDb.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// Told how many spirit stones join (added) or leave the total as a piece row changes (the name is spelled so).
class KivDescomposePieceItemlLayerEvent {
public:
    virtual ~KivDescomposePieceItemlLayerEvent() = default;
    virtual void onPieceItemSelect(bool added, int stones) = 0;
};

// One kind of card piece of the decomposition list ("piece_item.kivi"): its icon, how many are left of how
// many owned, and how many to decompose (all owned at first), with buttons to raise and lower that count.
// Each piece yields its item row's "param" in spirit stones.
class KivDescomposePieceItemLayer final : public KivScreen<KivDescomposePieceItemLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row of the inventory cell, autoreleased; null when the layout cannot be read. The listener is not
    // owned.
    static KivDescomposePieceItemLayer* layer(const BItemBoxCellInfo& cell,
                                              KivDescomposePieceItemlLayerEvent* listener);
    void initialize(const BItemBoxCellInfo& cell, KivDescomposePieceItemlLayerEvent* listener);
    void updateUi();

    // Toggles the selection and reports the row's stones joining or leaving.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    // One more (up to the owned count) or one fewer (down to 0) to decompose; a selected row reports the
    // stones of that one piece. At either end nothing changes and nothing is reported.
    void onAdd(ox::Ref* sender, unsigned int controlEvent);
    void onDes(ox::Ref* sender, unsigned int controlEvent);

    bool isSelect() const { return m_selected; }
    void setSelect(bool selected) { m_selected = selected; }
    int getStoneCount() const { return m_stones; }
    void updateStoneCount();
    unsigned getPieceId() const { return m_cell.id; }
    int getDeleteCount() const { return m_deleteCount; }
    int getStonesPerPiece() const { return m_item.param; }

private:
    ox::Sprite* m_icon = nullptr;
    ox::Sprite* m_select = nullptr;
    ox::LabelTTF* m_count = nullptr;
    ox::LabelTTF* m_deleteCountLabel = nullptr;

    BItemBoxCellInfo m_cell;
    BItemDbInfo m_item;
    KivDescomposePieceItemlLayerEvent* m_listener = nullptr;
    int m_deleteCount = 0;
    bool m_selected = false;
    int m_stones = 0;
};

class KivDescomposePieceItemLayerLoader final
    : public KivNodeLoader<KivDescomposePieceItemLayerLoader, KivDescomposePieceItemLayer> {};
