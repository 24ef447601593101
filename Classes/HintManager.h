#pragma once

// The red-dot rules of the map HUD's buttons. Keeps no game state: created on the first getInstance() (the
// HUD's first query) and deleted at the game scene's teardown. Every query is asked every frame. Until the
// game has achievements, their hint is off and the first question to them goes to the event log.
class HintManager final {
public:
    static HintManager* getInstance();
    static void deleteInstance();

    // The equipment hint.
    bool hasRoleHint() const;
    // Off while "MonsterlButton" is locked; otherwise a pet can be activated or the pet columns have a hint.
    bool hasBringMonsterHint() const;
    // "TeamButton" unlocked and the team or an assister has a hint.
    bool hasTeamHint() const;
    // "JingjinButton" unlocked and an achievement award can be taken.
    bool hasJingjinHint() const;
    // Role, pets, achievements or benefits, asked in that order up to the first yes. The team hint is not
    // part of it: the HUD combines the two itself.
    bool hasTotalHint() const;

    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

private:
    HintManager() = default;
    ~HintManager() = default;
};
