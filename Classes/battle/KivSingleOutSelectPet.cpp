/*
 * Lets the player choose a pet for a duel and starts that duel. The opponent comes from
 * SingleOutManager's current character, whose record leads to a monster team and its monsters. The
 * pets become cards in a carousel; the card nearest the focus line is scrolled onto it, shown in
 * the pet panel and stored with SingleOutManager. The choice leaves the screen through that
 * manager, since the call that builds the battle scene carries no pet id. The carousel must exist
 * before the cards are built, and the cards before the first snap.
 */
#include "battle/KivSingleOutSelectPet.h"

#include <string>

#include "BattleRoleDb.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "Pet/KivStarLevelCtrl.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "battle/KivBattleScene.h"
#include "battle/MonsterAiDb.h"
#include "battle/MonsterTeamDb.h"
#include "battle/SingleOutManager.h"
#include "battle/TeamUi.h"
#include "kiv/KivBossCtrl.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "skill/SkillDb.h"
#include "skill/SkillInfo.h"
#include "sprite/Sprite.h"

namespace {

// A monster's stars: one less than the first star level whose re-roll range starts above its quality, at
// least one; six when it reaches every range.
int monsterStars(float quality) {
    // With ranges starting at 10, 20 and 30, a quality of 25 gives two stars, because star 3 is
    // the first to start above it. A star level without a row is passed over and does not end the
    // search; without a PetManager the result is the maximum.
    const PetManager* pets = PetManager::getInstance();
    for (int star = 1; star <= KivStarLevelCtrl::kMaxStars; ++star) {
        PetReformDbInfo row;
        row.starLevel = star;
        if (pets && pets->getReformInfo(row) && row.minQulity > quality)
            return star - 1 > 1 ? star - 1 : 1;
    }
    return KivStarLevelCtrl::kMaxStars;
}

void showSkillIcon(ox::Node* icon, unsigned skillId) {
    if (skillId == 0) {
        teamui::show(icon, false);
        return;
    }
    SkillConfigDbInfo row;
    SkillDb::loadSkillDbInfo(skillId, row);
    teamui::showImage(icon, row.icon);
    // The same icons are filled again for each monster of a team, so one hidden by an earlier
    // monster has to be made visible again.
    teamui::show(icon, true);
}

}  // namespace

const std::vector<KivSingleOutSelectPet::Member> KivSingleOutSelectPet::kMembers = {
    KIV_MEMBER("pet_info", m_petInfo),    KIV_MEMBER("monster_info", m_monsterInfo),
    KIV_MEMBER("container", m_container), KIV_MEMBER("npc_name", m_npcName),
    KIV_MEMBER("npc_icon", m_npcIcon),    KIV_MEMBER("hero_icon", m_heroIcon),
};

const std::vector<KivSelector> KivSingleOutSelectPet::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_fight", onFight),
};

ox::Scene* KivSingleOutSelectPet::scene() {
    return kiv::sceneWith(layer());
}

KivSingleOutSelectPet* KivSingleOutSelectPet::layer() {
    KivSingleOutSelectPet* screen = fromLayout("battle_singleout_select_pet.kivi");
    // Initialisation has to wait for the loaded layout, because it works on the bound nodes such
    // as m_container.
    if (screen)
        screen->initialize();
    return screen;
}

void KivSingleOutSelectPet::initialize() {
    m_carousel = teamui::makeCarousel(m_container, this);
    showOpponent();
    buildCards();
    // With no cards nearestCard gives -1 and snapTo returns at once, so m_fightPet stays 0 and
    // onFight does nothing.
    snapTo(nearestCard());
}

// Works from the general to the particular: character, duel record, team, monsters. A missing
// record or team is logged and ends the method, with the name and icon already set and the monster
// panel left as it was.
void KivSingleOutSelectPet::showOpponent() {
    using namespace teamui;
    SingleOutManager* duels = SingleOutManager::getInstance();
    const unsigned npcId = duels ? duels->getSingleOutNpcId() : 0;
    const RoleDbInfo npc = roleRow(npcId);
    setText(m_npcName, npc.name);
    showImage(m_npcIcon, npc.smallIcon);
    const SingleOutInfo* record = duels ? duels->loadSingleOutInfo(npcId) : nullptr;
    if (!record) {
        ox::logError("KivSingleOutSelectPet: character %u has no single_out row", npcId);
        return;
    }
    MonsterTeamDbInfo team;
    const MonsterTeamDb* teams = MonsterTeamDb::getInstance();
    if (!teams || !teams->loadDbInfo(record->mapId, record->mapIndex, team)) {
        ox::logError("KivSingleOutSelectPet: no monster_team row for map %u index %d", record->mapId,
                     record->mapIndex);
        return;
    }
    const MonsterAiDb* monsters = MonsterAiDb::getInstance();
    // Every monster is written into the same panel, so the last team entry with a row is the one
    // that stays visible. For ids 5, 0, 7, 0 that is monster 7.
    for (unsigned monsterId : team.monsters) {
        const MonsterAiDbInfo* monster = monsters && monsterId ? monsters->loadDbInfo(monsterId) : nullptr;
        if (!monster)
            continue;
        setText(child(m_monsterInfo, kNameTag), roleRow(monster->roleId).name);
        setText(child(m_monsterInfo, kLevelTag), numberText(monster->level));
        if (auto* figure = dynamic_cast<KivBossCtrl*>(child(m_monsterInfo, kFigureTag)))
            figure->initRole(monster->roleId);
        // Declared inside the loop so that one monster's element and quality cannot carry over to
        // the next when nothing is loaded.
        RoleBaseAttrDbInfo battleRole;
        if (const BattleRoleDb* battleRoles = BattleRoleDb::getInstance())
            battleRoles->loadRoleBaseAttrDbInfo(static_cast<int>(monster->roleId), battleRole);
        setText(child(m_monsterInfo, kElementTag),
                Helper::getWuXingTypeName(static_cast<WuxingType>(battleRole.wuxing)));
        setText(child(m_monsterInfo, kQualityTag), qualityText(battleRole.quality));
        setText(child(m_monsterInfo, kPowerTag), numberText(Helper::getMonsterPower(monsterId)));
        if (auto* stars = dynamic_cast<KivStarLevelCtrl*>(child(m_monsterInfo, kStarsTag)))
            stars->showStarLevel(monsterStars(battleRole.quality));
        for (int k = 0; k < kMonsterSkillIconCount; ++k)
            showSkillIcon(child(m_monsterInfo, kFirstSkillTag + k), monster->skills[k].skillId);
    }
}

// Starts with pet i in slot i and swaps at most one pair, so each slot is still used exactly once
// and no two cards overlap. Five pets with the strongest at index 1 give {0, 3, 2, 1, 4}, where
// slot 4 is the top. With two pets, count - 2 is 0 and the strongest takes the bottom slot. If the
// strongest is not in the list, roster order stands.
std::vector<int> KivSingleOutSelectPet::cardSlots(const std::vector<Pet*>& pets, const Pet* strongest) {
    const int count = static_cast<int>(pets.size());
    std::vector<int> slots(pets.size());
    for (int i = 0; i < count; ++i)
        slots[i] = i;
    if (count < 2 || !strongest)
        return slots;
    for (int i = 0; i < count; ++i) {
        if (pets[i] != strongest)
            continue;
        // The strongest pet sits in the second slot from the top; the pet whose slot that was takes its own.
        slots[i] = count - 2;
        slots[count - 2] = i;
        break;
    }
    return slots;
}

// Keeps m_cards and m_pets index for index, which snapTo relies on when it turns a card index into
// a pet.
void KivSingleOutSelectPet::buildCards() {
    m_cards.clear();
    m_pets.clear();
    const PetManager* pets = PetManager::getInstance();
    if (!pets || !m_carousel)
        return;
    for (int i = 0; i < pets->getMypetCount(); ++i)
        if (Pet* pet = pets->getPetByIndex(i))
            m_pets.push_back(pet);
    const size_t count = m_pets.size();
    const float width = m_container->getContentSize().width;
    // The content height is set before the offset because the minimum offset depends on it. Five
    // pets give 5 x 146 = 730 points.
    m_carousel->setContentSize(ox::Size(width, kCardSpacing * static_cast<float>(count)));
    m_carousel->setContentOffset(m_carousel->minContainerOffset());
    const std::vector<int> slots = cardSlots(m_pets, pets->getTheNbestPet());
    ox::Node* content = m_carousel->getContainer();
    for (size_t i = 0; i < count; ++i) {
        ox::Node* card = m_cardLayout.build();
        if (!card) {
            // A card that cannot be built leaves a null entry, so the later cards keep the indices
            // of their pets; snapTo refuses such an entry.
            m_cards.push_back(nullptr);
            continue;
        }
        ox::Node* face = card->getChildByTag(kCardFaceTag);
        teamui::setText(teamui::child(face, kCardLevelTag),
                        teamui::numberText(m_pets[i]->getRoleInfo().getLevel()));
        teamui::showImage(teamui::child(face, kCardIconTag),
                          m_pets[i]->getRoleInfo().getRoleDbInfo().smallIcon);
        card->setName("duel_pet_" + std::to_string(m_pets[i]->getWaterId()));
        // Slot 2 puts the card at 2 x 146 + 68 = 360 points above the bottom of the content.
        card->setPosition(width / 2, static_cast<float>(slots[i]) * kCardSpacing + kCardOffset);
        if (content)
            content->addChild(card);
        m_cards.push_back(card);
    }
}

int KivSingleOutSelectPet::nearestCard() const {
    return teamui::nearestCard(m_cards, teamui::focusY(m_container, kFocusTag));
}

void KivSingleOutSelectPet::snapTo(int index) {
    if (index < 0 || index >= static_cast<int>(m_cards.size()) || !m_cards[index])
        return;
    // Both heights are world coordinates, so the difference is the shift the content needs: a line
    // at 400 and a card at 350 move it up by 50.
    const float distance = teamui::focusY(m_container, kFocusTag) - teamui::worldY(m_cards[index]);
    if (m_carousel)
        m_carousel->setContentOffset(m_carousel->getContentOffset() + ox::Vec2(0, distance), true);
    // The pet is chosen right after the scroll is requested, without waiting for the card to
    // arrive on the line.
    setFightPet(m_pets[index]);
}

// Fills the pet panel first and then records the pet, both here and in SingleOutManager. A null
// pet leaves the panel and the previous choice unchanged.
void KivSingleOutSelectPet::setFightPet(Pet* pet) {
    using namespace teamui;
    if (!pet)
        return;
    setText(child(m_petInfo, kNameTag), pet->getNewName());
    setText(child(m_petInfo, kLevelTag), numberText(pet->getRoleInfo().getLevel()));
    setText(child(m_petInfo, kQualityTag), qualityText(pet->getRoleInfo().getQuality()));
    setText(child(m_petInfo, kPowerTag), numberText(pet->getPower()));
    if (auto* stars = dynamic_cast<KivStarLevelCtrl*>(child(m_petInfo, kStarsTag)))
        stars->showStarLevel(pet->getStarLevel());
    if (auto* figure = dynamic_cast<KivBossCtrl*>(child(m_petInfo, kFigureTag)))
        figure->initRole(pet->getRoleInfo().getId());
    setText(child(m_petInfo, kElementTag),
            Helper::getWuXingTypeName(static_cast<WuxingType>(pet->getAllBattleAttrInfo().wuxing)));
    const int equipped = pet->getEquipSkillCount();
    // All five icons are visited so that those of the previous pet disappear: with three skills
    // equipped, tags 10 to 12 are shown and 13 and 14 hidden.
    for (int k = 0; k < kSkillIconCount; ++k) {
        ox::Node* icon = child(m_petInfo, kFirstSkillTag + k);
        const SkillInfo* skill = k < equipped ? pet->getEquipSkillByIndex(k) : nullptr;
        show(icon, skill != nullptr);
        if (skill)
            showImage(icon, skill->getDbInfo().icon);
    }
    if (const HeroDataCenter* hero = HeroDataCenter::getInstance())
        showImage(m_heroIcon, roleRow(hero->getRoleInfo().getId()).smallIcon);
    // The field holds the pet's water id, with 0 meaning that no pet has been chosen; onFight
    // tests for that.
    m_fightPet = static_cast<unsigned>(pet->getWaterId());
    if (SingleOutManager* duels = SingleOutManager::getInstance())
        duels->setSingleOutPet(m_fightPet);
    ox::EventLog::emit("battle", "duel pet " + std::to_string(m_fightPet) + " " + pet->getNewName());
}

// Measures the cards where they stand when the touch ends, so the pet can change even after a
// small drag.
void KivSingleOutSelectPet::onScollViewTouchEnd() {
    snapTo(nearestCard());
}

void KivSingleOutSelectPet::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    teamui::playSound("sound/sys_close.mp3");
    ox::Director::getInstance()->popScene();
}

void KivSingleOutSelectPet::onFight(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_fightPet == 0)
        return;
    SingleOutManager* duels = SingleOutManager::getInstance();
    // The record is looked up again from the manager's current character, since showOpponent does
    // not keep it.
    const SingleOutInfo* record = duels ? duels->loadSingleOutInfo(duels->getSingleOutNpcId()) : nullptr;
    if (!record)
        return;
    // Replacing the scene takes this choice off the stack, so popping the duel leads to the scene
    // beneath it. If no battle scene can be built, this screen stays open.
    if (ox::Scene* duel =
            KivBattleScene::scene(record->mapId, record->mapIndex, BATTLE_TYPE_SINGLE_OUT, false))
        ox::Director::getInstance()->replaceScene(duel);
}
