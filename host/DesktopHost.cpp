/*
 * Stands in for the Android side of the game on a desktop. The constructor fills a scripted
 * backend with one handler per Java method; a handler either returns its value at once or, for
 * payments and the time request, queues an answer with later(). afterFrame() counts those queued
 * answers down and calls the game's native callbacks when they fall due, so it has to run once per
 * frame or no such answer arrives. The device id and the remote values live in two text files that
 * are read again at each request, with no copy in memory.
 */
#include "DesktopHost.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "jni/NativeEntry.h"
#include "platform/HostCall.h"

namespace orvix::host {

namespace {

// JNI class names use slashes instead of dots. Each define() below pairs one with a method name
// and a JNI signature: "(Ljava/lang/String;I)V" takes a string and an int and returns nothing.
const char* const kActivity = "com/brindlework/orvix/Orvix";
const char* const kSystemClock = "android/os/SystemClock";

using ox::HostValue;
using Args = std::vector<HostValue>;

void report(const std::string& text) {
    ox::EventLog::emit("host", text);
}

// A missing argument and one of another type both read as the empty string, so a handler need not
// check its argument list.
std::string textArg(const Args& args, size_t index) {
    return index < args.size() && args[index].type == HostValue::Type::String ? args[index].s : std::string();
}

// A missing argument reads as 0. The type is not checked here, so use it only for parameters the
// signature declares as integers.
long long intArg(const Args& args, size_t index) {
    return index < args.size() ? args[index].i : 0;
}

// A random version 4 UUID. Not drawn from the game's generator, which must not move for the host's sake.
std::string newUuid() {
    std::random_device device;
    // Two draws, one moved to the upper half, give the generator a full 64-bit seed.
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t high = bits(), low = bits();
    // Bits 12 to 15 are the first digit of the third group; they are cleared and set to 4, the
    // version.
    high = (high & ~uint64_t{0xf000}) | uint64_t{0x4000};
    // The shift empties the top two bits and the OR sets the highest, leaving binary 10, the
    // variant mark. The fourth group therefore starts with 8, 9, a or b.
    low = (low >> 2) | (uint64_t{1} << 63);
    // The text takes 36 characters and a terminating zero.
    char text[40];
    std::snprintf(text, sizeof text, "%08" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%04" PRIx64 "-%012" PRIx64,
                  high >> 32, (high >> 16) & 0xffff, high & 0xffff, low >> 48,
                  low & uint64_t{0xffffffffffff});
    return text;
}

// The lines of a text file without their line ends; empty when it cannot be read.
std::vector<std::string> readLines(const std::string& path) {
    // Blank lines are kept as empty entries, so setRemoteValue() can write the file back with its
    // layout intact.
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // The file is opened in binary mode, so the "\r" of a Windows line end can still be there
        // and would otherwise become part of a value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A "key=value" line of that key (comment lines start with "#").
bool isLineOf(const std::string& line, const std::string& key) {
    if (line.empty() || line[0] == '#')
        return false;
    size_t eq = line.find('=');
    // The first "=" must stand exactly where the key ends, so the key "time" (4) does not match
    // "timeout=5" (7). Later "=" signs belong to the value, and spaces are not trimmed.
    return eq != std::string::npos && eq == key.size() && line.compare(0, eq, key) == 0;
}

}  // namespace

const char* internetTimeModeName(InternetTimeMode mode) {
    switch (mode) {
        case InternetTimeMode::Answer:
            return "answer";
        case InternetTimeMode::Fail:
            return "fail";
        case InternetTimeMode::Silent:
            return "silent";
    }
    return "?";
}

// Compares against internetTimeModeName(), so the words are spelled in one place; a new mode must
// be added to this list as well. For an unknown word `mode` keeps its value.
bool parseInternetTimeMode(const std::string& word, InternetTimeMode& mode) {
    for (InternetTimeMode m : {InternetTimeMode::Answer, InternetTimeMode::Fail, InternetTimeMode::Silent}) {
        if (word == internetTimeModeName(m)) {
            mode = m;
            return true;
        }
    }
    return false;
}

// The handlers capture `this`, while the backend is shared with whoever installed it: the host
// must outlive every call made through it.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : m_settings(std::move(settings)), m_backend(std::make_shared<ox::ScriptedHostBackend>()) {
    defineMethods();
}

void DesktopHost::later(int frames, std::function<void()> deliver) {
    m_pending.push_back({frames, std::move(deliver)});
}

void DesktopHost::afterFrame() {
    std::vector<std::function<void()>> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // The count drops before the test, so an answer queued with 6 frames is delivered by the
        // sixth call after the request. Answers due in the same call keep the order they were
        // asked in.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->deliver));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // Delivered after the sweep: an answer may make the game ask again.
    for (auto& deliver : due)
        deliver();
}

void DesktopHost::defineMethods() {
    ox::ScriptedHostBackend& b = *m_backend;

    b.define(kActivity, "PayRMB", "(Ljava/lang/String;I)V", [this](const Args& a) {
        std::string product = textArg(a, 0);
        report("store: paying " + product + " for " + std::to_string(intArg(a, 1)) + ", completes in " +
               std::to_string(kPurchaseFrames) + " frames");
        // The product is captured by value because the argument list belongs to the call, which is
        // long over when the purchase completes.
        later(kPurchaseFrames, [product] {
            report("store: purchase of " + product + " completed");
            native::onPayRMB(product.c_str());
        });
        return HostValue::none();
    });

    b.define(kActivity, "startGetTime", "(F)V", [this](const Args&) {
        // The mode is read when the request arrives. Changing it later does not alter an answer
        // already queued.
        switch (m_settings.internetTime) {
            case InternetTimeMode::Answer:
                later(kInternetTimeFrames, [] {
                    // The clock is read at delivery, not at the request.
                    auto seconds = static_cast<long long>(ox::Clock::wallTime());
                    report("time server: answering " + std::to_string(seconds));
                    native::onInternetTimeSuccess(static_cast<int>(seconds));
                });
                break;
            case InternetTimeMode::Fail:
                later(kInternetTimeFrames, [] {
                    report("time server: failing with code " + std::to_string(kInternetTimeErrorCode));
                    native::onInternetTimeFailed(kInternetTimeErrorCode);
                });
                break;
            case InternetTimeMode::Silent:
                report("time server: not answering");
                break;
        }
        return HostValue::none();
    });

    b.define(kSystemClock, "elapsedRealtime", "()J",
             [](const Args&) { return HostValue::longInteger(ox::Clock::uptimeMillis()); });
    b.define(kActivity, "isMusicEnabled", "()Z", [](const Args&) { return HostValue::boolean(true); });
    b.define(kActivity, "getVersion", "()Ljava/lang/String;",
             [this](const Args&) { return HostValue::string(m_settings.version); });
    b.define(kActivity, "getMyUUID", "()Ljava/lang/String;",
             [this](const Args&) { return HostValue::string(deviceId()); });
    b.define(kActivity, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;", [this](const Args& a) {
        std::string value;
        // A key without a line gives a null string, while a line "key=" gives an empty one, so the
        // caller can tell the two apart.
        if (!remoteValue(textArg(a, 0), value))
            return HostValue::string(nullptr);
        return HostValue::string(value);
    });

    // Only reported: the call itself is the "host" event.
    const char* const reportedOnly[][2] = {
        {"addLocalPush",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"clearAllPush", "()V"},
        {"shareTextToWX", "(Ljava/lang/String;I)V"},
        {"shareImgToWX", "(Ljava/lang/String;I)V"},
        {"shareUrlToWX", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"shareTextToWB", "(Ljava/lang/String;)V"},
        {"shareImgToWB", "(Ljava/lang/String;)V"},
        {"shareUrlToWB", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"MobclickAgentEvents", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V"},
    };
    for (const auto& method : reportedOnly)
        b.define(kActivity, method[0], method[1], [](const Args&) { return HostValue::none(); });
    for (const char* installed : {"isWXInstalled", "isWeiboInstalled"})
        b.define(kActivity, installed, "()Z", [](const Args&) { return HostValue::boolean(true); });
}

std::string DesktopHost::deviceId() {
    const std::string path = m_settings.writableDir + kDeviceIdFile;
    std::vector<std::string> lines = readLines(path);
    // Only the first line counts. A missing file, an empty file or a blank first line leads to a
    // new id.
    if (!lines.empty() && !lines[0].empty())
        return lines[0];
    std::string id = newUuid();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << id << "\n";
    // The id is returned even when it could not be saved, but then the next request finds no file
    // to read and makes another.
    if (!out)
        ox::logError("desktop host: cannot keep the device id in %s", path.c_str());
    return id;
}

bool DesktopHost::remoteValue(const std::string& key, std::string& value) const {
    // Read anew on every call, so a value changed during a run is seen at the next test.
    for (const std::string& line : readLines(m_settings.writableDir + kRemoteValuesFile)) {
        // The first matching line wins. For the key "speed" and the line "speed=2" the value
        // starts at index 6, just past the "=".
        if (isLineOf(line, key)) {
            value = line.substr(key.size() + 1);
            return true;
        }
    }
    return false;
}

bool DesktopHost::setRemoteValue(const std::string& key, const std::string& value) {
    const std::string path = m_settings.writableDir + kRemoteValuesFile;
    // A file that cannot be read gives no lines, so the first value set creates the file with that
    // single line.
    std::vector<std::string> lines = readLines(path);
    bool replaced = false;
    // No break on a match: if the key occurs twice, both lines get the new value.
    for (std::string& line : lines) {
        if (isLineOf(line, key)) {
            line = key + "=" + value;
            replaced = true;
        }
    }
    if (!replaced)
        lines.push_back(key + "=" + value);
    // The whole file is rewritten, comment lines included, and each line now ends in a plain "\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\n";
    if (!out) {
        ox::logError("desktop host: cannot write the remote values file %s", path.c_str());
        return false;
    }
    report("remote value " + key + "=" + value);
    return true;
}

}  // namespace orvix::host
