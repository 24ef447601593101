/*
 * Keeps the records of pets left with characters and moves them through chosen, hanging and
 * finished. addHangPet() stamps the internet time, update() compares it with the end computed from
 * the character's table row, and receiving the reward removes the record. Table rows are read on
 * demand and cached. The records are saved as one flat list of numbers, which the constructor
 * reads back through doLoad().
 */
#include "HangPetManager.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "UmengWrapper.h"
#include "User.h"
#include "hero/FollowPetManager.h"
#include "save/SaveFile.h"

namespace {

HangPetManager* g_instance = nullptr;

unsigned currentInternetTime() {
    const User* user = User::getInstance();
    return user ? user->getInternetTime() : 0;
}

}  // namespace

HangPetManager* HangPetManager::createInstance() {
    if (!g_instance)
        g_instance = new HangPetManager();
    return g_instance;
}

HangPetManager* HangPetManager::getInstance() {
    return g_instance;
}

void HangPetManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

HangPetManager::HangPetManager() {
    doLoad();
}

HangPetDbInfo HangPetManager::getHangDbInfo(unsigned npcId) {
    auto it = m_rows.find(npcId);
    if (it != m_rows.end())
        return it->second;
    // A character without a row keeps its zeros for the game scene's life, so it is looked up (and reported)
    // once.
    HangPetDbInfo row;
    row.npcid = npcId;
    HangPetDb::loadHangPetDbInfo(row);
    m_rows.emplace(npcId, row);
    return row;
}

// The pointer leads into the record list, so it must not be kept across a call that adds or
// removes records.
HangPetInfo* HangPetManager::getHangInfoByNpcId(unsigned npcId) {
    for (auto& record : m_records)
        if (record.npcId == npcId)
            return &record;
    return nullptr;
}

unsigned HangPetManager::getHangStateByNpcId(unsigned npcId) const {
    for (const auto& record : m_records)
        if (record.npcId == npcId)
            return record.state;
    return HangPetInfo::kNone;
}

// The table holds minutes and the clock seconds: a start of 1000 with 30 minutes ends at 2800.
unsigned HangPetManager::endTimeOf(const HangPetInfo& record) {
    return record.startTime + static_cast<unsigned>(getHangDbInfo(record.npcId).hang_munites) * 60u;
}

unsigned HangPetManager::getHangTimeByNpcId(unsigned npcId) {
    const HangPetInfo* record = getHangInfoByNpcId(npcId);
    if (!record || record->state != HangPetInfo::kHanging)
        return 0;
    const unsigned end = endTimeOf(*record);
    const unsigned now = currentInternetTime();
    // Compared before subtracting, because the unsigned difference would wrap to a huge number
    // once the end has passed.
    return end > now ? end - now : 0;
}

bool HangPetManager::isPetHanging(unsigned waterId) const {
    return std::any_of(m_records.begin(), m_records.end(), [waterId](const HangPetInfo& r) {
        return r.state == HangPetInfo::kHanging && r.petWaterId == waterId;
    });
}

bool HangPetManager::hasHangPetFinish() const {
    return std::any_of(m_records.begin(), m_records.end(),
                       [](const HangPetInfo& r) { return r.state == HangPetInfo::kFinished; });
}

// Finds the character's record or appends a blank one. The reference points into the vector, so
// callers use it at once and do not hold it over another insertion or removal.
HangPetInfo& HangPetManager::recordOf(unsigned npcId) {
    if (HangPetInfo* record = getHangInfoByNpcId(npcId))
        return *record;
    HangPetInfo record;
    record.npcId = npcId;
    m_records.push_back(record);
    return m_records.back();
}

// The start time of an earlier record stays in place; it counts only while the state is hanging.
void HangPetManager::prepareHangPet(unsigned npcId, unsigned waterId) {
    HangPetInfo& record = recordOf(npcId);
    record.petWaterId = waterId;
    record.state = HangPetInfo::kChosen;
}

// Reuses the character's record, so adding again replaces the pet and restarts the time. Records
// of other characters that hang the same pet are left to removeOthersSameHangPet().
void HangPetManager::addHangPet(unsigned npcId, unsigned waterId) {
    HangPetInfo& record = recordOf(npcId);
    record.petWaterId = waterId;
    record.state = HangPetInfo::kHanging;
    record.startTime = currentInternetTime();
    char id[16];
    std::snprintf(id, sizeof id, "%u", npcId);
    std::map<std::string, std::string> values = {{"npc_id", id}};
    UmengWrapper::event("hang_pet2", &values);
}

// This takes back a finished record as well; the pet and the start time stay in it.
void HangPetManager::stopHangPetByNpcId(unsigned npcId) {
    for (auto& record : m_records)
        if (record.npcId == npcId)
            record.state = HangPetInfo::kChosen;
}

void HangPetManager::removeOthersSameHangPet(unsigned npcId, unsigned waterId) {
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [npcId, waterId](const HangPetInfo& r) {
                                       // Records of other characters that merely chose this pet,
                                       // or have finished with it, do not match and stay.
                                       return r.npcId != npcId && r.petWaterId == waterId &&
                                              r.state == HangPetInfo::kHanging;
                                   }),
                    m_records.end());
}

void HangPetManager::removeHangPetByPetWaterId(int waterId) {
    auto it = std::find_if(m_records.begin(), m_records.end(), [waterId](const HangPetInfo& r) {
        return r.petWaterId == static_cast<unsigned>(waterId);
    });
    if (it != m_records.end())
        m_records.erase(it);
}

void HangPetManager::removeHangPetByNpcId(unsigned npcId) {
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [npcId](const HangPetInfo& r) { return r.npcId == npcId; });
    if (it != m_records.end())
        m_records.erase(it);
}

// The sum restarts from zero after a check, so a long frame brings one check and not several.
void HangPetManager::update(float dt) {
    m_elapsed += dt;
    if (!(m_elapsed > 1.0f))
        return;
    const unsigned now = currentInternetTime();
    // The end must lie strictly before now: a record ending at 2800 finishes at 2801, although
    // getHangTimeByNpcId() already gives 0 at 2800.
    for (auto& record : m_records) {
        // Without an internet time nothing can be over.
        if (now == 0 || record.state != HangPetInfo::kHanging || !(endTimeOf(record) < now))
            continue;
        record.state = HangPetInfo::kFinished;
        if (FollowPetManager* follow = FollowPetManager::getInstance())
            follow->setFirstShowHangPetHint(true);
    }
    m_elapsed = 0;
}

void HangPetManager::doSave(SaveFile* file) {
    if (!file)
        return;
    // Four numbers per record, in the order doLoad() expects; changing one side alone would
    // misread existing saves.
    std::vector<unsigned> values;
    for (const auto& record : m_records) {
        values.push_back(record.npcId);
        values.push_back(record.state);
        values.push_back(record.petWaterId);
        values.push_back(record.startTime);
    }
    file->setUintItem("hang_pet_count", static_cast<unsigned>(m_records.size()));
    file->setStringItem("hang_pet_values", SaveFile::combineUintValues(values));
}

void HangPetManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    // Without a saved slot the records stay as they are; the list is cleared only when there is
    // something to read.
    if (!file || !file->isValid())
        return;
    const unsigned count = file->getUintItem("hang_pet_count");
    const std::vector<unsigned> values =
        SaveFile::splitUnitValue(file->getStringItem("hang_pet_values").c_str());
    m_records.clear();
    // Stops at the stored count or after the last complete group of four, whichever comes first. A
    // count of 3 with 10 values gives two records, since the third would need index 11.
    for (size_t i = 0; i < count && 4 * i + 3 < values.size(); ++i) {
        HangPetInfo record;
        record.npcId = values[4 * i];
        record.state = values[4 * i + 1];
        record.petWaterId = values[4 * i + 2];
        record.startTime = values[4 * i + 3];
        m_records.push_back(record);
    }
}
