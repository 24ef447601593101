#include "direct/PrizeMissionManager.h"

#include <string>

#include "BItemBox.h"
#include "Db3Reader.h"
#include "Helper.h"
#include "Hero.h"
#include "HeroDataCenter.h"
#include "MapLayer.h"
#include "Pet.h"
#include "PetManager.h"
#include "User.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "direct/KivPrizeActionLayer.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelManager.h"
#include "level/LevelStory.h"
#include "save/SaveFile.h"
#include "scene/Scene.h"

namespace {

PrizeMissionManager* g_instance = nullptr;

// A destination tile counts when the hero stands within this many map units of its position on either axis.
constexpr float kDestinationReach = 50;

int paramCountValue(const PrizeMissionDbInfo& row) {
    return Db3Reader::toInt(row.paramCount);
}

std::string fameAddedKey(const PrizeMissionDbInfo& row) {
    return SaveFile::format("missiontype_%d_hadAddPresite_%d", static_cast<int>(row.missionType),
                            static_cast<int>(row.id));
}

// The "x#y" tile of a type-27 mission; false when the text holds no two numbers.
bool destinationTile(const PrizeMissionDbInfo& row, ox::Vec2& tile) {
    std::vector<std::string> parts;
    Helper::split(row.paramCount, '#', parts);
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
        return false;
    tile = ox::Vec2(static_cast<float>(Db3Reader::toInt(parts[0])),
                    static_cast<float>(Db3Reader::toInt(parts[1])));
    return true;
}

void report(const std::string& counter) {
    ox::EventLog::emit("mission", counter);
}

}  // namespace

// --- PrizeMissionInfo

int PrizeMissionInfo::getProgressValue() const {
    switch (m_row.missionType) {
        case PRIZE_MISSION_COMMON_LEVEL: {
            LevelManager* levels = LevelManager::getInstance();
            LevelStory* story = levels ? levels->getCommonLevelStory() : nullptr;
            return story && story->isLevelComplete(m_row.paramId) ? 1 : 0;
        }
        case PRIZE_MISSION_CHALLENGE_LEVEL: {
            const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
            return challenges && challenges->isLevelComplete(m_row.paramId) ? 1 : 0;
        }
        case PRIZE_MISSION_KILL_TOTAL: {
            const User* user = User::getInstance();
            return user ? user->getKillMonsterCount() : 0;
        }
        case PRIZE_MISSION_PET_COUNT: {
            const PetManager* pets = PetManager::getInstance();
            return pets ? pets->getMypetCount() : 0;
        }
        case PRIZE_MISSION_OWN_PET:
            return hasMissionPet() ? 1 : 0;
        case PRIZE_MISSION_SPIRIT_CARDS: {
            const PetManager* pets = PetManager::getInstance();
            return pets ? pets->petSpiritPetActiveCount() : 0;
        }
        case PRIZE_MISSION_PET_CARDS: {
            const PetManager* pets = PetManager::getInstance();
            return pets ? pets->getPetActiveCount() : 0;
        }
        case PRIZE_MISSION_COIN: {
            const BItemBox* box = BItemBox::getInstance();
            return box ? box->getCoin() : 0;
        }
        case PRIZE_MISSION_PURCHASED_DIAMOND: {
            const BItemBox* box = BItemBox::getInstance();
            return box ? box->getPurchasedDiamond() : 0;
        }
        case PRIZE_MISSION_HERO_LEVEL: {
            const HeroDataCenter* hero = HeroDataCenter::getInstance();
            return hero ? hero->getRoleInfo().getLevel() : 0;
        }
        case PRIZE_MISSION_FINISH_PRIZE: {
            const PrizeMissionManager* missions = PrizeMissionManager::getInstanceIfExists();
            return missions ? missions->getCurFinishPrize() : 0;
        }
        default:
            return m_count;
    }
}

int PrizeMissionInfo::getNeedFinishCount() const {
    if (m_row.missionType == PRIZE_MISSION_SKILL_KILL || m_row.missionType == PRIZE_MISSION_MAP_DESTINATION)
        return 1;
    return paramCountValue(m_row);
}

bool PrizeMissionInfo::isComplete() const {
    if (m_row.missionType == PRIZE_MISSION_SKILL_KILL || m_row.missionType == PRIZE_MISSION_MAP_DESTINATION)
        return m_count > 0;
    return getProgressValue() >= paramCountValue(m_row);
}

bool PrizeMissionInfo::hasMissionPet() const {
    const PetManager* pets = PetManager::getInstance();
    if (!pets)
        return false;
    for (int i = 0; i < pets->getMypetCount(); ++i) {
        const Pet* pet = pets->getPetByIndex(i);
        if (pet && pet->getRoleInfo().getId() == m_row.paramId)
            return true;
    }
    return false;
}

void PrizeMissionInfo::updateMissionState() {
    PrizeMissionManager* missions = PrizeMissionManager::getInstance();
    const bool complete = isComplete();
    if (complete && !m_received && !missions->getIsPlayingEffect()) {
        missions->setIsPlayingEffect(true);
        m_received = true;
        if (HeroDataCenter* hero = HeroDataCenter::getInstance())
            hero->addHeroFame(m_row.prestige);
        m_fameAdded = true;
        ox::EventLog::emit("mission",
                           SaveFile::format("prize mission %u received, fame +%u", m_row.id, m_row.prestige));
        KivPrizeActionLayer* popup = KivPrizeActionLayer::layer();
        ox::Director* director = ox::Director::getInstanceIfExists();
        ox::Scene* scene = director ? director->getRunningScene() : nullptr;
        if (popup && scene) {
            popup->setPrizeMission(m_row);
            scene->addChild(popup, Helper::getCurrentSceneMaxZOrder() + 1);
            popup->playAction();
        } else {
            // Nothing on screen would end the popup: the next mission may follow at once.
            missions->setIsPlayingEffect(false);
        }
    } else if (complete && m_received && !m_fameAdded) {
        if (HeroDataCenter* hero = HeroDataCenter::getInstance())
            hero->addHeroFame(m_row.prestige);
        m_fameAdded = true;
    }
}

// --- PrizeMissionManager

PrizeMissionManager* PrizeMissionManager::createInstance() {
    if (!g_instance)
        g_instance = new PrizeMissionManager();
    return g_instance;
}

PrizeMissionManager* PrizeMissionManager::getInstance() {
    return createInstance();
}

PrizeMissionManager* PrizeMissionManager::getInstanceIfExists() {
    return g_instance;
}

void PrizeMissionManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

PrizeMissionManager::PrizeMissionManager() {
    std::vector<PrizeMissionDbInfo> rows;
    if (!PrizeMissionDb::loadPrizeMissionDbInfo(rows))
        ox::logError(
            "PrizeMissionManager: table \"prize_mission\" of data.db could not be read; no missions");
    for (const PrizeMissionDbInfo& row : rows) {
        PrizeMissionInfo mission;
        mission.setDbInfo(row);
        m_missions.push_back(mission);
    }
    doLoad();
}

void PrizeMissionManager::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    const std::vector<unsigned> values =
        SaveFile::splitUnitValue(file->getStringItem("PrizeMission").c_str());
    if (values.size() < 5)
        return;
    for (size_t g = 0; g + 5 <= values.size(); g += 5) {
        const unsigned id = values[g];
        const unsigned type = values[g + 1];
        const unsigned param = values[g + 2];
        const unsigned progress = values[g + 3];
        const unsigned received = values[g + 4];
        for (PrizeMissionInfo& mission : m_missions) {
            const PrizeMissionDbInfo& row = mission.getDbInfo();
            if (row.missionType != type)
                continue;
            mission.setHadAddPresite(file->getUintItem(fameAddedKey(row).c_str()) == 1);
            if (row.paramId == param && row.id == id) {
                mission.addCurCompleteCount(static_cast<int>(progress));
                mission.setIsReceived(received != 0);
                break;
            }
        }
    }
}

void PrizeMissionManager::doSave(SaveFile* file) {
    if (!file)
        return;
    std::vector<unsigned> values;
    for (const PrizeMissionInfo& mission : m_missions) {
        const PrizeMissionDbInfo& row = mission.getDbInfo();
        file->setUintItem(fameAddedKey(row).c_str(), mission.isHadAddPresite() ? 1u : 0u);
        values.push_back(row.id);
        values.push_back(row.missionType);
        values.push_back(row.paramId);
        values.push_back(static_cast<unsigned>(mission.getProgressValue()));
        values.push_back(mission.getIsReceived() ? 1u : 0u);
    }
    file->setStringItem("PrizeMission", SaveFile::combineUintValues(values));
}

void PrizeMissionManager::update(float dt) {
    m_seconds += dt;
    if (m_seconds <= 1.0f)
        return;
    m_seconds = 0;
    // By index: a mission's check may show a popup, which never changes the list.
    for (size_t i = 0; i < m_missions.size(); ++i)
        m_missions[i].updateMissionState();
}

// --- counters

void PrizeMissionManager::addMissionFinishCount(PrizeMissionType type, int param, int n) {
    for (PrizeMissionInfo& mission : m_missions) {
        const PrizeMissionDbInfo& row = mission.getDbInfo();
        if (row.missionType != static_cast<unsigned>(type) || static_cast<int>(row.paramId) != param)
            continue;
        if (n != 0)
            mission.addCurCompleteCount(n);
        else
            mission.addCurCompleteCount();
        return;
    }
}

void PrizeMissionManager::addSkillUseTimes(unsigned skillId) {
    report("addSkillUseTimes " + std::to_string(skillId));
    addMissionFinishCount(PRIZE_MISSION_SKILL_USE, toParam(skillId), 0);
}

void PrizeMissionManager::addSkillKillOneMonster(unsigned skillId, unsigned monsterRoleId) {
    report("addSkillKillOneMonster " + std::to_string(skillId) + " " + std::to_string(monsterRoleId));
    for (PrizeMissionInfo& mission : m_missions) {
        const PrizeMissionDbInfo& row = mission.getDbInfo();
        if (row.missionType != PRIZE_MISSION_SKILL_KILL || row.paramId != skillId ||
            paramCountValue(row) != static_cast<int>(monsterRoleId))
            continue;
        mission.addCurCompleteCount();
        return;
    }
}

void PrizeMissionManager::addKillOneMonster(unsigned monsterRoleId) {
    report("addKillOneMonster " + std::to_string(monsterRoleId));
    addMissionFinishCount(PRIZE_MISSION_KILL_MONSTER, toParam(monsterRoleId), 0);
}

void PrizeMissionManager::addSingOutTimes() {
    report("addSingOutTimes");
    addMissionFinishCount(PRIZE_MISSION_SING_OUT, 0, 0);
}

void PrizeMissionManager::addSingOutWithPeopleWinTimes(unsigned npcId) {
    report("addSingOutWithPeopleWinTimes " + std::to_string(npcId));
    addMissionFinishCount(PRIZE_MISSION_SING_OUT_PEOPLE, toParam(npcId), 0);
}

void PrizeMissionManager::addSingOutWinTimes() {
    report("addSingOutWinTimes");
    addMissionFinishCount(PRIZE_MISSION_SING_OUT_WIN, 0, 0);
}

void PrizeMissionManager::addStealItemCounts(unsigned itemId) {
    report("addStealItemCounts " + std::to_string(itemId));
    addMissionFinishCount(PRIZE_MISSION_STEAL_ITEM, toParam(itemId), 0);
}

void PrizeMissionManager::addStealPeople(unsigned monsterRoleId) {
    report("addStealPeople " + std::to_string(monsterRoleId));
    addStealTimes();
    addMissionFinishCount(PRIZE_MISSION_STEAL_PEOPLE, toParam(monsterRoleId), 0);
}

void PrizeMissionManager::addStealCoin(int coins) {
    report("addStealCoin " + std::to_string(coins));
    addMissionFinishCount(PRIZE_MISSION_STEAL_COIN, 0, coins);
}

void PrizeMissionManager::addOpenBoxCount(int boxType) {
    (void)boxType;
    report("addOpenBoxCount");
    addMissionFinishCount(PRIZE_MISSION_OPEN_BOX, 0, 0);
}

void PrizeMissionManager::addMapDestination(const ox::Vec2& heroPosition) {
    if (m_checkPoint)
        return;
    m_checkPoint = true;
    WorldLayer* world = WorldLayer::getInstance();
    MapLayer* map = world ? world->getCurrentMap() : nullptr;
    if (!map)
        return;
    for (PrizeMissionInfo& mission : m_missions) {
        const PrizeMissionDbInfo& row = mission.getDbInfo();
        if (row.missionType != PRIZE_MISSION_MAP_DESTINATION || row.paramId != map->getMapId())
            continue;
        ox::Vec2 tile;
        if (!destinationTile(row, tile)) {
            ox::logError("prize_mission: id %u has param_count \"%s\", not a tile \"x#y\"", row.id,
                         row.paramCount);
            continue;
        }
        const ox::Vec2 at = map->positionForTileCoord(tile);
        const ox::Rect area(at.x - kDestinationReach, at.y - kDestinationReach, 2 * kDestinationReach,
                            2 * kDestinationReach);
        if (!area.containsPoint(heroPosition))
            continue;
        if (Hero* hero = Hero::getInstance())
            hero->runAnimation("jump");
        mission.addCurCompleteCount();
        ox::EventLog::emit("mission", SaveFile::format("prize mission %u: destination reached", row.id));
    }
}

// --- queries

PrizeMissionInfo* PrizeMissionManager::getPrizeMissionInfoByIndex(int index) {
    if (index < 0 || index >= getPrizeCount())
        return nullptr;
    return &m_missions[static_cast<size_t>(index)];
}

int PrizeMissionManager::getFinishPrize(PrizeType type) const {
    int n = 0;
    for (const PrizeMissionInfo& mission : m_missions)
        n += mission.getDbInfo().prizeType == static_cast<unsigned>(type) && mission.getIsReceived();
    return n;
}

int PrizeMissionManager::getPrizeByType(PrizeType type) const {
    int n = 0;
    for (const PrizeMissionInfo& mission : m_missions)
        n += mission.getDbInfo().prizeType == static_cast<unsigned>(type);
    return n;
}

int PrizeMissionManager::getCurFinishPrize() const {
    int n = 0;
    for (const PrizeMissionInfo& mission : m_missions)
        n += mission.getIsReceived();
    return n;
}

bool PrizeMissionManager::isAllPrizeFinish() const {
    for (const PrizeMissionInfo& mission : m_missions)
        if (mission.getDbInfo().prizeType != PRIZE_TYPE_PLATINUM && !mission.getIsReceived())
            return false;
    return true;
}

void PrizeMissionManager::setIsPlayingEffect(bool playing) {
    m_playingEffect = playing;
    if (!playing)
        m_seconds += 1.0f;
}

// Reported as "mission" lines like the battle's counters, so the runner shows them.
void PrizeMissionManager::addPetReformTimes() {
    report("addPetReformTimes");
    addMissionFinishCount(PRIZE_MISSION_PET_REFORM, 0, 0);
}

void PrizeMissionManager::addSceneryCount() {
    report("addSceneryCount");
    addMissionFinishCount(PRIZE_MISSION_SCENERY, 0, 0);
}
