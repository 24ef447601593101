#pragma once

#include <string>
#include <vector>

#include "HeroDataCenter.h"
#include "RoleExpDb.h"
#include "StoryManager.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/SpiritAndAssisterManager.h"
#include "game/battle/BattleTestSupport.h"
#include "hero/EquipmentManager.h"
#include "label/LabelTTF.h"
#include "scene/Node.h"

namespace teamtest {

// The battle fixture with what the battle-team, assister and duel screens also read: the story (at a step a
// test chooses), the jewel rules, and the hero at a level of the test's choosing.
class TeamScreenFixture : public battletest::BattleFixture {
protected:
    void SetUp() override {
        battletest::BattleFixture::SetUp();
        SpiritAndAssisterManager::createInstance();
    }
    void TearDown() override {
        SpiritAndAssisterManager::deleteInstance();
        EquipmentManager::deleteInstance();
        StoryManager::deleteInstance();
        battletest::BattleFixture::TearDown();
    }

    // The story at the step: every step before it is complete.
    void storyAt(unsigned storyId) {
        StoryManager* story = StoryManager::createInstance();
        story->setStoryIdDirectly(storyId);
    }

    // The hero, and so every assister, at the level.
    void heroAt(int level) {
        RoleExpDbInfo row;
        row.level = level - 1;
        int total = 0;
        if (level > 1 && RoleExpDb::getInstance()->loadExpDbInfo(row))
            total = row.totalExp;
        HeroDataCenter::getInstance()->getRoleInfo().setExp(total);
        AssisterManager::getInstance()->updateAssisterLevel();
    }

    static Assister* assister(unsigned id) { return AssisterManager::getInstance()->getAssister(id); }

    // The text of a label node, "" for anything else.
    static std::string text(const ox::Node* node) {
        const auto* label = dynamic_cast<const ox::LabelTTF*>(node);
        return label ? label->getString() : std::string();
    }
    static const ox::Node* named(const ox::Node* root, const char* name) {
        return root ? root->getChildByName(name) : nullptr;
    }
    // Shown, with every parent up to the root.
    static bool shown(const ox::Node* node) {
        if (!node)
            return false;
        for (const ox::Node* n = node; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        return true;
    }
    // The children of a type, in child order.
    template <class T>
    static std::vector<T*> childrenOf(const ox::Node* parent) {
        std::vector<T*> out;
        if (parent)
            for (ox::Node* child : parent->getChildren())
                if (auto* typed = dynamic_cast<T*>(child))
                    out.push_back(typed);
        return out;
    }
};

}  // namespace teamtest
