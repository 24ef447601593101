#pragma once

#include "battle/FightRoleType.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

namespace kiv {
class RowLayout;
}

// Told which candidate the player chose.
class TeamItemSelectedEvent {
public:
    virtual ~TeamItemSelectedEvent() = default;
    virtual void onTeamItemSelected(unsigned id) = 0;
};

// One candidate of the member picker ("team_item.kivi"): a pet (by water id) or an assister (by role id) with
// its icon, name, level, fighting style, power and quality; an assister shows its lock, or its buy mark and
// free uses while it still has to be bought.
class KivTeamItemLayer final : public KivScreen<KivTeamItemLayer> {
public:
    static constexpr int kAssisterTypeToBuy = 2;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The row, filled; autoreleased, null when the layout cannot be read. A list passes its row layout.
    static KivTeamItemLayer* layer(FightRoleType type, unsigned id, TeamItemSelectedEvent* listener,
                                   kiv::RowLayout* rows = nullptr);

    unsigned getAssisterId() const { return m_id; }
    FightRoleType getRoleType() const { return m_type; }

    void updateUi();

    // Locked assisters and assisters still to be bought without free uses cannot be chosen.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    // The buy mark only shows; buying is the assister list's.
    void onBuy(ox::Ref* sender, unsigned int controlEvent);

private:
    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::LabelTTF* m_battleType = nullptr;
    ox::LabelTTF* m_power = nullptr;
    ox::LabelTTF* m_free = nullptr;
    ox::LabelTTF* m_qualify = nullptr;
    ox::Node* m_nodeFree = nullptr;
    ox::Sprite* m_lockSprite = nullptr;
    ox::ControlButton* m_btnSelect = nullptr;
    ox::ControlButton* m_btnBuy = nullptr;

    FightRoleType m_type = FIGHT_ROLE_TYPE_INVALID;
    unsigned m_id = 0;
    TeamItemSelectedEvent* m_listener = nullptr;
};

class KivTeamItemLayerLoader final : public KivNodeLoader<KivTeamItemLayerLoader, KivTeamItemLayer> {};
