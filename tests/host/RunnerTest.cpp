/*
 * Feeds short text scripts to the host runner and checks its exit code, its frame count and the
 * lines it printed. Each run gets a fresh screen from the options' launch hook, by default a scene
 * holding ProbeLayer, which turns touches into log lines that the scripts and the checks look for.
 * Time is counted in frames of a manual clock, so a line's frame number in brackets can be worked
 * out from the waits: 0.1 seconds are 6 frames. Options and the frame hook live in the fixture,
 * have to be set before a run starts, and stay in force for later runs of the same test.
 */
#include "Runner.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "controls/EditBox.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

using orvix::host::RunOptions;
using orvix::host::RunResult;

// With %g whole numbers print without decimals, so (250, 325) becomes "250 325", the same text
// that the scripts write after "expect log probe up".
std::string pointText(const ox::Vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g %g", p.x, p.y);
    return buf;
}

// Empty on purpose: its type name is what counts. The scene around it is a plain ox::Scene, so
// "expect scene OtherLayer" can succeed only through the type of the scene's first child.
class OtherLayer final : public ox::Layer {};

// A screen of the test's own, so these tests do not depend on the game's screens: a button at (200,300) size
// 100x50 that replaces the scene when a touch ends on it, and a hidden panel with a child.
class ProbeLayer final : public ox::Layer {
public:
    static ProbeLayer* create() { return ox::createObject<ProbeLayer>(); }

    // Builds the tree that the dump and visibility tests spell out: button and panel under the
    // layer, panel_ok under the panel. The panel is hidden while panel_ok keeps its own visible
    // flag, so a check of panel_ok has to look at its parents to find it hidden. Changing names,
    // positions or sizes here changes expected texts further down.
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchMode(ox::TouchMode::OneByOne);
        setTouchEnabled(true);
        m_button = ox::Node::create();
        m_button->setName("button");
        m_button->setContentSize(ox::Size(100, 50));
        m_button->setPosition(200, 300);
        addChild(m_button);
        ox::Node* panel = ox::Node::create();
        panel->setName("panel");
        panel->setVisible(false);
        addChild(panel);
        ox::Node* ok = ox::Node::create();
        ok->setName("panel_ok");
        panel->addChild(ok);
        // The onFrame hook hangs on this: update is what calls it.
        scheduleUpdate();
        return true;
    }

    // The hook is optional, and calling an empty std::function would throw, hence the test.
    void update(float) override {
        if (onFrame)
            onFrame();
    }

    // Claims the touch wherever it lands, on the button or not, so that its end reaches
    // onTouchEnded and a miss can be reported there.
    bool onTouchBegan(ox::Touch* touch) override {
        ox::EventLog::emit("probe", "down " + pointText(touch->getLocation()));
        return true;
    }

    // Logs the release first, then decides. The button's box spans (200,300) to (300,350), so a
    // tap at 250 325 hits and one at 10 10 is logged as an error and leaves the scene in place.
    // The box is in the layer's coordinates, which match those of the touch as long as the layer
    // is not moved.
    void onTouchEnded(ox::Touch* touch) override {
        ox::EventLog::emit("probe", "up " + pointText(touch->getLocation()));
        if (!m_button->getBoundingBox().containsPoint(touch->getLocation())) {
            ox::logError("probe missed %s", pointText(touch->getLocation()).c_str());
            return;
        }
        // The new scene has to differ from the probe's in its first child, as both scenes are
        // plain ox::Scene objects.
        ox::Scene* next = ox::Scene::create();
        next->addChild(ox::createObject<OtherLayer>());
        ox::Director::getInstance()->replaceScene(next);
    }

    // Called once per update when set; RunnerTest::run copies the fixture's hook into it.
    std::function<void()> onFrame;

private:
    // A plain pointer to a node that the layer's children hold; null until init has run.
    ox::Node* m_button = nullptr;
};

// Matches part of a line, so an expected text may leave out the end of a message. Blanks at the
// start of an expected text count as a minimum, and EXPECT_FALSE on the result means that no line
// contains the text at all.
bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Puts the whole output into a failure message, one line each, since a missing line is best
// explained by the ones that did come.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// GoogleTest makes a new fixture for each test, so changed options do not leak from one test to
// the next.
class RunnerTest : public ::testing::Test {
protected:
    // Runs `script` over the packaged content with the probe screen pushed over the game's first scene.
    void SetUp() override {
        options.contentDir = ORVIX_PACKAGED_DIR;
        // No time after the script, so that the frame counts come from its waits alone; tests that
        // need closing time set it themselves.
        options.seconds = 0;
    }

    // Replaces options.onLaunched on each call, so a test with a screen of its own must call
    // runScript directly. The hook copies onFrame when the game launches, which means onFrame has
    // to be set before this call. The scripts go by the name "test.txt", which the messages about
    // bad lines repeat.
    RunResult run(const std::string& script) {
        options.onLaunched = [this] {
            ox::Scene* scene = ox::Scene::create();
            ProbeLayer* probe = ProbeLayer::create();
            probe->onFrame = onFrame;
            scene->addChild(probe);
            ox::Director::getInstance()->pushScene(scene);
        };
        return orvix::host::runScript(script, "test.txt", options);
    }

    // A test may run several scripts; the director is purged once, after the last.
    void TearDown() override { ox::Director::purgeDirector(); }

    RunOptions options;
    std::function<void()> onFrame;
};

// The wait runs 6 frames, so the first tap goes down at [6] and ends at [7], outside the button.
// The second tap aims at the middle of the button, (200 + 100/2, 300 + 50/2) = (250, 325), and
// ends at [8]. The wait after it gives the scene change the frames it needs before OtherLayer is
// expected.
TEST_F(RunnerTest, PassingScriptTapsNodesAndSeesLogLines) {
    RunResult r =
        run("# comments and blank lines are skipped\n"
            "\n"
            // A page break or a vertical tab pasted from a document is white space like any other.
            "\f\n"
            " \v \r\n"
            "wait 0.1\n"
            "expect scene ProbeLayer\n"
            "expect node button\n"
            "tap 10 10\n"
            "expect log probe missed 10 10\n"
            "tap-node button\n"
            "wait 0.1\n"
            "expect log probe up 250 325\n"
            "expect scene OtherLayer\n");
    EXPECT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
    EXPECT_TRUE(r.err.empty()) << joined(r.err);
    EXPECT_TRUE(hasLine(r.out, "[6] probe down 10 10")) << joined(r.out);
    EXPECT_TRUE(hasLine(r.out, "[7] error probe missed 10 10")) << joined(r.out);
    EXPECT_TRUE(hasLine(r.out, "[8] probe up 250 325")) << joined(r.out);
}

// The tap goes down after 6 frames and ends in the 7th; the replacement asked for there is printed
// at [8], one frame after the release.
TEST_F(RunnerTest, SceneChangesArePrintedAtTheirFrame) {
    RunResult r = run("wait 0.1\ntap 250 325\nwait 0.1\n");
    ASSERT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
    // The probe went on top before the first frame, so the game's own first scene never ran.
    EXPECT_TRUE(hasLine(r.out, "[1] scene push ox::Scene")) << joined(r.out);
    EXPECT_FALSE(hasLine(r.out, "scene run")) << joined(r.out);
    EXPECT_TRUE(hasLine(r.out, "[8] scene replace ox::Scene")) << joined(r.out);
}

// At 60 frames a second the waits make 30 + 15 frames and the closing time 15 more, 60 in all, or
// one second. The hook overwrites both readings each frame, so what remains is the clock of the
// last one: 1000 + 1 seconds, and 1000 ms past the uptime's start.
TEST_F(RunnerTest, WaitAndTheTimeAfterRunSixtyFramesASecondOnTheManualClock) {
    double wall = 0;
    long long uptime = 0;
    onFrame = [&] {
        wall = ox::Clock::now();
        uptime = ox::Clock::uptimeMillis();
    };
    options.clockStart = 1000;
    options.seconds = 0.25;
    RunResult r = run("wait 0.5\nwait 0.25\n");
    ASSERT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
    EXPECT_EQ(r.frames, 60);
    // The wall time is a floating point number of seconds, so it is compared with a small margin;
    // the uptime is in whole milliseconds and must match exactly.
    EXPECT_NEAR(wall, 1001, 1e-6);
    EXPECT_EQ(uptime, orvix::host::kUptimeStartMillis + 1000);
}

// The same tap must arrive as the same point on a 960 x 640 surface, on one half that size, and on
// one of another shape, 4:3 instead of 3:2.
TEST_F(RunnerTest, TouchesAreInDesignCoordinatesWhateverTheSurface) {
    const struct { int width, height; } surfaces[] = {{960, 640}, {480, 320}, {2048, 1536}};
    for (const auto& s : surfaces) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        options.width = s.width;
        options.height = s.height;
        RunResult r = run("wait 0.1\ntap 250 325\n");
        EXPECT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
        EXPECT_TRUE(hasLine(r.out, "probe down 250 325")) << joined(r.out);
    }
}

// Input errors are found before the game starts, so even a good "wait 0.1" ahead of the bad line
// runs no frames. Failed steps come after that wait and report 6 frames; a further "wait 1" would
// make it 66, which shows that the rest of the script was dropped. Blank lines count towards the
// line number, as in the first case.
TEST_F(RunnerTest, FailuresNameTheirStepAndLine) {
    const struct {
        const char* what;
        const char* script;
        int exitCode;
        // Only has to be part of an error line, so a case may give just the beginning of the
        // message.
        const char* message;
        long long frames;  // a failure stops the script; a bad script never starts the game
    } cases[] = {
        {"unknown step", "wait 0.1\n\njump 3 4\n", orvix::host::kExitBadInput,
         "test.txt:3: unknown step \"jump\"", 0},
        {"unknown expectation", "expect colour red\n", orvix::host::kExitBadInput,
         "test.txt:1: unknown step \"expect colour\"", 0},
        {"missing argument", "wait 0.1\ntap 10\n", orvix::host::kExitBadInput,
         "test.txt:2: bad arguments, expected: tap <x> <y>", 0},
        {"negative wait", "wait -1\n", orvix::host::kExitBadInput,
         "test.txt:1: bad arguments, expected: wait <seconds> (0 to 86400)", 0},
        // Far more frames than a run can count: refused, not run as none.
        {"endless wait", "wait 0.1\nwait 1e300\n", orvix::host::kExitBadInput,
         "test.txt:2: bad arguments, expected: wait <seconds> (0 to 86400)", 0},
        {"wait over a day", "wait 86400.5\n", orvix::host::kExitBadInput,
         "test.txt:1: bad arguments, expected: wait", 0},
        {"point beyond the engine's floats", "tap 1e300 10\n", orvix::host::kExitBadInput,
         "test.txt:1: bad arguments, expected: tap <x> <y>", 0},
        {"unclosed quote", "type \"delete \n", orvix::host::kExitBadInput,
         "test.txt:1: bad arguments, expected: type <text> or \"<text>\"", 0},
        {"extra argument", "back now\n", orvix::host::kExitBadInput,
         "test.txt:1: bad arguments, expected: back", 0},
        {"missing node", "wait 0.1\nexpect node nothing\nwait 1\n", orvix::host::kExitFailed,
         "expectation failed: expect node nothing (line 2): no node named \"nothing\" in the running scene",
         6},
        {"hidden node", "wait 0.1\nexpect node panel\n", orvix::host::kExitFailed,
         "expectation failed: expect node panel (line 2): node \"panel\" (ox::Node) is not visible", 6},
        {"other scene", "wait 0.1\nexpect scene KivTitleLayer\nwait 1\n", orvix::host::kExitFailed,
         "expectation failed: expect scene KivTitleLayer (line 2): the running scene is ox::Scene (first "
         "child "
         "(anonymous namespace)::ProbeLayer)",
         6},
        {"log not seen", "wait 0.1\nexpect log probe up\n", orvix::host::kExitFailed,
         "expectation failed: expect log probe up (line 2): no event or log line so far contains \"probe "
         "up\"",
         6},
        {"tap on missing node", "wait 0.1\ntap-node nothing\nwait 1\n", orvix::host::kExitFailed,
         "step failed: tap-node nothing (line 2): no node named \"nothing\"", 6},
        {"tap in hidden panel", "wait 0.1\ntap-node panel_ok\n", orvix::host::kExitFailed,
         "step failed: tap-node panel_ok (line 2): node \"panel_ok\" (ox::Node) is not visible: \"panel\" "
         "(ox::Node) is hidden",
         6},
    };
    // All cases share one fixture, so each run also has to start over cleanly after the failure
    // before it; the trace names the case when a check fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = run(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(hasLine(r.err, c.message)) << joined(r.err);
        EXPECT_EQ(r.frames, c.frames);
        // A failed tap never reached the screen.
        EXPECT_FALSE(hasLine(r.out, "probe down")) << joined(r.out);
    }
}

// The limit is the same 86400 seconds that a wait has, and half a second more is already too much.
// The last run shows that a valid time still counts: 6 frames of script and 30 of closing time
// make 36.
TEST_F(RunnerTest, ClosingTimeBeyondADayIsRefusedBeforeTheGameStarts) {
    for (double seconds : {1e18, 86400.5, -1.0}) {
        SCOPED_TRACE(seconds);
        options.seconds = seconds;
        RunResult r = run("wait 0.1\n");
        EXPECT_EQ(r.exitCode, orvix::host::kExitBadInput);
        EXPECT_EQ(r.frames, 0);
        EXPECT_TRUE(hasLine(r.err, "the time after the script must be 0 to 86400 seconds")) << joined(r.err);
    }
    options.seconds = 0.5;
    EXPECT_EQ(run("wait 0.1\n").frames, 36);
}

// The dump comes after the script's 6 frames. A node one level deeper is indented by two more
// blanks, six for button and eight for panel_ok. Each line shows the node's own flag, so panel_ok
// reads visible although the panel above it is hidden.
TEST_F(RunnerTest, DumpShowsTheRunningSceneTree) {
    options.dump = true;
    RunResult r = run("wait 0.1\n");
    ASSERT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
    EXPECT_TRUE(hasLine(r.out, "[6] dump node tree of the running scene")) << joined(r.out);
    EXPECT_TRUE(hasLine(r.out, "      ox::Node name=\"button\" tag=-1 pos=(200,300) size=(100,50) visible"))
        << joined(r.out);
    EXPECT_TRUE(hasLine(r.out, "        ox::Node name=\"panel_ok\" tag=-1 pos=(0,0) size=(0,0) visible"))
        << joined(r.out);
    EXPECT_TRUE(hasLine(r.out, "name=\"panel\" tag=-1 pos=(0,0) size=(0,0) hidden")) << joined(r.out);
}

// Installs a listener before the run and emits an event after it: the runner has to put back the
// listener it found, and the system clock as well.
TEST_F(RunnerTest, LeavesNoListenersOrClockBehind) {
    bool called = false;
    ox::EventLog::Listener before = [&](const ox::EventLog::Event&) { called = true; };
    ox::EventLog::setListener(before);
    run("wait 0.1\n");
    ox::EventLog::emit("probe", "after the run");
    EXPECT_TRUE(called);
    // The listener refers to a local variable, so it must be taken out before the test returns.
    ox::EventLog::setListener(nullptr);
    // The system clock is back: far past the manual start of a run.
    EXPECT_GT(ox::Clock::now(), orvix::host::kDefaultClockStart);
}

TEST_F(RunnerTest, TypeWritesIntoTheFocusedTextBoxOnly) {
    // Records what reaches the box, which the run destroys with everything else.
    struct Typed final : ox::EditBoxDelegate {
        // Each change replaces the one before, so last ends up as the full text of the box.
        void editBoxTextChanged(ox::EditBox*, const std::string& text) override { last = text; }
        void editBoxReturn(ox::EditBox*) override {}
        std::string last;
    } typed;
    // Set here and not through run(), which would put the probe screen in its place. The recorder
    // is declared ahead of the runs because the box keeps its address as the delegate.
    options.onLaunched = [&typed] {
        ox::Scene* scene = ox::Scene::create();
        ox::EditBox* box = ox::EditBox::create(ox::Size(200, 40), nullptr);
        box->setName("probe_box");
        box->setPosition(300, 300);
        box->setDelegate(&typed);
        scene->addChild(box);
        ox::Director::getInstance()->pushScene(scene);
    };
    // The tap on the box gives it the focus that type needs. Without quotes the blank at the end
    // of the line is dropped, while the two blanks inside stay.
    RunResult r =
        orvix::host::runScript("wait 0.1\ntap-node probe_box\ntype delete  me \n", "test.txt", options);
    EXPECT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
    EXPECT_EQ(typed.last, "delete  me");

    // Quotes keep the blanks at either end and are not typed; quotes inside are plain characters.
    const struct {
        const char* line;
        const char* typed;
    } quoted[] = {
        {"type \"delete \"", "delete "},
        {"type \" a  b\t\"", " a  b\t"},
        {"type \"say \"hi\"\"", "say \"hi\""},
        {"type 2\" screen", "2\" screen"},
    };
    for (const auto& c : quoted) {
        SCOPED_TRACE(c.line);
        // Cleared so that a run that types nothing cannot pass with the text of the run before.
        typed.last.clear();
        r = orvix::host::runScript(std::string("wait 0.1\ntap-node probe_box\n") + c.line + "\n", "test.txt",
                                   options);
        EXPECT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
        EXPECT_EQ(typed.last, c.typed);
    }

    // No tap comes first here, so nothing has the focus; that of the earlier runs must not carry
    // over.
    r = orvix::host::runScript("wait 0.1\ntype delete\n", "test.txt", options);
    EXPECT_EQ(r.exitCode, orvix::host::kExitFailed);
    EXPECT_TRUE(hasLine(r.err, "step failed: type delete (line 2): no text box is focused")) << joined(r.err);
}

// The writable folder sits one level below the temporary root, so a file that "../outside.txt"
// managed to write would land inside the root, where the test can look for it.
TEST_F(RunnerTest, WritableFileReplacesAFileOfTheWritableFolderAndNothingOutsideIt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvix-runner-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so pattern holds the real folder
    // name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "writable");
    options.writableDir = (root / "writable").string();
    // Gives an empty string for a missing file too, which is why the empty file is first checked
    // for existence.
    const auto contentOf = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };

    // All after the name and one blank is the content, inner double blanks included; a name alone
    // makes an empty file.
    RunResult r = run("writable-file 0.sav not  a database\nwritable-file empty.txt\n");
    EXPECT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
    EXPECT_EQ(contentOf(root / "writable" / "0.sav"), "not  a database");
    EXPECT_TRUE(std::filesystem::exists(root / "writable" / "empty.txt"));
    EXPECT_EQ(contentOf(root / "writable" / "empty.txt"), "");

    // A name with a folder in it is refused even when it would stay inside, and so are the two
    // names that stand for folders.
    for (const char* name : {"../outside.txt", "sub/inner.txt", "..", "."}) {
        SCOPED_TRACE(name);
        r = run(std::string("writable-file ") + name + " text\n");
        EXPECT_EQ(r.exitCode, orvix::host::kExitFailed);
        EXPECT_TRUE(hasLine(r.err, "is not a plain file name")) << joined(r.err);
    }
    EXPECT_FALSE(std::filesystem::exists(root / "outside.txt"));
    std::filesystem::remove_all(root);
}

}  // namespace

namespace {

// The seed comes after 6 frames in one script and 12 in the other, so the generator has been used
// a different number of times. The 0.05 seconds after it are 3 frames with one draw each, and
// these last three draws must be equal in both runs.
TEST_F(RunnerTest, ASeedStepMakesTheRollsFromThereOnRepeat) {
    std::vector<long> draws;
    onFrame = [&] { draws.push_back(ox::Random::lrand48()); };
    // However many rolls came before, the three frames after the seed draw the same.
    std::vector<std::vector<long>> after;
    for (const char* script : {"wait 0.1\nseed 42\nwait 0.05\n", "wait 0.2\nseed 42\nwait 0.05\n"}) {
        draws.clear();
        RunResult r = run(script);
        ASSERT_EQ(r.exitCode, orvix::host::kExitOk) << joined(r.err);
        // Taking the last three from a shorter list would step in front of its beginning.
        ASSERT_GE(draws.size(), 3u);
        after.emplace_back(draws.end() - 3, draws.end());
    }
    EXPECT_EQ(after[0], after[1]);
    // A seed that is not a number counts as bad input, not as a failed step.
    EXPECT_EQ(run("seed forty-two\n").exitCode, orvix::host::kExitBadInput);
}

}  // namespace
