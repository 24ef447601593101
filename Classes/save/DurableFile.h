#pragma once

#include <cstddef>
#include <string>

// Whole-file reads and replacements that survive a crash and a power loss: the new bytes go to a temporary
// file beside the old one, which is synced, renamed over it, and then the folder is synced, so the name
// holds the old bytes or the new ones, never part of either, and the new ones stay once the call returned.
class DurableFile final {
public:
    DurableFile() = delete;

    // The whole file; false (with `error` set) when it cannot be opened or read.
    static bool read(const std::string& path, std::string& bytes, std::string& error);
    // Makes or empties the file and writes the bytes, without syncing; false (with `error` set) when it
    // fails.
    static bool write(const std::string& path, const void* data, size_t size, std::string& error);
    // Brings the file's bytes to the disk.
    static bool sync(const std::string& path, std::string& error);
    // Replaces `path` by the bytes through `temporary` (in the same folder). False, with `error` set, when a
    // step fails: before the rename the file at `path` is as it was and the temporary is removed; when only
    // the folder could not be synced afterwards, `path` holds the new bytes, which a power loss may undo.
    static bool replace(const std::string& path, const std::string& temporary, const void* data, size_t size,
                        std::string& error);
    // Syncs the folder that holds `path`, so a file made or renamed in it is still there after a power loss.
    static bool syncFolderOf(const std::string& path, std::string& error);
};
