#include "save/SaveFileDb.h"

#include <sqlite3.h>

#include "Db3Reader.h"
#include "Helper.h"
#include "base/Log.h"
#include "save/SaveFile.h"

namespace {

// A slot is only ever written by this process's writer; a lock held elsewhere (a crashed tool, a test) is
// waited for briefly, then the write is retried on the next cycle.
constexpr int kBusyTimeoutMs = 250;

// Closes the connection on every way out.
class Connection {
public:
    Connection(const std::string& path, int flags) {
        m_rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
        if (m_rc == SQLITE_OK)
            sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_rc == SQLITE_OK; }
    sqlite3* get() const { return m_db; }
    std::string error() const { return m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_rc); }

    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Keeps the first error: a rollback after a failed statement must not hide why it failed.
    void rollback() { sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_CANTOPEN;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isReady() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

    // Binds the texts to ?1, ?2, ..., runs the statement once and resets it for the next use.
    bool run(const std::string& first, const std::string* second = nullptr) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        if (sqlite3_bind_text(m_stmt, 1, first.data(), static_cast<int>(first.size()), SQLITE_STATIC) !=
            SQLITE_OK)
            return false;
        if (second && sqlite3_bind_text(m_stmt, 2, second->data(), static_cast<int>(second->size()),
                                        SQLITE_STATIC) != SQLITE_OK)
            return false;
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

const char* columnText(sqlite3_stmt* stmt, int column, int& bytes) {
    bytes = sqlite3_column_bytes(stmt, column);
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool SaveFileDb::loadSaveFileDbInfo(int slot, Items& items) {
    return loadDbFile(SaveFile::getSlotFilePath(slot), items);
}

bool SaveFileDb::loadDbFile(const std::string& path, Items& items) {
    items.clear();
    std::vector<Db3Reader::Row> rows;
    // A real query: a file that is not a database opens without complaint and fails only here.
    if (!Db3Reader::loadSaveDbDatas(path.c_str(), "select * from data", rows)) {
        ox::logError("SaveFileDb: %s does not read as a save database", path.c_str());
        return false;
    }
    for (const Db3Reader::Row& row : rows) {
        items.emplace(Db3Reader::getString(row, "key"), Db3Reader::getString(row, "value"));
    }
    return true;
}

bool SaveFileDb::loadSaveFilesDbInfo(std::vector<Items>& slots) {
    std::vector<SlotState> states;
    return loadSaveFilesDbInfo(slots, states);
}

bool SaveFileDb::loadSaveFilesDbInfo(std::vector<Items>& slots, std::vector<SlotState>& states) {
    slots.assign(SaveFile::kSlotCount, Items());
    states.assign(SaveFile::kSlotCount, SlotState::Empty);
    for (int slot = 0; slot < SaveFile::kSlotCount; ++slot) {
        const bool readable = loadSaveFileDbInfo(slot, slots[slot]);
        states[slot] = getSlotState(readable, slots[slot]);
    }
    return true;
}

SaveFileDb::SlotState SaveFileDb::getSlotState(bool readable, const Items& items) {
    if (!readable)
        return SlotState::Broken;
    if (items.find(Helper::keyChangeMd5("md5")) == items.end())
        return SlotState::Empty;
    return SaveFile::checkValueMd5(items) ? SlotState::Saved : SlotState::DigestMismatch;
}

SaveFileDb::SlotState SaveFileDb::checkDbFile(const std::string& path) {
    Items items;
    const bool readable = loadDbFile(path, items);
    return getSlotState(readable, items);
}

SaveFileDb::SlotState SaveFileDb::checkSaveFileDb(int slot) {
    return checkDbFile(SaveFile::getSlotFilePath(slot));
}

SaveFileDb::SlotState SaveFileDb::checkBackupFileDb(int slot) {
    return checkDbFile(SaveFile::getBackupFilePath(slot));
}

bool SaveFileDb::resetSaveFileDb(int slot, Items& items) {
    const std::string path = SaveFile::getSlotFilePath(slot);
    Connection db(path, SQLITE_OPEN_READWRITE);
    if (!db.isOpen() || !db.exec("BEGIN IMMEDIATE;")) {
        ox::logError("SaveFileDb: cannot erase %s: %s", path.c_str(), db.error().c_str());
        return false;
    }
    Statement erase(db.get(), "DELETE FROM data WHERE key = ?1;");
    bool ok = erase.isReady();
    for (auto it = items.begin(); ok && it != items.end(); ++it)
        ok = erase.run(it->first);
    if (!ok || !db.exec("COMMIT;")) {
        const std::string error = db.error();
        db.rollback();
        ox::logError("SaveFileDb: cannot erase %s: %s", path.c_str(), error.c_str());
        return false;
    }
    items.clear();
    return true;
}

SaveFileDb::WriteResult SaveFileDb::writeChangedItems(const std::string& slotPath,
                                                      const std::string& backupPath, const Items& items) {
    WriteResult result;
    // Never created here: a slot file that went away is an error to report, not an empty slot to start.
    Connection db(slotPath, SQLITE_OPEN_READWRITE);
    if (!db.isOpen()) {
        result.error = db.error();
        return result;
    }
    // The write lock first: while it is held nobody else changes the file, so the rows read below are what
    // the file holds and the copy below is the file as it was before this write.
    if (!db.exec("BEGIN IMMEDIATE;")) {
        result.error = db.error();
        return result;
    }
    auto fail = [&db, &result]() {
        result.error = db.error();
        db.rollback();
        result.ok = false;
        return result;
    };

    // What the file last committed; rows that an earlier failed write could not store differ from the
    // snapshot here and are written now.
    Items stored;
    {
        Statement select(db.get(), "SELECT key, value FROM data;");
        if (!select.isReady())
            return fail();
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            int keyBytes = 0;
            int valueBytes = 0;
            const char* key = columnText(select.get(), 0, keyBytes);
            const char* value = columnText(select.get(), 1, valueBytes);
            stored.emplace(std::string(key, keyBytes), std::string(value, valueBytes));
        }
        if (rc != SQLITE_DONE)
            return fail();
    }

    // A slot whose values no longer match its digest is not copied: the back-up may be the only good state
    // left.
    if (!SaveFile::checkValueMd5(stored)) {
        result.backup = BackupResult::SkippedDigest;
    } else {
        result.backup =
            Helper::copySaveFile(slotPath, backupPath) ? BackupResult::Written : BackupResult::Failed;
    }

    Statement update(db.get(), "UPDATE data SET value = ?1 WHERE key = ?2;");
    Statement insert(db.get(), "INSERT INTO data(key, value) VALUES (?1, ?2);");
    if (!update.isReady() || !insert.isReady())
        return fail();
    int rows = 0;
    for (const auto& item : items) {
        if (item.first.empty())
            continue;
        auto found = stored.find(item.first);
        if (found != stored.end() && found->second == item.second)
            continue;
        const bool ok = found != stored.end() ? update.run(item.second, &item.first)
                                              : insert.run(item.first, &item.second);
        if (!ok)
            return fail();
        ++rows;
    }
    if (!db.exec("COMMIT;"))
        return fail();
    result.ok = true;
    result.rows = rows;
    return result;
}
