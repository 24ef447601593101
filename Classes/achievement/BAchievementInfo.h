#pragma once

#include "achievement/BAchievementDb.h"

// The condition a chain of achievements counts.
enum AchievementType {
    AchievementTypeStoryLevel = 1,      // a common story level cleared (the target is the level id)
    AchievementTypeChallengeLevel = 2,  // a challenge level cleared (the target is the level id)
    AchievementTypeKillMonster = 3,
    AchievementTypeAssister = 4,
    AchievementTypePetCount = 5,
    AchievementTypeBuyDiamond = 6,
    AchievementTypeCoin = 7,
    AchievementTypeUseDiamond = 8,
    AchievementTypeNormalPetCard = 9,
    AchievementTypeSpiritPetCard = 10,
};

// One chain: its "bachievement" row, the record of its current sub-achievement and whether it is all
// finished. Its progress is read live from the game each time it is asked.
class BAchievementInfo {
public:
    void setDbInfo(const BAchievementDbInfo& info);
    const BAchievementDbInfo& getDbInfo() const { return m_dbInfo; }
    // Takes the sub id and loads its row; a missing row keeps the record's other values.
    void setSubDbInfo(int subId);
    const BSubAchivementDbInfo& getSubDbInfo() const { return m_subDbInfo; }

    // The target: 1 for the level types, else the record's "param".
    int getTotalValue() const;
    int getProgressValue() const;
    bool isComplete() const { return getProgressValue() >= getTotalValue(); }
    // The award into the inventory, then the next sub-achievement; a next row of target 0, or none, finishes
    // the chain. No save is requested.
    void doReceiveAwards();
    bool isAllFinished() const { return m_allFinished; }
    void setAllFinished(bool finished) { m_allFinished = finished; }

private:
    BAchievementDbInfo m_dbInfo;
    BSubAchivementDbInfo m_subDbInfo;
    bool m_allFinished = false;
};
