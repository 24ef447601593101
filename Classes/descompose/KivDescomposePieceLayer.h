#pragma once

#include <vector>

#include "descompose/DescomposeUi.h"
#include "descompose/KivDescomposePieceItemLayer.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class ScrollView;
class Sprite;
}  // namespace ox

class KivStrokeLabelTTF;
class KivTipsCtrl;

// The card pieces page of the decomposition popup ("descompose_piece.kivi"): the pieces of the bag that no
// longer activate a card, each with how many of it to decompose, a select-all mark, and the stones the
// selection yields within today's allowance.
class KivDescomposePieceLayer final : public KivScreen<KivDescomposePieceLayer>,
                                      public KivDescomposePieceItemlLayerEvent,
                                      public KivMessageLayerEvent {
public:
    static constexpr float kRowHeight = 100;
    // The stones a piece of a normal, silver and gold pet yields, as the page's legend shows them.
    static constexpr int kLegendStones[3] = {1, 3, 5};

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, built; autoreleased, null when the layout cannot be read.
    static KivDescomposePieceLayer* layer();
    void initialize();
    void updateUi();

    void onEnter() override;
    void onExit() override;

    void onPieceItemSelect(bool added, int stones) override;
    // Select all, or clear the selection.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    // Asks to decompose the selection (nothing while it yields no stone).
    void onDescompose(ox::Ref* sender, unsigned int controlEvent);
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;

    int getSelectedStones() const { return m_selectedStones; }
    bool isAllSelected() const { return m_allSelected; }
    const std::vector<KivDescomposePieceItemLayer*>& getItems() const { return m_items; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    void updateScrollView();
    void refresh(float dt);

    ox::LabelTTF* m_normalCount = nullptr;
    ox::LabelTTF* m_silverCount = nullptr;
    ox::LabelTTF* m_goldCount = nullptr;
    ox::Sprite* m_stone0 = nullptr;
    ox::Sprite* m_stone1 = nullptr;
    ox::Sprite* m_stone2 = nullptr;
    ox::Node* m_nodeIng = nullptr;
    ox::Sprite* m_stoneIcon = nullptr;
    KivStrokeLabelTTF* m_count = nullptr;
    ox::Sprite* m_stoneIcon1 = nullptr;
    KivStrokeLabelTTF* m_countDay = nullptr;
    ox::Node* m_nodeComplete = nullptr;
    ox::Sprite* m_stoneIcon2 = nullptr;
    KivStrokeLabelTTF* m_timeRun = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Sprite* m_allSelect = nullptr;
    ox::ScrollView* m_scrollView = nullptr;

    std::vector<KivDescomposePieceItemLayer*> m_items;  // children of the scroll view's container
    int m_selectedStones = 0;
    bool m_allSelected = false;
    kiv::RowLayout m_rowLayout{"piece_item.kivi"};
};

class KivDescomposePieceLayerLoader final
    : public KivNodeLoader<KivDescomposePieceLayerLoader, KivDescomposePieceLayer> {};
