#pragma once

#include <vector>

#include "TownDb.h"

// The town table, read once when the game scene loads: which big map each town belongs to.
class TownManager final {
public:
    static TownManager* createInstance();
    static TownManager* getInstance();
    static void deleteInstance();

    // Fills the record whose id is set in it from the row with that id; without such a row the record keeps
    // its contents. False when there is no row.
    bool getBigMapTownItem(TownDbInfo& info) const;
    const std::vector<TownDbInfo>& getTownDbInfos() const { return m_rows; }

    TownManager(const TownManager&) = delete;
    TownManager& operator=(const TownManager&) = delete;

private:
    TownManager();
    ~TownManager() = default;

    std::vector<TownDbInfo> m_rows;
};
