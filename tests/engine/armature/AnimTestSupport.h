/*
 * Two helpers that swap a process-wide setting in the constructor and put the old one back in the
 * destructor: ScratchRoot for the resource root and search paths, LogLines for the log sink. Each
 * restores what it found, so nested ones have to end in reverse order, as locals in a scope do.
 * While a LogLines lives, log lines land in its list and are not passed on to the earlier sink.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace animtest {

// A scratch resource root holding the files a test writes; the previous root and search paths come back
// after.
class ScratchRoot {
public:
    ScratchRoot() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/orvix-anim-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_dir = std::string(made ? made : "/tmp") + "/";
        ox::FileUtils* files = ox::FileUtils::getInstance();
        m_oldRoot = files->getResourceRoot();
        m_oldPaths = files->getSearchPaths();
        files->setResourceRoot(m_dir);
        // With no search paths left, the lookups of a test do not reach into the directories set
        // up before it.
        files->setSearchPaths({});
    }
    ~ScratchRoot() {
        ox::FileUtils::getInstance()->setResourceRoot(m_oldRoot);
        ox::FileUtils::getInstance()->setSearchPaths(m_oldPaths);
        // The error_code form does not throw filesystem_error, which would end the program if it
        // left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;

    // Writes `content` to the relative name and returns the name.
    std::string write(const std::string& name, const std::string& content) const {
        std::filesystem::path full = m_dir + name;
        std::filesystem::create_directories(full.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the content is
        // written out before a caller loads the file.
        std::ofstream(full, std::ios::binary | std::ios::trunc) << content;
        return name;
    }

private:
    std::string m_dir;
    std::string m_oldRoot;
    std::vector<std::string> m_oldPaths;
};

// The log lines written while it lives.
class LogLines {
public:
    LogLines() {
        // The sink holds this, so the object must stay where it is; that is why copying is
        // deleted.
        m_old = ox::setLogSink([this](ox::LogPriority, const std::string&, const std::string& text) {
            m_lines.push_back(text);
        });
    }
    ~LogLines() { ox::setLogSink(m_old); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // Counts lines, not occurrences: a line that holds the part twice adds 1.
    int countContaining(const std::string& part) const {
        int n = 0;
        for (const auto& l : m_lines)
            if (l.find(part) != std::string::npos)
                ++n;
        return n;
    }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    ox::LogSink m_old;
};

}  // namespace animtest
