/*
 * Builds a debug panel of number boxes and buttons that change the running game's state directly.
 * layer() reads the layout and runs initialize, which puts an edit box into each bound container;
 * value() later turns a box's text into a number for the button handlers. The handlers pass these
 * numbers to the game's managers, which they fetch when pressed and skip when null. The six time
 * boxes take a separate path: onSetInternetTime finds them by tag and makeInternetTime checks
 * them. Two buttons close the panel before pushing another scene.
 */
#include "kiv/KivGmLayer.h"

#include <climits>
#include <set>
#include <string>

#include "BItemBox.h"
#include "BigMapManager.h"
#include "Db3Reader.h"
#include "GameScene.h"
#include "HeroDataCenter.h"
#include "MapLayer.h"
#include "PetManager.h"
#include "StoryDb.h"
#include "StoryManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/EditBox.h"
#include "level/KivLevelEntryScene.h"
#include "level/LevelManager.h"
#include "level/LevelStory.h"
#include "mail/MailManager.h"
#include "hero/EquipmentManager.h"
#include "kiv/KivCurrentStoryLayer.h"
#include "kiv/KivGmAllArmatureScene.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "level/LevelDb.h"
#include "pending/PendingReport.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

constexpr float kSkeletonScale = 0.6f;
constexpr float kSkeletonMix = 0.2f;
constexpr float kJumpDelay = 3;
constexpr float kBoxFontSize = 20;
const char* const kBadTime = "00";

// One default text per Box: initialize uses the same index for the container, the default and the
// edit box, so a new Box needs its text at the matching place.
const char* const kDefaults[KivGmLayer::BoxCount] = {"10000", "10",      "10",    "40004", "10",
                                                     "301001", "1010102", "10000", "1001", "500"};

}  // namespace

// The time containers run from year at 0 to second at 5. The parts in initialize and the values in
// makeInternetTime use the same order, so the three change together.
const std::vector<KivGmLayer::Member> KivGmLayer::kMembers = {
    KIV_MEMBER_AT("add_coin_container", m_containers, BoxCoin),
    KIV_MEMBER_AT("add_diamond_container", m_containers, BoxDiamond),
    KIV_MEMBER_AT("add_vip_container", m_containers, BoxVip),
    KIV_MEMBER_AT("item_id_container", m_containers, BoxItemId),
    KIV_MEMBER_AT("item_count_container", m_containers, BoxItemCount),
    KIV_MEMBER_AT("pet_id_container", m_containers, BoxPetId),
    KIV_MEMBER_AT("pet_mapid_container", m_containers, BoxPetMapId),
    KIV_MEMBER_AT("story_id_container", m_containers, BoxStoryId),
    KIV_MEMBER_AT("mail_id_container", m_containers, BoxMailId),
    KIV_MEMBER_AT("fame_container", m_containers, BoxFame),
    KIV_MEMBER_AT("set_year", m_timeContainers, 0),
    KIV_MEMBER_AT("set_month", m_timeContainers, 1),
    KIV_MEMBER_AT("set_day", m_timeContainers, 2),
    KIV_MEMBER_AT("set_hour", m_timeContainers, 3),
    KIV_MEMBER_AT("set_minute", m_timeContainers, 4),
    KIV_MEMBER_AT("set_second", m_timeContainers, 5),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivGmLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_add_coin", onAddCoin),
    KIV_SELECTOR("on_add_diamond", onAddDiamond),
    KIV_SELECTOR("on_set_vip", onSetVip),
    KIV_SELECTOR("on_add_item", onAddItem),
    KIV_SELECTOR("on_add_mail", onAddMail),
    KIV_SELECTOR("on_add_pet", onAddPet),
    KIV_SELECTOR("on_current_story", onCurrentStory),
    KIV_SELECTOR("on_current_map", onCurrentMap),
    KIV_SELECTOR("on_complete_current_story", onCompleteCurrentStory),
    KIV_SELECTOR("on_complete_all_story", onCompleteAllStory),
    KIV_SELECTOR("on_jump_to_story", onJumpToStory),
    KIV_SELECTOR("on_all_full_exp", onAllFullExp),
    KIV_SELECTOR("on_look_all_armature", onLookAllArmature),
    KIV_SELECTOR("on_area_level", onAreaLevel),
    KIV_SELECTOR("on_set_internet_time", onSetInternetTime),
    KIV_SELECTOR("on_unlock_cutscene_confusion", onUnlockCutsceneConfusion),
    KIV_SELECTOR("on_show_grid", onShowGrid),
    KIV_SELECTOR("on_hide_grid", onHideGrid),
    KIV_SELECTOR("on_get_bigmap_xml", onGetBigmapXml),
    KIV_SELECTOR("on_add_fame", onAddFame),
    KIV_SELECTOR("on_skip_elite_level", onSkipEliteLevel),
    KIV_SELECTOR("on_show_hp", onShowHp),
    KIV_SELECTOR("on_hide_hp", onHideHp),
    KIV_SELECTOR("on_unlock_all_levels", onUnlockAllLevels),
    KIV_SELECTOR("on_all_equipments", onAllEquipments),
};

KivGmLayer* KivGmLayer::layer() {
    KivGmLayer* panel = fromLayout("gm.kivi");
    if (panel)
        panel->initialize();
    return panel;
}

// Meant for one call, after the layout has bound the containers: a second would add another
// skeleton and another box to each container. A container the layout lacks leaves its box null,
// which value() reads as 0.
void KivGmLayer::initialize() {
    createSkeleton();
    for (size_t i = 0; i < m_containers.size(); ++i)
        m_boxes[i] = addBox(m_containers[i], 0, kDefaults[i]);

    const User* user = User::getInstance();
    const time_t now = user ? static_cast<time_t>(user->getInternetTime()) : 0;
    struct tm local = {};
    localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2;
    // makeInternetTime applies the same offsets the other way.
    const int parts[kTimeBoxCount] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                      local.tm_hour,        local.tm_min,     local.tm_sec};
    for (int i = 0; i < kTimeBoxCount; ++i)
        m_timeBoxes[static_cast<size_t>(i)] =
            addBox(m_timeContainers[static_cast<size_t>(i)], i, std::to_string(parts[i]).c_str());
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
}

void KivGmLayer::createSkeleton() {
    m_skeleton = ox::SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, kSkeletonScale);
    if (!m_skeleton)
        return;
    m_skeleton->setMix("walk", "jump", kSkeletonMix);
    m_skeleton->setMix("jump", "run", kSkeletonMix);
    // Track 0 works as a queue: walk loops until jump starts after kJumpDelay, jump plays once,
    // and run then loops. The mixes set above blend each of the two changes over 0.2 seconds.
    m_skeleton->setAnimation(0, "walk", true);
    m_skeleton->addAnimation(0, "jump", false, kJumpDelay);
    m_skeleton->addAnimation(0, "run", true);
    const ox::Size size = getContentSize();
    m_skeleton->setPosition(ox::Vec2(size.width * 0.75f, size.height * 0.5f));
    addChild(m_skeleton);
}

// Makes a numeric box that fills the container, centred in the container's own coordinates. The
// container keeps the box as its child; the returned pointer does not own it, and is null when
// there is no container or no box could be made.
ox::EditBox* KivGmLayer::addBox(ox::Node* container, int tag, const char* text) {
    if (!container)
        return nullptr;
    const ox::Size size = container->getContentSize();
    ox::EditBox* box = ox::EditBox::create(size, nullptr);
    if (!box)
        return nullptr;
    box->setTag(tag);
    box->setAnchorPoint(ox::Vec2(0.5f, 0.5f));
    box->setPosition(ox::Vec2(size.width / 2, size.height / 2));
    box->setInputMode(ox::EditBoxInputMode::Numeric);
    box->setFontSize(kBoxFontSize);
    box->setText(text);
    // So the runner and the host can find the box to tap it.
    box->setName(container->getName() + "_box");
    container->addChild(box);
    return box;
}

// A box that was never made counts as 0, which the coin, diamond, VIP, fame, mail and story
// handlers all take as nothing to do.
int KivGmLayer::value(Box box) const {
    const ox::EditBox* edit = m_boxes[static_cast<size_t>(box)];
    return edit ? Db3Reader::toInt(edit->getText()) : 0;
}

void KivGmLayer::toast(const std::string& text) {
    // Without tips of its own the panel uses the running scene's, and with neither the text is
    // dropped.
    KivTipsCtrl* tips = m_tipsCtrl ? m_tipsCtrl : KivTipsCtrl::runningSceneTips();
    if (tips)
        tips->showTips(text.c_str());
}

// --- the buttons

void KivGmLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivGmLayer::onAddCoin(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const int coins = value(BoxCoin);
    BItemBox* box = BItemBox::getInstance();
    // A zero or negative entry is ignored, so this button cannot take coins away; the two diamond
    // handlers hold to the same limit.
    if (coins >= 1 && box)
        box->addCoin(coins, ADD_COIN_DEBUG);
}

void KivGmLayer::onAddDiamond(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const int diamonds = value(BoxDiamond);
    BItemBox* box = BItemBox::getInstance();
    if (diamonds >= 1 && box)
        box->addDiamond(diamonds, ADD_DIAMOND_DEBUG);
}

void KivGmLayer::onSetVip(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const int diamonds = value(BoxVip);
    BItemBox* box = BItemBox::getInstance();
    if (diamonds >= 1 && box)
        box->addPurchasedDiamond(diamonds, "gm");
}

void KivGmLayer::onAddItem(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (BItemBox* box = BItemBox::getInstance())
        box->addItem(static_cast<unsigned>(value(BoxItemId)), value(BoxItemCount), true);
}

void KivGmLayer::onAddMail(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const int mail = value(BoxMailId);
    if (mail != 0)
        if (MailManager* mails = MailManager::getInstance())
            mails->addMail(mail);
}

void KivGmLayer::onAddPet(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (PetManager* pets = PetManager::getInstance())
        pets->addPet(static_cast<unsigned>(value(BoxPetId)), false);
}

void KivGmLayer::onCurrentStory(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    toast("StoryId:" + std::to_string(StoryManager::currentStoryId()));
}

void KivGmLayer::onCurrentMap(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    toast("MpId:" + std::to_string(map ? map->getMapId() : 0));
}

void KivGmLayer::onCompleteCurrentStory(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (StoryManager* story = StoryManager::getInstance())
        story->setCompleteDirectly();
}

void KivGmLayer::onCompleteAllStory(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (StoryManager* story = StoryManager::getInstance())
        story->setStoryIdDirectly(kAllStoryId);
    if (LevelManager* levels = LevelManager::getInstance())
        levels->getCommonLevelStory()->completeAllLevels();
}

// Finds the level a story leads to by following nextId through rows without a level. If story 5
// has level 0 and next 6, and story 6 has level 12, the result is 12. A missing row, a chain that
// ends and a chain that returns to a story already seen all give 0.
unsigned KivGmLayer::findJumpLevel(unsigned storyId) {
    StoryDbInfo row;
    if (!StoryDb::loadStoryDbInfo(storyId, row))
        return 0;
    // A story row's level: 0 none, -1 the end of the story (past every level).
    std::set<unsigned> seen = {storyId};
    while (row.levelId == 0) {
        if (row.nextId <= 0)
            return 0;
        const unsigned next = static_cast<unsigned>(row.nextId);
        // insert reports false for an id already in the set, which ends a circular chain;
        // otherwise the next story's row replaces this one.
        if (!seen.insert(next).second || !StoryDb::loadStoryDbInfo(next, row))
            return 0;
    }
    // The cast turns -1 into 4294967295, so the test info.id < level in onJumpToStory holds for
    // every lower id.
    return static_cast<unsigned>(row.levelId);
}

void KivGmLayer::onJumpToStory(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const unsigned storyId = static_cast<unsigned>(value(BoxStoryId));
    StoryManager* story = StoryManager::getInstance();
    if (storyId == 0 || !story)
        return;
    story->setStoryIdDirectly(storyId);
    if (KivCurrentStoryLayer* panel = KivCurrentStoryLayer::getInstance())
        panel->updateStoryHintText();

    StoryDbInfo row;
    StoryDb::loadStoryDbInfo(storyId, row);
    // Only a story without a level of its own changes the map; the game scene is asked first, and
    // the world layer only when there is no game scene.
    if (row.levelId == 0) {
        if (GameScene* game = GameScene::getInstance())
            game->changeMap(kHomeTownMapId, 0);
        else if (WorldLayer* world = WorldLayer::getInstance())
            world->changeMap(kHomeTownMapId, 0);
    }
    const unsigned level = findJumpLevel(storyId);
    LevelManager* levels = LevelManager::getInstance();
    if (!levels)
        return;
    LevelStory* common = levels->getCommonLevelStory();
    // Writes both outcomes, so jumping back also clears later levels: with level 12, ids 1 to 11
    // get true and 12 onwards false. A level of 0 gives false throughout, as no unsigned id is
    // below 0.
    for (const LevelDbInfo& info : common->getLevelDbInfos())
        common->setConditionState(info.id, 0, info.id < level);
}

void KivGmLayer::onAllFullExp(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (HeroDataCenter* hero = HeroDataCenter::getInstance())
        hero->getRoleInfo().addExp(kExperience);
}

void KivGmLayer::onLookAllArmature(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Leaving the parent may drop the last reference to the panel while its handler still runs, so
    // keep holds one until the return. The panel is gone even if no browser scene could be made,
    // and popping the browser does not add it again.
    ox::RefPtr<KivGmLayer> keep(this);
    removeFromParent();
    if (ox::Scene* browser = KivGmAllArmatureScene::scene())
        ox::Director::getInstance()->pushScene(browser);
}

void KivGmLayer::onAreaLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    ox::RefPtr<KivGmLayer> keep(this);
    removeFromParent();
    if (ox::Scene* levels = KivLevelEntryScene::scene(2))
        ox::Director::getInstance()->pushScene(levels);
}

// Turns year, month, day, hour, minute and second, in local time, into seconds since 1970. On
// false, seconds is left untouched. Years 1900 to 1969 pass the range test and are turned away by
// the check on the result: 1950 gives a negative count.
bool KivGmLayer::makeInternetTime(const std::array<int, kTimeBoxCount>& values, time_t& seconds) {
    const int year = values[0], month = values[1], day = values[2];
    const int hour = values[3], minute = values[4], second = values[5];
    if (year < 1900 || year > 2030 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || second < 0 || second > 59)
        return false;
    struct tm moment = {};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    // -1 leaves it to mktime to work out whether daylight saving applies; 0 would claim standard
    // time and could shift a summer hour.
    moment.tm_isdst = -1;
    const time_t made = mktime(&moment);
    // Before 1970 (or not representable) the seconds would wrap round to a far future in the unsigned
    // internet time.
    if (made < 0 || static_cast<long long>(made) > static_cast<long long>(UINT_MAX))
        return false;
    seconds = made;
    return true;
}

void KivGmLayer::onSetInternetTime(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    std::array<int, kTimeBoxCount> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        ox::Node* container = m_timeContainers[i];
        auto* box = container ? dynamic_cast<ox::EditBox*>(container->getChildByTag(static_cast<int>(i))) : nullptr;
        // -1 stands for a missing box: it lies below the lower limit of all six fields, so
        // makeInternetTime refuses the whole time.
        values[i] = box ? Db3Reader::toInt(box->getText()) : -1;
    }
    time_t seconds = 0;
    User* user = User::getInstance();
    if (makeInternetTime(values, seconds)) {
        if (user)
            user->setTestInternetTime(static_cast<unsigned>(seconds));
        return;
    }
    // A refused time is marked by "00" in all six boxes, which is refused again if sent unchanged,
    // as year 0 is below 1900.
    for (ox::EditBox* box : m_timeBoxes)
        if (box)
            box->setText(kBadTime);
}

void KivGmLayer::onUnlockCutsceneConfusion(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The two skill locks and the upgrade lock belong to different managers, so one missing
    // manager does not keep the other's locks from being opened.
    if (HeroDataCenter* hero = HeroDataCenter::getInstance()) {
        hero->setSkillTabLock(false);
        hero->setSkillBtnLock(false);
    }
    if (EquipmentManager* equipment = EquipmentManager::getInstance())
        equipment->setUpgradeTabLock(false);
}

// Shared by the show and hide buttons; it acts on the map that is current at that moment, and
// without one nothing happens.
void KivGmLayer::grid(bool show) {
    WorldLayer* world = WorldLayer::getInstance();
    if (MapLayer* map = world ? world->getCurrentMap() : nullptr)
        map->showGridCoordinate(show);
}

void KivGmLayer::onShowGrid(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    grid(true);
}

void KivGmLayer::onHideGrid(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    grid(false);
}

void KivGmLayer::onGetBigmapXml(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (const BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->doWriteBigMapInfoXML();
}

void KivGmLayer::onAddFame(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const int fame = value(BoxFame);
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    // A negative fame would wrap round to billions in the unsigned addition.
    if (fame > 0 && hero)
        hero->addHeroFame(static_cast<unsigned>(fame));
}

void KivGmLayer::onSkipEliteLevel(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (LevelManager* levels = LevelManager::getInstance()) {
        // The largest 32-bit unsigned value, so no elite level id can lie above the last enabled
        // one.
        levels->getEliteLevelStory()->setLastEnableEliteLevelId(0xFFFFFFFFu);
        levels->getEliteLevelStory()->completeAllLevels();
    }
}

void KivGmLayer::onShowHp(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The choice is handed to User, not kept in the panel, so the panel need not stay open for it.
    if (User* user = User::getInstance())
        user->setIsShowHp(true);
}

void KivGmLayer::onHideHp(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (User* user = User::getInstance())
        user->setIsShowHp(false);
}

void KivGmLayer::onUnlockAllLevels(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void KivGmLayer::onAllEquipments(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
}
