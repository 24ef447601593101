#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Db3Reader.h"
#include "GameConfigDb.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace gametest {

// Runs SQL into a database file, made when missing.
inline void makeDbRows(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Runs SQL into a database file made from scratch.
inline void makeDb(const std::string& path, const std::string& sql) {
    std::filesystem::remove(path);
    makeDbRows(path, sql);
}

inline void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<unsigned char> bytes(text.begin(), text.end());
    ASSERT_TRUE(ox::FileUtils::getInstance()->writeFile(path, bytes)) << path;
}

// A package folder and a writable folder of the test's own, as a fresh process sees them: nothing copied yet
// and no configuration read.
class PackageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(packagePath(""));
        std::filesystem::create_directories(writablePath(""));
        ox::FileUtils::getInstance()->setResourceRoot(packagePath(""));
        ox::FileUtils::getInstance()->setWritablePath(writablePath(""));
        Db3Reader::resetCopiedFlag();
        GameConfigDb::purge();
    }

    void TearDown() override {
        Db3Reader::resetCopiedFlag();
        GameConfigDb::purge();
        ox::FileUtils::destroyInstance();
        std::filesystem::remove_all(m_root);
    }

    std::string packagePath(const std::string& name) const { return m_root + "/package/" + name; }
    std::string writablePath(const std::string& name) const { return m_root + "/writable/" + name; }

    // The packaged "data.db" with the tables of `sql`.
    void package(const std::string& sql) { makeDb(packagePath("data.db"), sql); }

private:
    std::string m_root;
};

// Some event so far has exactly this text.
inline bool logged(const std::string& text) {
    for (const ox::EventLog::Event& event : ox::EventLog::recorded())
        if (event.text == text)
            return true;
    return false;
}

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous = ox::setLogSink([this](ox::LogPriority, const std::string&, const std::string& text) {
            m_lines.push_back(text);
        });
    }
    ~LogCapture() { ox::setLogSink(m_previous); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    ox::LogSink m_previous;
    std::vector<std::string> m_lines;
};

}  // namespace gametest
