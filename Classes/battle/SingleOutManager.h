#pragma once

#include <vector>

#include "battle/SingleOutDb.h"
#include "save/Savable.h"

// One duel character's record: its row, then what the player has done against it.
struct SingleOutInfo : SingleOutDbInfo {
    int state = 0;  // only loaded and saved
    int winCount = 0;
    int loseCount = 0;
};

// The duel records of every "single_out" character and the duel being prepared: which character and which
// pet. Created on the first getInstance() or createInstance(), deleted at the game scene's end; saved under
// "SingleOut".
class SingleOutManager final : public Savable {
public:
    static SingleOutManager* createInstance();
    static SingleOutManager* getInstance();
    static void deleteInstance();

    // Null for a character without a record.
    SingleOutInfo* loadSingleOutInfo(unsigned npcId);
    // With a pet to send: remembers the character and pushes the pet choice over the running scene (true).
    // Without one: the toast "TipsNoPet", nothing kept (false).
    bool beginSingleOut(unsigned npcId);
    unsigned getSingleOutNpcId() const { return m_npcId; }
    void setSingleOutPet(unsigned waterId) { m_petWaterId = waterId; }
    unsigned getSingleOutPet() const { return m_petWaterId; }

    // 0 for a character without a record; the setters do nothing for one.
    int getSingleOutWinCount(unsigned npcId);
    int getSingleOutLoseCount(unsigned npcId);
    void setSingleOutWinCount(unsigned npcId, int count);
    void setSingleOutLoseCount(unsigned npcId, int count);
    void addSingleOutWinCount(unsigned npcId);
    void addSingleOutLoseCount(unsigned npcId);
    void setSingleOutState(unsigned npcId, int state);

    // Appends the characters whose first-win reward is the item and who have not been beaten yet.
    void getAwardItemNpcs(unsigned itemId, std::vector<unsigned>& out) const;
    void loadSingleOutInfos(std::vector<SingleOutInfo>& out) const { out = m_records; }

    void doSave(SaveFile* file) override;
    // Complete groups of four only; groups of an unknown character change nothing.
    void doLoad();

    SingleOutManager(const SingleOutManager&) = delete;
    SingleOutManager& operator=(const SingleOutManager&) = delete;

private:
    SingleOutManager();
    ~SingleOutManager() override = default;

    std::vector<SingleOutInfo> m_records;
    unsigned m_npcId = 0;
    unsigned m_petWaterId = 0;
};
