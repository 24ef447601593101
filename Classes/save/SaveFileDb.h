#pragma once

#include <map>
#include <string>
#include <vector>

// The SQLite side of the save slots: reading a slot file into a map, telling a bad slot from an empty one,
// erasing a slot, and the writer's transaction. Every statement binds its keys and values as parameters.
class SaveFileDb final {
public:
    using Items = std::map<std::string, std::string>;

    // What a slot file holds, as the save-slot scene needs to know before entering it.
    enum class SlotState {
        Empty,           // a database without a digest row: the slot plays as new
        Saved,           // a database whose digest checks
        Broken,          // not a readable database (or not openable): offer the back-up
        DigestMismatch,  // a database whose values were changed behind the digest: offer the back-up
    };

    SaveFileDb() = delete;

    // Clears `items` and reads the slot file into it (the file and its table are created when missing; the
    // first row of a key wins). False when the file does not read as a database; `items` then stays empty.
    static bool loadSaveFileDbInfo(int slot, Items& items);
    // The same for a file at a full path (a back-up, for one).
    static bool loadDbFile(const std::string& path, Items& items);
    // The maps of slots 0, 1 and 2 in that order, creating missing slot files; always true.
    static bool loadSaveFilesDbInfo(std::vector<Items>& slots);
    // The same with the state of each slot.
    static bool loadSaveFilesDbInfo(std::vector<Items>& slots, std::vector<SlotState>& states);

    static SlotState getSlotState(bool readable, const Items& items);
    // Reads the file and tells its state.
    static SlotState checkDbFile(const std::string& path);
    static SlotState checkSaveFileDb(int slot);
    static SlotState checkBackupFileDb(int slot);

    // Deletes the rows of `items`' keys from the slot file in one transaction and empties `items`. The file
    // is not created and the back-up is not touched. False (the file and `items` unchanged) when it fails.
    static bool resetSaveFileDb(int slot, Items& items);

    // What the writer's cycle did.
    enum class BackupResult { NotTried, Written, Failed, SkippedDigest };
    struct WriteResult {
        bool ok = false;
        int rows = 0;  // rows inserted or updated
        BackupResult backup = BackupResult::NotTried;
        std::string error;
    };
    // The writer's cycle on the file: opens the slot (never creating it) and holds its write lock; stores
    // every row of `rows` (updating the row of its key, or inserting one) in one transaction into a copy of
    // the slot beside it ("<slot>.part"), syncs the copy and renames it over the slot. When the writer knows
    // the slot to be a whole snapshot whose digest checks (`slotChecked`), the slot as it was becomes the
    // back-up first (so the back-up holds the slot as it was before this write). On any error the slot stays
    // as it was.
    static WriteResult writeChangedItems(const std::string& slotPath, const std::string& backupPath,
                                         const Items& rows, bool slotChecked);
};
