#pragma once

#include <vector>

#include "JewelDb.h"

// The jewel rules shared by assisters and spirit pets: the levels that open their six jewel holes, the jewel
// rows, and which owned spirits can take a jewel now. A game-scene singleton.
class SpiritAndAssisterManager {
public:
    static constexpr int kHoleCount = 6;

    static SpiritAndAssisterManager* createInstance();
    static SpiritAndAssisterManager* getInstance();
    static void deleteInstance();

    virtual ~SpiritAndAssisterManager() = default;

    // The assister level that opens the hole: 5, 10, ... 30 for holes 0 to 5; 0 for any other hole.
    int getJewelLockLevel(int hole) const;
    // The pet level that opens a spirit's hole, the same levels.
    int getSpiritJewelUnlockLv(int hole) const;
    // How many of the assister's six holes are still locked.
    int getAssistUnlockJewelCount(unsigned assisterId) const;
    // Clears `ids`, then the inventory's jewel ids in cell order.
    void getJewelIds(std::vector<unsigned>& ids) const;
    // Copies the cached row whose id is set in `row`; the row stays as it was when there is none.
    void getJewelDbInfo(JewelDbInfo& row) const;
    // Roster indexes of the owned spirits whose pet row has a star level above 4.
    void getFiveStarsAndMoreSpiritIndex(std::vector<int>& out) const;
    bool hasSpiritCanEquipJewel() const;

    // The level table behind both: 5, 10, ... 30 for holes 0 to 5; 0 for any other hole.
    static int jewelHoleLevel(int hole);
    // The jewel row of the id set in `row`: from the manager's cache while it exists, else from the table.
    // False (the row as it was) when the id is no jewel.
    static bool fillJewelDbInfo(JewelDbInfo& row);
    // The inventory holds a jewel whose attribute kind none of the fitted holes has (one piece of gear never
    // carries two jewels of one kind).
    static bool holdsJewelOfNewKind(const JewelDbInfo (&holes)[kHoleCount]);

    SpiritAndAssisterManager(const SpiritAndAssisterManager&) = delete;
    SpiritAndAssisterManager& operator=(const SpiritAndAssisterManager&) = delete;

protected:
    SpiritAndAssisterManager();

private:
    bool findJewel(JewelDbInfo& row) const;

    std::vector<JewelDbInfo> m_jewelRows;
};
