/*
 * Keeps the player's pets and the pet tables in memory and moves the pets to and from the save
 * slot. init() fills the tables first and restores the pets last. One list owns the pets; callers
 * get plain pointers into it, which end with the pet's removal, a reload or the manager's
 * deletion. A pet is known by its water id, drawn from a counter that goes up with each new pet.
 * doSave() and loadPet() share one flat number record per pet, read purely by position, so the two
 * must change together.
 */
#include "PetManager.h"

#include <algorithm>
#include <cstdio>

#include "BItemBox.h"
#include "GameConfigDb.h"
#include "HangPetManager.h"
#include "Helper.h"
#include "Pet.h"
#include "User.h"
#include "base/Log.h"
#include "battle/BattleTeam.h"
#include "save/SaveFile.h"

namespace {

PetManager* g_instance = nullptr;

// Gives 0 while there is no user, so a pet added then carries the arrest time 0.
unsigned currentInternetTime() {
    const User* user = User::getInstance();
    return user ? user->getInternetTime() : 0;
}

// Reads a pet record number by number; past its end every read gives 0.
class RecordReader {
public:
    // Takes over the numbers, so a reader can be built straight from a temporary list.
    explicit RecordReader(std::vector<unsigned> values) : m_values(std::move(values)) {}
    bool atEnd() const { return m_next >= m_values.size(); }
    unsigned next() { return atEnd() ? 0 : m_values[m_next++]; }

private:
    std::vector<unsigned> m_values;
    size_t m_next = 0;
};

// With PetJewel_%d and 12 this gives PetJewel_12. Even the longest int keeps the names used here
// well below 32 bytes.
std::string key(const char* format, int index) {
    char name[32];
    std::snprintf(name, sizeof name, format, index);
    return name;
}

}  // namespace

PetManager* PetManager::createInstance() {
    if (!g_instance) {
        g_instance = new PetManager();
        // g_instance is already set at this point, so code reached from init(), such as the
        // building of saved pets, can find the manager through getInstance().
        g_instance->init();
    }
    return g_instance;
}

PetManager* PetManager::getInstance() {
    return g_instance;
}

void PetManager::deleteInstance() {
    delete g_instance;
    // From here getInstance() answers null, and the next createInstance() builds a fresh manager
    // that loads the slot again.
    g_instance = nullptr;
}

// Constructor and destructor are defined here, where Pet is a complete type; the header only
// declares it, which is not enough to destroy a list of unique_ptr<Pet>.
PetManager::PetManager() = default;

PetManager::~PetManager() = default;

void PetManager::init() {
    m_petRows.clear();
    m_reformRows.clear();
    m_evolveRows.clear();
    // A table whose query fails stays empty, and lookups in it then answer null or false.
    PetDb::loadPetDbInfo(m_petRows);
    PetReformDb::loadPetReformDbInfo(m_reformRows);
    PetEvolveDb::loadPetEvolveDbInfo(m_evolveRows);
    for (auto& list : m_commonSkills)
        list.clear();
    for (unsigned id : SaveFile::splitUnitValue(GameConfigDb::getStringValue("petSkills").c_str())) {
        SkillConfigDbInfo row;
        if (!SkillDb::loadSkillDbInfo(id, row))
            continue;
        // The show type becomes an array index, so a value outside the array must be dropped.
        // Within a type the skills keep the order of the config text.
        if (row.showType >= 0 && row.showType < kSkillShowTypeCount)
            m_commonSkills[row.showType].push_back(id);
    }
    // Comes last, so the table rows are in memory when the saved pets are built.
    doLoad();
}

// --- pets

float PetManager::rollQuality(int starLevel) const {
    PetReformDbInfo row;
    row.starLevel = starLevel;
    if (!getReformInfo(row)) {
        ox::logError("PetManager: no pet_reform row for star level %d; the new pet's quality is 0",
                     starLevel);
        return 0.0f;
    }
    // Steps of 0.1 from min to max, each equally likely; the 0.1 absorbs the float error of the tenths.
    const float span = row.maxQulity * 10.0f - row.minQulity * 10.0f;
    // A range of 1.2 to 1.5 has a span of about 3 and so 4 steps; an r of 2 gives (12 + 2) / 10 =
    // 1.4. Without the added 0.1, a span of 2.9999 would be cut to 2 and the maximum could not
    // come up.
    const int count = static_cast<int>(static_cast<double>(span) + 0.1) + 1;
    const int r = Helper::randomIndex(count);
    return (row.minQulity * 10.0f + static_cast<float>(r)) / 10.0f;
}

Pet* PetManager::addPet(unsigned petId, bool caught) {
    // A pet that arrives when every cage is taken brings its own: 5 cages with 5 pets become 6. At
    // 100 cages the count stays, but the pet is still added; this method refuses nobody.
    if (m_cageCount == getMypetCount() && m_cageCount < kMaxCageCount)
        ++m_cageCount;

    auto pet = std::make_unique<Pet>();
    pet->init(petId, static_cast<int>(m_nextWaterId++));
    pet->setArrestTime(currentInternetTime());

    const PetBaseDbInfo* row = pet->getPetBaseDbInfo();
    // Sprites and pets without a table row keep the quality and skills that init() left them with.
    if (row && !row->isSprite) {
        pet->getRoleInfo().setQuality(rollQuality(pet->getStarLevel()));
        for (unsigned skill : row->specilSkill2) {
            if (skill == 0)
                continue;
            // Learning comes before equipping, here as in loadPet(), so the skill is already among
            // the studied ones when it is put on.
            pet->studySkill(static_cast<int>(skill));
            pet->equipSkill(static_cast<int>(skill));
        }
    }

    // Taken before the move, because the unique_ptr is null afterwards.
    Pet* added = pet.get();
    m_pets.push_back(std::move(pet));
    if (caught)
        ++m_arrestPetCount;
    // A pet marked isSpecialSprite has its card activated on arrival, without spending any items;
    // a repeat changes nothing.
    if (row && row->isSpecialSprite)
        setPetCardActive(petId);
    return added;
}

void PetManager::removePet(int waterId) {
    auto it = std::find_if(m_pets.begin(), m_pets.end(),
                           [waterId](const std::unique_ptr<Pet>& p) { return p->getWaterId() == waterId; });
    if (it == m_pets.end())
        return;
    // The team and the pet hanging let go of the id while the pet still exists, so neither is left
    // with one that no longer resolves. An unknown id has returned before this and touches
    // neither.
    if (BattleTeam* team = BattleTeam::getInstance())
        team->removePet(static_cast<unsigned>(waterId));
    if (HangPetManager* hang = HangPetManager::getInstance())
        hang->removeHangPetByPetWaterId(waterId);
    m_pets.erase(it);
}

// Removing a pet moves every later one down by one, so an index holds only until the next removal;
// the water id stays with the pet.
Pet* PetManager::getPetByIndex(int index) const {
    return index >= 0 && index < getMypetCount() ? m_pets[index].get() : nullptr;
}

Pet* PetManager::getPetByWaterId(int waterId) const {
    for (const auto& pet : m_pets)
        if (pet->getWaterId() == waterId)
            return pet.get();
    return nullptr;
}

Pet* PetManager::getTheNbestPet() const {
    Pet* best = nullptr;
    int bestPower = 0;
    for (const auto& pet : m_pets) {
        const int power = pet->getPower();
        // With powers 50, 80 and 80 the second pet wins, since an equal power does not replace the
        // best so far.
        if (power > bestPower) {
            best = pet.get();
            bestPower = power;
        }
    }
    return best;
}

bool PetManager::isPetJoinBattle(unsigned waterId) const {
    const BattleTeam* team = BattleTeam::getInstance();
    return team && team->isInTeam(FIGHT_ROLE_TYPE_PET, waterId);
}

void PetManager::setCageCount(int count) {
    if (count < 0 || count > kMaxCageCount)
        return;
    m_cageCount = count;
}

// --- tables

const PetBaseDbInfo* PetManager::getPetBasDbInfo(unsigned petId) const {
    // The result points into m_petRows, so it is valid until init() refills that list. Each call
    // scans from the start.
    for (const auto& row : m_petRows)
        if (row.id == static_cast<int>(petId))
            return &row;
    return nullptr;
}

const PetDbInfo* PetManager::getPetDbInfo(unsigned petId) {
    auto it = m_petDbInfos.find(petId);
    if (it != m_petDbInfos.end())
        return &it->second;
    PetDbInfo info;
    // The id has to be set first, as it tells loadRoleDbInfo() which row to fetch. Parts that are
    // not found keep their defaults, and the result is cached all the same.
    info.roleDbInfo.id = petId;
    if (const RoleDb* roles = RoleDb::getInstance())
        roles->loadRoleDbInfo(info.roleDbInfo);
    if (const PetBaseDbInfo* row = getPetBasDbInfo(petId))
        info.petBaseDbInfo = *row;
    if (const BattleRoleDb* battleRoles = BattleRoleDb::getInstance())
        battleRoles->loadRoleBaseAttrDbInfo(static_cast<int>(petId), info.roleBaseAttrDbInfo);
    // Inserting into a std::map does not move its other elements, so pointers returned earlier
    // stay valid as the cache grows.
    return &m_petDbInfos.emplace(petId, info).first->second;
}

// The argument is key and result in one: only its star level is read, then a match overwrites the
// whole row. Without a match it is left as it came.
bool PetManager::getReformInfo(PetReformDbInfo& row) const {
    for (const auto& r : m_reformRows) {
        if (r.starLevel == row.starLevel) {
            row = r;
            return true;
        }
    }
    return false;
}

bool PetManager::getPetEvolveInfo(PetEvolveDbInfo& row) const {
    for (const auto& r : m_evolveRows) {
        if (r.spiritPetId == row.spiritPetId) {
            row = r;
            return true;
        }
    }
    return false;
}

// Replaces what the list held, while the id getters below append to theirs.
void PetManager::getPetCommonSkills(SkillShowType showType, std::vector<unsigned>& out) const {
    if (showType >= 0 && showType < kSkillShowTypeCount)
        out = m_commonSkills[showType];
    else
        out.clear();
}

void PetManager::getAllPetCards(std::vector<unsigned>& ids) const {
    for (const auto& row : m_petRows)
        ids.push_back(static_cast<unsigned>(row.id));
}

// Both lists grow in step, so equal positions mean the same pet if they came in with equal
// lengths. A pet without an activation item adds a 0.
void PetManager::getPetCardsByRateType(std::vector<unsigned>& ids, std::vector<unsigned>& items,
                                       RareType rareType) const {
    for (const auto& row : m_petRows) {
        if (row.isSprite || row.rareType != rareType)
            continue;
        ids.push_back(static_cast<unsigned>(row.id));
        items.push_back(static_cast<unsigned>(row.activeItemId));
    }
}

void PetManager::getSpiritPetsByStarLevel(std::vector<unsigned>& ids, int starLevel,
                                          RareType rareType) const {
    for (const auto& row : m_petRows)
        if (row.isSprite && row.starLevel == starLevel && row.rareType == rareType)
            ids.push_back(static_cast<unsigned>(row.id));
}

// Goes by the evolution table, so a sprite that has only a pet row is not listed.
void PetManager::getAllSpiritPets(std::vector<unsigned>& ids) const {
    for (const auto& row : m_evolveRows)
        ids.push_back(static_cast<unsigned>(row.spiritPetId));
}

// --- pet cards

bool PetManager::isPetCardActive(unsigned petId) const {
    return std::find(m_activePets.begin(), m_activePets.end(), petId) != m_activePets.end();
}

void PetManager::setPetCardActive(unsigned petId) {
    if (!isPetCardActive(petId))
        m_activePets.push_back(petId);
}

// An active id without a pet row counts neither here nor among the sprites, so the two counts can
// add up to less than getPetActiveCount().
int PetManager::getNormalPetActiveCount() const {
    int count = 0;
    for (unsigned id : m_activePets)
        if (const PetBaseDbInfo* row = getPetBasDbInfo(id); row && !row->isSprite)
            ++count;
    return count;
}

int PetManager::petSpiritPetActiveCount() const {
    int count = 0;
    for (unsigned id : m_activePets)
        if (const PetBaseDbInfo* row = getPetBasDbInfo(id); row && row->isSprite)
            ++count;
    return count;
}

bool PetManager::isPetActivable(unsigned petId) const {
    const PetBaseDbInfo* row = getPetBasDbInfo(petId);
    const BItemBox* box = BItemBox::getInstance();
    // A card that names no activation item (the packages' pets) is never activated from pieces.
    if (!row || !box || row->isSprite || isPetCardActive(petId) || row->activeItemId == 0 ||
        row->activeItemCount <= 0)
        return false;
    // A required count of 0 would let any bag pass, so it is refused above. With 30 required, 29
    // pieces fail and 30 pass.
    return box->getItemCount(static_cast<unsigned>(row->activeItemId)) >= row->activeItemCount;
}

bool PetManager::hasActivablePet() const {
    for (const auto& row : m_petRows)
        if (isPetActivable(static_cast<unsigned>(row.id)))
            return true;
    return false;
}

bool PetManager::isCardPieceUseful(unsigned itemId) const {
    for (const auto& row : m_petRows)
        if (static_cast<unsigned>(row.activeItemId) == itemId)
            return !isPetCardActive(static_cast<unsigned>(row.id));
    return false;
}

// --- save

unsigned PetManager::qualityToStored(float quality) {
    // The small addend makes up for float error: 1.15f is really about 1.14999998, which would be
    // cut to 114 but is stored as 115.
    return static_cast<unsigned>((static_cast<double>(quality) + 0.0001) * 100.0);
}

void PetManager::doSave(SaveFile* file) {
    if (!file)
        return;
    file->setUintItem("CageCount", static_cast<unsigned>(m_cageCount));
    file->setUintItem("ArrestPetCount", static_cast<unsigned>(m_arrestPetCount));
    file->setUintItem("PetWaterId", m_nextWaterId);
    file->setStringItem("ActivePets", SaveFile::combineUintValues(m_activePets));
    // Keys are numbered by list position, not by water id. Keys left from a longer list are not
    // cleared here; this count keeps loading from reaching them.
    file->setUintItem("MyPetsCount", static_cast<unsigned>(m_pets.size()));
    for (int i = 0; i < getMypetCount(); ++i) {
        const Pet& pet = *m_pets[i];
        // The order is the format. A further number belongs behind the last list, where records
        // saved without it read as 0; put anywhere else, it would shift all that follows.
        std::vector<unsigned> record = {static_cast<unsigned>(pet.getWaterId()),
                                        pet.getRoleInfo().getId(),
                                        static_cast<unsigned>(pet.getRoleInfo().getTotalExp()),
                                        qualityToStored(pet.getRoleInfo().getQuality()),
                                        pet.getArrestTime(),
                                        static_cast<unsigned>(pet.getReformCount()),
                                        static_cast<unsigned>(pet.getBattleCount()),
                                        static_cast<unsigned>(pet.getStarLevel()),
                                        static_cast<unsigned>(pet.getStudiedSkillCount())};
        // Each list follows its own length. A skill takes two numbers, id and level, so a count of
        // 2 is followed by 4 numbers.
        for (int s = 0; s < pet.getStudiedSkillCount(); ++s) {
            const SkillInfo* skill = pet.getStudiedSkillByIndex(s);
            record.push_back(skill->getId());
            record.push_back(static_cast<unsigned>(skill->getLevel()));
        }
        // Only filled slots are written, so this count must equal their number, or the inherited
        // skills behind them would be read from the wrong place. The slot numbers are not saved.
        record.push_back(static_cast<unsigned>(pet.getEquipSkillCount()));
        for (int slot = 0; slot < Pet::kEquipSkillCount; ++slot)
            if (unsigned id = pet.getEquipSkillId(slot))
                record.push_back(id);
        std::vector<int> inherited;
        pet.getInheritSpecailSkills(inherited);
        record.push_back(static_cast<unsigned>(inherited.size()));
        for (int id : inherited)
            record.push_back(static_cast<unsigned>(id));
        file->setStringItem(key("PetInfo_%d", i).c_str(), SaveFile::combineUintValues(record));
        file->setStringItem(key("PetName_%d", i).c_str(), pet.getNewName());
        std::vector<unsigned> jewels;
        // Empty holes are written as 0, so the position in the list is the hole's number.
        for (int hole = 0; hole < Pet::kJewelHoleCount; ++hole)
            jewels.push_back(pet.getJewel(hole).id);
        file->setStringItem(key("PetJewel_%d", i).c_str(), SaveFile::combineUintValues(jewels));
    }
}

void PetManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    // Without a valid slot the current values stay: for a new manager 5 cages, no pets and 1 as
    // the next water id.
    if (!file || !file->isValid())
        return;
    m_pets.clear();
    m_activePets.clear();
    m_cageCount = static_cast<int>(file->getUintItem("CageCount"));
    m_nextWaterId = file->getUintItem("PetWaterId");
    m_arrestPetCount = static_cast<int>(file->getUintItem("ArrestPetCount"));
    const std::string active = file->getStringItem("ActivePets");
    if (!active.empty())
        m_activePets = SaveFile::splitUnitValue(active.c_str());
    const int count = static_cast<int>(file->getUintItem("MyPetsCount"));
    for (int i = 0; i < count; ++i)
        loadPet(i, file);
    // Water ids are never handed out twice, whatever the counter in the slot says.
    for (const auto& pet : m_pets)
        m_nextWaterId = std::max(m_nextWaterId, static_cast<unsigned>(pet->getWaterId()) + 1);
    // Keeps 0 from being handed out when there are no pets and the stored counter is 0. With pets
    // 3 and 9 and a stored 5, the loop above has already raised the counter to 10.
    m_nextWaterId = std::max(m_nextWaterId, 1u);
}

void PetManager::loadPet(int index, SaveFile* file) {
    // Numbers missing from a record that is cut short read as 0, so its later lists come out
    // empty.
    RecordReader record(
        SaveFile::splitUnitValue(file->getStringItem(key("PetInfo_%d", index).c_str()).c_str()));
    const unsigned waterId = record.next();
    const unsigned petId = record.next();
    auto pet = std::make_unique<Pet>();
    pet->init(petId, static_cast<int>(waterId));
    // The saved values must follow init(), as they replace what it set.
    pet->getRoleInfo().setExp(static_cast<int>(record.next()));
    // Undoes qualityToStored(): 115 becomes 1.15.
    pet->getRoleInfo().setQuality(static_cast<float>(record.next()) / 100.0f);
    pet->setArrestTime(record.next());
    pet->setReformCount(static_cast<int>(record.next()));
    pet->setBattleCount(static_cast<int>(record.next()));
    pet->setStarLevel(static_cast<int>(record.next()));
    // The length comes from the record, so the end is tested too; a length larger than what is
    // left stops there instead of adding zeros.
    for (unsigned n = record.next(); n > 0 && !record.atEnd(); --n) {
        // The level that follows goes to the last studied skill, the one just learned. A record
        // ending after the id leaves the level as studySkill() set it.
        pet->studySkill(static_cast<int>(record.next()));
        if (!record.atEnd())
            pet->getStudiedSkillByIndex(pet->getStudiedSkillCount() - 1)
                ->setLevel(static_cast<int>(record.next()));
    }
    for (unsigned n = record.next(); n > 0 && !record.atEnd(); --n)
        pet->equipSkill(static_cast<int>(record.next()));
    for (unsigned n = record.next(); n > 0 && !record.atEnd(); --n)
        pet->addInheritSpecailSkill(static_cast<int>(record.next()));

    const std::string name = file->getStringItem(key("PetName_%d", index).c_str());
    if (!name.empty())
        pet->rename(name.c_str());
    const std::vector<unsigned> jewels =
        SaveFile::splitUnitValue(file->getStringItem(key("PetJewel_%d", index).c_str()).c_str());
    // Stops at the shorter of the saved list and the pet's holes; a 0 leaves the hole as it is.
    for (size_t hole = 0; hole < jewels.size() && hole < static_cast<size_t>(Pet::kJewelHoleCount); ++hole)
        if (jewels[hole] != 0)
            pet->setJewel(static_cast<int>(hole), jewels[hole]);
    m_pets.push_back(std::move(pet));
}
