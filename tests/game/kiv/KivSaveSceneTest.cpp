/*
 * Takes the save slot list through its scenes with real database files on disk: summaries,
 * entering, restoring from a back-up, erasing and the popups. Tests prepare or spoil the files
 * first and then open the list, because it reads the slots while opening. A slot that is empty or
 * passes its check leads to the game scene and a SaveFile instance, while a damaged one brings up
 * a reload dialog on the list. Loops over cases end the director and remove the files they used,
 * so that no case sees the state of the one before.
 */
#include "kiv/KivSaveScene.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GameScene.h"
#include "controls/ControlButton.h"
#include "controls/EditBox.h"
#include "game/kiv/KivSceneChainSupport.h"
#include "game/save/SaveTestSupport.h"
#include "kiv/KivCloudStorageLayer.h"
#include "kiv/KivGameNoticeLayer.h"
#include "kiv/KivMainScene.h"
#include "label/LabelTTF.h"
#include "save/KivSaveReloadLayer.h"
#include "save/SaveFileDb.h"

namespace {

using savetest::rowsOf;

class KivSaveSceneTest : public kivtest::SceneChainFixture {
protected:
    // Replaces the running scene and hands back the list found in it; callers assert that it is
    // not null before using it.
    KivSaveScene* openSlots() {
        run(KivSaveScene::scene());
        return runningLayer<KivSaveScene>();
    }

    // The reload dialogs the slot list shows, newest last.
    static std::vector<KivSaveReloadLayer*> reloadDialogs(KivSaveScene* slots) {
        std::vector<KivSaveReloadLayer*> found;
        for (ox::Node* child : slots->getChildren())
            if (auto* dialog = dynamic_cast<KivSaveReloadLayer*>(child))
                found.push_back(dialog);
        return found;
    }

    // Changes a stored value behind the digest, as an edit of the file would.
    static void editValue(const std::string& path, const char* name, const std::string& storedText) {
        // Rows are keyed by a digest of the name, so the key goes through the same Helper call.
        // The row that holds the digest over the values stays as it was, and that mismatch is what
        // makes the slot fail its check.
        savetest::Db db(path);
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(
            db.run("UPDATE data SET value = ?1 WHERE key = ?2;", {storedText, Helper::keyChangeMd5(name)}));
    }

    // Enters the slot as the player does and lets the game scene run its load.
    void enter(KivSaveScene* slots, int slot) {
        tap(slots->getSlotNodes(slot).openBtn);
        seconds(0.2f);
    }

    static std::string slotPath(int slot) { return SaveFile::getSlotFilePath(slot); }
    static std::string backupPath(int slot) { return SaveFile::getBackupFilePath(slot); }
};

TEST_F(KivSaveSceneTest, EmptySlotsShowTheEmptyNodeAndEnterAsANewGame) {
    // Created before the list opens, so that it catches what is reported while the scene is being
    // built.
    kivtest::Log log;
    KivSaveScene* slots = openSlots();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(KivSaveScene::getInstance(), slots);
    EXPECT_TRUE(log.memberFaults().empty());
    EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
    EXPECT_FALSE(slots->getCloudStorageLayer()->isVisible());
    EXPECT_FALSE(slots->getEraseVerifyLayer()->isVisible());
    for (int slot = 0; slot < KivSaveScene::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        const KivSaveScene::SlotNodes& nodes = slots->getSlotNodes(slot);
        ASSERT_TRUE(nodes.openBtn && nodes.info && nodes.empty && nodes.eraseBtn);
        EXPECT_TRUE(nodes.empty->isVisible());
        EXPECT_FALSE(nodes.info->isVisible());
        // Reading the slots made their files.
        EXPECT_TRUE(std::filesystem::exists(slotPath(slot)));
    }

    enter(slots, 1);
    // The list has to clear its instance when the game scene takes over.
    EXPECT_EQ(KivSaveScene::getInstance(), nullptr);
    GameScene* game = runningLayer<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getSaveSlot(), 1);
    EXPECT_TRUE(game->isLoaded());
    ASSERT_NE(SaveFile::getInstance(), nullptr);
    EXPECT_EQ(SaveFile::getInstance()->getSlot(), 1);
    // An empty slot has a file but no valid save in it. That is not the same as a damaged slot: it
    // is entered directly, without a reload dialog.
    EXPECT_FALSE(SaveFile::getInstance()->isValid());
    EXPECT_EQ(texts("game"), (std::vector<std::string>{"enter slot 1", "load slot 1"}));
    // The game's load applies the player's volumes; the slot list itself played one sound and stopped the
    // music.
    std::vector<std::string> played;
    // The same log also takes entries that are not playbacks, such as volume changes, so only
    // those starting with "play " are counted.
    for (const std::string& sound : texts("sound"))
        if (sound.rfind("play ", 0) == 0)
            played.push_back(sound);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.front().rfind("play sound/sys_open.mp3", 0), 0u);
    ASSERT_FALSE(texts("music").empty());
    EXPECT_EQ(texts("music").front(), "stop");
}

TEST_F(KivSaveSceneTest, SavedSlotsShowTheirSummary) {
    saveSlot(2, {{"HeroLevel", 17}, {"Coin", 4200}, {"Diamond", 35}}, {{"GameTime", "12:34:56"}});
    KivSaveScene* slots = openSlots();
    ASSERT_NE(slots, nullptr);
    const KivSaveScene::SlotNodes& saved = slots->getSlotNodes(2);
    EXPECT_TRUE(saved.info->isVisible());
    EXPECT_FALSE(saved.empty->isVisible());
    EXPECT_EQ(saved.heroLevel->getString(), "17");
    EXPECT_EQ(saved.coin->getString(), "4200");
    EXPECT_EQ(saved.diamond->getString(), "35");
    EXPECT_EQ(saved.gameTime->getString(), "12:34:56");
    // None of the four saved values is a map name, so the label must be empty and not keep a text
    // from the layout.
    EXPECT_EQ(saved.mapName->getString(), "");
    EXPECT_TRUE(slots->getSlotNodes(0).empty->isVisible());

    enter(slots, 2);
    ASSERT_NE(runningLayer<GameScene>(), nullptr);
    EXPECT_EQ(SaveFile::getInstance()->getUintItem("Coin"), 4200u);
}

TEST_F(KivSaveSceneTest, SlotsThatFailTheirCheckOfferTheBackUpInsteadOfEntering) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"a value edited behind an unchanged digest",
         [] { editValue(slotPath(0), "Coin", SaveFile::format("%s", "AQIDBA==")); }},
        {"not a database at all",
         [] { savetest::writeBytes(slotPath(0), std::string(64, 'x') + "not a save file"); }},
        {"values without a digest row",
         [] {
             // Only the digest row is removed and Coin stays. Values without a digest count as
             // damaged, not as an empty slot.
             savetest::Db db(slotPath(0));
             ASSERT_TRUE(db.run("DELETE FROM data WHERE key = ?1;", {Helper::keyChangeMd5("md5")}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a good save and spoils it before the list opens, since the list
        // works from what it reads then.
        saveSlot(0, {{"Coin", 10}});
        c.spoil();
        KivSaveScene* slots = openSlots();
        ASSERT_NE(slots, nullptr);
        enter(slots, 0);
        ASSERT_EQ(runningLayer<KivSaveScene>(), slots) << "never entered directly";
        std::vector<KivSaveReloadLayer*> dialogs = reloadDialogs(slots);
        ASSERT_EQ(dialogs.size(), 1u);
        // Tells the first offer of a restore from the view shown after a restore has failed, where
        // this is false.
        EXPECT_TRUE(dialogs[0]->getNeedReload());
        EXPECT_TRUE(dialogs[0]->getReloadView()->isVisible());
        EXPECT_FALSE(dialogs[0]->getReloadFailView()->isVisible());
        // The slot was never entered, so no save object may have been created for it.
        EXPECT_EQ(SaveFile::getInstance(), nullptr);
        // The scene goes before its files, and the back-up goes with the slot, so that the next
        // case starts with neither.
        ox::Director::purgeDirector();
        std::filesystem::remove(slotPath(0));
        std::filesystem::remove(backupPath(0));
    }
}

TEST_F(KivSaveSceneTest, ConfirmingTheRestoreCopiesTheBackUpAndEntersWhenItChecks) {
    saveSlot(0, {{"Coin", 10}});
    saveSlot(0, {{"Coin", 20}});  // the back-up now holds the first save
    // Only the slot is spoiled. Its back-up still holds Coin 10 and passes the check, so
    // confirming leads into the game with 10, not 20.
    editValue(slotPath(0), "Coin", "AQIDBA==");
    // Read before the restore, so that the slot can be compared with the back-up as it was and not
    // as the restore may have left it.
    const savetest::Items backup = rowsOf(backupPath(0));

    KivSaveScene* slots = openSlots();
    ASSERT_NE(slots, nullptr);
    enter(slots, 0);
    ASSERT_EQ(reloadDialogs(slots).size(), 1u);
    reloadDialogs(slots)[0]->onOk(nullptr, ox::ControlEvent::TouchUpInside);
    // Checked before any time passes: the rows are copied within the call, and only entering the
    // game needs the wait that follows.
    EXPECT_EQ(rowsOf(slotPath(0)), backup);
    seconds(0.2f);
    ASSERT_NE(runningLayer<GameScene>(), nullptr);
    EXPECT_EQ(SaveFile::getInstance()->getUintItem("Coin"), 10u);
    EXPECT_EQ(texts("game"), (std::vector<std::string>{"enter slot 0", "load slot 0"}));
}

TEST_F(KivSaveSceneTest, AFailedRestoreCanBeTriedAgainOrClosedAndTheListTakesTapsAgain) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        // Closes the restore-failed view as the player does.
        std::function<void(KivSaveReloadLayer*)> close;
    };
    const Case cases[] = {
        {"a back-up that fails its check too, closed with its button",
         [this] {
             saveSlot(0, {{"Coin", 10}});
             // The second save is needed to get a back-up at all: it moves the first one there,
             // where it can be spoiled too.
             saveSlot(0, {{"Coin", 20}});
             editValue(slotPath(0), "Coin", "AQIDBA==");
             // With both files edited, the restore copies a back-up that then fails the same
             // check, so the slot still cannot be entered.
             editValue(backupPath(0), "Coin", "BQYHCA==");
         },
         [this](KivSaveReloadLayer* dialog) {
             tap(dialog->getReloadFailView()->getChildByName("reload_fail_close"));
         }},
        {"a slot that is no database and has no back-up, closed with the back key",
         [] { savetest::writeBytes(slotPath(0), std::string(64, 'x') + "not a save file"); },
         [](KivSaveReloadLayer*) { ox::Director::getInstance()->getTouchDispatcher()->dispatchBackKey(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        KivSaveScene* slots = openSlots();
        ASSERT_NE(slots, nullptr);
        enter(slots, 0);
        ASSERT_EQ(reloadDialogs(slots).size(), 1u);
        tap(reloadDialogs(slots)[0]->getReloadView()->getChildByName("reload_ok"));
        frames(1);
        // The failed restore must leave the player on the same list object, not on a newly opened
        // one.
        ASSERT_EQ(runningLayer<KivSaveScene>(), slots);
        std::vector<KivSaveReloadLayer*> dialogs = reloadDialogs(slots);
        ASSERT_EQ(dialogs.size(), 1u) << "the restore dialog closed, the failed one is open";
        // The dialog now open was made for the failure, so it no longer offers the first restore
        // but shows the other view.
        EXPECT_FALSE(dialogs[0]->getNeedReload());
        EXPECT_TRUE(dialogs[0]->getReloadFailView()->isVisible());
        EXPECT_FALSE(dialogs[0]->getReloadView()->isVisible());
        EXPECT_TRUE(texts("game").empty());

        // Trying again restores again, and fails the same way.
        tap(dialogs[0]->getReloadFailView()->getChildByName("reload_fail_ok"));
        frames(1);
        ASSERT_EQ(reloadDialogs(slots).size(), 1u);
        EXPECT_FALSE(reloadDialogs(slots)[0]->getNeedReload());
        EXPECT_NE(reloadDialogs(slots)[0], dialogs[0]);

        // Closing leaves the player on the list, whose slots take taps again.
        c.close(reloadDialogs(slots)[0]);
        frames(1);
        EXPECT_TRUE(reloadDialogs(slots).empty());
        ASSERT_EQ(runningLayer<KivSaveScene>(), slots);
        // Slot 0 is still damaged and would only open another dialog, so the empty slot 1 shows
        // that taps get through again.
        enter(slots, 1);
        ASSERT_NE(runningLayer<GameScene>(), nullptr);
        EXPECT_EQ(SaveFile::getInstance()->getSlot(), 1);
        // One entry in all: neither the failed restores nor the closing led to an attempt to enter
        // slot 0.
        EXPECT_EQ(texts("game"), (std::vector<std::string>{"enter slot 1", "load slot 1"}));

        ox::Director::purgeDirector();
        // This case went into the game, so its save object has to go as well. The log is cleared
        // because the next case expects no game entries before its own.
        SaveFile::deleteInstance();
        ox::EventLog::clear();
        // Slot 0 was spoiled by the case and slot 1 was entered in the game, so both are removed
        // with their back-ups.
        for (int slot : {0, 1}) {
            std::filesystem::remove(slotPath(slot));
            std::filesystem::remove(backupPath(slot));
        }
    }
}

TEST_F(KivSaveSceneTest, OnlyTheExactWordInAnyCaseErasesTheSlotAndTheBackUpStays) {
    struct Case {
        const char* typed;
        bool erases;
    };
    const Case cases[] = {
        {"delete", true},   {"DELETE", true}, {"Delete", true}, {"delete ", false},
        {" delete", false}, {"delet", false}, {"", false},      {"deleted", false},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing blanks, and the empty word, visible in a failure
        // message.
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        saveSlot(1, {{"Coin", 10}});
        // A second save gives the slot a back-up. Without one the later comparison would only
        // match two empty sets, which the assertion below rules out.
        saveSlot(1, {{"Coin", 20}});
        const savetest::Items before = rowsOf(slotPath(1));
        const savetest::Items backup = rowsOf(backupPath(1));
        ASSERT_FALSE(backup.empty());

        KivSaveScene* slots = openSlots();
        ASSERT_NE(slots, nullptr);
        tap(slots->getSlotNodes(1).eraseBtn);
        ASSERT_TRUE(slots->getEraseVerifyLayer()->isVisible());
        ox::EditBox* box = slots->getEraseEditBox();
        ASSERT_NE(box, nullptr);
        // typeText is static and names no box, so the tap first has to make this box the one being
        // edited.
        tap(box);
        ASSERT_TRUE(box->isEditing());
        ox::EditBox::typeText(c.typed);
        tap(slots->getEraseVerifyLayer()->getChildByName("erase_ok"));

        if (c.erases) {
            EXPECT_TRUE(rowsOf(slotPath(1)).empty());
            // Erasing has to empty the list's own copy of the items as well as the file, because
            // the slot's display changes at once without the scene being opened again.
            EXPECT_TRUE(slots->getSlotItems()[1].empty());
            EXPECT_FALSE(slots->getEraseVerifyLayer()->isVisible());
            EXPECT_EQ(box->getText(), "");
            EXPECT_TRUE(slots->getSlotNodes(1).empty->isVisible());
            EXPECT_FALSE(slots->getSlotNodes(1).info->isVisible());
        } else {
            EXPECT_EQ(rowsOf(slotPath(1)), before);
            EXPECT_TRUE(slots->getEraseVerifyLayer()->isVisible());
            // A wrong word stays in the box and the panel stays open, so the player can correct
            // it; after an erase the box is emptied for the next use.
            EXPECT_EQ(box->getText(), c.typed);
            EXPECT_TRUE(slots->getSlotNodes(1).info->isVisible());
        }
        // Holds in both outcomes: erasing touches the slot's file only.
        EXPECT_EQ(rowsOf(backupPath(1)), backup);
        ox::Director::purgeDirector();
        std::filesystem::remove(slotPath(1));
        std::filesystem::remove(backupPath(1));
    }
}

TEST_F(KivSaveSceneTest, CancelHidesTheErasePanelAndTheSlotStays) {
    saveSlot(0, {{"Coin", 10}});
    const savetest::Items before = rowsOf(slotPath(0));
    KivSaveScene* slots = openSlots();
    ASSERT_NE(slots, nullptr);
    tap(slots->getSlotNodes(0).eraseBtn);
    tap(slots->getEraseEditBox());
    // The word is the right one, so it is the cancel button alone that keeps the slot from being
    // erased.
    ox::EditBox::typeText("delete");
    tap(slots->getEraseVerifyLayer()->getChildByName("erase_cancel"));
    EXPECT_FALSE(slots->getEraseVerifyLayer()->isVisible());
    EXPECT_EQ(rowsOf(slotPath(0)), before);
}

TEST_F(KivSaveSceneTest, OtherSendersSelectNoSlot) {
    KivSaveScene* slots = openSlots();
    ASSERT_NE(slots, nullptr);
    // Each handler gets a sender that is not one of its own buttons: an erase button or null for
    // opening, an open button for erasing. None of them may pick a slot, even though the first and
    // the last belong to slot 0.
    slots->onArchiveItem(slots->getSlotNodes(0).eraseBtn, ox::ControlEvent::TouchUpInside);
    slots->onArchiveItem(nullptr, ox::ControlEvent::TouchUpInside);
    slots->onDelete(slots->getSlotNodes(0).openBtn, ox::ControlEvent::TouchUpInside);
    seconds(0.2f);
    EXPECT_EQ(slots->getSelectedSlot(), -1);
    EXPECT_FALSE(slots->getEraseVerifyLayer()->isVisible());
    EXPECT_EQ(runningLayer<KivSaveScene>(), slots);
    // A rejected sender makes no sound either. Opening the list is silent too, so the open sound
    // in the first test belongs to entering the slot.
    EXPECT_TRUE(texts("sound").empty());
}

TEST_F(KivSaveSceneTest, TheNoticePopupShowsOnlyWhileItsSwitchIsOn) {
    for (const char* value : {"0", "1", "1 "}) {
        SCOPED_TRACE(value);
        // Set before the list opens, which is when the popup is added. The value has to match "1"
        // exactly: "1 " with a trailing blank counts as off.
        remoteValues["NoticeSwitch1.0.3"] = value;
        KivSaveScene* slots = openSlots();
        ASSERT_NE(slots, nullptr);
        size_t notices = 0;
        for (ox::Node* child : slots->getChildren())
            notices += dynamic_cast<KivGameNoticeLayer*>(child) != nullptr;
        EXPECT_EQ(notices, std::string(value) == "1" ? 1u : 0u);
        ox::Director::purgeDirector();
    }
}

TEST_F(KivSaveSceneTest, CloseGoesBackToTheTitle) {
    KivSaveScene* slots = openSlots();
    ASSERT_NE(slots, nullptr);
    tap(slots->getChildByName("save_close"));
    frames(1);
    EXPECT_NE(runningLayer<KivMainScene>(), nullptr);
    ASSERT_FALSE(texts("sound").empty());
    EXPECT_EQ(texts("sound").front().rfind("play sound/sys_close.mp3", 0), 0u);
}

TEST_F(KivSaveSceneTest, CloudButtonsOpenThePopupAndItsCloseReadsTheSlotsAgain) {
    KivSaveScene* slots = openSlots();
    ASSERT_NE(slots, nullptr);
    slots->onLoadFromCloud(nullptr, ox::ControlEvent::TouchUpInside);
    frames(1);
    KivCloudStorageLayer* cloud = nullptr;
    // This popup is a child of the running scene, next to the list, so the search goes through the
    // scene's children and not the list's.
    for (ox::Node* child : ox::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<KivCloudStorageLayer*>(child))
            cloud = found;
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->getMode(), CLOUD_STORAGE_RESTORE);
    // The list has a cloud layer of its own, which must stay hidden while the separate popup is
    // open.
    EXPECT_FALSE(slots->getCloudStorageLayer()->isVisible());

    // A slot saved meanwhile shows once the popup closes.
    saveSlot(0, {{"Coin", 3}});
    // The list does not watch the files: the new save is on disk, but the slot still shows as
    // empty until closing the popup makes the list read it again.
    EXPECT_TRUE(slots->getSlotNodes(0).empty->isVisible());
    cloud->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    EXPECT_TRUE(slots->getSlotNodes(0).info->isVisible());
    EXPECT_EQ(slots->getSlotNodes(0).coin->getString(), "3");
}

}  // namespace
