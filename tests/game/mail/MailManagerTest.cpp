/*
 * Runs the mail box over a small packaged mail table and checks what a row yields, what a full box
 * gives up, how serials are handed out and what a save brings back. Tests that need the manager
 * create it themselves, because its creation is what loads the mails kept in the save file.
 * addMail turns a mail id into an entry with the next serial, and later calls address the entry by
 * that serial. The manager and the save file are single instances that outlive a test body, so the
 * fixture drops both, with slot 0 on disk, after a test.
 */
#include "mail/MailManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "save/SaveFile.h"

namespace {

// Mail 1 a story letter with two attachments, 2 a notice, 3 a gift, 4 of no known source. Mail 5's sender
// and title are longer than their fields and cut at a whole character: "é" is two bytes.
const char* const kMailSql =
    "CREATE TABLE mail(id INTEGER, sender TEXT, title TEXT, content TEXT, sourceType INTEGER, item1 INTEGER,"
    " item2 INTEGER, item3 INTEGER, item_count1 INTEGER, item_count2 INTEGER, item_count3 INTEGER);"
    "INSERT INTO mail VALUES"
    " (1, 'Elder Moss', 'For the road', 'Take this.', 1, 40001, 90001, 0, 2, 500, 0),"
    " (2, 'Board', 'Market', 'Open daily.', 2, 0, 0, 0, 0, 0, 0),"
    " (3, 'Guild', 'Thanks', 'A token.', 3, 60001, 0, 0, 3, 0, 0),"
    " (4, 'Nobody', 'Odd', '', 0, 0, 0, 0, 0, 0, 0),"
    " (5, 'Fifteen bytes!!é', 'A title of exactly thirty-one bé', 'x', 1, 0, 0, 0, 0, 0, 0);";

class MailManagerTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kMailSql);
    }
    void TearDown() override {
        MailManager::deleteInstance();
        SaveFile::deleteInstance();
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
        gametest::PackageFixture::TearDown();
    }

    // Keeps the order of the list, so one comparison checks both which mails are there and how
    // they are sorted.
    static std::vector<unsigned> serialsOf(const std::vector<MailInfo>& mails) {
        std::vector<unsigned> serials;
        for (const MailInfo& mail : mails)
            serials.push_back(mail.serial);
        return serials;
    }
};

TEST_F(MailManagerTest, ARowIsReadByItsBoundIdWithSenderAndTitleCutAtAWholeCharacter) {
    MailDbInfo info;
    ASSERT_TRUE(MailDb::loadMailDbInfo(1, info));
    EXPECT_EQ(info.sourceType, MAIL_SOURCE_STORY);
    EXPECT_STREQ(info.sender, "Elder Moss");
    EXPECT_EQ(info.content, "Take this.");
    // The arrays count from 0 but the columns from 1: index 1 holds item2 and item_count2.
    EXPECT_EQ(info.items[1], 90001u);
    EXPECT_EQ(info.itemCounts[1], 500);
    EXPECT_TRUE(info.isHasAppends());

    // The record still holds mail 1, so the false from isHasAppends below also shows that its two
    // attachments were overwritten.
    ASSERT_TRUE(MailDb::loadMailDbInfo(5, info));
    EXPECT_STREQ(info.sender, "Fifteen bytes!!");  // the "é" would end at byte 17
    EXPECT_STREQ(info.title, "A title of exactly thirty-one b");  // and here at byte 33
    EXPECT_FALSE(info.isHasAppends());

    // No row: the record stays as it was.
    EXPECT_FALSE(MailDb::loadMailDbInfo(99, info));
    EXPECT_EQ(info.id, 5u);
}

// The mail at position i gets serial i + 1. In the second case the story letter has serial 6 and
// the notice serial 61, yet 61 goes: the kind of mail counts before its age. A drop makes room for
// the new mail, so the count stays at 99; with no mail of the three sources nothing goes and it
// reaches 100.
TEST_F(MailManagerTest, AFullBoxDropsTheOldestNoticeThenStoryLetterThenGift) {
    struct Case {
        const char* name;
        std::vector<int> special;  // {position, mail id} pairs over a box of 99 gifts
        int filler;
        unsigned droppedSerial;  // 0: nothing dropped
        int countAfter;
    };
    const Case cases[] = {
        {"two story letters, no notice", {10, 1, 50, 1}, 3, 11, 99},
        {"a notice before a story letter", {5, 1, 60, 2}, 3, 61, 99},
        {"gifts only", {}, 3, 1, 99},
        {"none of the three sources", {}, 4, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailManager* mails = MailManager::createInstance();
        for (int i = 0; i < 99; ++i) {
            int id = c.filler;
            // Written with k + 1 because size() - 1 would wrap to a huge number for the cases with
            // an empty list.
            for (size_t k = 0; k + 1 < c.special.size(); k += 2)
                if (c.special[k] == i)
                    id = c.special[k + 1];
            mails->addMail(id);
        }
        ASSERT_EQ(mails->getMailCount(), 99);
        mails->addMail(2);
        EXPECT_EQ(mails->getMailCount(), c.countAfter);
        EXPECT_EQ(mails->getMails().front().serial, c.droppedSerial == 1 ? 2u : 1u);
        // Serials start at 1, so the 0 of the last case matches no mail.
        for (const MailInfo& mail : mails->getMails())
            EXPECT_NE(mail.serial, c.droppedSerial);
        EXPECT_EQ(mails->getMails().back().serial, 100u);
        MailManager::deleteInstance();
    }
}

// Mail 77 has no row but takes serial 2, so the next mail gets 3 and the box holds 1 and 3.
TEST_F(MailManagerTest, AMissingRowAddsNothingButUsesItsSerial) {
    MailManager* mails = MailManager::createInstance();
    mails->addMail(1);
    mails->addMail(77);
    mails->addMail(2);
    ASSERT_EQ(mails->getMailCount(), 2);
    EXPECT_EQ(serialsOf(mails->getMails()), (std::vector<unsigned>{1, 3}));
    EXPECT_EQ(mails->getMailWaterId(), 3u);
}

TEST_F(MailManagerTest, ReadAndUnreadMailsComeNewestFirst) {
    MailManager* mails = MailManager::createInstance();
    for (int id : {1, 2, 3, 1})
        mails->addMail(id);
    // These are serials, not mail ids: mail id 1 sits at serials 1 and 4, and only serial 1
    // becomes read.
    mails->setMailReaded(1);
    mails->setMailReaded(3);
    mails->setMailReaded(42);  // no such serial
    std::vector<MailInfo> unread;
    std::vector<MailInfo> read;
    mails->getMailNotReaded(unread);
    mails->getMailReaded(read);
    EXPECT_EQ(serialsOf(unread), (std::vector<unsigned>{4, 2}));
    EXPECT_EQ(serialsOf(read), (std::vector<unsigned>{3, 1}));
    mails->removeMail(3);
    EXPECT_EQ(serialsOf(mails->getMails()), (std::vector<unsigned>{1, 2, 4}));
}

TEST_F(MailManagerTest, TheKeysComeBackInTheNextSession) {
    SaveFile* file = SaveFile::createInstance(0);
    MailManager* mails = MailManager::createInstance();
    for (int id : {1, 2, 77, 3})
        mails->addMail(id);
    mails->setMailReaded(1);
    mails->setMailItemPicked(1);
    mails->setMailReaded(2);
    mails->doSave(file);
    EXPECT_EQ(file->getUintItem("mailWaterId"), 4u);
    EXPECT_EQ(file->getUintItem("mailCount"), 3u);
    // Four fields a mail: id, serial, read, received. The last group, 3#4#0#0, is mail 3 under
    // serial 4, because the missing mail 77 used up serial 3.
    EXPECT_EQ(file->getStringItem("mails"), "1#1#1#1#2#2#1#0#3#4#0#0");
    // Without this step the slot counts as never saved and the next manager would start empty, as
    // in ANewSlotStartsEmpty.
    file->writeMd5();
    MailManager::deleteInstance();

    mails = MailManager::createInstance();
    ASSERT_EQ(mails->getMailCount(), 3);
    const MailInfo& first = mails->getMails()[0];
    EXPECT_EQ(first.id, 1u);
    EXPECT_TRUE(first.read);
    EXPECT_TRUE(first.received);
    EXPECT_STREQ(first.title, "For the road");  // read again from its row
    EXPECT_EQ(mails->getMails()[2].serial, 4u);
    EXPECT_FALSE(mails->getMails()[2].read);
    // Numbering goes on from the saved mailWaterId of 4, so no serial is given twice across
    // sessions.
    mails->addMail(2);
    EXPECT_EQ(mails->getMails().back().serial, 5u);
}

// The smaller of the count and the number of whole groups wins. The first list has seven fields,
// which is one group of four and three left over, so one mail loads although the count says 3.
TEST_F(MailManagerTest, ASavedListLoadsOnlyItsWholeGroupsWhateverTheCountSays) {
    struct Case {
        const char* name;
        unsigned count;
        const char* list;
        std::vector<unsigned> serials;
    };
    const Case cases[] = {
        {"the count promises more than the list holds", 3, "1#1#0#0#2#2#1", {1}},
        {"the count is below the list", 1, "1#1#0#0#2#2#1#0", {1}},
        {"a mail whose row is gone keeps its place", 2, "1#1#0#0#99#2#1#1", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFile* file = SaveFile::createInstance(0);
        // Higher than the serials in the lists, to show that the counter is taken as saved and not
        // worked out from the mails.
        file->setUintItem("mailWaterId", 9);
        file->setUintItem("mailCount", c.count);
        file->setStringItem("mails", c.list);
        file->writeMd5();
        MailManager* mails = MailManager::createInstance();
        EXPECT_EQ(serialsOf(mails->getMails()), c.serials);
        EXPECT_EQ(mails->getMailWaterId(), 9u);
        MailManager::deleteInstance();
        SaveFile::deleteInstance();
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
    }
}

// Count and list agree on one mail here, so only the missing writeMd5 can explain the empty box.
TEST_F(MailManagerTest, ANewSlotStartsEmpty) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("mails", "1#1#0#0");  // never saved: not read
    file->setUintItem("mailCount", 1);
    EXPECT_EQ(MailManager::createInstance()->getMailCount(), 0);
}

}  // namespace
