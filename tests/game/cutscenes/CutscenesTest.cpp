/*
 * Plays small scripts through the cutscene runner in a world the test controls, then compares what
 * comes out: calls made on the items, analytics events, game events and log lines. The fixture's
 * helper writes an XML script under a temporary root, the runner loads it by number, and each
 * update stands for one frame. Probe items push their calls into the fixture's list, so an
 * expected value reads as a history in order. The hooks installed for this are global and capture
 * the fixture, so the teardown has to undo them before the fixture goes away.
 */
#include "cutscenes/Cutscenes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameEventCenter.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "cutscenes/CutscenesDb.h"
#include "cutscenes/CutscenesDelay.h"
#include "cutscenes/CutscenesItem.h"
#include "cutscenes/CutscenesItemFactory.h"
#include "cutscenes/CutscenesTalk.h"
#include "platform/FileUtils.h"
#include "platform/HostCall.h"

namespace {

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// An item that writes what the runner does to it into a shared log, as "<call> <Name>". "EndAt" says when it
// ends: "start", or the number of its update that ends it (none: it waits for a jump).
class ProbeItem final : public CutscenesItem {
public:
    // The log is borrowed, not owned: it must outlive the item. The fixture passes its own list,
    // and the runners are locals of the test bodies, so they are gone first.
    explicit ProbeItem(std::vector<std::string>* log) : m_log(log) {}

    void parseProperties(const CutscenesProperties& properties) override {
        CutscenesItem::parseProperties(properties);
        auto name = properties.find("Name");
        // An entry without a Name is logged as "?", so it still shows up in the call list.
        m_name = name != properties.end() ? name->second : "?";
        auto endAt = properties.find("EndAt");
        if (endAt != properties.end()) {
            m_endInStart = endAt->second == "start";
            // Zero means no update ends the item, because the counter is already 1 at the first
            // comparison. Both "start" and an absent EndAt rely on this; atoi also gives 0 for
            // text that is no number.
            m_endAtUpdate = m_endInStart ? 0 : std::atoi(endAt->second.c_str());
        }
    }
    void start() override {
        m_log->push_back("start " + m_name);
        // Restartable: a jump to its own label plays it again.
        m_updates = 0;
        // Assigned in both directions, so a replay also clears an end reached in the earlier play.
        // With EndAt "start" the item is already over when this call returns.
        m_ended = m_endInStart;
    }
    void update() override {
        m_log->push_back("update " + m_name);
        // Counts first, then compares: EndAt "2" ends the item inside its second update, after
        // that update was logged.
        if (++m_updates == m_endAtUpdate)
            m_ended = true;
    }
    void touch() override { m_log->push_back("touch " + m_name); }
    void forceEnd() override {
        // Logged before the base class acts, so the entry stands ahead of whatever follows from
        // the forced end, such as the start of a jump's target.
        m_log->push_back("forceEnd " + m_name);
        CutscenesItem::forceEnd();
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_endInStart = false;
    int m_endAtUpdate = 0;
    int m_updates = 0;
};

// One probe entry of a script: <item><Type>Probe</Type>...</item>.
std::string probe(const std::string& name, int id, const std::string& endAt = "") {
    // The texts go in unescaped, so a name must hold no XML markup characters. An empty endAt
    // leaves the element out altogether, which makes a probe that never ends by itself.
    std::string xml = "<item><Type>Probe</Type><Name>" + name + "</Name><Id>" + std::to_string(id) + "</Id>";
    if (!endAt.empty())
        xml += "<EndAt>" + endAt + "</EndAt>";
    return xml + "</item>";
}

// The id in the root element is what the runner reports afterwards. It is independent of the file
// name, so a test can tell from it which file was read.
std::string script(unsigned id, const std::string& items) {
    return "<cutscenes id=\"" + std::to_string(id) + "\">" + items + "</cutscenes>";
}

// A resource root of the test's own, a manual clock, a host that records analytics events, the story receiver
// of game events replaced by a recorder, and the probe item type.
class CutscenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-cutscenes-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why the pattern is a mutable
        // string. A failed assertion here leaves SetUp before any global hook is installed.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Both the resource root and the path helpers append to this by plain concatenation, so it
        // has to end in a slash.
        m_root = pattern + "/";
        std::filesystem::create_directories(m_root + "cutscenes");
        m_previousRoot = ox::FileUtils::getInstance()->getResourceRoot();
        ox::FileUtils::getInstance()->setResourceRoot(m_root);

        clock = std::make_shared<ox::ManualTimeSource>(1000.0, 0);
        ox::Clock::setSource(clock);

        auto host = std::make_shared<ox::ScriptedHostBackend>();
        host->define(kHost, "MobclickAgentEvents",
                     "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                     [this](const std::vector<ox::HostValue>& args) {
                         // Flattens a call into one line, the first argument followed by the
                         // values of the third, as in "begin_cutscene 6". The second argument is
                         // left out of the record, and at() throws if the host is called with too
                         // few arguments.
                         std::string text = args.at(0).s;
                         for (const std::string& value : args.at(2).array)
                             text += " " + value;
                         analytics.push_back(text);
                         return ox::HostValue();
                     });
        ox::HostCall::setBackend(host);

        GameEventCenter::Receivers receivers;
        receivers.story = [this](GameEventType type, int param, int count) {
            // One line per event: type, parameter, count. The end of script 6 is recorded as "5 6
            // 1".
            gameEvents.push_back(std::to_string(type) + " " + std::to_string(param) + " " +
                                 std::to_string(count));
        };
        GameEventCenter::setReceivers(receivers);

        // Each probe built from a script gets the same list, so calls of different items
        // interleave in the order they happened. The creator captures the fixture and must not
        // stay registered after the test.
        CutscenesItemFactory::setExtraKinds(
            {{"Probe", [this]() { return std::unique_ptr<CutscenesItem>(new ProbeItem(&calls)); }}});
        // Installing a sink returns the one it replaces, which is kept so that TearDown can put it
        // back.
        m_previousSink = ox::setLogSink([this](ox::LogPriority, const std::string&, const std::string& text) {
            logLines.push_back(text);
        });
    }

    void TearDown() override {
        // The sink, the probe creator, the story receiver and the host function hold the fixture's
        // address. Left in place, they would write into a destroyed object during the next test.
        ox::setLogSink(m_previousSink);
        CutscenesItemFactory::setExtraKinds({});
        GameEventCenter::resetReceivers();
        ox::HostCall::setBackend(nullptr);
        ox::Clock::setSource(nullptr);
        ox::Director::purgeDirector();
        ox::FileUtils::getInstance()->setResourceRoot(m_previousRoot);
        std::filesystem::remove_all(m_root);
    }

    void writeScript(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be loaded at once. Truncation lets a loop write the same name again.
        std::ofstream(m_root + "cutscenes/" + name, std::ios::binary | std::ios::trunc) << text;
    }
    // With an empty name this is the script directory itself, which is how a test wipes all its
    // scripts.
    std::string path(const std::string& name) const { return m_root + "cutscenes/" + name; }

    // The probe calls since the last take.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> out;
        // Swapping hands over the list and leaves the shared one empty, so the next take holds
        // later calls alone.
        out.swap(calls);
        return out;
    }

    std::shared_ptr<ox::ManualTimeSource> clock;
    std::vector<std::string> calls;
    std::vector<std::string> analytics;
    std::vector<std::string> gameEvents;
    std::vector<std::string> logLines;

private:
    std::string m_root;
    std::string m_previousRoot;
    ox::LogSink m_previousSink;
};

using Calls = std::vector<std::string>;

// --- loading

TEST_F(CutscenesTest, AScriptKeepsEveryEntryAndTheRunnerBuildsOnlyTheKnownBuiltTypes) {
    writeScript("cutscenes_42.xml",
                "<?xml version=\"1.0\"?>\n<anything id=\"42\">\n"
                "  <!-- a note -->\n"
                "  <a><Type>Probe</Type><Name>first</Name><Id>3</Id><IsAsynchronous>1</IsAsynchronous>"
                "<Empty></Empty><Empty2/></a>\n"
                "  <b><Type>CutscenesNoSuchThing</Type><Id>4</Id></b>\n"
                "  <c><Id>5</Id></c>\n"
                "  <d><Type>CutscenesItemTalk</Type></d>\n"
                "  <e><Type>CutscenesDelay</Type><Time>1.13</Time><Id>7</Id></e>\n"
                "</anything>");

    CutscenesDbInfo info;
    ASSERT_TRUE(CutscenesDb::loadDbInfo(42u, info));
    EXPECT_EQ(info.id, 42u);
    ASSERT_EQ(info.items.size(), 5u) << "every child is an entry, whatever its name or type";
    const CutscenesProperties first = {
        {"Type", "Probe"}, {"Name", "first"}, {"Id", "3"}, {"IsAsynchronous", "1"}};
    EXPECT_EQ(info.items[0], first) << "elements without text are no properties";
    EXPECT_EQ(info.items[2], (CutscenesProperties{{"Id", "5"}}));

    // Of the five entries the first, fourth and fifth become items. An index in the runner is
    // therefore not an index in the loaded data: the delay is entry 4 there and item 2 here.
    Cutscenes runner;
    EXPECT_TRUE(runner.loadCutscenes(42u));
    EXPECT_EQ(runner.getId(), 42);
    ASSERT_EQ(runner.getItems().size(), 3u) << "unknown and missing types are skipped";
    EXPECT_EQ(runner.getItems()[0]->getId(), 3);
    EXPECT_TRUE(runner.getItems()[0]->isAsynchronous());
    EXPECT_NE(dynamic_cast<const CutscenesTalk*>(runner.getItems()[1].get()), nullptr)
        << "\"CutscenesItemTalk\" makes CutscenesTalk";
    auto* delay = dynamic_cast<const CutscenesDelay*>(runner.getItems()[2].get());
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->getId(), 7);
    EXPECT_FALSE(delay->isAsynchronous());
    // 1.13 has no exact binary form, so a conversion that truncates could land one millisecond
    // short. The expected value is exact for that reason.
    EXPECT_EQ(delay->getTimeMillis(), 1130);
    EXPECT_EQ(runner.getCurrentIndex(), -1);
    EXPECT_FALSE(runner.isRunning()) << "loading does not start";

    // A new load replaces the items.
    writeScript("cutscenes_43.xml", script(43, probe("only", 1)));
    // The same runner is used again on purpose: one item, not four, shows that the second load
    // does not append.
    EXPECT_TRUE(runner.loadCutscenes(43u));
    EXPECT_EQ(runner.getId(), 43);
    EXPECT_EQ(runner.getItems().size(), 1u);
}

TEST_F(CutscenesTest, EveryKindOfTheTableBuildsAndAnUnknownTypeDoesNot) {
    size_t built = 0;
    for (const CutscenesItemFactory::Kind& kind : CutscenesItemFactory::getKinds()) {
        SCOPED_TRACE(kind.type);
        EXPECT_NE(CutscenesItemFactory::create(kind.type), nullptr);
        ++built;
    }
    // The sum is 20 + 22 + 11 + 1. The probe kind registered by SetUp is not part of it, and
    // adding a kind to the table means changing this number too.
    EXPECT_EQ(built, 54u) << "twenty kinds of camera, screen, sound and timing, twenty-two of actors and map, eleven "
                             "of flow, game actions and interface, and the talk";
    EXPECT_EQ(CutscenesItemFactory::create("CutscenesNoSuchKind"), nullptr);
}

TEST_F(CutscenesTest, ACharacterScriptIsTheStepsOwnElseTheCharactersDefault) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
        bool found;
        unsigned id;
    };
    // Character 9 at story step 5.
    const Case cases[] = {
        {"the step's own script", {"cutscenes_5_9.xml", "cutscenes_0_9.xml"}, true, 59},
        {"the default when the step has none", {"cutscenes_0_9.xml", "cutscenes_9_5.xml"}, true, 9},
        {"neither", {"cutscenes_9_5.xml", "cutscenes_9.xml", "cutscenes_5.xml"}, false, 0},
    };
    // Every file carries a different id, so the id that comes back names the file that was read.
    const std::map<std::string, unsigned> ids = {{"cutscenes_5_9.xml", 59},
                                                 {"cutscenes_0_9.xml", 9},
                                                 {"cutscenes_9_5.xml", 95},
                                                 {"cutscenes_9.xml", 90},
                                                 {"cutscenes_5.xml", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the previous case would otherwise still be found: the step's own script from
        // the first case would hide the default in the second.
        std::filesystem::remove_all(path(""));
        std::filesystem::create_directories(path(""));
        for (const char* file : c.files)
            writeScript(file, script(ids.at(file), probe("p", 1)));
        logLines.clear();

        CutscenesDbInfo info;
        // A stale id put in beforehand: the failed case expects 0, so a failed load must reset the
        // structure and not just leave it untouched.
        info.id = 1234;
        EXPECT_EQ(CutscenesDb::loadDbInfo(9u, 5u, info), c.found);
        EXPECT_EQ(info.id, c.id);
        // Checked before the runner loads the same script again, since that load may log a line of
        // its own.
        EXPECT_EQ(logLines.size(), c.found ? 0u : 1u) << "a missing step script alone is not worth a line";

        Cutscenes runner;
        EXPECT_EQ(runner.loadCutscenes(9u, 5u), c.found);
        EXPECT_EQ(runner.getId(), static_cast<int>(c.id));
        EXPECT_EQ(runner.getItems().size(), c.found ? 1u : 0u);
    }
}

TEST_F(CutscenesTest, AFileThatCannotBeReadIsAnEmptyScriptWithOneLogLine) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not XML", "id=3 <<<"},
        {"unclosed", "<cutscenes id=\"3\"><item><Type>Probe</Type></item>"},
        {"no root element", "<?xml version=\"1.0\"?>\n<!-- nothing -->"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The earlier case's file has to go first, because the "missing" case writes none.
        std::filesystem::remove(path("cutscenes_3.xml"));
        if (c.text)
            writeScript("cutscenes_3.xml", c.text);
        // The runner holds an earlier script, which the failed load must not leave behind.
        writeScript("cutscenes_8.xml", script(8, probe("old", 1)));
        Cutscenes runner;
        ASSERT_TRUE(runner.loadCutscenes(8u));
        // Cleared after the good load, so the one line expected below can only come from the
        // failed one.
        logLines.clear();

        EXPECT_FALSE(runner.loadCutscenes(3u));
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("cutscenes/cutscenes_3.xml"), std::string::npos) << logLines[0];
        EXPECT_EQ(runner.getId(), 0);
        EXPECT_TRUE(runner.getItems().empty());
        runner.start();
        EXPECT_FALSE(runner.isRunning()) << "an empty script does not start";
        EXPECT_TRUE(analytics.empty());
    }
}

// --- playing

TEST_F(CutscenesTest, ItemsPlayOneAfterAnotherAndAtMostOneEndsPerFrame) {
    // A ends in its second update, B already inside start, C in its first update. Together they
    // cover the ways a probe can end by itself.
    writeScript("cutscenes_6.xml",
                script(6, probe("A", 1, "2") + probe("B", 2, "start") + probe("C", 3, "1")));
    Cutscenes runner;
    ASSERT_TRUE(runner.loadCutscenes(6u));
    runner.update();
    EXPECT_TRUE(takeCalls().empty()) << "nothing plays before start";

    runner.start();
    EXPECT_TRUE(runner.isRunning());
    EXPECT_EQ(takeCalls(), (Calls{"start A"}));
    EXPECT_EQ(analytics, (Calls{"begin_cutscene 6"}));

    // Each row is one update. In frame 2 A's second update ends it and B starts, but B gets no
    // update until frame 3. The runner looks for an end once per frame, after the update, so B's
    // early end still costs a frame and C starts in frame 3, not frame 2.
    const Calls frames[] = {
        {"update A"},
        {"update A", "start B"},
        {"update B", "start C"},  // B ended inside start, yet held this frame's update
        {"update C"},
    };
    for (size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        // Asserted ahead of each update, so the finish event and the stop can come from nothing
        // earlier than the fourth one.
        EXPECT_TRUE(runner.isRunning());
        EXPECT_TRUE(gameEvents.empty());
        runner.update();
        EXPECT_EQ(takeCalls(), frames[f]);
    }
    EXPECT_FALSE(runner.isRunning());
    // The parameter is the id of the finished script, here 6.
    EXPECT_EQ(gameEvents, (Calls{"5 6 1"}));
    EXPECT_EQ(analytics, (Calls{"begin_cutscene 6", "end_cutscene 6"}));
    EXPECT_EQ(runner.getItems().size(), 3u) << "the items stay until the next load or clear";

    runner.update();
    runner.touch();
    EXPECT_TRUE(takeCalls().empty()) << "a finished script plays nothing more";
    EXPECT_EQ(gameEvents.size(), 1u);
}

TEST_F(CutscenesTest, TouchesReachTheCurrentItemOnlyWhileRunning) {
    writeScript("cutscenes_6.xml", script(6, probe("A", 1, "1") + probe("B", 2)));
    Cutscenes runner;
    ASSERT_TRUE(runner.loadCutscenes(6u));
    runner.touch();
    runner.start();
    runner.touch();
    runner.update();
    runner.touch();
    // The touch before start leaves no trace. A ends in the single update, so the same call
    // afterwards goes to B.
    EXPECT_EQ(takeCalls(), (Calls{"start A", "touch A", "update A", "start B", "touch B"}));
}

TEST_F(CutscenesTest, ADelayHoldsTheScriptForItsUptimeWhateverTheTimeScaleAndTheWallClock) {
    struct Case {
        const char* time;
        float timeScale;
        int64_t stillRunningAt;  // milliseconds of uptime after start
        int64_t endedAt;
    };
    // A wait ends strictly after its time: 0.5 still runs at 500 ms and ends at 501. Even a time
    // of 0 holds the update made at the very moment of the start and lets go one millisecond
    // later. Halving the time scale does not move these limits.
    const Case cases[] = {{"0.5", 1.0f, 500, 501}, {"0.5", 0.5f, 500, 501}, {"0", 1.0f, 0, 1},
                          {"2", 0.5f, 2000, 2001}, {"1.13", 1.0f, 1130, 1131}};
    ox::Scheduler* scheduler = ox::Director::getInstance()->getScheduler();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Time ") + c.time + " at scale " + std::to_string(c.timeScale));
        writeScript("cutscenes_11.xml",
                    script(11, "<i><Type>CutscenesDelay</Type><Time>" + std::string(c.time) + "</Time></i>"));
        Cutscenes runner;
        ASSERT_TRUE(runner.loadCutscenes(11u));
        scheduler->setTimeScale(c.timeScale);
        // Both clocks are put back for each case, as the one before has moved them.
        clock->setWallSeconds(1000.0);
        clock->setUptimeMillis(50000);
        runner.start();
        // The preceding case left its own finish event in the list; without this the comparison
        // below would see two.
        gameEvents.clear();

        // The device clock set a day forward, then an hour back: the wait goes on.
        const double wallMoves[] = {1000.0 + 86400, 1000.0 - 3600, 1000.0};
        for (double wall : wallMoves) {
            clock->setWallSeconds(wall);
            clock->setUptimeMillis(50000 + c.stillRunningAt);
            runner.update();
            EXPECT_TRUE(runner.isRunning()) << "wall clock at " << wall;
        }
        // Measured from start, not from the first update: that one came at stillRunningAt, so a
        // wait counted from there would not be over yet except in the zero case.
        clock->setUptimeMillis(50000 + c.endedAt);
        runner.update();
        EXPECT_FALSE(runner.isRunning());
        EXPECT_EQ(gameEvents, (Calls{"5 11 1"}));
        // Telling for the cases at 0.5; the others never left 1.
        EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f) << "ending a script restores the time scale";
    }
}

TEST_F(CutscenesTest, BlackScreenWaitsCountFromTheFirstUpdateOnTheUptimeClock) {
    struct Case {
        const char* type;
        const char* time;  // empty: the default
        int64_t millis;
        float timeScale;
    };
    const Case cases[] = {{"CutscenesBeginBlackScreen", "", 500, 1.0f},
                          {"CutscenesBeginBlackScreen", "0.5", 500, 0.5f},
                          {"CutscenesEndBlackScreen", "0.25", 250, 1.0f},
                          {"CutscenesEndBlackScreen", "", 0, 0.5f},
                          {"CutscenesBeginFlashScreen", "", 500, 0.5f},
                          {"CutscenesBeginFlashScreen", "1", 1000, 1.0f}};
    ox::Scheduler* scheduler = ox::Director::getInstance()->getScheduler();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.time + " at scale " + std::to_string(c.timeScale));
        std::string item = std::string("<i><Type>") + c.type + "</Type>";
        // Leaving the element out is what brings in the default. An empty element would do the
        // same, since elements without text are no properties.
        if (*c.time)
            item += std::string("<Time>") + c.time + "</Time>";
        writeScript("cutscenes_12.xml", script(12, item + "</i>"));
        Cutscenes runner;
        ASSERT_TRUE(runner.loadCutscenes(12u));
        clock->setUptimeMillis(10000);
        runner.start();
        scheduler->setTimeScale(c.timeScale);
        // The first update comes late: the wait starts there.
        clock->setUptimeMillis(10700);
        // For a 500 ms wait the count begins at 10700, so 11200 still holds and 11201 ends it.
        // Counted from start at 10000, the wait would already be over in this update.
        runner.update();
        // The wall clock goes an hour back here and a day forward further on; a wait measured on
        // it would hang or end too soon.
        clock->setWallSeconds(clock->wallSeconds() - 3600);
        clock->setUptimeMillis(10700 + c.millis);
        runner.update();
        EXPECT_FALSE(runner.getItems().front()->isEnd()) << "not strictly past its time";
        clock->setWallSeconds(clock->wallSeconds() + 86400);
        clock->setUptimeMillis(10700 + c.millis + 1);
        runner.update();
        EXPECT_FALSE(runner.isRunning());
    }
}

TEST_F(CutscenesTest, AJumpGoesToTheFirstLabelAtOrAfterTheCurrentItem) {
    // Play waits at "cur" (label 2); labels 5 and 7 stand twice, 1 only before it.
    const std::string items = probe("a", 1) + probe("b", 5) + probe("cur", 2) + probe("d", 7, "1") +
                              probe("e", 5) + probe("f", 7) + probe("g", 8);
    struct Case {
        int label;
        int currentAfter;
        Calls calls;
    };
    // A jump force-ends the current item, starts the target and updates it once in the same call.
    // Label 5 skips b at index 1 and lands on e at 4. Label 7 finds d at 3, whose first update
    // ends it, so play moves on to e. Label 2 matches the current item itself and replays it.
    // Without a match nothing is called, not even the forced end.
    const Case cases[] = {
        {5, 4, {"forceEnd cur", "start e", "update e"}},
        {7, 4, {"forceEnd cur", "start d", "update d", "start e"}},  // d ends at once, so e follows
        {2, 2, {"forceEnd cur", "start cur", "update cur"}},
        {1, 2, {}},
        {99, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("jump to " + std::to_string(c.label));
        writeScript("cutscenes_20.xml", script(20, items));
        Cutscenes runner;
        ASSERT_TRUE(runner.loadCutscenes(20u));
        // No item is current yet, so the request is dropped and not kept for later: start still
        // begins with a.
        runner.jumpTo(2);
        EXPECT_TRUE(takeCalls().empty()) << "no jump before the first item starts";
        runner.start();
        // a and b never end by themselves, so play reaches "cur" through a jump.
        runner.jumpTo(2);
        ASSERT_EQ(runner.getCurrentIndex(), 2);
        // Throws away the calls of the way here, so each case compares its own jump.
        takeCalls();

        runner.jumpTo(c.label);
        EXPECT_EQ(takeCalls(), c.calls);
        EXPECT_EQ(runner.getCurrentIndex(), c.currentAfter);
        EXPECT_TRUE(runner.isRunning());
    }
}

TEST_F(CutscenesTest, AScriptClearedWhileRunningEndsAtTheNextUpdateWithoutTheFinishEvent) {
    writeScript("cutscenes_30.xml", script(30, probe("A", 1)));
    Cutscenes runner;
    ASSERT_TRUE(runner.loadCutscenes(30u));
    runner.start();
    runner.clear();
    EXPECT_TRUE(runner.isRunning()) << "clearing leaves the running flag to the next update";
    EXPECT_EQ(runner.getCurrentIndex(), -1);
    runner.update();
    EXPECT_FALSE(runner.isRunning());
    EXPECT_TRUE(gameEvents.empty()) << "story conditions waiting for the script stay unmet";
    // The analytics end still names script 30 although its items are gone; the game event is the
    // part that is skipped.
    EXPECT_EQ(analytics, (Calls{"begin_cutscene 30", "end_cutscene 30"}));
}

TEST_F(CutscenesTest, TheLiveRunnerIsTheLastOneConstructedUntilItGoes) {
    // Holds only if no earlier test in the process left a runner alive, which is why the runners
    // in these tests are locals.
    EXPECT_EQ(Cutscenes::getInstance(), nullptr);
    {
        Cutscenes runner;
        EXPECT_EQ(Cutscenes::getInstance(), &runner);
    }
    EXPECT_EQ(Cutscenes::getInstance(), nullptr);
}

}  // namespace
