/*
 * Checks how slot files are read, judged, erased and backed up when they are good, damaged or
 * missing. saveSlot writes a real slot through SaveFile; the tests then alter the file by raw
 * bytes or SQL and ask SaveFileDb for its rows and its SlotState. Reading and judging are separate
 * steps: a slot can read well and still fail its digest. Where a bad slot is saved again, the
 * back-up is compared byte for byte, since it must keep the last good copy.
 */
#include "save/SaveFileDb.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Md5.h"
#include "SaveTestSupport.h"

namespace {

using savetest::contains;
using savetest::Db;
using savetest::fileBytes;
using savetest::Items;
using savetest::rowsOf;
using savetest::TestSavable;
using savetest::writeBytes;
using SlotState = SaveFileDb::SlotState;

class SaveFileDbTest : public savetest::SaveFixture {
protected:
    // A slot saved once with the given coins, closed again.
    void saveSlot(int slot, unsigned coins) {
        SaveFile* file = SaveFile::createInstance(slot);
        TestSavable hero;
        hero.uints = {{"Coin", coins}};
        hero.strings = {{"Name", "Orla"}};
        ASSERT_TRUE(saveNow(file));
        // Closing here lets the tests edit or copy the file with no SaveFile open on it.
        SaveFile::deleteInstance();
    }
};

TEST_F(SaveFileDbTest, TellsABrokenSlotFromAnEmptyOne) {
    struct Case {
        const char* what;
        std::function<void()> make;
        SlotState state;
        bool readable;
    };
    // Empty covers a missing file, one of no bytes and rows without the md5 row, and all of these
    // count as readable. Broken is for content that does not read as a database, the one state
    // here where loading returns false.
    const Case cases[] = {
        {"missing file", [] {}, SlotState::Empty, true},
        {"empty file", [this] { writeBytes(slotPath(), ""); }, SlotState::Empty, true},
        {"text file", [this] { writeBytes(slotPath(), "not a database, just words\n"); }, SlotState::Broken,
         false},
        {"cut-off database",
         [this] {
             saveSlot(0, 5);
             // The first 100 bytes are just the SQLite file header, so the file starts like a
             // database but has nothing behind it.
             writeBytes(slotPath(), fileBytes(slotPath()).substr(0, 100));
         },
         SlotState::Broken, false},
        {"saved", [this] { saveSlot(0, 5); }, SlotState::Saved, true},
        {"value edited behind the digest",
         [this] {
             saveSlot(0, 5);
             Db db(slotPath());
             // Rows are keyed by the MD5 of the item's name. Only the value changes, so the stored
             // digest no longer fits while the database itself still reads.
             ASSERT_TRUE(db.run("UPDATE data SET value = ?1 WHERE key = ?2", {"BgAAAA==", Md5::hex("Coin")}));
         },
         SlotState::DigestMismatch, true},
        {"rows without a digest",
         [this] {
             saveSlot(0, 5);
             Db db(slotPath());
             ASSERT_TRUE(db.run("DELETE FROM data WHERE key = ?1", {Md5::hex("md5")}));
         },
         SlotState::Empty, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(slotPath());
        c.make();
        savetest::LogLines log;
        // The stale entry shows that loading replaces what the map held, even when it fails.
        Items items = {{"stale", "entry"}};
        EXPECT_EQ(SaveFileDb::loadSaveFileDbInfo(0, items), c.readable);
        EXPECT_EQ(items.count("stale"), 0u);
        if (!c.readable) {
            EXPECT_TRUE(items.empty());
            EXPECT_TRUE(contains(log.errors(), "does not read as a save database"));
        }
        EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), c.state);
    }
}

TEST_F(SaveFileDbTest, ShowingTheSlotsReadsAllThreeAndCreatesTheMissingFiles) {
    saveSlot(1, 9);
    writeBytes(slotPath(2), "garbage");
    // Starts with 5 entries, so the call has to bring the vector to one per slot, 3.
    std::vector<Items> slots(5);
    std::vector<SlotState> states;
    ASSERT_TRUE(SaveFileDb::loadSaveFilesDbInfo(slots, states));
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(states, (std::vector<SlotState>{SlotState::Empty, SlotState::Saved, SlotState::Broken}));
    EXPECT_TRUE(std::filesystem::exists(slotPath(0)));
    EXPECT_TRUE(slots[0].empty());
    // Coin, Name and the md5 row, plus one more row that a save stores.
    EXPECT_EQ(slots[1].size(), 4u);
    EXPECT_TRUE(slots[2].empty());
    EXPECT_EQ(fileBytes(slotPath(2)), "garbage") << "a broken slot is left for the back-up offer";
}

TEST_F(SaveFileDbTest, ABrokenSlotIsNeverCopiedOverItsBackup) {
    saveSlot(0, 5);
    // Puts the good slot into the back-up first, so there is something to lose and its bytes can
    // be compared afterwards.
    std::filesystem::copy_file(slotPath(), backupPath(), std::filesystem::copy_options::overwrite_existing);
    const std::string goodBackup = fileBytes(backupPath());
    writeBytes(slotPath(), "this was a save file once");
    ox::EventLog::clear();

    savetest::LogLines log;
    SaveFile* file = SaveFile::createInstance(0);
    EXPECT_FALSE(file->isSlotReadable());
    EXPECT_FALSE(file->isValid()) << "it plays as new";
    TestSavable hero;
    hero.uints = {{"Coin", 1}};
    // The save fails before any copy is made: no "backup slot 0" event appears and both files keep
    // their bytes.
    EXPECT_FALSE(saveNow(file));
    EXPECT_TRUE(file->hasWriteError());

    EXPECT_EQ(fileBytes(backupPath()), goodBackup);
    EXPECT_EQ(fileBytes(slotPath()), "this was a save file once");
    EXPECT_TRUE(contains(saveEvents(), "open slot 0 failed"));
    EXPECT_TRUE(contains(saveEvents(), "write slot 0 failed"));
    EXPECT_FALSE(contains(saveEvents(), "backup slot 0"));
    EXPECT_EQ(SaveFileDb::checkBackupFileDb(0), SlotState::Saved);
}

TEST_F(SaveFileDbTest, ASlotThatFailsItsDigestIsWrittenButNotCopiedOverItsBackup) {
    saveSlot(0, 5);
    std::filesystem::copy_file(slotPath(), backupPath(), std::filesystem::copy_options::overwrite_existing);
    const std::string goodBackup = fileBytes(backupPath());
    {
        Db db(slotPath());
        ASSERT_TRUE(db.run("UPDATE data SET value = ?1 WHERE key = ?2", {"/////w==", Md5::hex("Coin")}));
    }

    SaveFile* file = SaveFile::createInstance(0);
    TestSavable hero;
    hero.uints = {{"Coin", 6}};
    // Unlike an unreadable slot, this one takes the save and gets a fitting digest again, so it
    // ends as Saved; the back-up keeps the state with 5 coins.
    EXPECT_TRUE(saveNow(file));
    EXPECT_EQ(fileBytes(backupPath()), goodBackup);
    EXPECT_TRUE(contains(saveEvents(), "backup slot 0 skipped"));
    EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), SlotState::Saved);
}

TEST_F(SaveFileDbTest, ErasingDeletesTheSlotsRowsAndLeavesTheBackup) {
    saveSlot(0, 5);
    saveSlot(0, 6);  // the back-up now holds the first save
    const std::string backup = fileBytes(backupPath());
    {
        // Keys are bound, never written into the SQL: one with a quote goes like any other.
        Db db(slotPath());
        ASSERT_TRUE(db.run("INSERT INTO data VALUES (?1, ?2)", {"it's", "x'); DROP TABLE data; --"}));
    }
    Items items;
    ASSERT_TRUE(SaveFileDb::loadSaveFileDbInfo(0, items));
    // The 4 rows of a save and the one inserted above.
    ASSERT_EQ(items.size(), 5u);

    // Success empties the map as well as the table; the failing call below leaves its map's one
    // entry in place.
    ASSERT_TRUE(SaveFileDb::resetSaveFileDb(0, items));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(rowsOf(slotPath()).empty());
    EXPECT_EQ(SaveFileDb::checkSaveFileDb(0), SlotState::Empty);
    EXPECT_EQ(fileBytes(backupPath()), backup);

    // A slot file that is not there is not made by erasing it.
    std::filesystem::remove(slotPath(1));
    Items none = {{"k", "v"}};
    savetest::LogLines log;
    EXPECT_FALSE(SaveFileDb::resetSaveFileDb(1, none));
    EXPECT_EQ(none.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(slotPath(1)));
    EXPECT_TRUE(contains(log.errors(), "cannot erase"));
}

}  // namespace
