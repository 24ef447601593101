#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class Assister;
class KivAssistantItemLayer;

namespace kiv {
class RowLayout;
}

// Told which row the player chose, and which assister the player wants to buy.
class AssistantItemSelectedEvent {
public:
    virtual ~AssistantItemSelectedEvent() = default;
    virtual void onAssistantItemSelected(KivAssistantItemLayer* row) = 0;
    virtual void onAssistantItemBuy(unsigned assisterId) = 0;
};

// One assister of the assister list ("assistant_item.kivi"): a look for the selected row and one for the
// others, each with name, level, fighting style, power, quality and free uses; the lock, buy and hint marks.
class KivAssistantItemLayer final : public KivScreen<KivAssistantItemLayer> {
public:
    static constexpr int kAssisterTypeToBuy = 2;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row, unselected; autoreleased, null when the layout cannot be read. A list passes its row layout.
    static KivAssistantItemLayer* layer(Assister* assister, AssistantItemSelectedEvent* listener,
                                        kiv::RowLayout* rows = nullptr);

    void setSelectSpriteVisible(bool selected);
    bool isSelected() const { return m_selected; }
    Assister* getAssister() const { return m_assister; }
    unsigned getAssisterId() const { return m_assisterId; }
    int getBattleType() const;

    void updateUi();

    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onBuy(ox::Ref* sender, unsigned int controlEvent);

private:
    ox::Node* m_unselectBg = nullptr;
    ox::Node* m_selectedBg = nullptr;
    ox::Sprite* m_icon = nullptr;
    ox::Node* m_nodeUnselect = nullptr;
    ox::LabelTTF* m_nameUnselect = nullptr;
    ox::LabelTTF* m_levelUnselect = nullptr;
    ox::LabelTTF* m_battleTypeUnselect = nullptr;
    ox::Node* m_nodePowerUnselect = nullptr;
    ox::LabelTTF* m_powerUnselect = nullptr;
    ox::LabelTTF* m_qualifyUnselect = nullptr;
    ox::Node* m_nodeFreeUnselect = nullptr;
    ox::LabelTTF* m_freeUnselect = nullptr;
    ox::Node* m_nodeSelected = nullptr;
    ox::LabelTTF* m_nameSelected = nullptr;
    ox::LabelTTF* m_levelSelected = nullptr;
    ox::LabelTTF* m_battleTypeSelected = nullptr;
    ox::Node* m_nodePowerSelected = nullptr;
    ox::LabelTTF* m_powerSelected = nullptr;
    ox::LabelTTF* m_qualifySelected = nullptr;
    ox::Node* m_nodeFreeSelected = nullptr;
    ox::LabelTTF* m_freeSelected = nullptr;
    ox::Sprite* m_lockSprite = nullptr;
    ox::ControlButton* m_btnSelect = nullptr;
    ox::ControlButton* m_btnBuy = nullptr;
    ox::Node* m_hint = nullptr;

    Assister* m_assister = nullptr;  // not owned
    unsigned m_assisterId = 0;
    bool m_selected = false;
    AssistantItemSelectedEvent* m_listener = nullptr;
};

class KivAssistantItemLayerLoader final
    : public KivNodeLoader<KivAssistantItemLayerLoader, KivAssistantItemLayer> {};
