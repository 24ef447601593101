#pragma once

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Data.h"
#include "base/Log.h"

namespace layout_test {

// Collects what is logged while it lives: error lines apart from the rest.
class LogCapture {
public:
    LogCapture() {
        m_old = ox::setLogSink([this](ox::LogPriority priority, const std::string&, const std::string& text) {
            (priority == ox::LogPriority::Error ? errors : others).push_back(text);
        });
    }
    ~LogCapture() { ox::setLogSink(m_old); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string allErrors() const {
        std::string all;
        for (const auto& e : errors)
            all += e + "\n";
        return all;
    }

    std::vector<std::string> errors;
    std::vector<std::string> others;

private:
    ox::LogSink m_old;
};

inline ox::Data* dataOf(const std::string& text) {
    return ox::Data::create(text.data(), text.size());
}

// A file of this test process's own under the test temp folder; returns its full path.
inline std::string writeLayoutFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "orvix-layout-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

}  // namespace layout_test
