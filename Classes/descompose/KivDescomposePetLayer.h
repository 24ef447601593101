#pragma once

#include <vector>

#include "descompose/DescomposeUi.h"
#include "descompose/KivDescomposePetItemLayer.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ScrollView;
class Sprite;
}  // namespace ox

class KivStrokeLabelTTF;
class KivTipsCtrl;

// The pets page of the decomposition popup ("descompose_pet.kivi"): every owned pet, selectable; the selection
// yields the sum of the selected pets' levels in spirit stones, within today's allowance. Decomposing removes
// the pets (from the battle team and from hanging too); a spirit among them is warned about.
class KivDescomposePetLayer final : public KivScreen<KivDescomposePetLayer>,
                                    public KivDescomposePetItemlLayerEvent,
                                    public KivMessageLayerEvent {
public:
    static constexpr float kRowHeight = 55;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, built; autoreleased, null when the layout cannot be read.
    static KivDescomposePetLayer* layer();
    void initialize();
    void updateUi();

    void onEnter() override;
    void onExit() override;

    void onPetItemSelect(KivDescomposePetItemLayer* item) override;
    // Asks to decompose the selection (nothing while none is selected).
    void onExchange(ox::Ref* sender, unsigned int controlEvent);
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;

    int getSelectedStones() const { return m_selectedStones; }
    const std::vector<KivDescomposePetItemLayer*>& getItems() const { return m_items; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    void updateScrollView();
    void refresh(float dt);

    ox::Node* m_nodeIng = nullptr;
    ox::Sprite* m_stoneIcon = nullptr;
    ox::Sprite* m_stoneIcon1 = nullptr;
    ox::Sprite* m_stoneIcon2 = nullptr;
    KivStrokeLabelTTF* m_count = nullptr;
    KivStrokeLabelTTF* m_countDay = nullptr;
    KivStrokeLabelTTF* m_timeRun = nullptr;
    ox::Node* m_nodeComplete = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::ScrollView* m_scrollView = nullptr;

    std::vector<KivDescomposePetItemLayer*> m_items;  // children of the scroll view's container
    int m_selectedStones = 0;
    kiv::RowLayout m_rowLayout{"descompose_pet_item.kivi"};
};

class KivDescomposePetLayerLoader final
    : public KivNodeLoader<KivDescomposePetLayerLoader, KivDescomposePetLayer> {};
