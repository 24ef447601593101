#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "analytics/MobClickCpp.h"
#include "base/Clock.h"
#include "base/EventLog.h"
#include "platform/HostCall.h"
#include "save/SaveFile.h"

namespace playertest {

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// The player-state tests run in a zone of their own (three hours east of UTC, no summer time), so that a
// local day that differs from the UTC day shows up.
constexpr const char* kZone = "XYZ-3";

// Seconds of a local date and time in the test's zone.
inline time_t localTime(int year, int month, int day, int hour, int minute, int second = 0) {
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

// A package, a writable folder with an open save slot, a manual clock, a scripted host and a fixed zone.
class PlayerFixture : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        const char* zone = getenv("TZ");
        m_hadZone = zone != nullptr;
        m_zone = zone ? zone : "";
        setenv("TZ", kZone, 1);
        tzset();
        clock = std::make_shared<ox::ManualTimeSource>(static_cast<double>(localTime(2024, 3, 15, 10, 30)),
                                                       5000000);
        ox::Clock::setSource(clock);
        host = std::make_shared<ox::ScriptedHostBackend>();
        ox::HostCall::setBackend(host);
        SaveFile::setWriteInterval(std::chrono::hours(1));
        ox::EventLog::clear();
        umeng::MobClickCpp::clearRecordedCalls();
    }

    void TearDown() override {
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        ox::HostCall::setBackend(nullptr);
        ox::Clock::setSource(nullptr);
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ox::EventLog::clear();
        umeng::MobClickCpp::clearRecordedCalls();
        gametest::PackageFixture::TearDown();
    }

    SaveFile* openSlot() { return SaveFile::createInstance(0); }

    // Collects a save of every registered object, stores it in the slot file and opens the slot afresh from
    // the file. The objects keep running; the caller re-creates the ones whose loading it checks.
    SaveFile* saveAndReopen() {
        SaveFile* file = SaveFile::getInstance();
        EXPECT_NE(file, nullptr);
        file->setNeedSaveFlag(true);
        file->update(1.0f / 60);
        EXPECT_TRUE(file->waitForIdle());
        SaveFile::deleteInstance();
        return SaveFile::createInstance(0);
    }

    // A host method that answers nothing; its calls show up as "host" events.
    void defineVoid(const char* method, const char* signature) {
        host->define(kHost, method, signature,
                     [](const std::vector<ox::HostValue>&) { return ox::HostValue(); });
    }
    void defineText(const char* method, const char* signature, std::string answer) {
        host->define(kHost, method, signature,
                     [answer](const std::vector<ox::HostValue>&) { return ox::HostValue::string(answer); });
    }

    static std::vector<std::string> hostEvents() { return ox::EventLog::texts("host"); }

    std::shared_ptr<ox::ManualTimeSource> clock;
    std::shared_ptr<ox::ScriptedHostBackend> host;

private:
    bool m_hadZone = false;
    std::string m_zone;
};

}  // namespace playertest
