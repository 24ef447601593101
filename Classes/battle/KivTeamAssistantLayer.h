#pragma once

#include <vector>

#include "battle/FightRoleType.h"
#include "battle/KivTeamItemLayer.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class ScrollView;
}  // namespace ox

class KivControlLayer;

// Told which member the player picked for the selected position.
class TeamAssistantSelectedEvent {
public:
    virtual ~TeamAssistantSelectedEvent() = default;
    virtual void onTeamAssistantSelected(unsigned id) = 0;
};

// The member picker of the arrangement page ("team_assistant.kivi"): the candidate pets or assisters, one row
// of 130 points each from the top, in the battle team's order. With none to show it offers the pet scene.
class KivTeamAssistantLayer final : public KivScreen<KivTeamAssistantLayer>, public TeamItemSelectedEvent {
public:
    static constexpr float kRowHeight = 130;
    static constexpr const char* kShopLock = "MonsterlButton";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The picker for pets (type 3) or assisters (type 2), filled; autoreleased, null when the layout cannot
    // be read. The opener adds it.
    static KivTeamAssistantLayer* layer(FightRoleType type, TeamAssistantSelectedEvent* listener);

    void initialize();

    // Passes the choice on and closes.
    void onTeamItemSelected(unsigned id) override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // The pet scene on its handbook, once the pet button's lock is open.
    void onShop(ox::Ref* sender, unsigned int controlEvent);

    FightRoleType getRoleType() const { return m_type; }
    // The ids listed, top first.
    const std::vector<unsigned>& getIds() const { return m_ids; }

private:
    ox::ScrollView* m_scrollView = nullptr;
    ox::LabelTTF* m_assisterTitle = nullptr;
    ox::LabelTTF* m_petTitle = nullptr;
    KivControlLayer* m_shopBtnLayer = nullptr;

    FightRoleType m_type = FIGHT_ROLE_TYPE_INVALID;
    TeamAssistantSelectedEvent* m_listener = nullptr;
    std::vector<unsigned> m_ids;
    kiv::RowLayout m_rows{"team_item.kivi"};
};

class KivTeamAssistantLayerLoader final
    : public KivNodeLoader<KivTeamAssistantLayerLoader, KivTeamAssistantLayer> {};
