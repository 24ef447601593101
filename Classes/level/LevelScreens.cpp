#include "level/LevelScreens.h"

#include <algorithm>
#include <vector>

#include "BGMManager.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "User.h"
#include "battle/MonsterTeamDb.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivTipsCtrl.h"
#include "level/LevelDb.h"
#include "sprite/TextureCache.h"

namespace levelscreens {

bool isOnFirstStoryStep() {
    return StoryManager::currentStoryId() == kFirstStoryStep;
}

unsigned autoRoutingLevelId() {
    User* user = User::getInstance();
    return user ? user->getAutoRoutingInfo().levelId : 0;
}

void resetAutoRouting() {
    if (User* user = User::getInstance())
        user->getAutoRoutingInfo() = AutoRoutingInfo{};
}

bool currentStepHasLevel() {
    const StoryManager* story = StoryManager::getInstance();
    return story && story->getDbInfo().levelId != 0;
}

std::string tipText(const char* key, int value) {
    const std::string format = TextDb::getText(key);
    return formatTextString(format.c_str(), value);
}

void showTip(KivTipsCtrl* tips, const char* key, int value) {
    if (!tips)
        tips = KivTipsCtrl::runningSceneTips();
    if (tips)
        tips->showTips(tipText(key, value).c_str());
}

bool checkCommonLevelOpen(const LevelDbInfo* level, KivTipsCtrl* tips) {
    if (!level)
        return false;
    const StoryManager* story = StoryManager::getInstance();
    if (!(story ? story->isRunningOrComplete(level->storyLimit) : level->storyLimit == 0)) {
        showTip(tips, "StoryUnlock");
        return false;
    }
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const int heroLevel = hero ? hero->getRoleInfo().getLevel() : 1;
    if (heroLevel < static_cast<int>(level->unlockLv)) {
        showTip(tips, "RoleLvNotEnough", static_cast<int>(level->unlockLv));
        return false;
    }
    return true;
}

int suggestedPower(unsigned levelId) {
    const MonsterTeamDb* teams = MonsterTeamDb::getInstance();
    if (!teams)
        return 0;
    std::vector<MonsterTeamDbInfo> rows;
    teams->loadDbInfos(levelId, rows);
    int strongest = 0;
    for (const MonsterTeamDbInfo& team : rows) {
        int power = 0;
        for (unsigned monster : team.monsters)
            if (monster != 0)
                power += Helper::getMonsterPower(monster);
        strongest = std::max(strongest, power);
    }
    return strongest;
}

void setSpriteImage(ox::Node* sprite, const char* image) {
    if (!sprite || !image || !*image)
        return;
    kiv::showWhole(sprite, ox::TextureCache::getInstance()->addImage(image));
}

void playSound(const char* name) {
    if (BGMManager* music = BGMManager::getInstance())
        music->playSound(name);
}

}  // namespace levelscreens
