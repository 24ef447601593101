/*
 * Turns the program's arguments into RunOptions, loads the script text and passes both to
 * runScript, whose exit code runMain returns. The content folder is first guessed from the
 * program's own location, so --content merely replaces a value that is already there. Options are
 * read in one pass from left to right, and whatever depends on more than one of them is worked out
 * after that pass. A bad option or an unreadable named script ends the run before runScript is
 * reached.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Runner.h"
#include "Script.h"

#ifndef ORVIX_DEFAULT_CONTENT_DIR
// A fallback for builds that define none; it is a relative path, so it is looked up from the
// current directory. It has to be a string literal, because kUsage joins it to its neighbours at
// compile time.
#define ORVIX_DEFAULT_CONTENT_DIR "packaged"
#endif

namespace orvix::host {

namespace {

// Two steps are needed: # does not expand its argument, so ORVIX_TEXT_OF alone would print the
// name of the limit's macro. Going through ORVIX_TEXT first turns a limit defined as 600 into
// "600".
#define ORVIX_TEXT(x) ORVIX_TEXT_OF(x)
#define ORVIX_TEXT_OF(x) #x

// The defaults quoted for options such as --size and --clock are typed by hand, while runMain
// leaves those fields as RunOptions starts them. A changed default needs this text changed too.
const char kUsage[] =
    "usage: orvix [options]\n"
    "Runs the game headless at 60 frames a second on a manual clock and plays a script of input.\n"
    "\n"
    "  --content DIR    packaged files (default: packaged/ beside this program, else\n"
    "                   ../share/orvix/packaged from its folder, else " ORVIX_DEFAULT_CONTENT_DIR
    ")\n"
    "  --writable DIR   writable folder (default: a fresh temporary folder, removed afterwards)\n"
    "  --script FILE    script to play (default: scripts/demo.txt in the content folder)\n"
    "  --seconds S      time to run after the script, 0 to " ORVIX_TEXT(ORVIX_RUNNER_MAX_SECONDS) " (default 1)\n"
    "  --seed N         reseed the game's random generator after launch\n"
    "  --clock EPOCH    wall clock at start, seconds since 1970 (default 1709283600)\n"
    "  --size WxH       surface size in pixels (default 960x640)\n"
    "  --dump           print the running scene's node tree at the end\n"
    "  --verbose        also print debug and info log lines to standard error\n"
    "  --app-version V  the application version the host reports (default 1.0.3)\n"
    "  --internet-time MODE  how the host answers internet-time requests: answer (default), fail, silent\n"
    "  --window         play in a desktop window with sound, in real time; runs until the window is closed\n"
    "                   unless --seconds is given\n"
    "  --sound          play sound through the sound device (a window always does)\n"
    "  --screenshot DIR folder for the pictures of `screenshot` steps (drawn off-screen without a window)\n"
    "  --help           this text\n"
    "\n"
    "A wait step also runs at most " ORVIX_TEXT(ORVIX_RUNNER_MAX_SECONDS) " seconds.\n"
    "Exit code: 0 the script passed, 1 a step or expectation failed, 2 bad options or script.\n"
    "Script steps are described in docs/runner.md.\n";

// Why the file cannot be read, or "" when `out` holds it. A folder opens like a file and reads as nothing, so
// it is named as such instead of playing as an empty script.
std::string readFile(const std::string& path, std::string& out) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return "is a folder, not a script file";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot be opened";
    std::ostringstream ss;
    ss << in.rdbuf();
    // Copying an empty file sets the fail state on ss, not on in, so an empty script still counts
    // as read.
    if (in.bad())
        return "cannot be read";
    out = ss.str();
    return {};
}

// /proc/self/exe is Linux's link to the running binary and holds a full path. Elsewhere argv[0]
// serves, which may be a bare name without a folder.
std::string executablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.string();
    return argv0 ? argv0 : "";
}

// Splits at the first x, so 960x640 gives 960 and 640. The upper bound also keeps both casts to
// int lossless, and width and height stay untouched unless both halves pass.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h))
        return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "orvix: %s\n(orvix --help lists the options)\n", message.c_str());
    return kExitBadInput;
}

// Writes by length, so a percent sign or a zero byte in the line comes out as it is. The flush
// lets a program reading from a pipe see each line at once.
void printLine(std::FILE* stream, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

// For /usr/bin/orvix this tries /usr/bin/packaged, then /usr/share/orvix/packaged, and returns the
// first that is a folder. When neither is, builtIn comes back unchecked.
std::string findContentDir(const std::string& executablePath, const std::string& builtIn) {
    const std::filesystem::path folder = std::filesystem::path(executablePath).parent_path();
    const std::filesystem::path candidates[] = {folder / "packaged",
                                                folder / ".." / "share" / "orvix" / "packaged"};
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // An empty path would leave the candidates relative to the current directory, so it goes
        // straight to builtIn.
        if (!executablePath.empty() && std::filesystem::is_directory(candidate, error))
            return candidate.lexically_normal().string();
    }
    return builtIn;
}

int runMain(int argc, char** argv) {
    RunOptions options;
    options.contentDir =
        findContentDir(executablePath(argc > 0 ? argv[0] : nullptr), ORVIX_DEFAULT_CONTENT_DIR);
    std::string scriptPath;
    bool secondsGiven = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        if (arg == "--dump") {
            options.dump = true;
            continue;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (arg == "--window") {
            options.window = true;
            continue;
        }
        if (arg == "--sound") {
            options.sound = true;
            continue;
        }
        if (i + 1 >= argc)
            return usageError("unknown option or missing value: " + arg);
        std::string value = argv[++i];
        double number = 0;
        long integer = 0;
        if (arg == "--content") {
            options.contentDir = value;
        } else if (arg == "--writable") {
            options.writableDir = value;
        } else if (arg == "--script") {
            scriptPath = value;
        } else if (arg == "--seconds") {
            if (!parseNumber(value, number) || number < 0 || number > kMaxSeconds)
                return usageError(
                    "--seconds needs a number from 0 to " ORVIX_TEXT(ORVIX_RUNNER_MAX_SECONDS) ", not " +
                    value);
            options.seconds = number;
            secondsGiven = true;
        } else if (arg == "--screenshot") {
            if (value.empty())
                return usageError("--screenshot needs a folder");
            options.screenshotDir = value;
        } else if (arg == "--seed") {
            if (!parseInteger(value, integer))
                return usageError("--seed needs an integer");
            options.seed = integer;
        } else if (arg == "--clock") {
            if (!parseNumber(value, number) || number < 0)
                return usageError("--clock needs seconds since 1970");
            options.clockStart = number;
        } else if (arg == "--app-version") {
            options.appVersion = value;
        } else if (arg == "--internet-time") {
            if (!parseInternetTimeMode(value, options.internetTime))
                return usageError("--internet-time needs answer, fail or silent");
        } else if (arg == "--size") {
            if (!parseSize(value, options.width, options.height))
                return usageError("--size needs WxH, e.g. 960x640");
        } else {
            return usageError("unknown option: " + arg);
        }
    }

    // Decided after the loop so that --window and --seconds may come in either order. Even
    // --seconds 1, the same as the default length, makes a window run end by itself.
    options.untilClosed = options.window && !secondsGiven;

    std::string script;
    std::string scriptName = scriptPath;
    // The demo path is built only now, when a --content anywhere on the line has taken effect. A
    // missing demo only warns and leaves the script empty, while a script named by the user that
    // cannot be read is bad input.
    if (scriptPath.empty()) {
        scriptName = options.contentDir + "/scripts/demo.txt";
        if (!readFile(scriptName, script).empty())
            std::fprintf(stderr, "orvix: no demo script %s, running without one\n", scriptName.c_str());
    } else if (std::string why = readFile(scriptPath, script); !why.empty()) {
        return usageError("the script " + scriptPath + " " + why);
    }

    options.onOut = [](const std::string& line) { printLine(stdout, line); };
    options.onErr = [](const std::string& line) { printLine(stderr, line); };
    return runScript(script, scriptName, options).exitCode;
}

}  // namespace orvix::host
