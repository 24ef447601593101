#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class Sprite;
}  // namespace ox

// The end of a duel, over the battle ("battle_singleout_result.kivi"): won or lost, the hero and the
// character with their names, and the player's wins and losses against the character. Its ok leaves the
// battle.
class KivBattleSingleoutResultLayer final : public KivScreen<KivBattleSingleoutResultLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, filled; autoreleased, null when the layout cannot be read. The battle adds it.
    static KivBattleSingleoutResultLayer* layer(bool won);

    void initialize(bool won);

    // Writes the battle's end into the world layer (state 5, result won, whatever the outcome: a duel is
    // never a defeat on the map) and pops the battle.
    void onOk(ox::Ref* sender, unsigned int controlEvent);

    bool isWon() const { return m_won; }

private:
    ox::Node* m_winIcon = nullptr;
    ox::Node* m_loseIcon = nullptr;
    ox::Sprite* m_heroIcon = nullptr;
    ox::Sprite* m_npcIcon = nullptr;
    ox::LabelTTF* m_heroName = nullptr;
    ox::LabelTTF* m_npcName = nullptr;
    ox::LabelTTF* m_winCount = nullptr;
    ox::LabelTTF* m_loseCount = nullptr;

    bool m_won = false;
    bool m_left = false;
};

class KivBattleSingleoutResultLayerLoader final
    : public KivNodeLoader<KivBattleSingleoutResultLayerLoader, KivBattleSingleoutResultLayer> {};
