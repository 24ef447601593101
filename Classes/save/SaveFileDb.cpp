#include "save/SaveFileDb.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Db3Reader.h"
#include "Helper.h"
#include "base/Log.h"
#include "save/DurableFile.h"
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

namespace {

// Stores the rows into the database file at `path`, a private copy nobody else opens: no journal, and no
// sync of SQLite's own, since the caller syncs the file before it takes the slot's name and a half-written
// copy is thrown away. One transaction; false (with `error` set) when a statement fails.
bool storeRows(const std::string& path, const SaveFileDb::Items& rows, int& written, std::string& error) {
    Connection db(path, SQLITE_OPEN_READWRITE);
    if (!db.isOpen() || !db.exec("PRAGMA journal_mode = OFF;") || !db.exec("PRAGMA synchronous = OFF;") ||
        !db.exec("BEGIN;")) {
        error = db.error();
        return false;
    }
    Statement update(db.get(), "UPDATE data SET value = ?1 WHERE key = ?2;");
    std::unique_ptr<Statement> insert;
    bool ok = update.isReady();
    for (auto row = rows.begin(); ok && row != rows.end(); ++row) {
        if (row->first.empty())
            continue;
        ok = update.run(row->second, &row->first);
        // No row of that key in the file yet.
        if (ok && sqlite3_changes(db.get()) == 0) {
            if (!insert)
                insert =
                    std::make_unique<Statement>(db.get(), "INSERT INTO data(key, value) VALUES (?1, ?2);");
            ok = insert->isReady() && insert->run(row->first, &row->second);
        }
        written += ok ? 1 : 0;
    }
    if (!ok || !db.exec("COMMIT;")) {
        error = db.error();
        return false;
    }
    return true;
}

// The slot file as it is becomes the back-up: a second name for the same file when the folder allows hard
// links, else a copy of its bytes. Either way the back-up is replaced by a rename, whole.
bool keepAsBackup(const std::string& slotPath, const std::string& backupPath, const std::string& bytes,
                  std::string& error) {
    const std::string temporary = backupPath + ".part";
    ::unlink(temporary.c_str());
    if (::link(slotPath.c_str(), temporary.c_str()) == 0) {
        if (std::rename(temporary.c_str(), backupPath.c_str()) == 0)
            return true;
        ::unlink(temporary.c_str());
    }
    return DurableFile::replace(backupPath, temporary, bytes.data(), bytes.size(), error);
}

}  // namespace

SaveFileDb::WriteResult SaveFileDb::writeChangedItems(const std::string& slotPath,
                                                      const std::string& backupPath, const Items& rows,
                                                      bool slotChecked) {
    WriteResult result;
    // Never created here: a slot file that went away is an error to report, not an empty slot to start.
    Connection slot(slotPath, SQLITE_OPEN_READWRITE);
    if (!slot.isOpen()) {
        result.error = slot.error();
        return result;
    }
    // The slot's write lock, held to the end: nobody else changes the file while its next state is made, and
    // a lock held elsewhere makes this write fail and wait for the next cycle. Nothing is written through
    // this connection; it is rolled back when it closes.
    if (!slot.exec("BEGIN IMMEDIATE;")) {
        result.error = slot.error();
        return result;
    }
    std::string bytes;
    if (!DurableFile::read(slotPath, bytes, result.error))
        return result;

    // The next state is made in a copy beside the slot, synced, and renamed over the slot: the name holds
    // the old file or the new one, whole, whenever the process or the power stops.
    const std::string next = slotPath + ".part";
    if (!DurableFile::write(next, bytes.data(), bytes.size(), result.error) ||
        !storeRows(next, rows, result.rows, result.error) || !DurableFile::sync(next, result.error)) {
        ::unlink(next.c_str());
        result.rows = 0;
        return result;
    }

    // A slot whose values do not match its digest is not kept: the back-up may be the only good state left.
    if (!slotChecked) {
        result.backup = BackupResult::SkippedDigest;
    } else {
        std::string error;
        result.backup =
            keepAsBackup(slotPath, backupPath, bytes, error) ? BackupResult::Written : BackupResult::Failed;
        if (result.backup == BackupResult::Failed)
            ox::logError("SaveFileDb: cannot keep %s as %s: %s", slotPath.c_str(), backupPath.c_str(),
                         error.c_str());
    }

    if (std::rename(next.c_str(), slotPath.c_str()) != 0) {
        result.error = std::string("cannot rename ") + next + ": " + std::strerror(errno);
        ::unlink(next.c_str());
        result.rows = 0;
        return result;
    }
    // The renames themselves reach the disk; once they have, the write is done.
    if (!DurableFile::syncFolderOf(slotPath, result.error))
        return result;
    result.ok = true;
    return result;
}
