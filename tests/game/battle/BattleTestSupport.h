#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "BattleHooks.h"
#include "BItemBox.h"
#include "BattleRoleDb.h"
#include "Db3Reader.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "PetManager.h"
#include "RoleDb.h"
#include "RoleExpDb.h"
#include "TextDb.h"
#include "User.h"
#include "armature/ArmatureDataManager.h"
#include "base/EventLog.h"
#include "battle/AssisterManager.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/BattleTeam.h"
#include "battle/FightRoleType.h"
#include "battle/FightingRole.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "direct/PrizeMissionManager.h"
#include "luckyBag/LuckyBagManager.h"
#include "game/kiv/KivTestSupport.h"
#include "platform/HostCall.h"
#include "skill/SkillDb.h"

namespace battletest {

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// Beside the packaged buffs: a second attack up (so two of one type can stack) without an animation.
constexpr const char* kTestRows = "INSERT INTO buff VALUES (11, 3, 'icon/buff_attack_up.png', '', '');";

// A fighter whose kind, level, attributes and skills the test sets; everything else is the base's.
class StubFighter final : public FightingRole {
public:
    // A figure of the packaged role (a Mossling by default) with 100 HP, attack and defence 0, speed 10.
    static StubFighter* create(int roleType, unsigned roleId = 4001) {
        auto* fighter = new StubFighter();
        fighter->m_type = roleType;
        fighter->attributes.hp = 100;
        fighter->attributes.speed = 10;
        if (!fighter->init(roleId)) {
            delete fighter;
            return nullptr;
        }
        fighter->autorelease();
        fighter->fillHpBar();
        return fighter;
    }

    int getRoleType() const override { return m_type; }
    int getLevel() const override { return level; }
    int getFightSkillCount() const override { return static_cast<int>(skills.size()); }
    SkillInfo* getFightSkillByIndex(int index) override {
        return index >= 0 && index < getFightSkillCount() ? &skills[index] : nullptr;
    }
    SkillInfo* getFightSkillById(int skillId) override {
        if (SkillInfo* own = ownRecord(skillId))
            return own;
        for (SkillInfo& skill : skills)
            if (static_cast<int>(skill.getId()) == skillId)
                return &skill;
        return nullptr;
    }
    RoleBattleAttrInfo getBattleAttrInfo() const override { return attributes; }
    void onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) override {
        if (m_type != FIGHT_ROLE_TYPE_MONSTER)
            selectAsAlly();
    }

    // A stub of the kind in the slot of its side of the data centre, named after it, in the front row for slots
    // 0 to 2, and a child of the parent.
    static StubFighter* place(ox::Node* parent, BattlePhaseDataCenter* center, int roleType, int slot) {
        StubFighter* made = create(roleType);
        const bool player = roleType != FIGHT_ROLE_TYPE_MONSTER;
        made->setBattleSlot(player, slot);
        made->setPosFront(slot < 3);
        parent->addChild(made);
        if (player)
            center->setPlayerByIndex(slot, made);
        else
            center->setMonsterByIndex(slot, made);
        return made;
    }

    // A skill of the packaged table at level 1; `auxiliary` puts it in the yellow pool.
    SkillInfo& learn(unsigned skillId, bool auxiliary = false) {
        skills.emplace_back();
        skills.back().initialize(skillId, auxiliary);
        return skills.back();
    }

    RoleBattleAttrInfo attributes;
    int level = 1;
    std::deque<SkillInfo> skills;  // references to a learnt skill stay valid

private:
    int m_type = FIGHT_ROLE_TYPE_MONSTER;
};

// The packaged content and the game-scene tables and player state a battle reads, a running root scene,
// a host whose music switch is on and a fresh event log; everything is dropped afterwards.
class BattleFixture : public kivtest::KivFixture {
protected:
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        usePackagedContent();
        // The packaged tables, and a few rows of the tests' own in the copy the game reads.
        Db3Reader::copydb();
        gametest::makeDbRows(writablePath("data.db"), kTestRows);
        host = std::make_shared<ox::ScriptedHostBackend>();
        host->define(kHost, "isMusicEnabled", "()Z",
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        ox::HostCall::setBackend(host);
        ox::EventLog::clear();
        orvix::host::battle::ensureBattleState();
        root = runScene();
    }

    void TearDown() override {
        ox::Director::purgeDirector();
        BattlePhaseDataCenter::deleteInstance();
        SingleOutManager::deleteInstance();
        LuckyBagManager::deleteInstance();
        BattleTeam::deleteInstance();
        AssisterManager::deleteInstance();
        PetManager::deleteInstance();
        HeroDataCenter::deleteInstance();
        LockUiManager::deleteInstance();
        MonsterTeamDb::deleteInstance();
        MonsterAiDb::deleteInstance();
        RoleExpDb::deleteInstance();
        BattleRoleDb::deleteInstance();
        RoleDb::deleteInstance();
        User::deleteInstance();
        BItemBox::deleteInstance();
        PrizeMissionManager::deleteInstance();
        BGMManager::deleteInstance();
        SkillDb::clearCaches();
        TextDb::purge();
        ox::ArmatureDataManager::destroyInstance();
        ox::HostCall::setBackend(nullptr);
        ox::EventLog::clear();
        kivtest::KivFixture::TearDown();
    }

    // The event lines of a category so far, without the category.
    static std::vector<std::string> events(const char* category) { return ox::EventLog::texts(category); }
    static int countEvents(const char* category, const std::string& text) {
        int n = 0;
        for (const std::string& line : events(category))
            if (line == text)
                ++n;
        return n;
    }
    static bool hasEvent(const char* category, const std::string& part) {
        for (const std::string& line : events(category))
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::shared_ptr<ox::ScriptedHostBackend> host;
    ox::Scene* root = nullptr;
};

}  // namespace battletest
