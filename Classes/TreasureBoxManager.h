#pragma once

#include <vector>

#include "save/Savable.h"

// The collectables (treasure boxes) already opened on the maps, in the order they were opened. A game-scene
// singleton saved under "UsedTreasureBox".
class TreasureBoxManager final : public Savable {
public:
    static TreasureBoxManager* createInstance();
    static TreasureBoxManager* getInstance();
    static void deleteInstance();

    void addUsedTreasureBox(unsigned collectableId);
    bool isTreasureBoxUsed(unsigned collectableId) const;
    // Opened boxes of that level that give that item; ids without a collectable row are skipped.
    int getUsedTreasureBoxCount(unsigned levelId, unsigned itemId) const;
    const std::vector<unsigned>& getUsedTreasureBoxes() const { return m_usedIds; }

    void doSave(SaveFile* file) override;
    void doLoad();

    TreasureBoxManager(const TreasureBoxManager&) = delete;
    TreasureBoxManager& operator=(const TreasureBoxManager&) = delete;

private:
    TreasureBoxManager();
    ~TreasureBoxManager() override = default;

    std::vector<unsigned> m_usedIds;
};
