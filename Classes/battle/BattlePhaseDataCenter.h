#pragma once

#include <array>
#include <vector>

#include "battle/BattleRecords.h"
#include "skill/SkillInfo.h"

namespace ox {
class Layer;
}

class FightingRole;

// Whose battle it is: 0 a monster or level battle on a map, 1 a duel of one pet against a character's team,
// 2 a fight against a town character.
enum BattleType {
    BATTLE_TYPE_NORMAL = 0,
    BATTLE_TYPE_SINGLE_OUT = 1,
    BATTLE_TYPE_NPC = 2,
};

// A side's fighters by battle slot 0 to 5; null for an empty slot.
using BattleFighters = std::array<FightingRole*, 6>;

// The targets chosen for the selected skill. All zero when made.
struct TargetSelectionInfo {
    FightingRole* ally = nullptr;
    FightingRole* enemy = nullptr;
    bool allAllies = false;
    bool allEnemies = false;

    bool hasTargetSelected() const { return ally || enemy || allAllies || allEnemies; }
    // The skill's defenders: with all-allies the living player fighters in slot order, else with all-enemies
    // the living monsters in slot order, else the ally if set, else the enemy; the rest null.
    void getDefenders(BattleFighters& out) const;
};

// The blackboard of one battle: the fighters of both sides by slot, the attacker, the chosen skill and
// targets, the player side's two pools of skill points, the battle round, the mode flags and the records the
// victory screen reads. It lives exactly as long as the battle scene, and for that time it is SkillInfo's
// battle point pool. It also holds the rules of the front row and the turn order.
class BattlePhaseDataCenter {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kStartBluePoints = 6;
    static constexpr int kStartYellowPoints = 3;
    static constexpr int kMaxBluePoints = 12;
    static constexpr int kMaxYellowPoints = 4;

    // A fresh data centre, from now on the current one. Its maker owns it: the battle scene deletes its own,
    // and a battle still alive under a newer one keeps its own until it goes.
    static BattlePhaseDataCenter* createInstance();
    // The current data centre, or null.
    static BattlePhaseDataCenter* getInstance();
    // Deletes the current one.
    static void deleteInstance();

    virtual ~BattlePhaseDataCenter();

    // --- fighters (not owned: they are nodes of the battle field); slots outside 0 to 5 are ignored
    void setPlayerByIndex(int i, FightingRole* fighter);
    FightingRole* getPlayerByIndex(int i) const;
    void setMonsterByIndex(int i, FightingRole* fighter);
    FightingRole* getMonsterByIndex(int i) const;
    const BattleFighters& getPlayers() const { return m_players; }
    const BattleFighters& getMonsters() const { return m_monsters; }
    // The living fighters of the side in slot order (the rest of `out` null); their number.
    int getPlayerAlive(BattleFighters& out) const;
    int getMonsterAlive(BattleFighters& out) const;
    // The same for the living front-row fighters.
    int getPlayerAliveAndNear(BattleFighters& out) const;
    int getMonsterAliveAndNear(BattleFighters& out) const;
    int getPlayerAliveCount() const;
    int getMonsterAliveCount() const;
    FightingRole* getOneDeadPlayer() const;
    // HP / max HP below 0.5, as a float.
    FightingRole* getOnePlayerLowHp() const;
    int getLowHpPlayerCount() const;
    FightingRole* getOnePlayerInDebffer() const;
    int getInDebfferPlayerCount() const;

    // --- the turn
    void setAttacker(FightingRole* attacker) { m_attacker = attacker; }
    FightingRole* getAttacker() const { return m_attacker; }
    void setParentLayer(ox::Layer* layer) { m_parentLayer = layer; }
    ox::Layer* getParentLayer() const { return m_parentLayer; }
    void setTargetSelectionInfo(const TargetSelectionInfo& info) { m_targets = info; }
    const TargetSelectionInfo& getTargetSelectionInfo() const { return m_targets; }
    void setSelectedSkillId(unsigned id) { m_selectedSkillId = id; }
    unsigned getSelectedSkillId() const { return m_selectedSkillId; }
    // The attacker's record of the selected skill, or null.
    SkillInfo* getSkillInfo() const;
    // The target type of that record; 0 without one.
    int getTargetType() const;
    void setSelectedItemId(unsigned id) { m_selectedItemId = id; }
    unsigned getSelectedItemId() const { return m_selectedItemId; }
    void setEscapeRate(int rate) { m_escapeRate = rate; }
    int getEscapeRate() const { return m_escapeRate; }
    void setGameOver(bool over) { m_gameOver = over; }
    bool getGameOver() const { return m_gameOver; }
    void setAutoMode(bool on) { m_autoMode = on; }
    bool getAutoMode() const { return m_autoMode; }
    void setBattleType(BattleType type) { m_battleType = type; }
    BattleType getBattleType() const { return m_battleType; }
    void setCancelSkill(bool cancelled) { m_cancelSkill = cancelled; }
    bool isCancelSkill() const { return m_cancelSkill; }
    int getBattleRound() const { return m_battleRound; }

    // --- points of the player's side; every change but the reset refreshes the skill bar's pips
    int getBluePoint() const { return m_bluePoints; }
    int getYellowPoint() const { return m_yellowPoints; }
    // Adds, then caps yellow at 4 and blue at 12.
    void addSkillPoint(int blue, int yellow);
    // Subtracts; below 0 becomes 0.
    void decBluePoint(int n);
    void decYellowPoint(int n);
    // Blue 6, yellow 3.
    void resetSkillPoint();

    // --- rules
    // Slots 3 to 5 of each side stand in the front row while the slot before them (i - 3) is empty or holds
    // a dead fighter; slots 0 to 2 keep their mark.
    void refrontRoles();
    // The next attacker: with a cancelled skill the same one; otherwise the fighters (player slots, then
    // monster slots, dead ones included) sorted by speed with the exchange sort, and the first living one
    // after the previous attacker, wrapping round up to and including it. The previous and the new attacker
    // play "idle". Null when nobody lives.
    FightingRole* selectNextAttacker();
    // The highest acting-round count of any fighter.
    void updateRound();

    // --- records
    // Also counts an automatic use while auto mode is on.
    void addToPlayerSkillHistory(unsigned id);
    // The first entry equal to id; nothing when there is none.
    void removeFromSkillHistory(unsigned id);
    void getPlayerSkillHistory(std::vector<unsigned>& out) const { out = m_skillHistory; }
    int getAutoModeSkillHistoryCount() const { return m_autoSkillCount; }
    void addArrestPet(unsigned id) { m_arrestPets.push_back(id); }
    void getArrestPets(std::vector<unsigned>& out) const { out = m_arrestPets; }
    void addStealItem(unsigned id) { m_stealItems.push_back(id); }
    void getStealItems(std::vector<unsigned>& out) const { out = m_stealItems; }
    int getPlayerDeadNumbers() const;
    // The occupied player slots in order, then zero entries up to six.
    void getFightTeamMembers(std::array<MyTeamMember, kSlotCount>& out) const;
    // The occupied monster slots in order.
    void getMonstersDeadOfSkill(std::vector<MonsterDeadOfSkill>& out) const;

    BattlePhaseDataCenter(const BattlePhaseDataCenter&) = delete;
    BattlePhaseDataCenter& operator=(const BattlePhaseDataCenter&) = delete;

private:
    BattlePhaseDataCenter();

    // What SkillInfo reads while this battle runs.
    class Points final : public SkillInfo::PointPool {
    public:
        explicit Points(const BattlePhaseDataCenter& owner) : m_owner(owner) {}
        int getBluePoint() const override { return m_owner.getBluePoint(); }
        int getYellowPoint() const override { return m_owner.getYellowPoint(); }

    private:
        const BattlePhaseDataCenter& m_owner;
    };

    void pointsChanged();

    BattleFighters m_players{};
    BattleFighters m_monsters{};
    FightingRole* m_attacker = nullptr;
    ox::Layer* m_parentLayer = nullptr;
    TargetSelectionInfo m_targets;
    unsigned m_selectedSkillId = 0;
    unsigned m_selectedItemId = 0;
    int m_escapeRate = 0;
    bool m_gameOver = false;
    bool m_autoMode = false;
    std::vector<unsigned> m_skillHistory;
    std::vector<unsigned> m_arrestPets;
    std::vector<unsigned> m_stealItems;
    int m_autoSkillCount = 0;
    int m_bluePoints = kStartBluePoints;
    int m_yellowPoints = kStartYellowPoints;
    int m_battleRound = 0;
    BattleType m_battleType = BATTLE_TYPE_NORMAL;
    bool m_cancelSkill = false;
    Points m_pointPool{*this};
};
