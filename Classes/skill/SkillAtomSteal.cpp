/*
 * Takes coin or an item from a monster and books the gain. The start finds out what is left to
 * take and passes on to stealCoin() or stealItem(), which pay into the item box, set the mark on
 * the monster and tell the event log, the player, the lucky bag and the missions. The marks live
 * on the monster, not in the atom, so they hold across atoms and casts that meet the same monster.
 */
#include "skill/SkillAtomSteal.h"

#include <string>
#include <vector>

#include "BItemBox.h"
#include "GameScene.h"
#include "Helper.h"
#include "TextDb.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/EventLog.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingMonster.h"
#include "battle/KivBattleScene.h"
#include "direct/PrizeMissionManager.h"
#include "luckyBag/LuckyBagManager.h"
#include "skill/SkillInfo.h"

namespace {

const char* const kCoinIcon = "program/coin.png";

// Without a battle scene the text is dropped, so the steal itself does not depend on the display.
void toast(const std::string& text, const char* icon = nullptr) {
    if (KivBattleScene* scene = KivBattleScene::getInstance())
        scene->showTips(text.c_str(), 0, icon);
}

void report(const std::string& text) {
    ox::EventLog::emit("battle", text);
}

}  // namespace

int SkillAtomSteal::chanceOfRarity(const SkillUpgradeDbInfo& level, int rarity) {
    // The order of this table ties rarity to column: rarity 2 reads param3. The range check below
    // guards the index against negative values as well.
    const int chances[] = {level.param1, level.param2, level.param3, level.param4, level.param5};
    return rarity >= 0 && rarity < 5 ? chances[rarity] : 0;
}

void SkillAtomSteal::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRoleCard");
}

void SkillAtomSteal::onStart() {
    SkillAtom::onStart();
    // The cast gives null for a fighter that is not a monster, and for none at all; both end the
    // steal without a toast.
    auto* monster = dynamic_cast<FightingMonster*>(getRelativeRoleCard(m_target));
    if (!getAttackerCard() || !monster)
        return;
    const MonsterAiDbInfo& row = monster->getMonsterDbInfo();
    const bool coin = row.stealCoin >= 1 && !monster->isCoinStealed();
    const bool item =
        (row.stealItem1 > 0 || row.stealItem2 > 0 || row.stealItem3 > 0) && !monster->isItemStealed();
    if (coin && item) {
        // The roll is 0 or 1: 0 takes the coin, 1 tries the item. An item try that fails does not
        // fall back to the coin, which stays for a later steal.
        if (Helper::randomIndex(2) != 0)
            stealItem(monster);
        else
            stealCoin(monster);
    } else if (coin) {
        stealCoin(monster);
    } else if (item) {
        stealItem(monster);
    } else {
        report("steal nothing left on " + monster->getBattleName());
        toast(TextDb::getText("NothingToSteal"));
    }
}

void SkillAtomSteal::stealCoin(FightingMonster* monster) {
    const int coin = monster->getMonsterDbInfo().stealCoin;
    if (BItemBox* box = BItemBox::getInstance())
        box->addCoin(coin, ADD_COIN_STEAL);
    // Once set, onStart() no longer counts the coin, so a later steal can only go for an item.
    monster->setCoinStealed(true);
    monster->wakeUp();
    report("steal coin " + std::to_string(coin) + " from " + monster->getBattleName());
    toast(formatTextString(TextDb::getText("StealCoin").c_str(), coin), kCoinIcon);
    if (LuckyBagManager* luckyBag = LuckyBagManager::getInstance())
        luckyBag->addStealItemTimes();
    PrizeMissionManager* missions = PrizeMissionManager::getInstance();
    missions->addStealCoin(coin);
    missions->addStealPeople(monster->getRoleId());
}

void SkillAtomSteal::stealItem(FightingMonster* monster) {
    const MonsterAiDbInfo& row = monster->getMonsterDbInfo();
    const SkillInfo* skill = getSkillInfo();
    const SkillUpgradeDbInfo level = skill ? skill->getUpgradeInfo() : SkillUpgradeDbInfo();
    BItemBox* box = BItemBox::getInstance();
    std::vector<unsigned> items;
    std::vector<int> chances;
    bool anyChance = false;
    // Empty slots are skipped and the two lists grow in step, so that one index finds an item and
    // its chance. With slots 101, 0 and 103 they hold two entries each.
    for (const unsigned id : {row.stealItem1, row.stealItem2, row.stealItem3}) {
        if (id == 0)
            continue;
        // Without an item box the rarity counts as 0, which takes the chance from param1.
        const int chance = chanceOfRarity(level, box ? box->getItemDbInfo(id).rarity : 0);
        items.push_back(id);
        chances.push_back(chance);
        anyChance = anyChance || chance > 0;
    }
    // No item has a chance at this level, so the attempt ends before the roll: the monster is
    // neither marked nor woken. Past this point the lists hold at least one entry, which the
    // random pick needs.
    if (!anyChance) {
        report("steal refused by the level on " + monster->getBattleName());
        toast(TextDb::getText("NotEnoughLevelToSteal"));
        return;
    }
    // Items without a chance take part in the pick: with chances 0 and 40, the first is picked
    // half the time and then fails.
    const int pick = Helper::randomIndex(static_cast<int>(items.size()));
    const unsigned itemId = items[static_cast<size_t>(pick)];
    const int chance = chances[static_cast<size_t>(pick)];
    // The first test is needed because a roll of 0 is not above a chance of 0 and would let the
    // steal succeed.
    if (chance < 1 || chance < Helper::randomIndex(100)) {
        report("steal failed of item " + std::to_string(itemId) + " from " + monster->getBattleName());
        toast(TextDb::getText("StealItemFail"));
    } else {
        if (BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
            center->addStealItem(itemId);
        if (box)
            box->addItem(itemId, 1, true);
        monster->setItemStealed(true);
        report("steal item " + std::to_string(itemId) + " from " + monster->getBattleName());
        if (GameScene* game = GameScene::getInstance()) {
            // The monster's position is in its parent's coordinates, so it is converted to world
            // coordinates for the collecting effect; without a parent it is passed as it is.
            const ox::Node* parent = monster->getParent();
            game->doCollectItem(itemId, parent ? parent->convertToWorldSpace(monster->getPosition())
                                               : monster->getPosition());
        }
        if (KivBattleScene* scene = KivBattleScene::getInstance())
            scene->runAction(ox::Sequence::create(
                ox::DelayTime::create(kItemTipDelay),
                ox::CallFunc::create([scene, monster, itemId] { scene->showGetItemTip(monster, itemId); })));
        if (LuckyBagManager* luckyBag = LuckyBagManager::getInstance())
            luckyBag->addStealItemTimes();
        PrizeMissionManager* missions = PrizeMissionManager::getInstance();
        missions->addStealItemCounts(itemId);
        missions->addStealPeople(monster->getRoleId());
    }
    // Reached after a failed roll as well as after a success. Only a success sets the item mark,
    // so a failed steal can be tried again.
    monster->wakeUp();
}
