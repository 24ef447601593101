#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "armature/ArmatureData.h"
#include "scene/Node.h"

namespace ox {

class Ref;

// The armature files read so far and the armatures and movements they define. Names are looked up in the
// files from the most recently added back, so a later file overrides an earlier one's armature of the same
// name. Armatures keep the data they were made from, so removing a file or purging does not disturb them.
class ArmatureDataManager final {
public:
    static ArmatureDataManager* getInstance();
    // Drops every file and any load still waiting for its frame.
    static void destroyInstance();

    // Reads the file now; false, and one log line naming the file, when it is missing or broken (nothing of
    // it is kept then). A file already added is not read again.
    bool addArmatureFileInfo(const std::string& configFile);
    // Reads the file at the next frame of the director's scheduler, then calls `done(1.0f)` (the fraction of
    // the requests made that have finished loading). Requests complete in the order they were made, broken
    // files included, so a loading screen always moves on.
    void addArmatureFileInfoAsync(const std::string& configFile, std::function<void(float percent)> done);
    // Member-function form; the target is kept alive until its call.
    void addArmatureFileInfoAsync(const std::string& configFile, Ref* target, SEL_SCHEDULE selector);
    template <typename T>
    void addArmatureFileInfoAsync(const std::string& configFile, T* target, void (T::*selector)(float)) {
        addArmatureFileInfoAsync(configFile, static_cast<Ref*>(target), static_cast<SEL_SCHEDULE>(selector));
    }

    void removeArmatureFileInfo(const std::string& configFile);
    // Forgets every file (and cancels waiting asynchronous loads).
    void purge();

    bool isArmatureFileLoaded(const std::string& configFile) const;
    // Null when no file added defines it.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    std::shared_ptr<const AnimationData> getAnimationData(const std::string& name) const;
    // Every armature name known, in the order the files were added.
    std::vector<std::string> getArmatureNames() const;
    size_t getPendingAsyncCount() const { return m_pendingAsync; }

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

private:
    struct FileRecord {
        std::string file;
        std::vector<std::shared_ptr<const ArmatureData>> armatures;
        std::vector<std::shared_ptr<const AnimationData>> animations;
    };

    ArmatureDataManager() = default;
    ~ArmatureDataManager();
    void cancelPendingAsync();
    void finishAsync(const std::string& configFile, const std::function<void(float)>& done);

    std::vector<FileRecord> m_files;  // in order of adding
    size_t m_pendingAsync = 0;
    size_t m_asyncRequested = 0;
    size_t m_asyncFinished = 0;
    unsigned long long m_asyncSerial = 0;
};

}  // namespace ox
