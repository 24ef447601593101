/*
 * Opens the mail popup over a table of four mails and calls its touch handlers directly, then
 * checks both the widgets and the mail manager behind them. Mails are added through the manager
 * before the popup is opened, and from then on they are addressed by serial, the number each added
 * copy gets, not by their id in the table. A test selects a row first; receiving and deleting then
 * act on that selection. Granted items are checked in the item box of the base fixture.
 */
#include "mail/KivMailLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "game/GameTestSupport.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivGetItemsCtrl.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"

namespace {

// 1 a story letter with two items, 2 a notice, 3 a gift of one item, 4 a story letter without items.
const char* const kMailSql =
    "CREATE TABLE mail(id INTEGER, sender TEXT, title TEXT, content TEXT, sourceType INTEGER, item1 INTEGER,"
    " item2 INTEGER, item3 INTEGER, item_count1 INTEGER, item_count2 INTEGER, item_count3 INTEGER);"
    "INSERT INTO mail VALUES"
    " (1, 'Elder Moss', 'For the road', 'Take this bread for the road, and come back safe.', 1,"
    "  10001, 0, 10002, 2, 0, 5),"
    " (2, 'Board', 'Market', 'Open daily.', 2, 0, 0, 0, 0, 0, 0),"
    " (3, 'Guild', 'Thanks', 'A token.', 3, 10003, 0, 0, 1, 0, 0),"
    " (4, 'Elder Moss', 'Well done', 'Nothing more.', 1, 0, 0, 0, 0, 0, 0);";

// Adds the mail table and the mail manager to the toolkit fixture, with helpers that find rows by
// serial.
class KivMailLayerTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        // The table has to be in data.db before the mail manager is created and mails are added
        // from it.
        gametest::makeDbRows(packagePath("data.db"), kMailSql);
        Db3Reader::resetCopiedFlag();
        mails = MailManager::createInstance();
    }
    void TearDown() override {
        // Both are singletons, so mails and a raised save flag would otherwise reach the next
        // test.
        MailManager::deleteInstance();
        SaveFile::deleteInstance();
        toolkittest::ToolkitFixture::TearDown();
    }

    // Passes on a null popup without attaching it. The scene keeps the popup alive, so the
    // returned pointer is good only while the popup stays attached.
    KivMailLayer* open() {
        KivMailLayer* popup = KivMailLayer::layer();
        if (popup)
            scene->addChild(popup);
        return popup;
    }
    // Serials from top to bottom as the popup lists them, so tests can compare the order.
    static std::vector<unsigned> rowSerials(const KivMailLayer* popup) {
        std::vector<unsigned> serials;
        for (const KivMailLayer::Row& row : popup->getRows())
            serials.push_back(row.serial);
        return serials;
    }
    // Points into the popup's own rows, so it goes stale if they are rebuilt. It is null for a
    // serial that is not listed, and callers use the result unchecked.
    static const KivMailLayer::Row* rowOf(const KivMailLayer* popup, unsigned serial) {
        for (const KivMailLayer::Row& row : popup->getRows())
            if (row.serial == serial)
                return &row;
        return nullptr;
    }
    static bool partShown(const KivMailLayer::Row& row, int tag) { return row.parts[tag]->isVisible(); }
    // The handler is not given a serial, so the row's own select part is passed as the sender to
    // tell it which row was touched.
    static void select(KivMailLayer* popup, unsigned serial) {
        popup->onSelect(rowOf(popup, serial)->parts[KivMailLayer::kRowTagSelect], ox::ControlEvent::TouchUpInside);
    }

    MailManager* mails = nullptr;
};

TEST_F(KivMailLayerTest, UnreadMailsComeFirstThenReadOnesWithTheReceivedBehind) {
    // Serials count up from 1 in the order of adding, so serials 1 to 5 stand for the table's
    // mails 1, 2, 3, 1 and 3.
    for (int id : {1, 2, 3, 1, 3})
        mails->addMail(id);
    // These calls take serials. Serial 5 is the second copy of mail 3 and is read but not
    // received, while serial 3 is both.
    mails->setMailReaded(2);
    mails->setMailReaded(3);
    mails->setMailItemPicked(3);
    mails->setMailReaded(5);
    KivMailLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Newest first within each group: 4 and 1 are unread, 5 and 2 are read but not received, and 3
    // is received and goes last.
    EXPECT_EQ(rowSerials(popup), (std::vector<unsigned>{4, 1, 5, 2, 3}));
    EXPECT_FALSE(popup->getContentPanel()->isVisible());
    // 75 apart from the top of a list 75 high a mail.
    const ox::ScrollView* list = popup->getListView();
    EXPECT_FLOAT_EQ(list->getContentSize().height, 5 * KivMailLayer::kRowHeight);
    const auto& rows = popup->getRows();
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i - 1].node->getPositionY() - rows[i].node->getPositionY(), KivMailLayer::kRowHeight);

    struct Case {
        unsigned serial;
        bool unread, attachment, notReceived;
    };
    // The notice, serial 2, has nothing to receive and yet shows the not-received mark. Serial 3
    // keeps its attachment mark after its item was taken.
    for (const Case& c : {Case{4, true, true, true}, Case{5, false, true, true}, Case{2, false, false, true},
                          Case{3, false, true, false}}) {
        SCOPED_TRACE(c.serial);
        const KivMailLayer::Row& row = *rowOf(popup, c.serial);
        EXPECT_EQ(partShown(row, KivMailLayer::kRowTagUnread), c.unread);
        EXPECT_EQ(partShown(row, KivMailLayer::kRowTagRead), !c.unread);
        EXPECT_EQ(partShown(row, KivMailLayer::kRowTagAttachment), c.attachment);
        EXPECT_EQ(partShown(row, KivMailLayer::kRowTagNotReceived), c.notReceived);
        EXPECT_FALSE(partShown(row, KivMailLayer::kRowTagSelected));
        auto* sender = dynamic_cast<ox::LabelTTF*>(row.parts[KivMailLayer::kRowTagSender]);
        auto* title = dynamic_cast<ox::LabelTTF*>(row.parts[KivMailLayer::kRowTagTitle]);
        // The casts give null if a part is no longer a label; these checks stop the test before it
        // is used.
        ASSERT_NE(sender, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(sender->getColor(), ox::Color3B(33, 98, 120));
        EXPECT_EQ(title->getColor(), ox::Color3B(61, 167, 198));
        // Reading a mail dims its row from 255 to 100 but leaves the colours as they are.
        EXPECT_EQ(sender->getOpacity(), c.unread ? 255 : 100);
        EXPECT_EQ(row.parts[KivMailLayer::kRowTagAttachment]->getOpacity(), c.unread ? 255 : 100);
    }
}

TEST_F(KivMailLayerTest, SelectingShowsTheMailAndMarksItReadWithoutReorderingTheList) {
    mails->addMail(1);
    mails->addMail(2);
    KivMailLayer* popup = open();
    ASSERT_EQ(rowSerials(popup), (std::vector<unsigned>{2, 1}));
    select(popup, 1);
    EXPECT_EQ(popup->getSelectedSerial(), 1u);
    // The manager keeps mails in order of arrival, so serial 1 is at index 0 although it is the
    // second row on screen.
    EXPECT_TRUE(mails->getMails()[0].read);
    // Reordering is left to the next opening; otherwise rows would move under the player's finger.
    EXPECT_EQ(rowSerials(popup), (std::vector<unsigned>{2, 1}));

    // The reference is used again after the second selection, which works only because selecting
    // updates the rows in place instead of rebuilding them.
    const KivMailLayer::Row& row = *rowOf(popup, 1);
    EXPECT_TRUE(partShown(row, KivMailLayer::kRowTagSelected));
    EXPECT_TRUE(partShown(row, KivMailLayer::kRowTagRead));
    EXPECT_EQ(row.parts[KivMailLayer::kRowTagSender]->getColor(), ox::Color3B(255, 255, 255));
    EXPECT_EQ(row.parts[KivMailLayer::kRowTagSender]->getOpacity(), 255);  // read, but selected

    EXPECT_TRUE(popup->getContentPanel()->isVisible());
    EXPECT_EQ(dynamic_cast<ox::LabelTTF*>(popup->getChildByName("sender"))->getString(), "Elder Moss");
    ox::LabelTTF* content = popup->getContentLabel();
    EXPECT_EQ(content->getString(), "Take this bread for the road, and come back safe.");
    EXPECT_EQ(content->getFontName(), "Arail");
    EXPECT_FLOAT_EQ(content->getFontSize(), 18);
    EXPECT_EQ(content->getColor(), ox::Color3B(33, 98, 120));
    // Attachments 1 and 3 wait; slot 2 has no item.
    EXPECT_TRUE(popup->getAward(0)->isVisible());
    EXPECT_EQ(popup->getAward(0)->getItemId(), 10001u);
    EXPECT_FALSE(popup->getAward(1)->isVisible());
    EXPECT_TRUE(popup->getAward(2)->isVisible());
    EXPECT_FALSE(popup->getRecievedLayer(0)->isVisible());
    EXPECT_TRUE(popup->getRecieveButton()->isVisible());
    EXPECT_FALSE(popup->getDeleteButton()->isVisible());

    // The previous row is no longer selected.
    select(popup, 2);
    EXPECT_FALSE(partShown(row, KivMailLayer::kRowTagSelected));
    // Mail 1 was read when it was selected, so without the selection it falls back to the dimmed
    // look of a read row.
    EXPECT_EQ(row.parts[KivMailLayer::kRowTagSender]->getOpacity(), 100);
}

TEST_F(KivMailLayerTest, ReceivingGrantsOnceShowsTheItemsAndOffersTheDelete) {
    mails->addMail(1);
    KivMailLayer* popup = open();
    select(popup, 1);
    // The sender can be null because the handler works on the selected mail, not on the button.
    popup->onRecieveAward(nullptr, ox::ControlEvent::TouchUpInside);
    // The amounts come from item_count1 and item_count3 of mail 1. The empty second slot must not
    // shift the counts against their items.
    EXPECT_EQ(box->getItemCount(10001), 2);
    EXPECT_EQ(box->getItemCount(10002), 5);
    EXPECT_TRUE(mails->getMails()[0].received);
    // The popup that shows the items is a child of the mail layer with no accessor of its own, so
    // it is found by its type.
    int popups = 0;
    for (ox::Node* child : popup->getChildren())
        popups += dynamic_cast<KivGetItemsCtrl*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(popup->getRecieveButton()->isVisible());
    EXPECT_TRUE(popup->getDeleteButton()->isVisible());
    // For a received slot the award gives way to its received layer, which shows the same item.
    // The empty slot 1 shows neither.
    EXPECT_FALSE(popup->getAward(0)->isVisible());
    EXPECT_TRUE(popup->getRecievedLayer(0)->isVisible());
    EXPECT_EQ(popup->getRecievedAward(0)->getItemId(), 10001u);
    EXPECT_FALSE(popup->getRecievedLayer(1)->isVisible());
    EXPECT_FALSE(partShown(*rowOf(popup, 1), KivMailLayer::kRowTagNotReceived));

    // The button is hidden by now, but the handler is called directly, so it has to refuse by
    // itself; a second grant would bring the count to 4.
    popup->onRecieveAward(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(box->getItemCount(10001), 2);
}

TEST_F(KivMailLayerTest, TheDeleteButtonShowsForNoticesAndForReceivedAttachments) {
    struct Case {
        int mailId;
        bool receive;
        bool deletable;
    };
    // A notice always; a letter without items never, even received; a gift once its item is received.
    for (const Case& c : {Case{2, false, true}, Case{4, false, false}, Case{4, true, false}, Case{3, false, false},
                          Case{3, true, true}}) {
        SCOPED_TRACE(std::to_string(c.mailId) + (c.receive ? " received" : ""));
        // Mails pile up across the cases, and mail 4 and mail 3 are each added twice. The serial
        // of the copy just added is what picks the right row.
        mails->addMail(c.mailId);
        const unsigned serial = mails->getMailWaterId();
        KivMailLayer* popup = open();
        select(popup, serial);
        if (c.receive)
            popup->onRecieveAward(nullptr, ox::ControlEvent::TouchUpInside);
        EXPECT_EQ(popup->getDeleteButton()->isVisible(), c.deletable);
        // The receive button follows the received state alone, so it also shows for mails that
        // have no items.
        EXPECT_EQ(popup->getRecieveButton()->isVisible(), !c.receive);
        // Takes the popup off the scene, so that each case opens a new one on the longer list.
        popup->removeFromParent();
    }
}

TEST_F(KivMailLayerTest, DeletingRemovesTheMailAndHidesThePanel) {
    mails->addMail(2);
    mails->addMail(3);
    KivMailLayer* popup = open();
    select(popup, 1);
    popup->onDeleteMail(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_EQ(mails->getMailCount(), 1);
    // The remaining mail keeps serial 2; deleting does not renumber.
    EXPECT_EQ(rowSerials(popup), (std::vector<unsigned>{2}));
    // Serials start at 1, which leaves 0 free to mean that nothing is selected.
    EXPECT_EQ(popup->getSelectedSerial(), 0u);
    EXPECT_FALSE(popup->getContentPanel()->isVisible());
}

TEST_F(KivMailLayerTest, TheFlagsTellTheListGoesOnAboveOrBelow) {
    // The same mail may be added repeatedly, each copy as a row of its own. Ten rows of 75 make a
    // list 750 high, more than the view shows at once.
    for (int i = 0; i < 10; ++i)
        mails->addMail(2);
    KivMailLayer* popup = open();
    ox::ScrollView* list = popup->getListView();
    // At the top: more below only.
    EXPECT_FALSE(popup->getTopFlag()->isVisible());
    EXPECT_TRUE(popup->getBottomFlag()->isVisible());
    // Moves the list to its other end. No further call follows, so the change of offset alone has
    // to switch the flags.
    list->setContentOffset(list->maxContainerOffset());
    EXPECT_TRUE(popup->getTopFlag()->isVisible());
    EXPECT_FALSE(popup->getBottomFlag()->isVisible());
}

TEST_F(KivMailLayerTest, ClosingAsksForASaveAndRemovesThePopup) {
    SaveFile* file = SaveFile::createInstance(0);
    mails->addMail(1);
    KivMailLayer* popup = open();
    // Closing takes the popup off the scene, which may drop the last reference; without this one
    // the parent check at the end would read a destroyed object.
    ox::RefPtr<KivMailLayer> keep(popup);
    // Adding a mail and opening the popup leave the flag down, so the raised flag below comes from
    // closing.
    ASSERT_FALSE(file->getNeedSaveFlag());
    popup->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(file->getNeedSaveFlag());
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
