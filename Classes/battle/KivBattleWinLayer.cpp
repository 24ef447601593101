/*
 * Settles a won battle and shows it. layer() stores the map position and runs initialize(), which
 * does the real work in one pass: it looks up the team and its award, pays out coins, experience
 * and items, records the level result and sends the game events, filling the widgets on the way.
 * The rewards are thus granted while the screen is built, not when ok is tapped, and building it
 * twice would grant them twice. m_result carries the battle's record to the level run and to
 * getBattleStar().
 */
#include "battle/KivBattleWinLayer.h"

#include <string>

#include "BGMManager.h"
#include "BItemBox.h"
#include "GameEventCenter.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "WorldLayer.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/BattleTeam.h"
#include "battle/FightRoleType.h"
#include "battle/KivBattleScene.h"
#include "battle/MonsterTeamDb.h"
#include "battle/TeamUi.h"
#include "hero/FollowPetManager.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivPlayerCtrl.h"
#include "kiv/KivPowerCtrl.h"
#include "kiv/LabelChange.h"
#include "label/LabelTTF.h"
#include "level/LevelInfo.h"
#include "scene/Layer.h"
#include "skeleton/SkeletonAnimation.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

namespace {

void report(const std::string& text) {
    ox::EventLog::emit("battle", text);
}

// Empties the label, then after the delay counts it from 0 to the total with "+".
void countUp(ox::LabelTTF* label, float delay, int total) {
    if (!label)
        return;
    label->setString("");
    label->runAction(ox::Sequence::create(ox::DelayTime::create(delay),
                                          LabelChange::create(KivBattleWinLayer::kCountSeconds, 0, total, "+")));
}

}  // namespace

const std::vector<KivBattleWinLayer::Member> KivBattleWinLayer::kMembers = {
    KIV_MEMBER("award_layer", m_awardLayer),
    KIV_MEMBER_AT("award_0", m_awards, 0),
    KIV_MEMBER_AT("award_1", m_awards, 1),
    KIV_MEMBER("exp_in_icon", m_expLabel),
    KIV_MEMBER("coin_in_icon", m_coinLabel),
    KIV_MEMBER_AT("player_0", m_cards, 0),
    KIV_MEMBER_AT("player_1", m_cards, 1),
    KIV_MEMBER_AT("player_2", m_cards, 2),
    KIV_MEMBER_AT("player_3", m_cards, 3),
    KIV_MEMBER("power_ctrl", m_powerCtrl),
    KIV_MEMBER("judgement", m_judgement),
    KIV_MEMBER("hero", m_hero),
};

const std::vector<KivSelector> KivBattleWinLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
};

// The result is owned through a raw pointer: made here, deleted in the destructor, and
// dereferenced without a check by getResult() and getBattleStar().
KivBattleWinLayer::KivBattleWinLayer() : m_result(new LevelBattleResultInfo()) {}

KivBattleWinLayer::~KivBattleWinLayer() {
    delete m_result;
}

KivBattleWinLayer* KivBattleWinLayer::layer(unsigned mapId, int mapIndex) {
    KivBattleWinLayer* screen = fromLayout("battle_win.kivi");
    if (!screen)
        return nullptr;
    // Both values must be in place before initialize(), which uses them as the key of the monster
    // team's row.
    screen->m_mapId = mapId;
    screen->m_mapIndex = mapIndex;
    screen->initialize();
    return screen;
}

const LevelBattleResultInfo& KivBattleWinLayer::getResult() const {
    return *m_result;
}

void KivBattleWinLayer::initialize() {
    // 1. The world layer learns the win.
    KivBattleScene::endInWorld(BattleResultWin);

    // 2. Nothing shows before it is filled.
    for (KivEquipmentCtrl* award : m_awards)
        teamui::show(award, false);
    for (KivPlayerCtrl* card : m_cards)
        teamui::show(card, false);

    // 3. The team's row and its award, the chance awards rolled now.
    MonsterTeamDbInfo team;
    BattleAwardInfo award;
    if (const MonsterTeamDb* teams = MonsterTeamDb::getInstance()) {
        if (teams->loadDbInfo(m_mapId, m_mapIndex, team))
            teams->getBattleAward(team, award);
    }

    // 4. Coins.
    m_coin = award.coin;
    BItemBox* box = BItemBox::getInstance();
    // The full amount is booked at once; the label's count-up is display and has no part in the
    // payment.
    if (box)
        box->addCoin(m_coin, ADD_COIN_BATTLE);
    countUp(m_coinLabel, kCoinCountDelay, m_coin);

    // 5. to 7. Experience of the line-up, its cards and the power change.
    m_baseExp = award.exp;
    const BattleTeam* lineUp = BattleTeam::getInstance();
    // Must be read before fillCards(), which adds experience and can raise levels. Read
    // afterwards, it would equal powerAfter and the power change would never show.
    const int powerBefore = lineUp ? lineUp->getTeamPower() : 0;
    fillCards();
    const int powerAfter = lineUp ? lineUp->getTeamPower() : 0;
    if (m_powerCtrl && powerAfter > powerBefore)
        m_powerCtrl->changePower(powerBefore, powerAfter);

    // 8. The experience counter shows the undoubled base.
    countUp(m_expLabel, kExpCountDelay, m_baseExp);

    // 9. Awards.
    fillAwards(award.itemIds, award.itemCounts);

    // 10. The level battle result.
    fillResult(team.levelId, award.itemIds);

    // 11. The grade.
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    setJudgement(center ? center->getPlayerDeadNumbers() : 0, center ? center->getBattleRound() : 0);

    // 12. The hero's victory animation.
    addHeroAnimation();

    // 13. The level run takes the result.
    if (WorldLayer* world = WorldLayer::getInstance())
        world->getLevelInfo().addLevelBattleResult(*m_result);

    // 14. The game events of a won battle.
    GameEventCenter::onGameEventNotify(GameEventBattleWin, static_cast<int>(m_mapId), m_mapIndex);
    // Zero entries are skipped, and each of the others sends its own event, so a monster listed
    // twice is reported as two kills of 1.
    for (unsigned monster : team.monsters)
        if (monster != 0)
            GameEventCenter::onGameEventNotify(GameEventKillMonster, static_cast<int>(monster), 1);

    report("victory coin " + std::to_string(m_coin) + " exp " + std::to_string(m_baseExp) + " awards " +
           std::to_string(award.itemIds.size()) + " level " + std::to_string(m_result->levelId));
}

// Adds ratio percent to the base and drops the fraction: base 250 with ratio 20 gives 300, and
// base 15 with ratio 10 gives 16 from 16.5.
int KivBattleWinLayer::petExp(int base, int ratio) {
    return static_cast<int>(static_cast<float>(base) * (static_cast<float>(ratio) + 100.0f) / 100.0f);
}

// Gives experience to the hero and to the pets in the line-up, filling the cards in that order
// with no gaps for empty slots. It needs m_baseExp to be set.
void KivBattleWinLayer::fillCards() {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    int next = 0;
    auto fillCard = [&](BRoleInfo& role, const std::string& name, int exp) {
        // Taken before addExp(), so the card can tell whether this experience raised the level.
        const int levelBefore = role.getLevel();
        const bool accepted = role.addExp(exp);
        // The check comes after addExp(), so a member for whom no card is left still gains the
        // experience.
        if (next >= kCardCount)
            return;
        KivPlayerCtrl* card = m_cards[next++];
        if (!card)
            return;
        card->setVisible(true);
        // Experience the role did not accept is shown as 0.
        card->initialize(&role, name.c_str(), accepted ? exp : 0, role.getLevel() > levelBefore);
    };
    if (hero) {
        const FollowPetManager* follow = FollowPetManager::getInstance();
        // The doubling applies to the hero alone: with a base of 100 the hero gets 200, while the
        // pets' share is worked out from 100.
        const int exp = follow && follow->isFollowPetDoubleExp() ? m_baseExp * 2 : m_baseExp;
        BRoleInfo& role = hero->getRoleInfo();
        fillCard(role, teamui::roleRow(role.getId()).name, exp);
    }
    BattleTeam* lineUp = BattleTeam::getInstance();
    PetManager* pets = PetManager::getInstance();
    if (!lineUp || !pets)
        return;
    const int petShare = petExp(m_baseExp, hero ? hero->getAddPetExpRatio() : 0);
    for (int i = 0; i < BattleTeam::kSlotCount; ++i) {
        const TeamPosInfo* slot = lineUp->getPosInfoByIndex(i);
        // Slots that do not hold a pet are skipped; the hero was already handled above and must
        // not be paid again.
        if (!slot || slot->roleType != FIGHT_ROLE_TYPE_PET || slot->memberId == 0)
            continue;
        Pet* pet = pets->getPetByWaterId(static_cast<int>(slot->memberId));
        if (!pet)
            continue;
        pet->setBattleCount(pet->getBattleCount() + 1);
        fillCard(pet->getRoleInfo(), pet->getNewName(), petShare);
    }
}

// Puts each award into the item box and shows as many as there are widgets. The two lists run in
// parallel, and an item without a matching count is given once.
void KivBattleWinLayer::fillAwards(const std::vector<unsigned>& items, const std::vector<int>& counts) {
    BItemBox* box = BItemBox::getInstance();
    int shown = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const int count = i < counts.size() ? counts[i] : 1;
        if (shown < static_cast<int>(m_awards.size()) && m_awards[shown]) {
            m_awards[shown]->initialize(items[i], count);
            m_awards[shown]->setVisible(true);
        }
        // Counts every item, also those without a widget, so the anchor below follows the number
        // of awards and not of icons.
        ++shown;
        if (box)
            box->addItem(items[i], count, true);
    }
    if (m_awardLayer)
        m_awardLayer->setAnchorPoint(ox::Vec2(awardAnchorX(shown), 0.5f));
}

// Shifts the award row by how much it holds: 0.25 for none, 0.33 for one, 0.5 for two or more.
float KivBattleWinLayer::awardAnchorX(int awards) {
    if (awards <= 0)
        return 0.25f;
    return awards == 1 ? 0.33f : 0.5f;
}

void KivBattleWinLayer::fillResult(unsigned levelId, const std::vector<unsigned>& items) {
    LevelBattleResultInfo& result = *m_result;
    // Starting from a fresh record means that nothing from an earlier fill survives when the data
    // center is missing and the function stops halfway.
    result = LevelBattleResultInfo();
    result.levelId = levelId;
    result.teamIndex = m_mapIndex;
    // The record keeps two award ids; further items reach the box but not the result.
    for (size_t i = 0; i < items.size() && i < 2; ++i)
        result.awardItemIds[i] = items[i];
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!center)
        return;
    result.playerDeadCount = center->getPlayerDeadNumbers();
    result.battleTurns = center->getBattleRound();
    center->getPlayerSkillHistory(result.usedSkills);
    result.autoSkillCount = center->getAutoModeSkillHistoryCount();
    center->getFightTeamMembers(result.members);
    center->getArrestPets(result.caughtPets);
    center->getStealItems(result.stolenItems);
    center->getMonstersDeadOfSkill(result.kills);
}

// Picks the grade picture from deaths and rounds. No deaths and 3 rounds give icon 05, one death
// and 3 rounds give 01, and two deaths and 7 rounds give 03. More than one death changes nothing,
// and both branches end at 04 for the longest battles.
const char* KivBattleWinLayer::judgementImage(int deaths, int rounds) {
    if (deaths <= 0) {
        if (rounds <= 2)
            return "program/icon_zdpj_06.png";
        return rounds <= 4 ? "program/icon_zdpj_05.png" : "program/icon_zdpj_04.png";
    }
    if (rounds <= 4)
        return "program/icon_zdpj_01.png";
    if (rounds <= 6)
        return "program/icon_zdpj_02.png";
    return rounds <= 8 ? "program/icon_zdpj_03.png" : "program/icon_zdpj_04.png";
}

void KivBattleWinLayer::setJudgement(int deaths, int rounds) {
    if (m_judgement)
        kiv::showWhole(m_judgement, ox::TextureCache::getInstance()->addImage(judgementImage(deaths, rounds)));
}

// Stars depend on deaths alone, not on rounds: none gives 3, one gives 2, more give 1. The count
// comes from m_result, so it is meaningful once fillResult() has run.
int KivBattleWinLayer::getBattleStar() const {
    const int deaths = m_result->playerDeadCount;
    if (deaths == 0)
        return 3;
    return deaths == 1 ? 2 : 1;
}

void KivBattleWinLayer::addHeroAnimation() {
    if (!m_hero)
        return;
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const std::string name = teamui::roleRow(hero ? hero->getRoleInfo().getId() : 101).armature;
    if (name.empty())
        return;
    // One name from the role's row builds both paths, so the skeleton and its atlas must share it.
    // An empty name or a failed load leaves the hero node without an animation.
    ox::SkeletonAnimation* skeleton =
        ox::SkeletonAnimation::createWithFile("spine/" + name + ".json", "spine/" + name + ".atlas", 1);
    if (!skeleton)
        return;
    skeleton->setAnimation(0, "shuajian", false);
    // Queued on the same track 0, so the looping idle starts after the single victory move instead
    // of replacing it.
    skeleton->addAnimation(0, "idle02", true);
    m_hero->addChild(skeleton);
}

void KivBattleWinLayer::onEnter() {
    KivScreen<KivBattleWinLayer>::onEnter();
    if (BGMManager* music = BGMManager::getInstance()) {
        // The battle music is stopped before the victory sound starts, so the two do not play over
        // each other.
        music->stopBackgroundMusic();
        music->playSound(kWinSound);
    }
}

// Accepts each touch, wherever it falls.
bool KivBattleWinLayer::onTouchBegan(ox::Touch* /*touch*/) {
    return true;
}

void KivBattleWinLayer::onOk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_left)
        return;
    m_left = true;
    report("victory ok");
    // Unwinds the scene stack to its first level, however many scenes lie above it, where a plain
    // pop would remove just one.
    ox::Director::getInstance()->popToSceneStackLevel(1);
}
