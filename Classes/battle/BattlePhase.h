#pragma once

// The phases of a battle's machine. Types 4 and 7 have no class.
enum BattlePhaseType {
    BATTLE_PHASE_PREPARE = 0,             // start banner
    BATTLE_PHASE_ATTACKER_SELECTION = 1,  // the next fighter to act
    BATTLE_PHASE_BUFF_EFFECT = 2,         // the attacker's poison before it acts
    BATTLE_PHASE_ACTION_SELECTION = 3,    // the player chooses a skill and its target
    BATTLE_PHASE_RUN_SKILL = 5,           // the skill the player chose runs
    BATTLE_PHASE_MONSTER_AI = 6,          // a monster chooses and runs a skill
    BATTLE_PHASE_AUTO = 8,                // a pet, an assister or an automatic hero chooses and runs a skill
    BATTLE_PHASE_GET_AWAY = 9,            // an escape attempt; nothing leads to it
};

// One phase of the battle machine. The scene drives it only through the non-virtual operations, once each in
// this order: initialize, update every frame until isEnd, uninitialize, then it deletes the phase.
class BattlePhase {
public:
    virtual ~BattlePhase() = 0;

    void initialize() { onStart(); }
    void update(float dt) { onUpdate(dt); }
    void uninitialize() { onStop(); }
    bool isEnd() const { return m_ended; }
    BattlePhaseType getType() const { return m_type; }

    BattlePhase(const BattlePhase&) = delete;
    BattlePhase& operator=(const BattlePhase&) = delete;

protected:
    explicit BattlePhase(BattlePhaseType type) : m_type(type) {}

    virtual void onStart() = 0;
    virtual void onUpdate(float dt) = 0;
    virtual void onStop() = 0;
    void setEnd() { m_ended = true; }

private:
    BattlePhaseType m_type;
    bool m_ended = false;
};

inline BattlePhase::~BattlePhase() = default;
