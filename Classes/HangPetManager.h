#pragma once

#include <map>
#include <vector>

#include "HangPetDb.h"
#include "save/Savable.h"

// One character's hanging record: the pet left there and since when.
struct HangPetInfo {
    enum State : unsigned { kNone = 0, kChosen = 1, kHanging = 2, kFinished = 3 };

    unsigned npcId = 0;
    unsigned petWaterId = 0;
    unsigned startTime = 0;  // internet time in seconds when hanging began
    unsigned state = kNone;
};

// Pets left with big-map characters ("hanging"): one record per character, counted on internet time, which
// also runs while the game is closed. A game-scene singleton; saved under "hang_pet_count" and
// "hang_pet_values".
class HangPetManager final : public Savable {
public:
    static HangPetManager* createInstance();
    static HangPetManager* getInstance();
    static void deleteInstance();

    // The character's "hang_pet" row; zeros (with the id) for a character the table lacks. The answer is read
    // once per character and cached for the game scene's life.
    HangPetDbInfo getHangDbInfo(unsigned npcId);
    HangPetInfo* getHangInfoByNpcId(unsigned npcId);
    unsigned getHangStateByNpcId(unsigned npcId) const;
    // Seconds left of the character's hanging record; 0 without one or once its end has passed.
    unsigned getHangTimeByNpcId(unsigned npcId);
    bool isPetHanging(unsigned waterId) const;
    bool hasHangPetFinish() const;
    const std::vector<HangPetInfo>& getHangInfos() const { return m_records; }

    // The character's record (made when missing) holds the pet, chosen but not hanging.
    void prepareHangPet(unsigned npcId, unsigned waterId);
    // The character's record (made when missing) holds the pet and starts hanging now.
    void addHangPet(unsigned npcId, unsigned waterId);
    // Every record of the character goes back to chosen.
    void stopHangPetByNpcId(unsigned npcId);
    // Removes the records of other characters that hang the same pet.
    void removeOthersSameHangPet(unsigned npcId, unsigned waterId);
    // Removes the first record holding the pet, whatever its state.
    void removeHangPetByPetWaterId(int waterId);
    void removeHangPetByNpcId(unsigned npcId);
    void receiveReward(unsigned npcId) { removeHangPetByNpcId(npcId); }

    // Once a second: hanging records whose time is up finish, and the follow pet shows its hint.
    void update(float dt);

    void doSave(SaveFile* file) override;
    void doLoad();

    HangPetManager(const HangPetManager&) = delete;
    HangPetManager& operator=(const HangPetManager&) = delete;

private:
    HangPetManager();
    ~HangPetManager() override = default;

    HangPetInfo& recordOf(unsigned npcId);
    unsigned endTimeOf(const HangPetInfo& record);

    std::vector<HangPetInfo> m_records;
    std::map<unsigned, HangPetDbInfo> m_rows;
    float m_elapsed = 0;
};
