/*
 * Gives the save tests a temporary folder, a writer that stores when told to, and ways to look at
 * the result from outside. SaveFixture sets the folder and the writer's pace before each test and
 * closes the slot before deleting the folder. TestSavable feeds values into a collection, saveNow
 * carries them through to the file, and Db reads or alters the rows over its own SQLite
 * connection. LogLines and saveEvents show what was reported on the way.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/EventLog.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "save/Savable.h"
#include "save/SaveFile.h"

namespace savetest {

using Items = std::map<std::string, std::string>;

// Tests drive the writer's cycles themselves (waitForIdle wakes it), so its own clock never interferes.
constexpr std::chrono::hours kManualPace{1};

// A file that cannot be opened gives an empty string, so two missing files would compare as equal.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return. The folder must already exist.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A connection of the test's own, beside the game's.
class Db {
public:
    explicit Db(const std::string& path) {
        // Without the create flag a missing file is an error and is not created as an empty
        // database.
        m_rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // SQLite wants the handle closed even after a failed open, and a null handle does no harm. A
    // transaction still open is rolled back.
    ~Db() { sqlite3_close(m_db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool isOpen() const { return m_rc == SQLITE_OK; }
    // Runs SQL; an empty text back means it ran.
    std::string exec(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
        std::string message = rc == SQLITE_OK ? "" : (error ? error : "error");
        // The text has been copied by now; sqlite3_free accepts null, as it gets when no error was
        // set.
        sqlite3_free(error);
        return message;
    }
    // One statement with texts bound to ?1, ?2, ...
    bool run(const std::string& sql, const std::vector<std::string>& texts) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        for (size_t i = 0; i < texts.size(); ++i) {
            // SQLite counts parameters from 1, so texts[0] goes to ?1.
            sqlite3_bind_text(stmt, static_cast<int>(i) + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        // Means that the statement ran to its end, not that it touched a row: an UPDATE matching
        // nothing also gives true.
        return rc == SQLITE_DONE;
    }
    // A missing table or a failed open gives an empty map, just like an empty table. Use isOpen to
    // tell a failed open apart.
    Items rows() {
        Items out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM data", -1, &stmt, nullptr) != SQLITE_OK)
            return out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto text = [stmt](int c) {
                const unsigned char* t = sqlite3_column_text(stmt, c);
                // SQL NULL reads as an empty string.
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out.emplace(text(0), text(1));
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_CANTOPEN;
};

inline Items rowsOf(const std::string& path) {
    // The connection lives only for this expression, so it holds no lock on the slot afterwards.
    return Db(path).rows();
}

// Keys of `a` and `b` whose values differ, or that only one of them has.
inline std::vector<std::string> changedKeys(const Items& a, const Items& b) {
    std::vector<std::string> keys;
    for (const auto& row : a) {
        auto other = b.find(row.first);
        if (other == b.end() || other->second != row.second)
            keys.push_back(row.first);
    }
    for (const auto& row : b)
        if (!a.count(row.first))
            keys.push_back(row.first);
    // The second loop appends its keys after those of the first, so the order has to be restored.
    std::sort(keys.begin(), keys.end());
    return keys;
}

inline bool contains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// A persistent object whose keys are set from the test: unsigned values and strings by name.
class TestSavable final : public Savable {
public:
    // `calls` is kept as a pointer and must outlive the object.
    explicit TestSavable(std::string name = "", std::vector<std::string>* calls = nullptr)
        : m_name(std::move(name)), m_calls(calls) {}

    // The strings are written after the unsigned values, so for a name in both maps the string
    // wins.
    void doSave(SaveFile* file) override {
        if (m_calls)
            m_calls->push_back(m_name);
        for (const auto& item : uints)
            file->setUintItem(item.first.c_str(), item.second);
        for (const auto& item : strings)
            file->setStringItem(item.first.c_str(), item.second);
    }

    std::map<std::string, unsigned> uints;
    std::map<std::string, std::string> strings;

private:
    std::string m_name;
    std::vector<std::string>* m_calls;
};

// A writable folder of the test's own, the writer under the test's control, and nothing left open afterwards.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-save-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, which is why it gets the string's
        // own buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        ox::FileUtils::getInstance()->setWritablePath(m_root + "/writable");
        SaveFile::setWriteInterval(kManualPace);
        ox::EventLog::clear();
    }

    void TearDown() override {
        // Comes before the folder is removed, because closing may still store a waiting snapshot
        // there.
        SaveFile::deleteInstance();
        // The interval is static and would otherwise stay at an hour for tests that follow.
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        ox::EventLog::clear();
        std::filesystem::remove_all(m_root);
    }

    std::string slotPath(int slot = 0) const { return SaveFile::getSlotFilePath(slot); }
    std::string backupPath(int slot = 0) const { return SaveFile::getBackupFilePath(slot); }
    const std::string& root() const { return m_root; }

    // Requests a save, runs the frame step that collects it and waits until the writer has stored it.
    static bool saveNow(SaveFile* file) {
        file->setNeedSaveFlag(true);
        file->update(1.0f / 60);
        // False means that the write failed. With an older snapshot still pending, update collects
        // nothing and only that snapshot is stored.
        return file->waitForIdle();
    }

    static std::vector<std::string> saveEvents() { return ox::EventLog::texts("save"); }

private:
    std::string m_root;
};

// Collects log lines while it lives.
class LogLines {
public:
    LogLines() {
        m_previous =
            ox::setLogSink([this](ox::LogPriority priority, const std::string&, const std::string& text) {
                if (priority == ox::LogPriority::Error) {
                    // Lines may arrive on the writer's thread while the test reads them through
                    // errors().
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_errors.push_back(text);
                }
            });
    }
    // Puts the earlier sink back, since the current one points into this object.
    ~LogLines() { ox::setLogSink(m_previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> errors() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }

private:
    ox::LogSink m_previous;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_errors;
};

}  // namespace savetest
