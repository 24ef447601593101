#pragma once

class BattlePhase;

// Makes the phase of a type.
class BattlePhaseFactory final {
public:
    BattlePhaseFactory() = delete;

    // A new phase the caller owns; null for a type without a class (4, 7 and any other value).
    static BattlePhase* creatyByType(int type);
};
