#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopHost.h"

namespace orvix::host {

// The headless runner: starts the game through its native entry points, drives frames at the fixed step with
// a manual clock, plays a script of timed input and expectations and reports every observable event as a line
// "[<frame>] <category> <text>".

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitBadInput = 2 };

constexpr int kFramesPerSecond = 60;
// The longest time one `wait` step or the closing `--seconds` may run: a day of game time, 5,184,000 frames.
// Longer times are refused rather than cut, so a typing slip cannot hang a run or overflow the frame count.
#define ORVIX_RUNNER_MAX_SECONDS 86400
constexpr double kMaxSeconds = ORVIX_RUNNER_MAX_SECONDS;
// Wall clock at the first frame unless told otherwise: 2024-03-01 09:00:00 UTC.
constexpr double kDefaultClockStart = 1709283600;
// Uptime at the first frame: the device has been on for an hour.
constexpr long long kUptimeStartMillis = 3600 * 1000;

struct RunOptions {
    std::string contentDir;
    // Empty: a fresh temporary folder, removed after the run.
    std::string writableDir;
    int width = 960;
    int height = 640;
    // Time run after the last step.
    double seconds = 1.0;
    // Reseeds the game's generator once the application has launched.
    std::optional<long> seed;
    double clockStart = kDefaultClockStart;
    // Prints the running scene's node tree at the end.
    bool dump = false;
    // Also passes debug and info log lines to the error stream.
    bool verbose = false;
    // What the desktop host answers for the application's version and for internet-time requests.
    std::string appVersion = "1.0.3";
    InternetTimeMode internetTime = InternetTimeMode::Answer;
    // A desktop window: frames drawn and paced in real time, the mouse as touches, sound.
    bool window = false;
    // In a window, the run goes on after the script (and `seconds`) until the window is closed.
    bool untilClosed = false;
    // Sound through the machine's sound device (always with a window).
    bool sound = false;
    // Where `screenshot` steps write their pictures; without a window, frames are then drawn off-screen.
    std::string screenshotDir;

    // Called after the application launched, before the first frame (tests put their own screens up here).
    std::function<void()> onLaunched;
    // Each output line as it is made (standard output / standard error in the program).
    std::function<void(const std::string&)> onOut;
    std::function<void(const std::string&)> onErr;
};

struct RunResult {
    int exitCode = kExitOk;
    // Frames run.
    long long frames = 0;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// Runs one script; `scriptName` appears in error messages. The whole script is checked before the game
// starts, so a bad step (or a closing time outside 0 to kMaxSeconds) ends the run with kExitBadInput and no
// frame run. Leaves no engine state behind.
RunResult runScript(const std::string& script, const std::string& scriptName, const RunOptions& options);

// Where the packaged files are when --content does not say: "packaged" beside the program, else
// "../share/orvix/packaged" from the program's folder (an installed build), else `builtIn` (the folder the
// build made them in). The first of these that is a folder; `builtIn` when none is.
std::string findContentDir(const std::string& executablePath, const std::string& builtIn);

// The program `orvix`: parses the command line, runs, returns the exit code.
int runMain(int argc, char** argv);

}  // namespace orvix::host
