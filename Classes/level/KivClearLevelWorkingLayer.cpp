/*
 * Builds a log row that first plays a timed progress bar and later turns into a reward summary.
 * The factory loads the layout before it starts the bar, because the setup works on the widgets
 * bound from it; the row then begins with its award part and item cells hidden. A later setAward
 * call swaps the two parts, looks up the award of the monster team, grants it to the bag and the
 * battle team, and writes the figures into the labels. A missing manager skips its own share of
 * the award and leaves the rest.
 */
#include "level/KivClearLevelWorkingLayer.h"

#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "actions/ActionInterval.h"
#include "battle/BattleTeam.h"
#include "battle/MonsterTeamDb.h"
#include "hero/FollowPetManager.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "level/LevelScreens.h"

namespace {
// The thumb pulses between these opacities, 0.1 s each way.
constexpr uint8_t kThumbDim = 178;
constexpr uint8_t kThumbFull = 255;
constexpr float kPulseSeconds = 0.1f;
}  // namespace

const std::vector<KivClearLevelWorkingLayer::Member> KivClearLevelWorkingLayer::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("number", m_number),
    KIV_MEMBER("working", m_working),
    KIV_MEMBER("award", m_award),
    KIV_MEMBER("exp_in_icon", m_expInIcon),
    KIV_MEMBER("pet_exp_in_icon", m_petExpInIcon),
    KIV_MEMBER("coin_in_icon", m_coinInIcon),
    KIV_MEMBER_AT("award_0", m_awards, 0),
    KIV_MEMBER_AT("award_1", m_awards, 1),
    KIV_MEMBER("total_completion_bar", m_totalCompletionBar),
    KIV_MEMBER("thumb_bar", m_thumbBar),
};

KivClearLevelWorkingLayer* KivClearLevelWorkingLayer::layer(int teamNumber, int seconds) {
    KivClearLevelWorkingLayer* row = fromLayout("clear_level_working.kivi");
    if (row)
        row->initialize(teamNumber, seconds);
    return row;
}

void KivClearLevelWorkingLayer::initialize(int teamNumber, int seconds) {
    levelscreens::setText(m_number, formatTextString("%d", teamNumber));
    for (KivEquipmentCtrl* cell : m_awards)
        levelscreens::show(cell, false);
    levelscreens::show(m_working, true);
    levelscreens::show(m_award, false);
    const float duration = static_cast<float>(seconds);
    float barWidth = 0;
    // Bar and thumb run over the same duration, so they stay level: with 10 seconds and a bar 200
    // wide, after 5 seconds the bar is at scale 0.5 and the thumb has moved 100. Without a bar the
    // width stays 0 and the thumb pulses in place.
    if (m_totalCompletionBar) {
        barWidth = m_totalCompletionBar->getContentSize().width;
        m_totalCompletionBar->setScaleX(0);
        m_totalCompletionBar->runAction(ox::ScaleTo::create(duration, 1, 1));
    }
    if (m_thumbBar) {
        m_thumbBar->runAction(ox::MoveBy::create(duration, ox::Vec2(barWidth, 0)));
        // The pulse is an action of its own, so it runs beside the move and does not end with it.
        m_thumbBar->runAction(ox::RepeatForever::create(ox::Sequence::createWithTwoActions(
            ox::FadeTo::create(kPulseSeconds, kThumbDim), ox::FadeTo::create(kPulseSeconds, kThumbFull))));
    }
}

// Each call grants the award anew, so it must be called once per battle.
void KivClearLevelWorkingLayer::setAward(const MonsterTeamDbInfo& team) {
    m_awarded = true;
    levelscreens::show(m_working, false);
    levelscreens::show(m_award, true);
    BattleAwardInfo award;
    if (const MonsterTeamDb* teams = MonsterTeamDb::getInstance())
        teams->getBattleAward(team, award);
    BItemBox* box = BItemBox::getInstance();
    if (box)
        box->addCoin(award.coin, ADD_COIN_BATTLE);
    levelscreens::setText(m_coinInIcon, formatTextString("%d", award.coin));

    const FollowPetManager* follow = FollowPetManager::getInstance();
    const int heroExp = follow && follow->isFollowPetDoubleExp() ? award.exp * 2 : award.exp;
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    // Starts from the plain award, so the hero's doubling does not reach the pets. The integer
    // division drops the fraction: 55 experience with a ratio of 10 gives 55 * 110 / 100 = 60.
    const int petExp = award.exp * (100 + (hero ? hero->getAddPetExpRatio() : 0)) / 100;
    BattleTeam* line = BattleTeam::getInstance();
    PetManager* pets = PetManager::getInstance();
    for (int i = 0; line && i < kTeamSlots; ++i) {
        const TeamPosInfo* slot = line->getPosInfoByIndex(i);
        // A member id of 0 marks an empty slot.
        if (!slot || slot->memberId == 0)
            continue;
        if (slot->roleType == FIGHT_ROLE_TYPE_HERO && hero) {
            hero->getRoleInfo().addExp(heroExp);
        } else if (slot->roleType == FIGHT_ROLE_TYPE_PET && pets) {
            if (Pet* pet = pets->getPetByWaterId(static_cast<int>(slot->memberId)))
                pet->getRoleInfo().addExp(petExp);
        }
    }
    levelscreens::setText(m_expInIcon, formatTextString("%d", heroExp));
    levelscreens::setText(m_petExpInIcon, formatTextString("%d", petExp));

    size_t shown = 0;
    // Stops at the number of cells, so items past the second are neither shown nor granted.
    for (size_t i = 0; i < award.itemIds.size() && shown < m_awards.size(); ++i) {
        // An item without a matching count is granted once.
        const int count = i < award.itemCounts.size() ? award.itemCounts[i] : 1;
        if (KivEquipmentCtrl* cell = m_awards[shown]) {
            cell->setVisible(true);
            cell->initialize(award.itemIds[i], 1);
        }
        if (box)
            box->addItem(award.itemIds[i], count, true);
        // Counts the item even when its cell is missing from the layout, since the bag has
        // received it all the same.
        ++shown;
    }
    // The row's rewards stay centred however many item cells show.
    static constexpr float kAnchorX[] = {0.32f, 0.41f, 0.5f};
    // The index is the number of items handled, 0 to 2, so one item gives 0.41. More award cells
    // would need more anchors in the table.
    if (m_award)
        m_award->setAnchorPoint(ox::Vec2(kAnchorX[shown], 0.5f));
}

ox::LabelTTF* KivClearLevelWorkingLayer::getLabel(const char* member) const {
    // A null name becomes an empty one, because std::string must not be built from a null pointer;
    // it then matches no label.
    const std::string name = member ? member : "";
    if (name == "number")
        return m_number;
    if (name == "exp_in_icon")
        return m_expInIcon;
    if (name == "pet_exp_in_icon")
        return m_petExpInIcon;
    if (name == "coin_in_icon")
        return m_coinInIcon;
    return nullptr;
}
