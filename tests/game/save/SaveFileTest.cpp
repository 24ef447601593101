/*
 * Checks how SaveFile encodes items, digests them, collects them from registered objects and
 * stores them in a slot's SQLite table. The usual path is that a TestSavable holds values, a
 * request with update (or a direct doSave) turns them into a snapshot, and waitForIdle lets the
 * writer store it; the rows are then read back through a separate connection. Objects join the
 * open file on construction, so createInstance has to come before them. Tests that must see what
 * reached the disk close the slot with deleteInstance and open it again. The failure suite runs
 * one scenario against two ways of refusing a write.
 */
#include "save/SaveFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "Helper.h"
#include "Md5.h"
#include "base/Clock.h"
#include "cutscenes/Cutscenes.h"
#include "save/SaveFileDb.h"
#include "SaveTestSupport.h"

namespace {

using savetest::changedKeys;
using savetest::contains;
using savetest::Db;
using savetest::fileBytes;
using savetest::Items;
using savetest::rowsOf;
using savetest::TestSavable;

class SaveFileTest : public savetest::SaveFixture {};

// --- the item codec

TEST_F(SaveFileTest, EachKindIsStoredUnderTheHashedNameInItsOwnForm) {
    // The setter and the later reads use the plain name; `stored` is the exact text expected in
    // the row.
    struct Case {
        const char* what;
        std::function<void(SaveFile*)> set;
        const char* name;
        std::string stored;
    };
    // Unsigned values are four little-endian bytes in base64: 1 is 01 00 00 00 and becomes
    // "AQAAAA==", while four ff bytes become "/////w==".
    const Case cases[] = {
        {"unsigned 0", [](SaveFile* f) { f->setUintItem("Coin", 0); }, "Coin", "AAAAAA=="},
        {"unsigned 1, little-endian", [](SaveFile* f) { f->setUintItem("Level", 1); }, "Level", "AQAAAA=="},
        {"largest unsigned", [](SaveFile* f) { f->setUintItem("Max", 0xffffffffu); }, "Max", "/////w=="},
        {"empty string", [](SaveFile* f) { f->setStringItem("Name", ""); }, "Name", ""},
        {"string", [](SaveFile* f) { f->setStringItem("Hero", "abc"); }, "Hero", "YWJj"},
        {"list of unsigned",
         [](SaveFile* f) {
             // The list is joined with hashes first and then stored like any other string, so
             // base64 covers the joined text as a whole.
             f->setStringItem("Ids", SaveFile::combineUintValues({1, 22, 333}));
         },
         "Ids", base64EncodeString("1#22#333")},
        {"list of strings",
         [](SaveFile* f) {
             // The empty middle element leaves two adjacent hashes, which keeps the position of
             // "b".
             f->setStringItem("Names", SaveFile::combineStringValues({"a", "", "b"}));
         },
         "Names", base64EncodeString("a##b")},
        {"raw text", [](SaveFile* f) { f->setDbItem("Raw", "as it is"); }, "Raw", "as it is"},
    };
    // The cases share one open file and their items pile up, so each case needs a name of its own
    // for the reads after the loop.
    SaveFile* file = SaveFile::createInstance(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(file);
        // Has to be fatal: the next line compares the pointer with a std::string, which is
        // undefined for null.
        ASSERT_NE(file->getDbItem(c.name), nullptr);
        EXPECT_EQ(file->getDbItem(c.name), c.stored);
        const Items items = file->getItems();
        auto row = items.find(Md5::hex(c.name));
        ASSERT_NE(row, items.end()) << "the name itself is never a key";
        EXPECT_EQ(row->second, c.stored);
        EXPECT_EQ(items.count(c.name), 0u);
    }
    // Read again after the other cases have run, to show that their setters left this item alone.
    EXPECT_EQ(file->getDbItem("Coin"), std::string("AAAAAA=="));
    EXPECT_EQ(std::string(file->getDbItem("Coin")).size(), 8u);

    EXPECT_EQ(file->getUintItem("Coin"), 0u);
    EXPECT_EQ(file->getUintItem("Level"), 1u);
    EXPECT_EQ(file->getUintItem("Max"), 0xffffffffu);
    EXPECT_EQ(file->getStringItem("Name"), "");
    EXPECT_EQ(file->getStringItem("Hero"), "abc");
    EXPECT_EQ(SaveFile::splitUnitValue(file->getStringItem("Ids").c_str()),
              (std::vector<unsigned>{1, 22, 333}));

    // Never written: the neutral values.
    EXPECT_EQ(file->getUintItem("Unknown"), 0u);
    EXPECT_EQ(file->getStringItem("Unknown"), "");
    // A null pointer is what tells a name that was never written from a stored empty string;
    // getStringItem gives "" for both.
    EXPECT_EQ(file->getDbItem("Unknown"), nullptr);
    EXPECT_EQ(file->getVersion(), "");
}

// A text with n hashes has n + 1 parts, except that the empty text has none. A numeric part takes
// its leading digits and is 0 without them, so "x3#4y" gives 0 and 4 as numbers but "x3" and "4y"
// as strings.
TEST_F(SaveFileTest, ListsAreCutAtEveryHash) {
    struct Case {
        const char* text;
        std::vector<unsigned> numbers;
        std::vector<std::string> strings;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"7", {7}, {"7"}},
        {"1#", {1, 0}, {"1", ""}},
        {"1##2", {1, 0, 2}, {"1", "", "2"}},
        {"a#", {0, 0}, {"a", ""}},
        {"x3#4y", {0, 4}, {"x3", "4y"}},
        {"#", {0, 0}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveFile::splitUnitValue(c.text), c.numbers);
        EXPECT_EQ(SaveFile::splitStringValue(c.text), c.strings);
    }
    EXPECT_TRUE(SaveFile::splitUnitValue(nullptr).empty());
    EXPECT_EQ(SaveFile::combineUintValues({}), "");
    EXPECT_EQ(SaveFile::combineUintValues({0, 4294967295u}), "0#4294967295");
    // Two empty strings need one separator, and "#" splits back into the same two, as the last row
    // of the table shows.
    EXPECT_EQ(SaveFile::combineStringValues({"", ""}), "#");
    // The result has 302 characters, so a formatter that cuts at a short fixed buffer would fail
    // here.
    EXPECT_EQ(SaveFile::format("%s-%d", std::string(300, 'x').c_str(), 5), std::string(300, 'x') + "-5");
}

// --- the digest

TEST_F(SaveFileTest, DigestIsOverTheStoredValuesInAscendingOrderOfTheHashedKeys) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("Alpha", "first");
    file->setStringItem("Beta", "second");
    file->setUintItem("Gamma", 3);

    // The order is the hashed keys', not the names'.
    std::vector<std::pair<std::string, std::string>> byKey = {
        {Md5::hex("Alpha"), base64EncodeString("first")},
        {Md5::hex("Beta"), base64EncodeString("second")},
        {Md5::hex("Gamma"), std::string("AwAAAA==")},
    };
    // Pairs compare by their first member, here the hashed key; the keys differ, so the values
    // never decide the order.
    std::sort(byKey.begin(), byKey.end());
    std::string concatenated;
    for (const auto& item : byKey)
        concatenated += item.second;
    const std::string expected = Md5::hex(concatenated);
    // Keeps the test meaningful: if both orders gave the same text, a digest taken in the order of
    // the setters would pass too.
    ASSERT_NE(expected, Md5::hex(base64EncodeString("first") + base64EncodeString("second") + "AwAAAA=="))
        << "pick names whose key order differs from their name order";

    EXPECT_EQ(file->getValuesMd5(), expected);
    // isValid wants a stored digest, while checkValueMd5 only objects to a stored digest that does
    // not match. Before the first writeMd5 they therefore give opposite answers.
    EXPECT_FALSE(file->isValid());
    EXPECT_TRUE(file->checkValueMd5()) << "no digest yet";

    file->writeMd5();
    EXPECT_EQ(file->getDbItem("md5"), expected) << "stored as it is, not encoded";
    EXPECT_EQ(file->getVersion(), "1.4");
    EXPECT_TRUE(file->isValid());
    EXPECT_TRUE(file->checkValueMd5());
    EXPECT_EQ(file->getValuesMd5(), expected) << "the digest and version rows are not part of it";

    // The setter does not renew the digest row, so the old digest now stands beside a new value.
    file->setStringItem("Beta", "changed");
    EXPECT_FALSE(file->checkValueMd5());
}

TEST_F(SaveFileTest, AValueEditedInTheFileBehindTheDigestIsFound) {
    {
        SaveFile* file = SaveFile::createInstance(0);
        TestSavable hero;
        hero.uints = {{"Coin", 50}, {"Level", 3}};
        hero.strings = {{"Name", "Orla"}};
        ASSERT_TRUE(saveNow(file));
        // Closes the slot while hero still lives, so hero's destructor runs with no file open.
        // What follows works on the file alone.
        SaveFile::deleteInstance();
    }
    Items rows = rowsOf(slotPath());
    ASSERT_EQ(rows.size(), 5u) << "three items, the digest and the version";
    EXPECT_EQ(rows[Md5::hex("version")], "1.4");
    EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), SaveFileDb::SlotState::Saved);

    {
        Db db(slotPath());
        // Replaces Coin with the encoding of 0xffffffff without going through SaveFile, so the
        // digest row still belongs to the value 50.
        ASSERT_TRUE(db.run("UPDATE data SET value = ?1 WHERE key = ?2", {"/////w==", Md5::hex("Coin")}));
    }
    SaveFile* file = SaveFile::createInstance(0);
    // Opening does not reject the edited slot: it counts as saved and hands out the edited value,
    // and only the digest check reveals the change.
    EXPECT_TRUE(file->isValid());
    EXPECT_EQ(file->getUintItem("Coin"), 0xffffffffu);
    EXPECT_FALSE(file->checkValueMd5());
    SaveFile::deleteInstance();
    EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), SaveFileDb::SlotState::DigestMismatch);

    // Without its digest row the slot checks again, but counts as never saved.
    {
        Db db(slotPath());
        ASSERT_TRUE(db.run("DELETE FROM data WHERE key = ?1", {Md5::hex("md5")}));
    }
    file = SaveFile::createInstance(0);
    EXPECT_TRUE(file->checkValueMd5());
    EXPECT_FALSE(file->isValid());
    EXPECT_EQ(file->getUintItem("Level"), 3u) << "the other rows are still there";
}

// --- the writer

TEST_F(SaveFileTest, AFreshSlotHoldsEveryRegisteredObjectsRowsAfterItsFirstSave) {
    SaveFile* file = SaveFile::createInstance(1);
    EXPECT_TRUE(file->isSlotReadable());
    EXPECT_FALSE(file->isValid());
    EXPECT_TRUE(rowsOf(slotPath(1)).empty()) << "opening creates the empty table";

    TestSavable a;
    a.uints = {{"Coin", 10}};
    TestSavable b;
    b.strings = {{"Name", "Orla"}, {"Empty", ""}};
    ASSERT_TRUE(saveNow(file));
    EXPECT_TRUE(file->isValid());

    Items rows = rowsOf(slotPath(1));
    EXPECT_EQ(rows, file->getItems());
    // Coin, Name and Empty, plus the digest and the version. An empty string takes up a row like
    // any other value.
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[Md5::hex("Empty")], "");
    EXPECT_EQ(rows[Md5::hex("version")], "1.4");
    EXPECT_TRUE(contains(saveEvents(), "write slot 1: 5 rows"));
}

TEST_F(SaveFileTest, AfterAWriteTheBackupIsTheSlotAsItWasAndOnlyChangedRowsAreWritten) {
    SaveFile* file = SaveFile::createInstance(0);
    TestSavable hero;
    hero.uints = {{"Coin", 10}, {"Level", 1}, {"Exp", 0}};
    hero.strings = {{"Name", "Orla"}};
    ASSERT_TRUE(saveNow(file));

    // Taken before the second save. The backup must match these bytes, which shows that it is
    // copied before the write and not after it.
    const std::string before = fileBytes(slotPath());
    const Items rowsBefore = rowsOf(slotPath());
    // Drops the events of the first save, so that the list below can be compared as a whole.
    ox::EventLog::clear();

    hero.uints["Coin"] = 11;
    ASSERT_TRUE(saveNow(file));

    EXPECT_EQ(fileBytes(backupPath()), before);
    EXPECT_EQ(rowsOf(backupPath()), rowsBefore);
    const Items rowsAfter = rowsOf(slotPath());
    // Changing Coin also changes the digest. Level, Exp, Name and the version keep their values,
    // which makes the two rows in the event below.
    std::vector<std::string> expectedKeys = {Md5::hex("Coin"), Md5::hex("md5")};
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(changedKeys(rowsBefore, rowsAfter), expectedKeys);
    const std::vector<std::string> events = saveEvents();
    // Comparing the whole list also fixes the order: the backup is logged before the write.
    EXPECT_EQ(events, (std::vector<std::string>{"backup slot 0", "write slot 0: 2 rows"}));

    // Nothing changed: nothing written, and the back-up again is the slot before the write.
    ox::EventLog::clear();
    ASSERT_TRUE(saveNow(file));
    EXPECT_TRUE(contains(saveEvents(), "write slot 0: 0 rows"));
    // The backup moves on even when no row is written: it held Coin 10 after the previous save and
    // holds 11 now.
    EXPECT_EQ(rowsOf(backupPath()), rowsAfter);
}

TEST_F(SaveFileTest, ItemsAbsentFromTheSnapshotKeepTheirRows) {
    SaveFile* file = SaveFile::createInstance(0);
    // Set directly, so no registered object writes this name. It survives only because a
    // collection adds to the items instead of replacing them.
    file->setStringItem("LeftByAnOlderVersion", "kept");
    {
        TestSavable hero;
        hero.uints = {{"Coin", 1}};
        ASSERT_TRUE(saveNow(file));
    }
    // Opens the slot again so that the values below come from the file and not from memory.
    SaveFile::deleteInstance();
    file = SaveFile::createInstance(0);
    EXPECT_EQ(file->getStringItem("LeftByAnOlderVersion"), "kept");
    EXPECT_EQ(file->getUintItem("Coin"), 1u);
}

TEST_F(SaveFileTest, AnItemSetAfterTheCollectionWaitsForTheNextSnapshot) {
    SaveFile* file = SaveFile::createInstance(0);
    TestSavable hero;
    hero.uints = {{"Coin", 1}};
    ASSERT_TRUE(saveNow(file));

    // Collected, not yet taken by the writer; then an item changes outside any collection.
    hero.uints["Coin"] = 2;
    // doSave collects at once but does not wait for the writer. The snapshot is still pending when
    // the next line changes the items.
    ASSERT_TRUE(file->doSave());
    file->setStringItem("Late", "after the digest");
    ASSERT_TRUE(file->waitForIdle());
    Items rows = rowsOf(slotPath());
    EXPECT_EQ(Helper::getUintItem(rows[Md5::hex("Coin")].c_str()), 2u);
    // Uses count because operator[] would insert the missing key, and the digest check below runs
    // over this same map.
    EXPECT_EQ(rows.count(Md5::hex("Late")), 0u) << "not part of the snapshot that was stored";
    EXPECT_TRUE(SaveFile::checkValueMd5(rows)) << "every write holds the digest of what it stores";
    // The two agree although Late is not stored yet, so the generations follow collections and not
    // single setters.
    EXPECT_EQ(file->getStoredGeneration(), file->getCollectedGeneration());

    // No object writes Late, yet the next collection takes it along with the rest of the items.
    ASSERT_TRUE(saveNow(file));
    rows = rowsOf(slotPath());
    EXPECT_EQ(Helper::getStringItem(rows[Md5::hex("Late")].c_str()), "after the digest");
    EXPECT_TRUE(SaveFile::checkValueMd5(rows));
}

// A game whose objects come and go, change the order and the number of their keys and the length of their
// values: after every collection the kept digest is the digest of the items, and the file holds the items.
TEST_F(SaveFileTest, TheDigestAndTheFileFollowTheItemsWhateverTheObjectsWrite) {
    // The fixed seed lets a failing round be replayed.
    std::mt19937 random(1402);
    // Gives 0 to n - 1. n must be above zero, or the remainder is undefined.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto text = [&](int round) {
        // Up to 39 letters, a hash and the round number. The number makes a text differ from those
        // of other rounds, so a key written again in a later round really changes.
        return std::string(static_cast<size_t>(pick(40)), static_cast<char>('a' + pick(26))) + "#" +
               std::to_string(round);
    };
    auto name = [](int i) { return "Key" + std::to_string(i); };

    std::vector<std::unique_ptr<TestSavable>> objects;
    SaveFile* file = SaveFile::createInstance(0);
    for (int round = 1; round <= 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (objects.size() < 3 || pick(4) == 0)
            objects.push_back(std::make_unique<TestSavable>());
        // Needs two objects or more, so one always remains to be collected.
        if (objects.size() > 1 && pick(6) == 0)
            objects.erase(objects.begin() + pick(static_cast<int>(objects.size())));
        for (auto& object : objects) {
            for (int k = pick(30); k > 0; --k) {
                // The objects draw from the same 400 names and may hold the same one; the file
                // then keeps the value of the object asked last.
                const std::string key = name(pick(400));
                if (pick(2))
                    object->uints[key] = static_cast<unsigned>(random());
                else
                    object->strings[key] = pick(8) == 0 ? std::string() : text(round);
            }
            // The object stops writing this key, but its item stays in the file with the last
            // value it was given.
            if (!object->strings.empty() && pick(3) == 0)
                object->strings.erase(object->strings.begin());
        }
        if (pick(5) == 0)
            file->setStringItem(name(pick(400)).c_str(), text(round));  // outside any collection
        // Happens in rounds 20, 40 and 60. What the objects were given in such a round is never
        // collected, and the reopened slot must still match its digest.
        if (round % 20 == 0) {
            // The game ends and the slot is opened again from its file.
            ASSERT_TRUE(file->waitForIdle());
            objects.clear();
            SaveFile::deleteInstance();
            file = SaveFile::createInstance(0);
            ASSERT_TRUE(file->checkValueMd5());
            continue;
        }

        // Can be asserted because each earlier round waited for the writer, so no snapshot is
        // pending that would make doSave refuse.
        ASSERT_TRUE(file->doSave());
        const Items items = file->getItems();
        // Compares the digest the file keeps with one computed afresh from a copy of its items.
        EXPECT_EQ(file->getValuesMd5(), SaveFile::getValuesMd5(items));
        EXPECT_TRUE(SaveFile::checkValueMd5(items));
        ASSERT_TRUE(file->waitForIdle());
        EXPECT_EQ(rowsOf(slotPath()), items);
    }
}

// --- requests

TEST_F(SaveFileTest, RequestsAreIgnoredWhileACutsceneRunsAndCancellingAlwaysClears) {
    SaveFile* file = SaveFile::createInstance(0);
    TestSavable hero;
    hero.uints = {{"Coin", 1}};

    file->setNeedSaveFlag(true);
    EXPECT_TRUE(file->getNeedSaveFlag());
    file->setNeedSaveFlag(false);
    EXPECT_FALSE(file->getNeedSaveFlag());
    file->update(1.0f / 60);
    EXPECT_FALSE(file->hasPendingSnapshot()) << "a cancelled request is not collected";

    {
        // A runner that plays nothing does not hold saves back.
        Cutscenes idle;
        ASSERT_FALSE(idle.isRunning());
        file->setNeedSaveFlag(true);
        EXPECT_TRUE(file->getNeedSaveFlag());
        file->update(1.0f / 60);
        // update turns the request into a pending snapshot and clears the flag in the same step.
        EXPECT_TRUE(file->hasPendingSnapshot());
        EXPECT_FALSE(file->getNeedSaveFlag());
    }
    ASSERT_TRUE(file->waitForIdle());

    // A script holding play for a second, on a clock of the test's own.
    struct Package {
        std::string previousRoot = ox::FileUtils::getInstance()->getResourceRoot();
        // Undoes the global settings even when an ASSERT leaves the test early; otherwise later
        // tests would run with this resource folder and a stopped clock.
        ~Package() {
            ox::FileUtils::getInstance()->setResourceRoot(previousRoot);
            ox::Clock::setSource(nullptr);
        }
    } package;
    std::filesystem::create_directories(root() + "/package/cutscenes");
    savetest::writeBytes(
        root() + "/package/cutscenes/cutscenes_1.xml",
        "<cutscenes id=\"1\"><wait><Type>CutscenesDelay</Type><Time>1</Time></wait></cutscenes>");
    ox::FileUtils::getInstance()->setResourceRoot(root() + "/package/");
    // Time moves only through advance. After 0.5 s the one-second wait is still running; another
    // 0.6 s makes 1.1 s and ends it.
    auto clock = std::make_shared<ox::ManualTimeSource>(1000.0, 0);
    ox::Clock::setSource(clock);

    // Declared after `package`, so it is destroyed before the clock and the resource root are put
    // back.
    Cutscenes runner;
    ASSERT_TRUE(runner.loadCutscenes(1u));
    // Requested before the start, because a request made while the script runs would be dropped
    // and leave the cancel below nothing to clear.
    file->setNeedSaveFlag(true);
    runner.start();
    ASSERT_TRUE(runner.isRunning());
    file->setNeedSaveFlag(false);
    EXPECT_FALSE(file->getNeedSaveFlag()) << "cancelling clears even while a script runs";
    file->setNeedSaveFlag(true);
    EXPECT_FALSE(file->getNeedSaveFlag()) << "a request in the middle of a script is dropped";
    clock->advance(0.5);
    runner.update();
    ASSERT_TRUE(runner.isRunning());
    file->update(1.0f / 60);
    EXPECT_FALSE(file->hasPendingSnapshot());

    clock->advance(0.6);
    runner.update();
    ASSERT_FALSE(runner.isRunning());
    file->update(1.0f / 60);
    EXPECT_FALSE(file->hasPendingSnapshot()) << "the dropped request does not come back when the script ends";
    file->setNeedSaveFlag(true);
    file->update(1.0f / 60);
    EXPECT_TRUE(file->hasPendingSnapshot());
    ASSERT_TRUE(file->waitForIdle());
}

TEST_F(SaveFileTest, ARequestWhileTheSnapshotWaitsForTheWriterIsKeptAndCollectedAfterwards) {
    SaveFile* file = SaveFile::createInstance(0);
    TestSavable hero;
    hero.uints = {{"Coin", 1}};

    file->setNeedSaveFlag(true);
    file->update(1.0f / 60);
    ASSERT_TRUE(file->hasPendingSnapshot());
    // The saving layer is wanted as soon as a snapshot is waiting, before anything has been
    // written.
    EXPECT_TRUE(file->needShowSavingLayer());

    // The writer has not taken the first snapshot yet: the second request waits, however many frames pass.
    hero.uints["Coin"] = 2;
    file->setNeedSaveFlag(true);
    for (int frame = 0; frame < 3; ++frame)
        file->update(1.0f / 60);
    EXPECT_TRUE(file->getNeedSaveFlag());
    // A refused doSave returns false and leaves both the request flag and the items as they were.
    EXPECT_FALSE(file->doSave()) << "a direct collection waits too";
    EXPECT_TRUE(file->getNeedSaveFlag());
    EXPECT_EQ(file->getUintItem("Coin"), 1u) << "nothing was collected over the waiting snapshot";

    // Stores the first snapshot only. The kept request is not collected here, which is why the row
    // still reads 1.
    ASSERT_TRUE(file->waitForIdle());
    EXPECT_EQ(Helper::getUintItem(rowsOf(slotPath())[Md5::hex("Coin")].c_str()), 1u);

    // With the writer free again, the next frame collects the kept request, and no second
    // setNeedSaveFlag is needed.
    file->update(1.0f / 60);
    EXPECT_FALSE(file->getNeedSaveFlag());
    ASSERT_TRUE(file->waitForIdle());
    EXPECT_EQ(Helper::getUintItem(rowsOf(slotPath())[Md5::hex("Coin")].c_str()), 2u);
}

TEST_F(SaveFileTest, ASnapshotStillWaitingWhenTheSlotClosesIsStored) {
    SaveFile* file = SaveFile::createInstance(2);
    {
        TestSavable hero;
        hero.uints = {{"Coin", 77}};
        file->setNeedSaveFlag(true);
        file->update(1.0f / 60);
        ASSERT_TRUE(file->hasPendingSnapshot());
    }
    // hero is gone and nothing waited for the writer, so closing has to store 77 from the snapshot
    // itself.
    SaveFile::deleteInstance();
    Items rows = rowsOf(slotPath(2));
    EXPECT_EQ(Helper::getUintItem(rows[Md5::hex("Coin")].c_str()), 77u);
    EXPECT_TRUE(SaveFile::checkValueMd5(rows));
    EXPECT_EQ(SaveFileDb::checkSaveFileDb(2), SaveFileDb::SlotState::Saved);
}

TEST_F(SaveFileTest, ObjectsAreAskedInRegistrationOrderAndLeaveWhenDeleted) {
    std::vector<std::string> calls;
    auto early = std::make_unique<TestSavable>("outside", &calls);  // no slot open: not registered
    SaveFile* file = SaveFile::createInstance(0);
    // While a file is open, the slot number given here has no effect and the open file comes back.
    EXPECT_EQ(SaveFile::createInstance(1), file) << "one save file at a time";
    auto a = std::make_unique<TestSavable>("a", &calls);
    auto b = std::make_unique<TestSavable>("b", &calls);
    auto c = std::make_unique<TestSavable>("c", &calls);
    b.reset();
    auto d = std::make_unique<TestSavable>("d", &calls);
    // a, c and d remain: b left when it was deleted, and early never joined.
    EXPECT_EQ(file->getSavableModules().size(), 3u);

    ASSERT_TRUE(file->doSave());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"}));

    // The same object twice is removed once per call, first entry first.
    file->addSavableModule(a.get());
    // The list is a, c, d, a at this point, and taking out the first entry leaves c, d, a.
    file->removeSavableModule(a.get());
    EXPECT_EQ(file->getSavableModules(), (std::vector<Savable*>{c.get(), d.get(), a.get()}));

    ASSERT_TRUE(file->waitForIdle());
    SaveFile::deleteInstance();
    a.reset();  // no file any more: leaving is a no-op
    early.reset();
}

// --- failed writes

struct FailureCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Breaks the slot for the writer; the key the writer must not be able to store is given.
    std::function<void(Db& other, const std::string& refusedKey)> breakSlot;
    // Must undo breakSlot completely, because the scenario goes on to expect a successful write.
    std::function<void(Db& other)> fixSlot;
};

// GoogleTest finds this by its signature and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileFailureTest : public savetest::SaveFixture,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFileFailureTest, AFailedWriteLeavesTheFileAsItWasIsLoggedAndIsStoredLater) {
    SaveFile* file = SaveFile::createInstance(0);
    TestSavable hero;
    hero.uints = {{"Coin", 1}, {"Level", 1}};
    ASSERT_TRUE(saveNow(file));
    const Items rowsBefore = rowsOf(slotPath());

    // The changed row whose key sorts last fails, so the rows before it in the same transaction must be
    // rolled back.
    const std::string refused = std::max(Md5::hex("Coin"), Md5::hex("md5"));
    // Opened after the first save, when the file and its table exist, and kept open because in one
    // case this connection holds the lock.
    Db other(slotPath());
    ASSERT_TRUE(other.isOpen());
    GetParam().breakSlot(other, refused);

    savetest::LogLines log;
    ox::EventLog::clear();
    hero.uints["Coin"] = 2;
    EXPECT_FALSE(saveNow(file));
    EXPECT_TRUE(file->hasWriteError());
    EXPECT_FALSE(file->needShowSavingLayer()) << "the attempt has ended";
    // Read through `other` because the connection holding an exclusive lock can still read, while
    // a new one may be shut out.
    EXPECT_EQ(other.rows(), rowsBefore);
    EXPECT_TRUE(contains(saveEvents(), "write slot 0 failed: ")) << ::testing::PrintToString(saveEvents());
    // A successful write has the colon straight after the slot number, and a failed one has "
    // failed" in between, so this text matches successes only.
    EXPECT_FALSE(contains(saveEvents(), "write slot 0: "));
    EXPECT_TRUE(contains(log.errors(), "write slot 0 failed"));

    // A later snapshot that leaves the failed row as the earlier snapshot had it fails the same way ...
    hero.uints["Level"] = 2;
    // Coin has not changed since the failed snapshot but is still 1 in the file. A writer
    // comparing with that snapshot, and not with what was stored, would leave Coin out for good.
    EXPECT_FALSE(saveNow(file));
    EXPECT_EQ(other.rows(), rowsBefore);

    // ... and once the file takes writes again, the next cycle stores everything the file lacks, without a
    // new request.
    GetParam().fixSlot(other);
    ox::EventLog::clear();
    // No request and no update come before this: waiting alone has to retry the failed snapshot.
    EXPECT_TRUE(file->waitForIdle());
    EXPECT_FALSE(file->hasWriteError());
    EXPECT_EQ(rowsOf(slotPath()), file->getItems());
    // Coin, Level and the digest. The version row has been in place since the first save.
    EXPECT_TRUE(contains(saveEvents(), "write slot 0: 3 rows")) << ::testing::PrintToString(saveEvents());
    EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), SaveFileDb::SlotState::Saved);
}

// The first case shuts the writer out by a lock; the second lets it in and refuses one row after
// others may have been updated.
const FailureCase kFailureCases[] = {
    {"LockedByAnotherConnection",
     [](Db& other, const std::string&) { ASSERT_EQ(other.exec("BEGIN EXCLUSIVE;"), ""); },
     [](Db& other) { ASSERT_EQ(other.exec("COMMIT;"), ""); }},
    {"RowRefusedInTheMiddleOfTheTransaction",
     [](Db& other, const std::string& refusedKey) {
         // SQLite allows no bound parameters in a trigger, so the refused key goes into a table
         // that the trigger looks up. ABORT undoes only the failing statement and leaves the
         // transaction open, so earlier rows disappear only if the writer rolls back. The trigger
         // fires on updates, hence the need for rows saved beforehand.
         ASSERT_EQ(
             other.exec(
                 "CREATE TABLE refused(key TEXT);"
                 "CREATE TRIGGER refuse BEFORE UPDATE ON data "
                 "WHEN old.key IN (SELECT key FROM refused) BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
             "");
         ASSERT_TRUE(other.run("INSERT INTO refused VALUES (?1)", {refusedKey}));
     },
     [](Db& other) { ASSERT_EQ(other.exec("DROP TRIGGER refuse; DROP TABLE refused;"), ""); }},
};

INSTANTIATE_TEST_SUITE_P(Save, SaveFileFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
