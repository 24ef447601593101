#pragma once

#include <vector>

#include "achievement/BAchievementInfo.h"
#include "save/Savable.h"

// The chains of achievements, one per "bachievement" row, each at its current sub-achievement. Saved under
// "BAchievement" as one triple a chain (condition type, sub id, all finished). A game-scene singleton.
class BAchievementManager final : public Savable {
public:
    static constexpr const char* kSaveKey = "BAchievement";

    static BAchievementManager* createInstance();
    static BAchievementManager* getInstance();
    static void deleteInstance();

    int getAchievementCount() const { return static_cast<int>(m_achievements.size()); }
    // Null past the end.
    BAchievementInfo* getAchievementInfoByIndex(int index);
    // Some chain, or the chain of the index (false past the end), has an award to receive: complete and not all
    // finished.
    bool hasCanAcceptAwardAchievement() const;
    bool hasCanAcceptAwardAchievement(int index) const;
    // The chain whose current record has the condition type; null when none has.
    BAchievementInfo* getAchievementInfo(AchievementType type);
    // Receives the award of that chain; nothing when none has the type.
    void doAcceptAward(AchievementType type);

    void doSave(SaveFile* file) override;
    void doLoad();

    BAchievementManager(const BAchievementManager&) = delete;
    BAchievementManager& operator=(const BAchievementManager&) = delete;

private:
    BAchievementManager();
    ~BAchievementManager() override = default;

    static bool canAccept(const BAchievementInfo& info) { return info.isComplete() && !info.isAllFinished(); }

    std::vector<BAchievementInfo> m_achievements;
};
