/*
 * Runs the defeat screen from its first frame to the revive or the exit. layer() prepares the
 * figure and the title, and onEnter() marks the battle as over in the world layer and hands both
 * revive controls the price with this screen as their listener. A paid revive comes back through
 * that listener and a watched ad through videoAdFinished(); both end in doRevive(), which puts the
 * lost battle back in motion. Quitting reports the loss and chooses the map to return to. m_done
 * lets one of these outcomes through and turns later ones away.
 */
#include "battle/KivBattleLoseLayer.h"

#include <map>
#include <string>

#include "BGMManager.h"
#include "GameConfigDb.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/BattleTeam.h"
#include "battle/FightRoleType.h"
#include "battle/FightingAssister.h"
#include "battle/KivBattleScene.h"
#include "controls/ControlButton.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelInfo.h"

namespace {

void report(const std::string& text) {
    ox::EventLog::emit("battle", text);
}

// Points into the world layer, so it must not be kept or freed. It is null when there is no world,
// and callers then fall back to type 0 and no revives.
LevelInfo* currentLevel() {
    WorldLayer* world = WorldLayer::getInstance();
    return world ? &world->getLevelInfo() : nullptr;
}

int currentLevelType() {
    const LevelInfo* level = currentLevel();
    return level ? level->getLevelType() : 0;
}

// Common story, challenge and elite story levels: the ones whose defeats count.
bool isCountedLevelType(int type) {
    return type == LevelTypeCommonStory || type == LevelTypeChallenge || type == LevelTypeEliteStory;
}

}  // namespace

const std::vector<KivBattleLoseLayer::Member> KivBattleLoseLayer::kMembers = {
    KIV_MEMBER("revive_ctrl_1", m_reviveCtrl1),     KIV_MEMBER("revive_ctrl_2", m_reviveCtrl2),
    KIV_MEMBER("free_container", m_freeContainer), KIV_MEMBER("normal_container", m_normalContainer),
    KIV_MEMBER("gui_jian_chou", m_crying),          KIV_MEMBER("btn_quit", m_quitBtn),
};

const std::vector<KivSelector> KivBattleLoseLayer::kSelectors = {
    KIV_SELECTOR("on_quit_level", onQuitLevel),
    KIV_SELECTOR("on_free_revive", onFreeRevive),
};

KivBattleLoseLayer* KivBattleLoseLayer::layer() {
    KivBattleLoseLayer* screen = fromLayout("battle_lose.kivi");
    if (screen)
        screen->initialize();
    return screen;
}

void KivBattleLoseLayer::initialize() {
    if (m_freeContainer)
        m_freeContainer->setVisible(false);
    if (m_normalContainer)
        m_normalContainer->setVisible(true);
    // The armature file has to be registered first, since create() looks the figure up by name
    // among the loaded data.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/9081_yizihao.ExportJson");
    if (ox::Armature* figure = ox::Armature::create("9081_yizihao")) {
        figure->getAnimation()->play("cry");
        if (m_crying)
            m_crying->addChild(figure);
    }
    if (m_quitBtn && currentLevelType() == LevelTypeBigMap) {
        const std::string title = TextDb::getText("quit_battle");
        // The button keeps a title for each state, so all four are written; otherwise the layout's
        // text would return while the button is pressed or disabled.
        for (ox::ControlState state : {ox::ControlState::Normal, ox::ControlState::Selected,
                                       ox::ControlState::Highlighted, ox::ControlState::Disabled})
            m_quitBtn->setTitleForState(title, state);
    }
}

int KivBattleLoseLayer::revivePrice() {
    const LevelInfo* level = currentLevel();
    // With no revive bought the price is 10 x (0 + 1) = 10; after two it is 10 x (2 + 1) = 30.
    return kPriceStep * ((level ? level->getSuperReliveCount() : 0) + 1);
}

int KivBattleLoseLayer::getSuperReviveDiamond() {
    const LevelInfo* level = currentLevel();
    return ((level ? level->getSuperReliveCount() : 0) + 1) * GameConfigDb::getIntValue("SuperReliveDiamond");
}

void KivBattleLoseLayer::onEnter() {
    KivScreen<KivBattleLoseLayer>::onEnter();
    WorldLayer* world = WorldLayer::getInstance();
    if (world) {
        world->setBattleState(BattleStateCleanUp);
        // Other level types leave the world's result as it was; only the clean-up state is set for
        // them.
        if (isCountedLevelType(currentLevelType()))
            world->setBattleResult(BattleResultLose);
    }
    const LevelInfo* level = currentLevel();
    const int revives = level ? level->getSuperReliveCount() : 0;
    const int price = revivePrice();
    // Both controls get the same price and listener, so it makes no difference which of them is
    // tapped.
    for (KivBattleLoseReviveCtrl* ctrl : {m_reviveCtrl1, m_reviveCtrl2})
        if (ctrl)
            ctrl->initialize(price, revives, this);
    if (BGMManager* music = BGMManager::getInstance()) {
        // Paused and not stopped, so that doRevive() can resume the music.
        music->pauseBackgroundMusic();
        music->playSound(kLoseSound);
    }
    report("defeat, revive for " + std::to_string(price));
}

bool KivBattleLoseLayer::onTouchBegan(ox::Touch* /*touch*/) {
    return true;
}

// Called by a revive control once the diamonds are spent. The removal comes last because it may
// destroy this screen, so no member may be touched after it.
void KivBattleLoseLayer::onKivBattleLoseReviveCtrlRevive() {
    if (m_done)
        return;
    BattleTeam* team = BattleTeam::getInstance();
    PetManager* pets = PetManager::getInstance();
    for (int i = 0; team && pets && i < BattleTeam::kSlotCount; ++i) {
        const TeamPosInfo* slot = team->getPosInfoByIndex(i);
        // Heroes, assisters and empty slots are passed over; only pets in the line-up have a
        // battle count to raise.
        if (!slot || slot->roleType != FIGHT_ROLE_TYPE_PET || slot->memberId == 0)
            continue;
        if (Pet* pet = pets->getPetByWaterId(static_cast<int>(slot->memberId)))
            pet->setBattleCount(pet->getBattleCount() + 1);
    }
    doRevive();
    m_done = true;
    removeFromParent();
}

void KivBattleLoseLayer::videoAdFinished(bool finished) {
    // An ad that was not watched to its end leaves the screen open for another choice.
    if (!finished || m_done)
        return;
    doRevive();
    m_done = true;
    removeFromParent();
}

// Undoes what the defeat set, so it belongs after the payment or the ad and runs once for each
// screen.
void KivBattleLoseLayer::doRevive() {
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    for (int i = 0; center && i < BattlePhaseDataCenter::kSlotCount; ++i) {
        FightingRole* fighter = center->getPlayerByIndex(i);
        if (!fighter)
            continue;
        // Fighters still standing are filled up too, not only the dead ones.
        fighter->revive(fighter->getMaxHp());
        // The role type check is what makes the static_cast valid.
        if (fighter->getRoleType() == FIGHT_ROLE_TYPE_ASSISTER)
            static_cast<FightingAssister*>(fighter)->resetSkillPoint();
    }
    if (BGMManager* music = BGMManager::getInstance())
        music->resumeBackgroundMusic();
    // The count rises after the price has been charged, so the next defeat costs one step more: 10
    // the first time, then 20.
    if (LevelInfo* level = currentLevel())
        level->addSuperReliveCount();
    if (WorldLayer* world = WorldLayer::getInstance())
        world->setBattleResult(BattleResultNone);
    // KivBattleScene::update() returns at once while game over is set. Clearing it lets the
    // machine go on from the phase in which the side fell, as that phase was not replaced.
    if (center) {
        center->setGameOver(false);
        center->resetSkillPoint();
    }
    // normalLose() hid the battle buttons, and this brings them back.
    if (KivBattleScene* battle = KivBattleScene::getInstance())
        battle->showBattleCtrls(true);
    report("revived");
}

void KivBattleLoseLayer::onQuitLevel(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_done)
        return;
    m_done = true;
    LevelInfo* level = currentLevel();
    const int levelType = level ? level->getLevelType() : 0;
    if (level && levelType == LevelTypeChallenge) {
        if (LevelChallengeManager* challenges = LevelChallengeManager::getInstance())
            challenges->setRecordLastLevelId(level->getLevelId());
    }
    // Only counted levels with a database entry are reported as failed; the hero's level goes in
    // as 0 when there is no hero data.
    if (level && level->getDbInfo() && isCountedLevelType(levelType)) {
        const std::string id = std::to_string(level->getLevelId());
        UmengWrapper::failLevel(id.c_str());
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        std::map<std::string, std::string> values = {
            {"um_level_id", id},
            {"um_level_amount", "100"},
            {"um_level_result", "lose"},
            {"level", std::to_string(hero ? hero->getRoleInfo().getLevel() : 0)},
        };
        UmengWrapper::event("um_level", &values);
    }
    // The battle type is read before the pop because the battle scene owns the data centre and
    // deletes it with itself.
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const BattleType battleType = center ? center->getBattleType() : BATTLE_TYPE_NORMAL;
    report("defeat quit");
    ox::Director::getInstance()->popScene();
    WorldLayer* world = WorldLayer::getInstance();
    if (!world)
        return;
    // A town level reloads its map whatever the battle type was. Elsewhere a normal battle sends
    // the player to the home town, and other battle types just return to the map below.
    if (levelType == LevelTypeTown)
        world->resetCurMap();
    else if (battleType == BATTLE_TYPE_NORMAL)
        world->changeMap(WorldLayer::kHomeTownMapId, 0);
}

void KivBattleLoseLayer::onFreeRevive(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {}
