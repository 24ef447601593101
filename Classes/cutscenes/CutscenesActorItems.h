#pragma once

#include <cstdint>
#include <string>

#include "cutscenes/CutscenesScreenItems.h"

class Role;

// The cutscene commands that stage the current map: characters (by role id; 0 is the hero where a kind says
// so), the hero, the camera's focus character, monsters, triggers and collectables. A character the current
// story step hides counts as not on the map, and a kind whose character is not on the map does nothing. Each
// class is named after the "Type" string that makes it.

// Creates character "NpcId" at a tile, gives it "InstanceId" and turns it ("FaceTo" non-zero: mirrored).
// "SpawnId" is not one of its keys: a script that gives one gets a failed-check log line.
class CutscenesCreateNpc final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_npcId = 0;
    ox::Vec2 m_tile;
    int m_instanceId = 0;
    int m_faceTo = 0;
};

class CutscenesDeleteNpc final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_npcId = 0;
};

// The movement kinds: "Directly" places at once (z-order = tile row), "Run" (only above 0) runs, otherwise
// walks over the tile path; the item ends when the role stops walking, at once when placed or asynchronous.
class CutscenesMoveItem : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void update() override;
    void forceEnd() override;

protected:
    CutscenesMoveItem() = default;
    // The role that moves; null when it is not on the map.
    virtual Role* role() const = 0;
    // Starts the move of a role that is on the map.
    void startMove(Role* mover);

    ox::Vec2 m_tile;
    bool m_directly = false;
    bool m_run = false;
};

class CutscenesMoveNpc final : public CutscenesMoveItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    Role* role() const override;

    int m_npcId = 0;
};

// Placing directly also makes the camera jump to the hero.
class CutscenesMoveHero final : public CutscenesMoveItem {
public:
    void start() override;

private:
    Role* role() const override;
};

// Moves character "NpcId" (0: the hero) along a cubic curve through two control tiles to the end tile over
// "Time" s; the item ends when more than that has passed on the uptime clock, while the curve follows the
// time scale. Force-ending puts the hero (or a character still walking) at the end at once.
class CutscenesBezierToNpc final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void update() override;
    void forceEnd() override;

private:
    int m_npcId = 0;
    ox::Vec2 m_end;
    ox::Vec2 m_control1;
    ox::Vec2 m_control2;
    int64_t m_timeMillis = 0;
    int64_t m_startMillis = 0;
};

class CutscenesScaleNpc final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_npcId = 0;
    float m_scale = 0;
};

// The camera follows character "NpcId" (0: the hero), which ends the focus-dummy mode; force-ending gives the
// camera back to the hero.
class CutscenesSetFocusNpc final : public CutscenesItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;
    void forceEnd() override;

private:
    int m_npcId = 0;
};

// The role kinds: "RoleId" 0 is the hero. They end at the next update.
class CutscenesRoleItem : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

protected:
    CutscenesRoleItem() = default;
    virtual void act(Role& role) = 0;

    int m_roleId = 0;
};

class CutscenesRoleAnimation final : public CutscenesRoleItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;

private:
    void act(Role& role) override;
    std::string m_animation;
};

class CutscenesRoleFaceTo final : public CutscenesRoleItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;

private:
    void act(Role& role) override;
    int m_faceTo = 0;
};

class CutscenesShowRole final : public CutscenesRoleItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;

private:
    void act(Role& role) override;
    bool m_show = false;
};

class CutscenesShakeRole final : public CutscenesRoleItem {
private:
    void act(Role& role) override;
};

// The character with "RoleId", or the hero when no such character is on the map, shows the bubble
// "FaceName".
class CutscenesShowFace final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_roleId = 0;
    std::string m_faceName;
};

// The monster of the map's team "MonsterIndex" at spawn point "SpawnId".
class CutscenesCreateMonster final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_spawnId = 0;
    int m_monsterIndex = 0;
};

// Shows or hides the monsters with "MonsterIndex".
class CutscenesMonsterItem : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

protected:
    explicit CutscenesMonsterItem(bool show) : m_show(show) {}

private:
    bool m_show;
    int m_monsterIndex = 0;
};

class CutscenesShowMonster final : public CutscenesMonsterItem {
public:
    CutscenesShowMonster() : CutscenesMonsterItem(true) {}
};

class CutscenesHideMonster final : public CutscenesMonsterItem {
public:
    CutscenesHideMonster() : CutscenesMonsterItem(false) {}
};

class CutscenesAllMonstersItem : public CutscenesNextUpdateItem {
public:
    void start() override;

protected:
    explicit CutscenesAllMonstersItem(bool show) : m_show(show) {}

private:
    bool m_show;
};

class CutscenesShowAllMonsters final : public CutscenesAllMonstersItem {
public:
    CutscenesShowAllMonsters() : CutscenesAllMonstersItem(true) {}
};

class CutscenesHideAllMonsters final : public CutscenesAllMonstersItem {
public:
    CutscenesHideAllMonsters() : CutscenesAllMonstersItem(false) {}
};

// The triggers whose map property "trigger_id" is "TriggerId": shown, hidden or removed for the level.
class CutscenesTriggerItem : public CutscenesNextUpdateItem {
public:
    enum class Change { Show, Hide, Remove };

    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

protected:
    explicit CutscenesTriggerItem(Change change) : m_change(change) {}

private:
    Change m_change;
    int m_triggerId = 0;
};

class CutscenesShowTrigger final : public CutscenesTriggerItem {
public:
    CutscenesShowTrigger() : CutscenesTriggerItem(Change::Show) {}
};

class CutscenesHideTrigger final : public CutscenesTriggerItem {
public:
    CutscenesHideTrigger() : CutscenesTriggerItem(Change::Hide) {}
};

class CutscenesRemoveTrigger final : public CutscenesTriggerItem {
public:
    CutscenesRemoveTrigger() : CutscenesTriggerItem(Change::Remove) {}
};

class CutscenesCreateCollectionItem final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_collectionItemId = 0;
    ox::Vec2 m_tile;
};

// When the map holds that collectable: its opened animation plays and it leaves the map for the level.
class CutscenesRemoveCollectionItem final : public CutscenesNextUpdateItem {
public:
    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

private:
    int m_collectionItemId = 0;
};
