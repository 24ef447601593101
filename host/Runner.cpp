/*
 * Runs a text script against the game inside this process. The whole script is first compiled into
 * steps; then the game is launched on a manual clock, and the steps run in order until one fails
 * or the window closes. Steps feed touches, native callbacks and host answers into the engine, and
 * the clock moves only when runFrames renders. Events and log lines arrive through listeners set
 * at launch and are kept under one mutex, where `expect log` searches them. Launch changes
 * process-wide state, so a run that got past it has to end in shutdown.
 */
#include "Runner.h"

#include <stdlib.h>

#include <atomic>
#include <cfloat>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <cstdio>
#include <sstream>

#include "DebugHooks.h"
#include "DesktopHost.h"
#include "Display.h"
#include "IAPWrapper.h"
#include "InternetTime.h"
#include "NodeTree.h"
#include "Script.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "controls/EditBox.h"
#include "event/TouchDispatcher.h"
#include "jni/NativeEntry.h"
#include "platform/FileUtils.h"
#include "platform/HostCall.h"
#include "scene/Scene.h"

namespace orvix::host {

namespace {

// Two levels are needed because # does not expand its operand: with one level the usage text would
// show the macro's name instead of the number.
#define ORVIX_SECONDS_TEXT_OF(x) #x
#define ORVIX_SECONDS_TEXT_AS(x) ORVIX_SECONDS_TEXT_OF(x)
#define ORVIX_SECONDS_TEXT ORVIX_SECONDS_TEXT_AS(ORVIX_RUNNER_MAX_SECONDS)

// Script touches are one finger.
constexpr int kTouchId = 0;
// The time-out the game passes with its internet-time requests.
constexpr float kInternetTimeTimeout = 30;

// Argument kinds. Text is the rest of the line without surrounding blanks; QuotedText the same, unless it is
// written in double quotes, which keep blanks at its ends.
enum class Args { None, Seconds, Point, Integer, Word, Text, QuotedText };

// Declared ahead because a step points to its rule while the rule's handler takes a step.
struct StepRule;

// One script line after compile. Only the value field that fits the rule's argument kind is filled
// (seconds, point, integer or text); the others keep their defaults, so a handler must read the
// field its table row asks for.
struct Step {
    const StepRule* rule = nullptr;
    int line = 0;
    std::string source;
    double seconds = 0;
    ox::Vec2 point;
    long integer = 0;
    std::string text;
};

// Why a step failed; empty when it passed.
using Failure = std::optional<std::string>;

// The handler type in StepRule is a pointer to a member of this class, which needs the name before
// the class body.
class Session;

// A row of the step table. The usage text is shown after the name when the arguments are bad, and
// is empty for a step that takes none.
struct StepRule {
    const char* name;  // one or two words ("wait", "expect scene")
    Args args;
    const char* usage;
    // Changes only the wording of the failure message; a failed expectation stops the script just
    // as a failed step does.
    bool expectation;
    Failure (Session::*run)(const Step&);
};

// These words become part of the scene event lines, so scripts that look for them with `expect
// log` depend on the spelling.
const char* sceneChangeName(ox::SceneChange change) {
    switch (change) {
        case ox::SceneChange::Run:
            return "run";
        case ox::SceneChange::Push:
            return "push";
        case ox::SceneChange::Pop:
            return "pop";
        case ox::SceneChange::Replace:
            return "replace";
    }
    return "?";
}

// The word leads each log line that is kept, so `expect log warn` can match on it.
const char* logCategory(ox::LogPriority priority) {
    switch (priority) {
        case ox::LogPriority::Verbose:
            return "verbose";
        case ox::LogPriority::Debug:
            return "debug";
        case ox::LogPriority::Info:
            return "info";
        case ox::LogPriority::Warn:
            return "warn";
        case ox::LogPriority::Error:
            return "error";
    }
    return "log";
}

// Counts blanks plus one: "wait" gives 1 and "expect scene" gives 2. Names in the table therefore
// need single blanks between words and none at the ends.
size_t wordCount(const char* name) {
    size_t n = 1;
    for (const char* c = name; *c; ++c)
        if (*c == ' ')
            ++n;
    return n;
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Both comparisons are false for NaN, so that is refused along with negative and too large times.
bool isRunTime(double seconds) {
    return seconds >= 0 && seconds <= kMaxSeconds;
}

// A design coordinate the engine's single-precision points hold.
bool isCoordinate(double value) {
    // Infinity and NaN fail this comparison too. The check has to come before the cast to float,
    // which is undefined for values out of range.
    return std::fabs(value) <= FLT_MAX;
}

// One run from compile to teardown. It refers to the options and the result, so both must outlive
// it. The listeners set in launch hold its address, so a copy would not be the object they report
// to.
class Session final {
public:
    Session(const RunOptions& options, RunResult& result) : m_options(options), m_result(result) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run(const std::string& script, const std::string& scriptName);

private:
    static const StepRule kSteps[];

    bool compile(const std::vector<ScriptLine>& lines, const std::string& scriptName,
                 std::vector<Step>& steps);
    bool launch();
    void shutdown();
    void runFrames(long long count);
    void dump();

    void out(const std::string& line);
    void err(const std::string& line);
    // Prints an event line at the current frame and keeps it for `expect log`.
    void report(const std::string& categoryAndText);

    // The director while the game runs; null (with `why` set) once it has ended.
    ox::Director* director(Failure& why);
    ox::Node* shownNode(const std::string& name, Failure& why);

    Failure stepWait(const Step& s);
    Failure stepTap(const Step& s);
    Failure stepDown(const Step& s);
    Failure stepMove(const Step& s);
    Failure stepUp(const Step& s);
    Failure stepTapNode(const Step& s);
    Failure stepType(const Step& s);
    Failure stepBack(const Step& s);
    Failure stepPurchase(const Step& s);
    Failure stepInternetTime(const Step& s);
    Failure stepInternetTimeFailed(const Step& s);
    Failure stepShareResult(const Step& s);
    Failure stepRequestPurchase(const Step& s);
    Failure stepRequestInternetTime(const Step& s);
    Failure stepInternetTimeMode(const Step& s);
    Failure stepRemoteValue(const Step& s);
    Failure stepWritableFile(const Step& s);
    Failure stepBackground(const Step& s);
    Failure stepForeground(const Step& s);
    Failure stepCall(const Step& s);
    Failure stepSeed(const Step& s);
    Failure expectScene(const Step& s);
    Failure expectLog(const Step& s);
    Failure expectNode(const Step& s);
    Failure expectPosition(const Step& s);
    Failure expectGone(const Step& s);
    Failure stepScreenshot(const Step& s);
    Failure stepClick(const Step& s);
    // True once the window was closed (the run ends, as the host's teardown does).
    bool windowClosed();

    const RunOptions& m_options;
    RunResult& m_result;
    std::mutex m_mutex;  // the save writer thread reports too
    // Lines without their frame number, kept for the whole run, so an expectation also finds what
    // happened long before it.
    std::vector<std::string> m_seen;
    // Atomic because report reads it before taking the mutex, possibly on another thread, while
    // runFrames counts up.
    std::atomic<long long> m_frame{0};
    // Keeps the end of the game to one printed line, however many waits follow it.
    bool m_endReported = false;
    bool m_closeReported = false;

    // Shared with ox::Clock; this copy is what lets runFrames advance the time.
    std::shared_ptr<ox::ManualTimeSource> m_clock;
    std::unique_ptr<DesktopHost> m_host;
    std::unique_ptr<Display> m_display;
    // Set only when launch made the folder itself. Empty means the folder belongs to the caller
    // and shutdown must leave it alone.
    std::string m_tempWritable;
    // What was installed before this run, kept so that shutdown can put it back.
    ox::EventLog::Listener m_previousListener;
    ox::LogSink m_previousSink;
};

// Adding a step: one row here and its handler.
const StepRule Session::kSteps[] = {
    {"wait", Args::Seconds, "<seconds> (0 to " ORVIX_SECONDS_TEXT ")", false, &Session::stepWait},
    {"tap", Args::Point, "<x> <y>", false, &Session::stepTap},
    {"down", Args::Point, "<x> <y>", false, &Session::stepDown},
    {"move", Args::Point, "<x> <y>", false, &Session::stepMove},
    {"up", Args::Point, "<x> <y>", false, &Session::stepUp},
    {"tap-node", Args::Text, "<name>", false, &Session::stepTapNode},
    {"type", Args::QuotedText, "<text> or \"<text>\"", false, &Session::stepType},
    {"back", Args::None, "", false, &Session::stepBack},
    {"purchase", Args::Word, "<productId>", false, &Session::stepPurchase},
    {"internet-time", Args::Integer, "<seconds>", false, &Session::stepInternetTime},
    {"internet-time-failed", Args::Integer, "<code>", false, &Session::stepInternetTimeFailed},
    {"share-result", Args::Integer, "<code>", false, &Session::stepShareResult},
    {"request-purchase", Args::Word, "<productId>", false, &Session::stepRequestPurchase},
    {"request-internet-time", Args::None, "", false, &Session::stepRequestInternetTime},
    {"internet-time-mode", Args::Word, "answer|fail|silent", false, &Session::stepInternetTimeMode},
    {"remote-value", Args::Text, "<key> [<value>]", false, &Session::stepRemoteValue},
    {"writable-file", Args::Text, "<file name> [<text>]", false, &Session::stepWritableFile},
    {"background", Args::None, "", false, &Session::stepBackground},
    {"foreground", Args::None, "", false, &Session::stepForeground},
    {"call", Args::Word, "<hook>", false, &Session::stepCall},
    {"seed", Args::Integer, "<n>", false, &Session::stepSeed},
    {"expect scene", Args::Text, "<ClassName>", true, &Session::expectScene},
    {"expect log", Args::Text, "<text>", true, &Session::expectLog},
    {"expect node", Args::Text, "<name>", true, &Session::expectNode},
    {"expect position", Args::Text, "<name> <x> <y>", true, &Session::expectPosition},
    {"expect gone", Args::Text, "<name>", true, &Session::expectGone},
    {"screenshot", Args::Word, "<name>", false, &Session::stepScreenshot},
    {"click", Args::Point, "<x> <y>", false, &Session::stepClick},
};

// Bad input returns before anything is launched, so there is nothing to shut down. After a
// successful launch the code falls through to dump and shutdown even when a step failed.
void Session::run(const std::string& script, const std::string& scriptName) {
    if (!isRunTime(m_options.seconds)) {
        err("the time after the script must be 0 to " ORVIX_SECONDS_TEXT " seconds, not " +
            std::to_string(m_options.seconds));
        m_result.exitCode = kExitBadInput;
        return;
    }
    std::vector<Step> steps;
    // Compiling everything first means that a typo in the last line is reported before the game
    // starts, not after minutes of steps.
    if (!compile(splitScript(script), scriptName, steps)) {
        m_result.exitCode = kExitBadInput;
        return;
    }
    if (!std::filesystem::is_directory(m_options.contentDir)) {
        err("content folder " + inQuotes(m_options.contentDir) + " does not exist");
        m_result.exitCode = kExitBadInput;
        return;
    }
    if (!launch()) {
        m_result.exitCode = kExitBadInput;
        return;
    }

    for (const Step& step : steps) {
        // A closed window ends the steps without changing the exit code, so it does not count as a
        // failure.
        if (windowClosed())
            break;
        // The parentheses are required: a call binds tighter than ->*.
        Failure failure = (this->*step.rule->run)(step);
        if (failure) {
            err(std::string(step.rule->expectation ? "expectation failed: " : "step failed: ") + step.source +
                " (line " + std::to_string(step.line) + "): " + *failure);
            m_result.exitCode = kExitFailed;
            break;
        }
    }
    // The time after the script is run only if no step failed. After a closed window runFrames
    // returns before its first frame.
    if (m_result.exitCode == kExitOk)
        runFrames(std::llround(m_options.seconds * kFramesPerSecond));
    // The director test is what ends this loop when the game quits by itself: runFrames would then
    // return at once and the window would never be seen as closed.
    if (m_result.exitCode == kExitOk && m_display && m_display->hasWindow() && m_options.untilClosed)
        while (!windowClosed() && ox::Director::getInstanceIfExists())
            runFrames(1);
    // Has to come before shutdown, as it walks the scene that is still running. It also runs after
    // a failed step, when the tree is most useful.
    if (m_options.dump)
        dump();
    shutdown();
}

// Turns each line into a step and stops at the first bad one with a message that names the script
// and line. Argument errors are caught here where the kind allows it; Text arguments are only
// checked for being present, and their handlers do the rest.
bool Session::compile(const std::vector<ScriptLine>& lines, const std::string& scriptName,
                      std::vector<Step>& steps) {
    for (const ScriptLine& line : lines) {
        const StepRule* rule = nullptr;
        size_t nameWords = 0;
        for (const StepRule& candidate : kSteps) {
            size_t n = wordCount(candidate.name);
            // The longest name wins whatever the order of the rows, since a candidate must have
            // more words than the match so far. The first test also keeps the loop below from
            // reading past the line: "wait" alone is never compared with a two-word name.
            if (n > line.words.size() || n <= nameWords)
                continue;
            std::string name = line.words[0];
            for (size_t i = 1; i < n; ++i)
                name += " " + line.words[i];
            if (name == candidate.name) {
                rule = &candidate;
                nameWords = n;
            }
        }
        std::string where = scriptName + ":" + std::to_string(line.number) + ": ";
        if (!rule) {
            // Relies on splitScript returning no line without words.
            std::string name = line.words[0];
            // Adds the second word so that the message says "expect foo" is unknown rather than
            // "expect", which is the start of valid names.
            if (name == "expect" && line.words.size() > 1)
                name += " " + line.words[1];
            err(where + "unknown step " + inQuotes(name));
            return false;
        }

        Step step;
        step.rule = rule;
        step.line = line.number;
        step.source = line.text;
        // What follows the step's name: "expect scene Foo" has a two-word name and leaves "Foo".
        // The Text kinds do not use this list but cut their text from the line itself.
        std::vector<std::string> args(line.words.begin() + static_cast<long>(nameWords), line.words.end());
        bool ok = false;
        switch (rule->args) {
            case Args::None:
                ok = args.empty();
                break;
            case Args::Seconds:
                ok = args.size() == 1 && parseNumber(args[0], step.seconds) && isRunTime(step.seconds);
                break;
            case Args::Point: {
                double x = 0, y = 0;
                ok = args.size() == 2 && parseNumber(args[0], x) && parseNumber(args[1], y) &&
                     isCoordinate(x) && isCoordinate(y);
                if (ok)
                    step.point = ox::Vec2(static_cast<float>(x), static_cast<float>(y));
                break;
            }
            case Args::Integer:
                // A long can be wider than an int, and most handlers cast the value to int, so the
                // range is limited here.
                ok = args.size() == 1 && parseInteger(args[0], step.integer) && step.integer >= INT32_MIN &&
                     step.integer <= INT32_MAX;
                break;
            case Args::Word:
                ok = args.size() == 1;
                step.text = ok ? args[0] : "";
                break;
            case Args::Text:
                // Taken from the line and not joined from the words, so the blanks inside the text
                // stay as written.
                step.text = textAfterWords(line.text, nameWords);
                ok = !step.text.empty();
                break;
            case Args::QuotedText: {
                const std::string written = textAfterWords(line.text, nameWords);
                // The emptiness test is on the text as written: a pair of quotes with nothing
                // between them is two characters long and reaches unquoteText, while a bare step
                // name is refused.
                ok = !written.empty() && unquoteText(written, step.text);
                break;
            }
        }
        if (!ok) {
            err(where + "bad arguments, expected: " + rule->name + (*rule->usage ? " " : "") + rule->usage);
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

// Fails only before it changed any process state.
bool Session::launch() {
    // A display is opened for sound or pictures alone as well, so having one does not mean that
    // there is a window.
    if (m_options.window || m_options.sound || !m_options.screenshotDir.empty()) {
        DisplayOptions display;
        display.window = m_options.window;
        display.offscreen = !m_options.screenshotDir.empty();
        // A window brings sound with it even when sound was not asked for.
        display.sound = m_options.sound || m_options.window;
        display.width = m_options.width;
        display.height = m_options.height;
        std::string error, warning;
        std::error_code made;
        if (!m_options.screenshotDir.empty())
            std::filesystem::create_directories(m_options.screenshotDir, made);
        // The error code stays clear when no folder was wanted or when it already exists, so
        // neither case is a failure.
        if (made) {
            err("cannot make the screenshot folder " + inQuotes(m_options.screenshotDir) + ": " +
                made.message());
            return false;
        }
        m_display = Display::open(display, error, warning);
        if (!m_display) {
            err(std::string(m_options.window ? "cannot open the window: " : "cannot draw frames: ") + error);
            return false;
        }
        if (!warning.empty())
            err(warning);
    }

    std::string writable = m_options.writableDir;
    if (writable.empty()) {
        std::filesystem::path base = std::filesystem::temp_directory_path() / "orvix-run-XXXXXX";
        std::string pattern = base.string();
        // mkdtemp replaces the X's in place, so afterwards the pattern holds the real name of the
        // new folder.
        if (!mkdtemp(pattern.data())) {
            err("cannot make a temporary writable folder " + inQuotes(pattern));
            return false;
        }
        m_tempWritable = writable = pattern;
    }

    // Process state changes from here on. The caller skips shutdown when launch fails, so a new
    // failure return belongs above this line or has to undo what was set.
    m_clock = std::make_shared<ox::ManualTimeSource>(m_options.clockStart, kUptimeStartMillis);
    ox::Clock::setSource(m_clock);
    ox::FileUtils::getInstance()->setResourceRoot(m_options.contentDir);
    ox::FileUtils::getInstance()->setWritablePath(writable);

    ox::EventLog::clear();
    m_previousListener = ox::EventLog::setListener(
        [this](const ox::EventLog::Event& e) { report(e.category + " " + e.text); });
    // Warnings and errors go through report, so they are printed and kept. Lower priorities are
    // only kept for `expect log`, and are printed to the error output as well when verbose.
    m_previousSink =
        ox::setLogSink([this](ox::LogPriority priority, const std::string& tag, const std::string& text) {
            // Drops the tag "orvix" and keeps others: a warning "slow" tagged "net" becomes "warn
            // net: slow", while tagged "orvix" it becomes "warn slow".
            std::string line =
                std::string(logCategory(priority)) + " " + (tag == "orvix" ? "" : tag + ": ") + text;
            // Depends on the priorities being declared in rising order of severity.
            if (priority >= ox::LogPriority::Warn) {
                report(line);
                return;
            }
            {
                // The block releases the lock before err is called, which takes the same mutex; a
                // std::mutex locked twice by one thread would hang or worse.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back(line);
            }
            if (m_options.verbose)
                err(line);
        });

    // The host is there before the library "loads", as on the device.
    DesktopHostSettings host;
    host.writableDir = ox::FileUtils::getInstance()->getWritablePath();
    host.version = m_options.appVersion;
    host.internetTime = m_options.internetTime;
    m_host = std::make_unique<DesktopHost>(std::move(host));
    native::nativeOnLoad(m_host->backend());

    // Set before the application starts so its first scene is reported too.
    ox::Director::getInstance()->setSceneListener([](ox::SceneChange change, ox::Scene* scene) {
        // Screens are layers in a plain scene: name the screen too, so the log says what the player sees.
        std::string text = std::string(sceneChangeName(change)) + " " + scene->getTypeName();
        // Only a plain scene gets its first child's name, as in "push ox::Scene SomeLayer"; a
        // scene with a class of its own is already named by it.
        if (!scene->getChildren().empty() && scene->getTypeName() == "ox::Scene")
            text += " " + scene->getChildren().front()->getTypeName();
        ox::EventLog::emit("scene", text);
    });
    native::nativeInit(m_options.width, m_options.height);
    // The design size is read after nativeInit has set the game up, and the test covers a game
    // that ended during its own start.
    if (m_display && ox::Director::getInstanceIfExists()) {
        ox::Size design = ox::Director::getInstance()->getWinSize();
        m_display->fitWindow(static_cast<int>(std::lround(design.width)),
                             static_cast<int>(std::lround(design.height)));
    }
    // Applied after nativeInit, so random draws made while the game starts do not follow this
    // seed.
    if (m_options.seed)
        ox::Random::seed48(*m_options.seed);
    if (m_options.onLaunched)
        m_options.onLaunched();
    return true;
}

// Ends the game first, while the host, the clock and the listeners are still in place, so its last
// events are still reported and timed by the manual clock.
void Session::shutdown() {
    native::nativeShutdown();
    // Cleared before the host is destroyed, so that no later call reaches a dead object.
    ox::HostCall::setBackend(nullptr);
    m_host.reset();
    ox::FileUtils::destroyInstance();
    ox::EventLog::setListener(std::move(m_previousListener));
    if (m_previousSink)
        ox::setLogSink(std::move(m_previousSink));
    ox::Clock::setSource(nullptr);
    m_display.reset();
    // Removes only a folder that launch made. An error is ignored because the outcome of the run
    // is already settled.
    if (!m_tempWritable.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_tempWritable, ignored);
    }
}

// Renders up to the given number of frames; zero or less does nothing. It can stop early without
// telling the caller, who finds out through director or windowClosed.
void Session::runFrames(long long count) {
    for (long long i = 0; i < count; ++i) {
        // Tested on every pass because a frame can end the game: if the tenth of sixty does, the
        // eleventh pass prints the end and returns.
        if (!ox::Director::getInstanceIfExists()) {
            if (!m_endReported)
                out("[" + std::to_string(m_frame) + "] runner the game ended");
            m_endReported = true;
            return;
        }
        if (m_display) {
            m_display->beforeFrame();
            // A close noticed here returns before the count goes up, so the frame number covers
            // only frames that are really rendered.
            if (windowClosed())
                return;
        }
        // Counted before rendering, so events raised during the first frame carry 1 and those from
        // launch carry 0. The clock also moves first, so the frame sees its own time.
        ++m_frame;
        m_clock->advance(1.0 / kFramesPerSecond);
        native::nativeRender();
        m_host->afterFrame();
        if (m_display)
            m_display->afterFrame();
        m_result.frames = m_frame;
    }
}

// False when there is no display. The first time it finds the window closed it also prints a line,
// and the flag keeps later calls quiet.
bool Session::windowClosed() {
    if (!m_display || !m_display->closed())
        return false;
    if (!m_closeReported)
        out("[" + std::to_string(m_frame) + "] runner the window was closed");
    m_closeReported = true;
    return true;
}

void Session::dump() {
    ox::Director* d = ox::Director::getInstanceIfExists();
    ox::Scene* scene = d ? d->getRunningScene() : nullptr;
    std::string prefix = "[" + std::to_string(m_frame) + "] dump ";
    if (!scene) {
        out(prefix + "no running scene");
        return;
    }
    out(prefix + "node tree of the running scene");
    for (const std::string& line : dumpNodeTree(scene, 1))
        out(line);
}

// The callback runs with the mutex held, so it gets lines whole and in the order of the result. It
// must not cause another line to be reported on the same thread, as that would lock the mutex
// again.
void Session::out(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_result.out.push_back(line);
    if (m_options.onOut)
        m_options.onOut(line);
}

void Session::err(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_result.err.push_back(line);
    if (m_options.onErr)
        m_options.onErr(line);
}

// Keeps the text without the frame number but prints it with one: at frame 12 "scene pop X" is
// kept as it is and printed as "[12] scene pop X". An expectation therefore cannot match on the
// frame.
void Session::report(const std::string& categoryAndText) {
    std::string line = "[" + std::to_string(m_frame) + "] " + categoryAndText;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.push_back(categoryAndText);
    m_result.out.push_back(line);
    if (m_options.onOut)
        m_options.onOut(line);
}

ox::Director* Session::director(Failure& why) {
    ox::Director* d = ox::Director::getInstanceIfExists();
    if (!d)
        why = "the game has ended";
    return d;
}

// Finds a node by name, the scene itself included, and returns it only if it is visible. Otherwise
// it returns null and sets the reason, which separates an ended game, no scene, no such node and a
// hidden one.
ox::Node* Session::shownNode(const std::string& name, Failure& why) {
    ox::Director* d = director(why);
    if (!d)
        return nullptr;
    ox::Scene* scene = d->getRunningScene();
    if (!scene) {
        why = "no scene is running";
        return nullptr;
    }
    ox::Node* node = scene->getName() == name ? scene : scene->getChildByName(name);
    if (!node) {
        why = "no node named " + inQuotes(name) + " in the running scene (" + scene->getTypeName() + ")";
        return nullptr;
    }
    if (const ox::Node* hidden = firstHidden(node)) {
        why = "node " + inQuotes(name) + " (" + node->getTypeName() + ") is not visible";
        // Names the node that is really hidden when it is not the one asked for, so a visible
        // button in a hidden panel is reported with the panel's name.
        if (hidden != node)
            *why += ": " + inQuotes(hidden->getName()) + " (" + hidden->getTypeName() + ") is hidden";
        return nullptr;
    }
    return node;
}

// Rounds to the nearest whole frame. It passes even if the game ends meanwhile; the next step that
// needs the director then fails.
Failure Session::stepWait(const Step& s) {
    runFrames(std::llround(s.seconds * kFramesPerSecond));
    return {};
}

Failure Session::stepTap(const Step& s) {
    if (Failure why = stepDown(s))
        return why;
    // One frame between down and up lets the game see the touch held. If that frame ends the game,
    // stepUp reports it.
    runFrames(1);
    return stepUp(s);
}

// Leaves the finger down, so a drag is written as down, then moves with waits between them, then
// up.
Failure Session::stepDown(const Step& s) {
    Failure why;
    if (ox::Director* d = director(why))
        d->getTouchDispatcher()->touchDown(kTouchId, s.point);
    return why;
}

Failure Session::stepMove(const Step& s) {
    Failure why;
    if (ox::Director* d = director(why))
        d->getTouchDispatcher()->touchMove(kTouchId, s.point);
    return why;
}

Failure Session::stepUp(const Step& s) {
    Failure why;
    if (ox::Director* d = director(why))
        d->getTouchDispatcher()->touchUp(kTouchId, s.point);
    return why;
}

Failure Session::stepTapNode(const Step& s) {
    Failure why;
    ox::Node* node = shownNode(s.text, why);
    if (!node)
        return why;
    Step tap = s;
    // The centre is worked out once, before any frame runs, and the node is not touched
    // afterwards. The up therefore lands on the same point even if the node moves or is deleted
    // during the frame.
    tap.point = worldCentre(node);
    return stepTap(tap);
}

Failure Session::stepType(const Step& s) {
    Failure why;
    if (!director(why))
        return why;
    if (!ox::EditBox::typeText(s.text))
        return std::string("no text box is focused (tap one first)");
    return {};
}

Failure Session::stepBack(const Step&) {
    Failure why;
    if (director(why))
        native::nativeBackKey();
    return why;
}

Failure Session::stepSeed(const Step& s) {
    ox::Random::seed48(static_cast<long>(s.integer));
    return {};
}

// Calls the game's native callback directly, with no check that a purchase was asked for. The
// request itself is the business of `request-purchase`, which goes through the bridge.
Failure Session::stepPurchase(const Step& s) {
    native::onPayRMB(s.text.c_str());
    return {};
}

Failure Session::stepInternetTime(const Step& s) {
    native::onInternetTimeSuccess(static_cast<int>(s.integer));
    return {};
}

Failure Session::stepInternetTimeFailed(const Step& s) {
    native::onInternetTimeFailed(static_cast<int>(s.integer));
    return {};
}

Failure Session::stepShareResult(const Step& s) {
    native::shareResult(static_cast<int>(s.integer));
    return {};
}

Failure Session::stepRequestPurchase(const Step& s) {
    IAPWrapper* iap = IAPWrapper::getInstance();
    if (!iap)
        return std::string("the purchase bridge does not exist (the game has not launched or has ended)");
    iap->buyProduct(s.text.c_str());
    return {};
}

Failure Session::stepRequestInternetTime(const Step&) {
    // The game's own listener, if any, stays the one that hears the answer.
    InternetTime* time = InternetTime::getInstance();
    time->requestInternetTime(kInternetTimeTimeout, time->getListener());
    return {};
}

Failure Session::stepInternetTimeMode(const Step& s) {
    // Has no value until parsing succeeds, so it must not be read on the failure path.
    InternetTimeMode mode;
    if (!parseInternetTimeMode(s.text, mode))
        return "unknown mode " + inQuotes(s.text) + " (answer, fail or silent)";
    m_host->setInternetTimeMode(mode);
    return {};
}

Failure Session::stepRemoteValue(const Step& s) {
    // The key ends at the first blank: "rate 3 4" gives the key "rate" and the value "3 4". With
    // no blank the whole text is the key and the value is empty.
    size_t blank = s.text.find_first_of(" \t");
    std::string key = s.text.substr(0, blank);
    std::string value = blank == std::string::npos ? std::string() : textAfterWords(s.text, 1);
    if (!m_host->setRemoteValue(key, value))
        return "cannot write the remote values file";
    return {};
}

Failure Session::stepWritableFile(const Step& s) {
    size_t blank = s.text.find_first_of(" \t");
    std::string name = s.text.substr(0, blank);
    std::string text = blank == std::string::npos ? std::string() : textAfterWords(s.text, 1);
    // A file of the writable folder itself, never a path out of it.
    if (name == "." || name == ".." || name.find('/') != std::string::npos)
        return inQuotes(name) + " is not a plain file name";
    // Joined without a separator, so this relies on the writable path ending in one.
    std::string path = ox::FileUtils::getInstance()->getWritablePath() + name;
    if (!ox::FileUtils::getInstance()->writeFile(path, std::vector<unsigned char>(text.begin(), text.end())))
        return "cannot write " + inQuotes(path);
    return {};
}

Failure Session::stepBackground(const Step&) {
    native::nativeOnPause();
    return {};
}

Failure Session::stepForeground(const Step&) {
    native::nativeOnResume();
    return {};
}

// Hooks return an empty text when they pass and a reason when they do not. An unknown name fails
// with the list of known ones, since compile checks only that a word is there.
Failure Session::stepCall(const Step& s) {
    Failure why;
    if (!director(why))
        return why;
    const DebugHook* hook = findDebugHook(s.text);
    if (!hook) {
        std::string known;
        for (const DebugHook& h : debugHooks())
            known += std::string(known.empty() ? "" : ", ") + h.name;
        return "no hook named " + inQuotes(s.text) + " (hooks: " + known + ")";
    }
    std::string problem = hook->run();
    if (!problem.empty())
        return "hook " + inQuotes(s.text) + ": " + problem;
    return {};
}

Failure Session::expectScene(const Step& s) {
    Failure why;
    ox::Director* d = director(why);
    if (!d)
        return why;
    ox::Scene* scene = d->getRunningScene();
    if (!scene)
        return "no scene is running";
    // The first child counts as well, because many screens are layers in a plain scene. It is null
    // for a scene without children, so isOfType has to accept null.
    const ox::Node* first = scene->getChildren().empty() ? nullptr : scene->getChildren().front();
    if (isOfType(scene, s.text) || isOfType(first, s.text))
        return {};
    return "the running scene is " + scene->getTypeName() +
           (first ? " (first child " + first->getTypeName() + ")" : " (no children)");
}

// Looks back over everything kept so far and does not wait, so a line that is still to come needs
// a `wait` first. The match is a case-sensitive part of a line, and the lock is needed because
// other threads may be adding lines.
Failure Session::expectLog(const Step& s) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& line : m_seen)
        if (line.find(s.text) != std::string::npos)
            return {};
    return "no event or log line so far contains " + inQuotes(s.text);
}

// Only the reason matters here; it stays empty when the node was found and is visible.
Failure Session::expectNode(const Step& s) {
    Failure why;
    shownNode(s.text, why);
    return why;
}

Failure Session::expectGone(const Step& s) {
    Failure why;
    ox::Director* d = director(why);
    if (!d)
        return why;
    ox::Scene* scene = d->getRunningScene();
    // No scene, no such node and a hidden node all pass, but an ended game does not. Only the one
    // node that the lookup finds is judged, not others of the same name.
    if (!scene)
        return {};
    ox::Node* node = scene->getName() == s.text ? scene : scene->getChildByName(s.text);
    if (node && !firstHidden(node))
        return "node " + inQuotes(s.text) + " (" + node->getTypeName() + ") is still shown";
    return {};
}

// The node's origin in design coordinates, within half a point of the expected one.
Failure Session::expectPosition(const Step& s) {
    std::istringstream words(s.text);
    std::string name, rest;
    double x = 0, y = 0;
    // Checked when the step runs, since compile only sees that there is some text: "ok 10" gets
    // past compile and fails here for want of a number. The name cannot contain blanks, and the
    // last read catches extra words.
    if (!(words >> name >> x >> y) || (words >> rest))
        return "expected <name> <x> <y>, not " + inQuotes(s.text);
    Failure why;
    ox::Node* node = shownNode(name, why);
    if (!node)
        return why;
    // A node's position is in its parent's space, so the parent converts it; without a parent it
    // needs no conversion.
    const ox::Vec2 at = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                          : node->getPosition();
    // With 100 expected, 100.4 passes and 100.6 fails.
    if (std::fabs(at.x - x) <= 0.5 && std::fabs(at.y - y) <= 0.5)
        return {};
    // Large enough for ordinary coordinates; snprintf cuts longer ones short and still ends the
    // text.
    char where[64];
    std::snprintf(where, sizeof where, "(%.1f,%.1f)", at.x, at.y);
    return "node " + inQuotes(name) + " is at " + where;
}

// Names become file names: letters, digits, '-', '_' and inner dots only, so no step writes outside the
// folder.
bool isSafeFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.')
        return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

Failure Session::stepScreenshot(const Step& s) {
    if (!isSafeFileName(s.text))
        return "bad picture name " + inQuotes(s.text) + " (letters, digits, '-', '_' and '.' only)";
    // Without a folder the step passes with a note, so one script runs with or without pictures.
    // The name is checked before this and fails either way.
    if (m_options.screenshotDir.empty()) {
        out("[" + std::to_string(m_frame) + "] runner screenshot " + s.text +
            " not taken (no --screenshot folder)");
        return {};
    }
    std::string path = (std::filesystem::path(m_options.screenshotDir) / (s.text + ".png")).string();
    std::string error;
    if (!m_display || !m_display->screenshot(path, error))
        return "cannot write " + inQuotes(path) + ": " + error;
    out("[" + std::to_string(m_frame) + "] runner screenshot " + path);
    return {};
}

// Goes through the display's input queue, unlike `tap`, which calls the touch dispatcher directly.
// Press and release are one frame apart, and the point is rounded to whole numbers for the queue.
Failure Session::stepClick(const Step& s) {
    Failure why;
    if (!director(why))
        return why;
    int x = static_cast<int>(std::lround(s.point.x)), y = static_cast<int>(std::lround(s.point.y));
    if (!m_display || !m_display->queueClick(true, x, y))
        return std::string("click needs a window (--window)");
    m_display->pollInput();
    runFrames(1);
    // If the window closed during that frame there is nothing left to release; the step passes and
    // the loop in run stops.
    if (windowClosed())
        return {};
    m_display->queueClick(false, x, y);
    m_display->pollInput();
    return {};
}

}  // namespace

// The result is declared before the session, so it outlives the object that writes to it by
// reference.
RunResult runScript(const std::string& script, const std::string& scriptName, const RunOptions& options) {
    RunResult result;
    Session session(options, result);
    session.run(script, scriptName);
    return result;
}

}  // namespace orvix::host
