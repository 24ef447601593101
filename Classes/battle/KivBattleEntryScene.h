#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class Scene;
}

// A confirmation before a battle ("battle_entry.kivi"): ok replaces it with the battle of the monster team on
// the current map, cancel pops it. Nothing opens it.
class KivBattleEntryScene final : public KivScreen<KivBattleEntryScene> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The scene; null when the layout cannot be read.
    static ox::Scene* scene(unsigned monsterTeamId);

    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void onCancel(ox::Ref* sender, unsigned int controlEvent);

private:
    unsigned m_monsterTeamId = 0;
};

class KivBattleEntrySceneLoader final : public KivNodeLoader<KivBattleEntrySceneLoader, KivBattleEntryScene> {};
