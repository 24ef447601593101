#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class Savable;

// The open save slot: every row of the slot file in memory, the persistent objects that write into it, and
// the writer thread that stores the changed rows in the background.
//
// Rows are keyed by the MD5 of the item's name and hold the value's stored text (base64 for the game's
// values, plain text for the "md5" digest and the "version" row). The main thread reads and writes the items;
// the writer only ever sees copies taken under the save mutex.
//
// A save goes: setNeedSaveFlag(true) -> the next update() collects a snapshot (every Savable writes its keys,
// then the digest) -> the writer takes it, copies the slot over its back-up and writes the rows that differ
// from the file, all in one transaction. A write that fails leaves the file as it was; the writer tries again
// on its next cycle.
class SaveFile final {
public:
    using Items = std::map<std::string, std::string>;

    static constexpr int kSlotCount = 3;
    static constexpr const char* kVersion = "1.4";

    // Opens the slot and starts the writer; a second call returns the file already open, whatever its slot.
    static SaveFile* createInstance(int slot);
    static SaveFile* getInstance();
    // Stores a snapshot that is still waiting, ends the writer and closes the slot.
    static void deleteInstance();

    // "<writable>/<n>.sav" and "<writable>/back<n>.sav".
    static std::string getSlotFilePath(int slot);
    static std::string getBackupFilePath(int slot);

    int getSlot() const { return m_slot; }
    const std::string& getFilePath() const { return m_filePath; }
    const std::string& getBackupPath() const { return m_backupPath; }
    // False when the slot file did not read as a database: the slot then plays as new, and the writer never
    // copies such a file over the back-up.
    bool isSlotReadable() const { return m_slotReadable; }

    // --- items (main thread)
    // The slot has been saved before: its items hold the digest.
    bool isValid() const;
    // 0 when absent.
    unsigned getUintItem(const char* name) const;
    // "" when absent or empty.
    std::string getStringItem(const char* name) const;
    // The stored text, or null when absent; valid until the item is set again.
    const char* getDbItem(const char* name) const;
    // The raw "version" row, "" when absent.
    std::string getVersion() const;
    void setUintItem(const char* name, unsigned value);
    void setStringItem(const char* name, const std::string& value);
    void setDbItem(const char* name, const char* text);
    const Items& getItems() const { return m_items; }

    // "#"-lists: "%u" numbers or plain strings joined by "#"; an empty list gives "".
    static std::string combineUintValues(const std::vector<unsigned>& values);
    static std::string combineStringValues(const std::vector<std::string>& values);
    // Cut at every "#": "1#" gives 1 and 0, "1##2" gives 1, 0, 2 (a piece without leading digits reads as 0);
    // "" or null gives nothing.
    static std::vector<unsigned> splitUnitValue(const char* text);
    // The same cut without parsing: "a#" gives "a" and "".
    static std::vector<std::string> splitStringValue(const char* text);

    // --- digest: MD5 of the stored values of every item but "md5" and "version", in ascending key order
    std::string getValuesMd5() const;
    static std::string getValuesMd5(const Items& items);
    // Stores the digest under "md5" and "1.4" under "version".
    void writeMd5();
    // False only when an "md5" item exists and differs from the values' digest.
    bool checkValueMd5() const;
    static bool checkValueMd5(const Items& items);

    // --- saving (main thread)
    // true asks for a save (ignored while a cutscene runs); false always cancels.
    void setNeedSaveFlag(bool need);
    bool getNeedSaveFlag() const { return m_saveRequested; }
    // The per-frame step: collects a requested save unless the writer is busy or the last snapshot still
    // waits for it; the request then stays and is collected on a later frame.
    void update(float dt);
    // Collects a snapshot now. False, with the request kept for a later frame, while the previous snapshot
    // still waits for the writer.
    bool doSave();
    // The writer is storing rows.
    bool isSaving() const { return m_writing; }
    // A collected snapshot waits for the writer to take it.
    bool hasPendingSnapshot() const { return m_pending; }
    // A save was collected and no write of it has finished yet (the save indicator waits for this).
    bool needShowSavingLayer() const { return m_attemptedGeneration < m_collectedGeneration; }
    // The writer's last attempt failed; the rows it could not store are retried on its next cycle.
    bool hasWriteError() const { return m_writeFailed; }

    void addSavableModule(Savable* module);
    // Removes the first entry that is `module`.
    void removeSavableModule(Savable* module);
    const std::vector<Savable*>& getSavableModules() const { return m_modules; }

    // printf-style formatting into a string of any length.
    static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // --- the writer's pace
    // How long the writer sleeps between cycles: 1 s in the game; tests shorten or lengthen it. Applies to
    // the open file at once.
    static void setWriteInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds getWriteInterval();
    // Wakes the writer and waits until every collected snapshot is stored (true), or until a fresh attempt
    // of the writer failed or the time ran out (false). False at once when there is no writer.
    bool waitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool hasWriter() const { return m_writer.joinable(); }

    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

private:
    explicit SaveFile(int slot);
    ~SaveFile();

    // The row of a name: found through the cache of names already hashed, else hashed and remembered.
    // Null when the name has no row and `create` is false.
    Items::iterator* findRow(const char* name, bool create) const;

    void writerLoop();
    // One pass of the writer: takes a waiting snapshot, or retries the one a failed write left, and stores
    // it.
    void runWriteCycle();
    void showSavingIndicator();

    int m_slot;
    Items m_items;
    // Names to their rows, so a collection does not hash every name again. Rows are never erased, so the
    // iterators stay valid. Main thread only.
    mutable std::unordered_map<std::string, Items::iterator> m_rowsByName;
    std::vector<Savable*> m_modules;
    std::thread m_writer;
    std::string m_filePath;
    std::string m_backupPath;
    bool m_slotReadable = false;

    std::atomic<bool> m_pending{false};
    std::atomic<bool> m_writing{false};
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_writeFailed{false};
    bool m_saveRequested = false;

    // The save indicator's "pending" is the gap between these two: snapshots collected, and the snapshot
    // whose write attempt finished last. Counting them rather than keeping a flag means a write that ends
    // cannot clear the flag of a newer collection.
    std::atomic<uint64_t> m_collectedGeneration{0};
    std::atomic<uint64_t> m_attemptedGeneration{0};
    std::atomic<uint64_t> m_storedGeneration{0};

    // The save mutex: held by the main thread while it collects or sets items, and by the writer while it
    // takes a snapshot. Recursive because the Savables set items from inside the collection.
    mutable std::recursive_mutex m_mutex;

    // The writer's sleep, cut short by teardown, a new interval or waitForIdle().
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_kick = false;
    uint64_t m_attempts = 0;  // under m_wakeMutex

    // Writer thread only.
    Items m_writerItems;
    uint64_t m_writerGeneration = 0;
    bool m_writerDirty = false;
    std::string m_lastWriteError;
};
