/*
 * Works out where one pet can be caught and lets the player travel there. The candidates come from
 * joining the monster table with the encounter table; they are cut down to one place for each kind
 * of level, sorted, and drawn in the rows below the lucky bag. Drawing also decides whether a
 * place is open and leaves its map id in the row, and the Go handler relies on that result instead
 * of working it out again. The lucky bag row stands apart from this and depends only on its own
 * unlock key.
 */
#include "Pet/KivPetArrestGuideLayer.h"

#include <algorithm>
#include <string>

#include "BigMapManager.h"
#include "GameScene.h"
#include "PetManager.h"
#include "TextDb.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "battle/TeamUi.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "sprite/Sprite.h"

namespace {

using teamui::setText;
using teamui::show;

constexpr const char* kLuckyBagLock = "LuckyBagButton";

const LevelDbInfo* levelRow(unsigned levelId) {
    const LevelDb* levels = LevelDb::getInstance();
    return levels ? levels->loadLevelDbInfo(levelId) : nullptr;
}

// Place text, choice of places and unlock test all use this grouping, so a level type added here
// changes all three together.
bool isMapLevel(int levelType) {
    return levelType == LevelTypeTown || levelType == LevelTypeBigMap || levelType == LevelTypeBigMapSecond;
}

// The kind of level followed directly by its title.
std::string placeText(const ArrestInfo& place) {
    const LevelDbInfo* level = levelRow(place.levelId);
    if (level && isMapLevel(level->levelType))
        return TextDb::getText("LevelTypeExplore") + level->title;
    return KivItemGuideLayer::getLevelText(level);
}

}  // namespace

const std::vector<KivPetArrestGuideLayer::Member> KivPetArrestGuideLayer::kMembers = {
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER_AT("guide_0", m_guideNodes, 0),
    KIV_MEMBER_AT("guide_1", m_guideNodes, 1),
    KIV_MEMBER_AT("guide_2", m_guideNodes, 2),
    KIV_MEMBER_AT("guide_3", m_guideNodes, 3),
};

const std::vector<KivSelector> KivPetArrestGuideLayer::kSelectors = {
    KIV_SELECTOR("on_cancel", onClose),
    KIV_SELECTOR("on_go", onGo),
    KIV_SELECTOR("on_fudai", onFuDai),
};

KivPetArrestGuideLayer* KivPetArrestGuideLayer::layer(unsigned petId) {
    KivPetArrestGuideLayer* guide = fromLayout("pet_arrest_guide.kivi");
    if (!guide)
        return nullptr;
    guide->m_petId = petId;
    // Draws the rows at once, so the pet id has to be set by now.
    guide->initialize();
    return guide;
}

void KivPetArrestGuideLayer::initialize() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    for (int i = 0; i < kGuideRows; ++i) {
        GuideRow& row = m_rows[static_cast<size_t>(i)];
        // The cast assigns only the shared base part of the row; the mapId added by this class is
        // left alone and is set by updateUi().
        static_cast<petguide::GuideRow&>(row) = petguide::bindRow(m_guideNodes[static_cast<size_t>(i)]);
    }
    updateUi();
}

std::vector<ArrestInfo> KivPetArrestGuideLayer::getArrestInfosTemp(unsigned petId) {
    std::vector<ArrestInfo> candidates;
    const MonsterAiDb* monsters = MonsterAiDb::getInstance();
    const MonsterTeamDb* teams = MonsterTeamDb::getInstance();
    if (!monsters || !teams || petId == 0)
        return candidates;
    for (const MonsterAiDbInfo& monster : monsters->getDbInfos()) {
        // Id 0 is passed over because it would match any encounter slot that holds 0.
        if (monster.arrestPetId != petId || monster.id == 0)
            continue;
        for (const MonsterTeamDbInfo& team : teams->getDbInfos()) {
            const bool holds = std::find(std::begin(team.monsters), std::end(team.monsters), monster.id) !=
                               std::end(team.monsters);
            // The first monster found on a level wins. If a level 12 monster and later a level 9
            // one both yield the pet on the same level, the entry keeps 12 and the map of the
            // first encounter.
            const bool listed = std::any_of(candidates.begin(), candidates.end(), [&](const ArrestInfo& info) {
                return info.levelId == team.levelId;
            });
            // A negative level is raised to 0 before the cast; -1 would otherwise turn into a huge
            // unsigned number and sort last.
            if (holds && !listed)
                candidates.push_back({team.levelId, team.mapId, static_cast<unsigned>(std::max(monster.level, 0))});
        }
    }
    return candidates;
}

std::vector<ArrestInfo> KivPetArrestGuideLayer::getArrestInfos(const std::vector<ArrestInfo>& candidates) {
    using Test = bool (*)(const LevelDbInfo&);
    // The order of the tests is the order of the result, and each test adds at most one place, so
    // there are never more than three, which is what the rows after the lucky bag can hold. A
    // further test needs a further row.
    const Test passes[] = {
        [](const LevelDbInfo& level) { return level.levelType == LevelTypeCommonStory; },
        [](const LevelDbInfo& level) { return level.levelType == LevelTypeChallenge && level.uiItemIndex == 0; },
        [](const LevelDbInfo& level) { return isMapLevel(level.levelType); },
    };
    std::vector<ArrestInfo> places;
    for (Test pass : passes) {
        for (const ArrestInfo& candidate : candidates) {
            const LevelDbInfo* level = levelRow(candidate.levelId);
            // A candidate whose level has no row is skipped, so every place returned had a level
            // row to take its text from.
            if (level && pass(*level)) {
                places.push_back(candidate);
                break;
            }
        }
    }
    return places;
}

void KivPetArrestGuideLayer::sortArrestInfos(std::vector<ArrestInfo>& infos) {
    // Stability matters for ties: story 30, challenge 12 and map 12 come out as challenge, map,
    // story.
    std::stable_sort(infos.begin(), infos.end(), [](const ArrestInfo& a, const ArrestInfo& b) {
        return a.monsterLevel < b.monsterLevel;
    });
}

// Each kind of level asks its own manager. A missing level row or a missing manager counts as
// locked, so the player is not sent to a place whose state is unknown.
bool KivPetArrestGuideLayer::isArrestInfoUnlock(const ArrestInfo& info) {
    const LevelDbInfo* level = levelRow(info.levelId);
    if (!level)
        return false;
    if (level->levelType == LevelTypeCommonStory) {
        LevelManager* levels = LevelManager::getInstance();
        return levels && levels->getCommonLevelStory()->isLevelUnlock(info.levelId);
    }
    if (level->levelType == LevelTypeChallenge) {
        const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
        return challenges && challenges->isLevelUnlock(info.levelId);
    }
    if (isMapLevel(level->levelType)) {
        const BigMapManager* bigMaps = BigMapManager::getInstance();
        return bigMaps && !bigMaps->isMapLock(info.levelId);
    }
    return false;
}

void KivPetArrestGuideLayer::updateUi() {
    PetManager* pets = PetManager::getInstance();
    const PetDbInfo* pet = pets ? pets->getPetDbInfo(m_petId) : nullptr;
    if (pet) {
        teamui::showImage(m_icon, pet->roleDbInfo.smallIcon);
        setText(m_name, pet->roleDbInfo.name);
    }

    const bool luckyBagOpen = petguide::isUnlocked(kLuckyBagLock);
    show(m_rows[0].row, true);
    show(m_rows[0].openView, luckyBagOpen);
    show(m_rows[0].lockedView, !luckyBagOpen);

    // The choice is made before the sort, so it follows table order and not monster level: of two
    // story levels with monsters of level 20 and then 5, the one with 20 is shown.
    m_places = getArrestInfos(getArrestInfosTemp(m_petId));
    sortArrestInfos(m_places);
    // Row 0 is the lucky bag, so row i shows place i - 1. With two places, rows 1 and 2 are filled
    // and row 3 is hidden, since 3 > 2.
    for (size_t i = 1; i < m_rows.size(); ++i) {
        GuideRow& row = m_rows[i];
        row.mapId = 0;
        if (i > m_places.size()) {
            show(row.row, false);
            continue;
        }
        const ArrestInfo& place = m_places[i - 1];
        show(row.row, true);
        // Both views are hidden before one is picked, so a refresh after an unlock cannot leave
        // the two showing together.
        show(row.openView, false);
        show(row.lockedView, false);
        ox::Node* view = row.lockedView;
        if (isArrestInfoUnlock(place)) {
            view = row.openView;
            // Set only for an open place; a locked or empty row keeps 0.
            row.mapId = place.mapId;
        }
        show(view, true);
        // Both views use the same child tags, so the text goes into whichever view was chosen.
        setText(teamui::child(view, kTextTag), placeText(place));
        setText(teamui::child(view, kLevelTag), "Lv" + std::to_string(place.monsterLevel));
    }
    ox::EventLog::emit("pets", "catch guide of pet " + std::to_string(m_petId) + ": " +
                                   std::to_string(m_places.size()) + " places");
}

void KivPetArrestGuideLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
}

void KivPetArrestGuideLayer::onGo(ox::Ref* sender, unsigned int) {
    for (size_t i = 1; i < m_rows.size(); ++i) {
        const GuideRow& row = m_rows[i];
        if (!row.go || sender != row.go)
            continue;
        // The visible view serves as the lock state, as it was at the last updateUi(). A place
        // unlocked since then still answers as locked until the rows are drawn again.
        if (row.lockedView && row.lockedView->isVisible()) {
            if (m_tipsCtrl)
                m_tipsCtrl->showTips(TextDb::getText("MapIsLock").c_str());
            return;
        }
        ox::EventLog::emit("pets", "catch guide travels to map " + std::to_string(row.mapId));
        setVisible(false);
        // Level 1 is the bottom scene of the stack, so every scene pushed above it is dropped
        // before the map change is asked for.
        ox::Director::getInstance()->popToSceneStackLevel(1);
        if (GameScene* game = GameScene::getInstance())
            game->changeMap(row.mapId, 0);
        return;
    }
}

void KivPetArrestGuideLayer::onFuDai(ox::Ref*, unsigned int) {
    // The lock is asked again at the tap, so a bag unlocked after the popup was drawn opens even
    // if its row still looks locked.
    if (petguide::isUnlocked(kLuckyBagLock))
        petguide::pushLuckyBag();
    else
        petguide::showUnlockTip(m_tipsCtrl, kLuckyBagLock);
}
