#pragma once

#include <vector>

#include "BEquipmentDb.h"
#include "BItemBoxEvent.h"
#include "JewelDb.h"
#include "hero/EquipmentRankDb.h"
#include "hero/NotchDb.h"
#include "save/Savable.h"

// The equipment rules of the hero's six slots: which jewel holes a hero level opens, whether the upgrade tab
// is locked, and the hint that some slot can be improved now (the HUD's mark on the hero button). Also the
// cache of the jewel, equipment and rank rows that the slots (BEquipmentInfo) copy from, read when the
// manager is created and kept while the game scene lives. A game-scene singleton; saved under
// "upgrade_tab_lock".
class EquipmentManager final : public Savable, public BItemBoxEvent {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kHoleCount = 6;

    static EquipmentManager* createInstance();
    static EquipmentManager* getInstance();
    static void deleteInstance();

    void doSave(SaveFile* file) override;
    // A slot saved before reads the lock from its key; one saved without the key loads unlocked.
    void doLoad();

    bool getUpgradeTabLock() const { return m_upgradeTabLock; }
    // Stored for the next save; changing it requests no save and does not recompute the hint.
    void setUpgradeTabLock(bool locked) { m_upgradeTabLock = locked; }

    // A copy of the hole's record; slot and hole are 0 to 5. A hole the table lacks opens from level 0.
    NotchDbInfo getNotchDbInfo(int slot, int hole) const;
    // Copies the cached row with the id and rank set in `row`; false, and nothing changes, when there is
    // none.
    bool getEquipmentRankDbInfo(EquipmentRankDbInfo& row) const;
    const std::vector<EquipmentRankDbInfo>& getEquipmentRankDbInfos() const { return m_rankRows; }
    // Copy the cached row whose id is set in `row` over it; false, and nothing changes, when there is none.
    bool getJewelDbInfo(JewelDbInfo& row) const;
    const std::vector<JewelDbInfo>& getJewelDbInfos() const { return m_jewelRows; }
    bool getEquipmentUpgradeDbInfo(BEquipmentDbInfo& row) const;
    const std::vector<BEquipmentDbInfo>& getEquipmentUpgradeDbInfos() const { return m_equipmentRows; }
    // Clears `ids`, then appends the inventory's jewel items in cell order.
    void getJewelIds(std::vector<unsigned>& ids) const;

    // A hole stays locked while the hero's level is below the hole's level.
    bool isJewelLock(int slot, int hole) const;
    // Of the 36 holes: those not locked, and those holding a jewel.
    int getUnlockJewelCount() const;
    int getEquipedJewelCount() const;

    // The hint tests, each for the present state of the hero's slots and the inventory (false while either is
    // missing). A slot can be strengthened (rank 4 or less, tickets and coins enough), upgraded (tab open,
    // level 9 or less, materials, coins and hero level enough) or have an open empty hole filled with an
    // owned jewel whose attribute kind the slot's jewels do not have yet.
    bool hasStrengthReceivableAwards(int slot) const;
    bool hasAllStrengthReceivableAwards() const;
    bool isEquipmentUpgradable(int slot) const;
    bool hasUpgradeReceivableAwards(int slot) const { return isEquipmentUpgradable(slot); }
    bool hasAllUpgradeReceivableAwards() const;
    bool hasJewelReceivableAwards(int slot, int hole) const;
    bool hasEquipAllJewelReceivableAwards(int slot) const;
    bool hasAllJewelReceivableAwards() const;
    bool hasReceivableAwards(int slot) const;
    // Some slot can be strengthened, upgraded or given a jewel now.
    bool hasAllReceivableAwards() const;
    // Recomputes the hint and stores it; hasEquipmentHint() answers the stored flag.
    void updateEquipmentHint();
    bool hasEquipmentHint() const { return m_equipmentHint; }

    // A hero level (code 6) recomputes the hint; other events change nothing.
    void onGameEventNotify(int type, int param, int count);

    // An item or coin change recomputes the hint; a diamond change does not.
    void onItemBoxDiamondChanged() override {}
    void onItemBoxCoinChanged() override { updateEquipmentHint(); }
    void onItemBoxItemChanged() override { updateEquipmentHint(); }

    EquipmentManager(const EquipmentManager&) = delete;
    EquipmentManager& operator=(const EquipmentManager&) = delete;

private:
    EquipmentManager();
    ~EquipmentManager() override;

    NotchDbInfo m_notches[kSlotCount][kHoleCount];
    std::vector<JewelDbInfo> m_jewelRows;
    std::vector<BEquipmentDbInfo> m_equipmentRows;
    std::vector<EquipmentRankDbInfo> m_rankRows;
    bool m_upgradeTabLock = true;
    bool m_equipmentHint = false;
};
