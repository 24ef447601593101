#pragma once

#include <map>
#include <memory>
#include <vector>

#include "PetCageDb.h"
#include "PetDb.h"
#include "PetEvolveDb.h"
#include "PetReformDb.h"
#include "save/Savable.h"
#include "skill/SkillDb.h"

class Pet;

// Every pet the player owns, the cages, the activated pet cards and the pet tables with the common pet
// skills. A game-scene singleton; saved under "CageCount", "ArrestPetCount", "PetWaterId", "ActivePets",
// "MyPetsCount" and per pet "PetInfo_%d", "PetName_%d" and "PetJewel_%d".
class PetManager final : public Savable {
public:
    static constexpr int kStartCageCount = 5;
    static constexpr int kMaxCageCount = 100;

    // Constructs once, then init().
    static PetManager* createInstance();
    static PetManager* getInstance();
    // Deletes every pet with the manager.
    static void deleteInstance();

    // Reads the pet tables and the common pet skills ("petSkills"), then loads the slot.
    void init();

    // --- pets
    // A new pet of the id with the next water id: cages grow with the pets (up to 100), a pet that is not a
    // spirit rolls its quality in its star level's range and learns and equips its starting skills.
    Pet* addPet(unsigned petId, bool caught);
    // Takes the pet out of the battle team and the pet hanging, then deletes it; the list keeps its order.
    void removePet(int waterId);
    int getMypetCount() const { return static_cast<int>(m_pets.size()); }
    Pet* getPetByIndex(int index) const;
    Pet* getPetByWaterId(int waterId) const;
    // The first pet of the highest power, null when no pet has power above 0.
    Pet* getTheNbestPet() const;
    // A pet slot of the battle team holds the pet (water ids are only compared with pet slots).
    bool isPetJoinBattle(unsigned waterId) const;
    int getCageCount() const { return m_cageCount; }
    // Values above 100 (or below 0) are ignored.
    void setCageCount(int count);
    int getArrestPetCount() const { return m_arrestPetCount; }
    unsigned getNextWaterId() const { return m_nextWaterId; }

    // --- tables
    // The pet row, or null.
    const PetBaseDbInfo* getPetBasDbInfo(unsigned petId) const;
    // The pet's rows from the role, pet and battle role tables, assembled on the first request.
    const PetDbInfo* getPetDbInfo(unsigned petId);
    // Fills the row of the star level set in it; false when there is none.
    bool getReformInfo(PetReformDbInfo& row) const;
    // Fills the row of the spirit pet id set in it; false when there is none.
    bool getPetEvolveInfo(PetEvolveDbInfo& row) const;
    void getPetCommonSkills(SkillShowType showType, std::vector<unsigned>& out) const;
    const std::vector<PetBaseDbInfo>& getPetBaseDbInfos() const { return m_petRows; }
    void getAllPetCards(std::vector<unsigned>& ids) const;
    void getPetCardsByRateType(std::vector<unsigned>& ids, std::vector<unsigned>& items,
                               RareType rareType) const;
    void getSpiritPetsByStarLevel(std::vector<unsigned>& ids, int starLevel, RareType rareType) const;
    void getAllSpiritPets(std::vector<unsigned>& ids) const;

    // --- pet cards
    bool isPetCardActive(unsigned petId) const;
    // No duplicates.
    void setPetCardActive(unsigned petId);
    int getPetActiveCount() const { return static_cast<int>(m_activePets.size()); }
    int getNormalPetActiveCount() const;
    int petSpiritPetActiveCount() const;
    // Not active, not a spirit, an activation item named, and the bag holds the activation items.
    bool isPetActivable(unsigned petId) const;
    bool hasActivablePet() const;
    // The first pet row activated by the item: its card is not active yet. False when no row uses it.
    bool isCardPieceUseful(unsigned itemId) const;
    bool hasPetColumnHint() const { return false; }

    void doSave(SaveFile* file) override;
    // Reads the slot when it was saved before; called by init().
    void doLoad();

    // The quality as saved: (quality + 0.0001) x 100, truncated.
    static unsigned qualityToStored(float quality);

    PetManager(const PetManager&) = delete;
    PetManager& operator=(const PetManager&) = delete;

private:
    PetManager();
    ~PetManager() override;

    // Rolls the quality of a new pet in the range of its star level's reform row.
    float rollQuality(int starLevel) const;
    void loadPet(int index, SaveFile* file);

    std::vector<std::unique_ptr<Pet>> m_pets;
    std::vector<PetBaseDbInfo> m_petRows;
    std::vector<PetEvolveDbInfo> m_evolveRows;
    std::vector<unsigned> m_activePets;
    std::vector<PetReformDbInfo> m_reformRows;
    std::map<unsigned, PetDbInfo> m_petDbInfos;
    unsigned m_nextWaterId = 1;
    std::vector<unsigned> m_commonSkills[kSkillShowTypeCount];
    int m_arrestPetCount = 0;
    int m_cageCount = kStartCageCount;
};
