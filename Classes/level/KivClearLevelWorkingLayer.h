#pragma once

#include <array>

#include "kiv/KivScreen.h"
#include "level/KivClearLevelItemBase.h"

namespace ox {
class LabelTTF;
}

class KivEquipmentCtrl;
struct MonsterTeamDbInfo;

// The log row of one battle of a sweep ("clear_level_working.kivi"): a bar filling over the battle's time,
// then what the battle gave: coins, the hero's and the pets' experience and up to two items.
class KivClearLevelWorkingLayer final : public KivScreen<KivClearLevelWorkingLayer, KivClearLevelItemBase> {
public:
    static constexpr int kAwardCells = 2;
    static constexpr int kTeamSlots = 6;

    static const std::vector<Member> kMembers;

    // Null when the layout cannot be read.
    static KivClearLevelWorkingLayer* layer(int teamNumber, int seconds);

    int getItemType() const override { return ItemTypeWorking; }
    // Grants one won battle of the team as the sweep gives it: its coins, the experience to the hero
    // (doubled while the follow pet doubles it) and to each pet of the battle team (with the hero's bonus
    // share), its first two items into the bag; and shows them.
    void setAward(const MonsterTeamDbInfo& team);

    bool isAwarded() const { return m_awarded; }
    ox::LabelTTF* getLabel(const char* member) const;
    KivEquipmentCtrl* getAwardCell(int i) const { return m_awards.at(static_cast<size_t>(i)); }
    ox::Node* getWorking() const { return m_working; }
    ox::Node* getAward() const { return m_award; }

private:
    void initialize(int teamNumber, int seconds);

    ox::LabelTTF* m_number = nullptr;
    ox::Node* m_working = nullptr;
    ox::Node* m_award = nullptr;
    ox::LabelTTF* m_expInIcon = nullptr;
    ox::LabelTTF* m_petExpInIcon = nullptr;
    ox::LabelTTF* m_coinInIcon = nullptr;
    std::array<KivEquipmentCtrl*, kAwardCells> m_awards{};
    ox::Node* m_totalCompletionBar = nullptr;
    ox::Node* m_thumbBar = nullptr;
    bool m_awarded = false;
};

class KivClearLevelWorkingLayerLoader final
    : public KivNodeLoader<KivClearLevelWorkingLayerLoader, KivClearLevelWorkingLayer> {};
