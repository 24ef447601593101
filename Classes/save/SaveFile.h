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
// then the digest, and the rows whose text changed since the last snapshot are copied aside for the writer)
// -> the writer takes those rows and stores them in one transaction into a copy of the slot, which replaces
// the slot by a rename while the slot as it was becomes its back-up.
// An item set after the collection goes with the next snapshot, never with this one, so every write holds
// the digest of exactly what it stores. A write that fails leaves the file as it was; the writer keeps its
// rows and tries again on its next cycle, together with the rows of later snapshots.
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
    // Every row by stored key, as a copy.
    Items getItems() const;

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
    // Snapshots are numbered from 1 as they are collected: the number of the newest one (inside a Savable's
    // doSave, the one being collected), and of the newest one whose rows the slot file holds, with those of
    // every earlier one.
    uint64_t getCollectedGeneration() const { return m_collectedGeneration; }
    uint64_t getStoredGeneration() const { return m_storedGeneration; }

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

    // One item. Rows are made in the order the objects first set them and laid out again in the order of a
    // collection whenever that order changes, so a collection walks them from start to end.
    struct Row {
        const std::string* key = nullptr;  // the key in m_rowsByKey
        std::string value;
        // The digest text's bookkeeping: the place in key order (while the key order is not stale), and set
        // since the text was last brought up to date (listed in m_digestChanges).
        mutable uint32_t keyPos = 0;
        mutable bool digestChanged = false;
        // Set since the last snapshot (listed in m_changedRows).
        bool changed = false;
    };
    static constexpr uint32_t kNoRow = UINT32_MAX;

    // The row to set under a name, made when missing: while collecting, the row of the next name of the last
    // collection's write order when the name is the same, else hashRow's.
    uint32_t findRow(const char* name);
    // The row through the names already hashed, else hashed and remembered; a row made here counts as
    // changed. kNoRow when the name has no row and `create` is false.
    uint32_t hashRow(const char* name, bool create);
    uint32_t addRow(std::string key, std::string value);
    void setText(const char* name, const char* text, size_t size);
    void storeText(uint32_t row, const char* text, size_t size);
    void markChanged(uint32_t row);
    // Lays the rows out in write order, then the rest in key order.
    void compactRows();
    // Brings the values in key order, the digest's input, up to date.
    void syncDigestText() const;

    void writerLoop();
    // One pass of the writer: takes a waiting snapshot, or retries the rows a failed write left, and stores
    // them.
    void runWriteCycle();
    void showSavingIndicator();

    int m_slot;
    // Main thread only.
    std::vector<Row> m_rows;
    std::map<std::string, uint32_t> m_rowsByKey;
    std::unordered_map<std::string, uint32_t> m_rowsByName;
    // The names in the order the objects set them in the last collection: the objects write the same keys
    // in the same order every time, so a collection mostly finds each row by comparing one name.
    std::vector<std::pair<std::string, uint32_t>> m_writeOrder;
    size_t m_writeCursor = 0;
    bool m_collecting = false;
    bool m_writeOrderChanged = false;
    std::vector<uint32_t> m_changedRows;
    uint32_t m_md5Row = kNoRow;
    uint32_t m_versionRow = kNoRow;
    // The digest's input kept whole: the values of every row but the digest's own, in key order, with the
    // start of each row's text by key position (and the end last). A collection patches in the changed
    // values and runs MD5 over one block of memory instead of walking thousands of rows.
    mutable std::string m_digestText;
    mutable std::vector<uint32_t> m_digestStart;
    mutable std::vector<uint32_t> m_rowAtPos;
    mutable std::vector<uint32_t> m_digestChanges;
    mutable bool m_keyOrderStale = true;
    mutable std::string m_digest;
    mutable bool m_digestValid = false;
    std::string m_encoded;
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

    // The save mutex: held by the main thread while it collects, and by the writer while it takes the rows
    // of a snapshot.
    std::mutex m_mutex;
    // The changed rows of the waiting snapshot (under m_mutex).
    std::vector<std::pair<std::string, std::string>> m_snapshot;

    // The writer's sleep, cut short by teardown, a new interval or waitForIdle().
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_kick = false;
    uint64_t m_attempts = 0;  // under m_wakeMutex

    // Writer thread only (set before it starts): the rows taken from snapshots and not stored yet, and
    // whether the slot file is a whole snapshot whose digest checks, which alone may become the back-up.
    // Only this writer changes the slot while it is open, so what it stored is what the file holds.
    Items m_writerItems;
    uint64_t m_writerGeneration = 0;
    bool m_writerDirty = false;
    bool m_fileChecked = false;
    std::string m_lastWriteError;
};
