#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ox {
class ScriptedHostBackend;
}

namespace orvix::host {

// How the desktop host's time server answers a request for the internet time.
enum class InternetTimeMode { Answer, Fail, Silent };

// The text of a mode ("answer", "fail", "silent"), and back; false for any other word.
const char* internetTimeModeName(InternetTimeMode mode);
bool parseInternetTimeMode(const std::string& word, InternetTimeMode& mode);

struct DesktopHostSettings {
    // Where the device id file and the remote values file live; ends in "/" or is empty for the working
    // folder.
    std::string writableDir;
    std::string version = "1.0.3";
    InternetTimeMode internetTime = InternetTimeMode::Answer;
};

// The host application of the desktop runner. It answers, in-process, the static methods of the host
// activity that the game's bridges call: a simulated store completes every payment a few frames later through
// the purchase callback, a time server answers with the wall clock of the manual clock (or fails, or stays
// silent), the device id is kept in "device_id.txt" and remote values are read from "remote.txt" (key=value
// lines) in the writable folder; pushes, shares and analytics events are only reported (as "host" events, by
// the host-call facility). Answers are delivered between frames, on the main thread, as on the device.
class DesktopHost final {
public:
    // Frames between a request and the host's answer.
    static constexpr int kPurchaseFrames = 30;
    static constexpr int kInternetTimeFrames = 6;
    // The error code of a failed internet-time request.
    static constexpr int kInternetTimeErrorCode = 1;

    static constexpr const char* kDeviceIdFile = "device_id.txt";
    static constexpr const char* kRemoteValuesFile = "remote.txt";

    explicit DesktopHost(DesktopHostSettings settings);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The backend to install in the engine's host-call facility.
    std::shared_ptr<ox::ScriptedHostBackend> backend() const { return m_backend; }

    void setInternetTimeMode(InternetTimeMode mode) { m_settings.internetTime = mode; }
    InternetTimeMode getInternetTimeMode() const { return m_settings.internetTime; }
    // Sets one remote value in the remote values file (replacing that key's line, keeping the others).
    bool setRemoteValue(const std::string& key, const std::string& value);

    // Called after every frame: delivers the answers that are due.
    void afterFrame();
    // Answers not delivered yet.
    size_t pendingAnswers() const { return m_pending.size(); }

private:
    struct Pending {
        int framesLeft;
        std::function<void()> deliver;
    };

    void defineMethods();
    void later(int frames, std::function<void()> deliver);
    std::string deviceId();
    // The remote value of that key; false when the file or the key is missing.
    bool remoteValue(const std::string& key, std::string& value) const;

    DesktopHostSettings m_settings;
    std::shared_ptr<ox::ScriptedHostBackend> m_backend;
    std::vector<Pending> m_pending;
};

}  // namespace orvix::host
