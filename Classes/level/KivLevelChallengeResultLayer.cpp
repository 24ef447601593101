/*
 * Fills a popup with the outcome of one challenge level and carries out the player's choice of
 * where to go next. The factory stores the listener and level id before the setup runs, since the
 * setup looks the level up by that id. The challenge manager supplies the title, stars, condition
 * states and the following level. The buttons then either remove the popup, reset the current
 * level, or hand over to the shared map change, and a refused next level only shows a tip.
 */
#include "level/KivLevelChallengeResultLayer.h"

#include "Helper.h"
#include "MapLayer.h"
#include "UmengWrapper.h"
#include "WorldLayer.h"
#include "base/Log.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/KivLevelPauseLayer.h"
#include "level/KivThreeStarsCtrl.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "level/LevelScreens.h"
#include "sprite/Sprite.h"

const std::vector<KivLevelChallengeResultLayer::Member> KivLevelChallengeResultLayer::kMembers = {
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("star_level", m_starLevel),
    KIV_MEMBER_AT("star_condition1", m_conditions, 0),
    KIV_MEMBER_AT("star_condition2", m_conditions, 1),
    KIV_MEMBER_AT("star_condition3", m_conditions, 2),
    KIV_MEMBER_AT("condition_finish1", m_conditionFinish, 0),
    KIV_MEMBER_AT("condition_finish2", m_conditionFinish, 1),
    KIV_MEMBER_AT("condition_finish3", m_conditionFinish, 2),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivLevelChallengeResultLayer::kSelectors = {
    KIV_SELECTOR("on_retry", onRetry),
    KIV_SELECTOR("on_exit", onExit),
    KIV_SELECTOR("on_next_level", onNextLevel),
    KIV_SELECTOR("on_close", onClose),
};

KivLevelChallengeResultLayer* KivLevelChallengeResultLayer::layer(KivLevelChallengeResultLayerEvent* listener,
                                                                  unsigned levelId) {
    KivLevelChallengeResultLayer* result = fromLayout("level_challenge_result.kivi");
    if (!result)
        return nullptr;
    result->m_listener = listener;
    // Must be set before initialize(), which would otherwise look up level 0.
    result->m_levelId = levelId;
    result->initialize();
    return result;
}

// Claims every touch without looking at its position.
bool KivLevelChallengeResultLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    return true;
}

void KivLevelChallengeResultLayer::initialize() {
    // Done before the level lookup can return early, so onNextLevel has its tips control even for
    // an unknown level.
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (WorldLayer* world = WorldLayer::getInstance())
        if (MapLayer* map = world->getCurrentMap())
            map->showAllCoinItems(false);
    const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
    const LevelDbInfo* level = challenges ? challenges->getLevelDbInfo(m_levelId) : nullptr;
    // Also taken when there is no manager. The popup is still returned to the caller, with its
    // title, stars and conditions as the layout left them.
    if (!level) {
        ox::logError("KivLevelChallengeResultLayer: level %u is no challenge level", m_levelId);
        return;
    }
    levelscreens::setText(m_title, level->title);
    if (m_starLevel)
        m_starLevel->showStars(KivThreeStarsCtrl::StarTypeArc, challenges->getLevelStar(m_levelId));
    // The callback can use the manager without a check: a level row was found, so the manager
    // exists.
    levelscreens::showStarConditions(*level, m_conditions, m_conditionFinish,
                                     [this, challenges](int i) { return challenges->getConditionState(m_levelId, i); });
}

void KivLevelChallengeResultLayer::onNextLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
    const unsigned next = challenges ? challenges->getNextLevelId(m_levelId) : 0;
    // 0 stands for both no following level and no manager, so past this point the manager is known
    // to exist.
    if (next == 0) {
        levelscreens::showTip(m_tipsCtrl, "TipsHasNoNextLevel");
        return;
    }
    // A locked level keeps the popup open, and the player can still choose another button.
    if (!challenges->isLevelUnlock(next)) {
        levelscreens::showTip(m_tipsCtrl, "TipsBranchLineLock");
        return;
    }
    const LevelDb* table = LevelDb::getInstance();
    levelscreens::leaveLevelTo(table ? static_cast<unsigned>(table->getMapIdByLevelId(next)) : 0, this);
    // Uses the local id, so nothing is read from the popup after it was handed to the map change.
    UmengWrapper::startLevel(formatTextString("%d", static_cast<int>(next)).c_str());
}

void KivLevelChallengeResultLayer::onExit(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Records the level while the popup is still intact, before leaving begins.
    if (LevelChallengeManager* challenges = LevelChallengeManager::getInstance())
        challenges->setRecordLastLevelId(m_levelId);
    levelscreens::leaveLevelTo(levelscreens::kHomeTownMapId, this);
    // The push follows the map change, so the entry scene goes on top of the scene stack last. It
    // is a static call and needs nothing from this popup.
    KivLevelPauseLayer::pushBranchLine();
}

void KivLevelChallengeResultLayer::onRetry(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The listener hears of the retry before the popup goes and the level is reset.
    if (m_listener)
        m_listener->onKivLevelChallengeResultLayerRetry();
    // Removal can release the last reference and destroy this popup, so the id is copied first and
    // no member is read afterwards.
    const unsigned levelId = m_levelId;
    WorldLayer* world = WorldLayer::getInstance();
    removeFromParent();
    if (world)
        world->resetLevel();
    UmengWrapper::startLevel(formatTextString("%d", static_cast<int>(levelId)).c_str());
}

void KivLevelChallengeResultLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
