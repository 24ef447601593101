/*
 * Drives the cloud storage popup through backup and restore, with the test playing the storage
 * service: it calls the upload and download callbacks itself and looks at the state, the file
 * counter and the visible parts of the panel. A transfer begins with the start button or its
 * handler, asks for a file on the next frame, then waits for the answer. Further cases cover
 * failure codes, answers that don't belong to the running transfer, closing, and the text for the
 * last backup's time, which depends on the process's time zone.
 */
#include "kiv/KivCloudStorageLayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CloudStorageWrapper.h"
#include "controls/Control.h"
#include "game/kiv/KivSystemTestSupport.h"

namespace {

using systest::find;
using systest::press;

class Listener final : public KivCloudStorageLayerEvent {
public:
    // Counts the calls rather than setting a flag, so that a second, unwanted call would show.
    void onKivCloudStorageLayerStart() override { ++closed; }
    int closed = 0;
};

class KivCloudStorageLayerTest : public systest::SystemScreenFixture {
protected:
    void SetUp() override {
        systest::SystemScreenFixture::SetUp();
        CloudStorageWrapper::createInstance();
    }
    void TearDown() override {
        // Reverse of SetUp: the base fixture is torn down while the wrapper still exists, and the
        // wrapper goes last.
        systest::SystemScreenFixture::TearDown();
        CloudStorageWrapper::deleteInstance();
    }

    KivCloudStorageLayer* open(CloudStorageType mode) {
        KivCloudStorageLayer* cloud = KivCloudStorageLayer::layer(&listener, mode);
        // An ASSERT can't be used in a function that returns a value, so a failed load is recorded
        // here, null is returned, and each case asserts on it before going on.
        EXPECT_NE(cloud, nullptr);
        if (cloud)
            scene->addChild(cloud);
        return cloud;
    }
    // The tags 0 to 9 of the mode's panel that are shown.
    static std::set<int> shownTags(KivCloudStorageLayer* cloud) {
        std::set<int> tags;
        // Each mode has a panel of its own, so the tags are looked up in the current mode's panel
        // and not in the popup.
        ox::Node* panel = cloud->getPanel(cloud->getMode());
        for (int tag = 0; tag < KivCloudStorageLayer::kActionTag; ++tag)
            if (ox::Node* part = panel->getChildByTag(tag); part && part->isVisible())
                tags.insert(tag);
        return tags;
    }
    static ox::Control* action(KivCloudStorageLayer* cloud) {
        // Tag 10 lies just past the tags that shownTags collects, so the button is checked
        // separately. The result is null if the part is missing or isn't a control.
        return dynamic_cast<ox::Control*>(cloud->getPanel(cloud->getMode())->getChildByTag(10));
    }

    // The popup is handed this object's address; as a fixture member it is destroyed only after
    // TearDown has run.
    Listener listener;
};

TEST_F(KivCloudStorageLayerTest, OpensOnTheModesPanelInItsIdleView) {
    for (CloudStorageType mode : {CLOUD_STORAGE_BACKUP, CLOUD_STORAGE_RESTORE}) {
        SCOPED_TRACE(mode);
        KivCloudStorageLayer* cloud = open(mode);
        ASSERT_NE(cloud, nullptr);
        EXPECT_TRUE(cloud->getPanel(mode)->isVisible());
        EXPECT_FALSE(
            cloud->getPanel(mode == CLOUD_STORAGE_BACKUP ? CLOUD_STORAGE_RESTORE : CLOUD_STORAGE_BACKUP)
                ->isVisible());
        EXPECT_EQ(shownTags(cloud), (std::set<int>{2, 3, 5}));
        // No backup was ever made on this platform: the "none yet" line.
        ox::Node* lastBackup = cloud->getPanel(mode)->getChildByTag(2);
        EXPECT_FALSE(lastBackup->getChildByTag(0)->isVisible());
        EXPECT_TRUE(lastBackup->getChildByTag(1)->isVisible());
        EXPECT_TRUE(action(cloud)->isEnabled());
        // Takes the popup away so that the next mode opens on a scene without it.
        cloud->removeFromParent();
    }
}

TEST_F(KivCloudStorageLayerTest, TransfersAskForOneFileAFrameUntilTheLastArrives) {
    struct Case {
        CloudStorageType mode;
        const char* button;
        // The number of files the transfer asks for: three for a backup, two for a restore.
        int files;
        int running;
        int done;
    };
    const Case cases[] = {
        {CLOUD_STORAGE_BACKUP, "layer_save_btn", 3, KivCloudStorageLayer::STATE_BACKING_UP,
         KivCloudStorageLayer::STATE_BACKUP_DONE},
        {CLOUD_STORAGE_RESTORE, "layer_load_btn", 2, KivCloudStorageLayer::STATE_RESTORING,
         KivCloudStorageLayer::STATE_RESTORE_DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        KivCloudStorageLayer* cloud = open(c.mode);
        ASSERT_NE(cloud, nullptr);
        press(find(cloud, c.button));
        EXPECT_EQ(cloud->getState(), c.running);
        // The running view is up as soon as the button is pressed, before a frame has passed and a
        // file has been asked for.
        EXPECT_EQ(shownTags(cloud), (std::set<int>{0, 5, 9}));
        EXPECT_FALSE(action(cloud)->isEnabled());
        // For the first file, one frame brings the counter to 1 and two more leave it there. The
        // success call ends the wait, and the next pass's frame brings the counter to 2.
        for (int file = 0; file < c.files; ++file) {
            frames(1);
            EXPECT_EQ(cloud->getFileCounter(), file + 1);
            EXPECT_TRUE(cloud->isWaitingForFile());
            frames(2);
            EXPECT_EQ(cloud->getFileCounter(), file + 1) << "the next file waits for this one";
            EXPECT_EQ(cloud->getState(), c.running);
            if (c.mode == CLOUD_STORAGE_BACKUP)
                cloud->onUploadFileSuccess();
            else
                cloud->onDownloadFileSuccess();
        }
        // No frame runs after the last answer, so the answer itself must finish the transfer.
        EXPECT_EQ(cloud->getState(), c.done);
        EXPECT_EQ(shownTags(cloud), (std::set<int>{1, 4}));
        EXPECT_TRUE(action(cloud)->isEnabled());
        frames(3);
        EXPECT_EQ(cloud->getFileCounter(), c.files) << "no file after the last";
        cloud->removeFromParent();
    }
}

// Tag 4 appears for every failure, and at most one of the tags 6, 7 and 8 joins it. The same code
// can mean different tags in the two modes: code 4 shows tag 4 alone after a backup, but 4 and 7
// after a restore.
TEST_F(KivCloudStorageLayerTest, AFailedTransferShowsTheResultFrameAndTheCodesText) {
    struct Case {
        CloudStorageType mode;
        int code;
        std::set<int> shown;
    };
    const Case cases[] = {
        {CLOUD_STORAGE_BACKUP, 1, {4, 6}},  {CLOUD_STORAGE_BACKUP, 2, {4, 7}},
        {CLOUD_STORAGE_BACKUP, 3, {4, 8}},  {CLOUD_STORAGE_BACKUP, 4, {4}},
        {CLOUD_STORAGE_RESTORE, 1, {4, 6}}, {CLOUD_STORAGE_RESTORE, 4, {4, 7}},
        {CLOUD_STORAGE_RESTORE, 5, {4, 8}}, {CLOUD_STORAGE_RESTORE, 2, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " code " + std::to_string(c.code));
        KivCloudStorageLayer* cloud = open(c.mode);
        ASSERT_NE(cloud, nullptr);
        if (c.mode == CLOUD_STORAGE_BACKUP) {
            cloud->onStartBackup(nullptr, ox::ControlEvent::TouchUpInside);
            // Lets the popup ask for its first file, so the error answers a real request and the
            // counter stands at 1.
            frames(1);
            cloud->onUploadFileError(c.code);
            EXPECT_EQ(cloud->getState(), KivCloudStorageLayer::STATE_BACKUP_FAILED);
        } else {
            cloud->onStartRecover(nullptr, ox::ControlEvent::TouchUpInside);
            frames(1);
            cloud->onDownloadFileError(c.code);
            EXPECT_EQ(cloud->getState(), KivCloudStorageLayer::STATE_RESTORE_FAILED);
        }
        EXPECT_EQ(shownTags(cloud), c.shown);
        EXPECT_TRUE(action(cloud)->isEnabled()) << "the player may try again";
        // Two more frames would raise the counter to 2 if the failed transfer were still asking
        // for files.
        frames(2);
        EXPECT_EQ(cloud->getFileCounter(), 1) << "the failed file is not asked for again";
        cloud->removeFromParent();
    }
}

TEST_F(KivCloudStorageLayerTest, AnswersOfAnotherKindOrWithoutATransferAreIgnored) {
    KivCloudStorageLayer* cloud = open(CLOUD_STORAGE_BACKUP);
    ASSERT_NE(cloud, nullptr);
    // Nothing has been started yet, so neither answer may move the popup out of its idle state.
    cloud->onUploadFileSuccess();
    cloud->onUploadFileError(1);
    EXPECT_EQ(cloud->getState(), KivCloudStorageLayer::STATE_IDLE);
    press(find(cloud, "layer_save_btn"));
    frames(1);
    // An upload is awaited here; download answers must neither end the wait nor change the state.
    cloud->onDownloadFileSuccess();
    cloud->onDownloadFileError(1);
    EXPECT_EQ(cloud->getState(), KivCloudStorageLayer::STATE_BACKING_UP);
    EXPECT_TRUE(cloud->isWaitingForFile());
}

TEST_F(KivCloudStorageLayerTest, CloseTellsTheListenerAndRemovesThePopup) {
    KivCloudStorageLayer* cloud = open(CLOUD_STORAGE_RESTORE);
    ASSERT_NE(cloud, nullptr);
    press(find(cloud, "close_btn"));
    EXPECT_EQ(listener.closed, 1);
    EXPECT_EQ(shown<KivCloudStorageLayer>(), nullptr);

    // This popup has neither a listener nor a parent, and closing it must work all the same. The
    // RefPtr keeps it alive, since no scene holds it.
    ox::RefPtr<KivCloudStorageLayer> alone(KivCloudStorageLayer::layer(nullptr, CLOUD_STORAGE_BACKUP));
    ASSERT_NE(alone.get(), nullptr);
    alone->onClose(nullptr, ox::ControlEvent::TouchUpInside);
    // Still 1 from the first popup: the second one was given no listener to tell.
    EXPECT_EQ(listener.closed, 1);
}

// The formatter is static and needs no popup, so this case does without the fixture.
TEST(KivCloudStorageLayerTime, ShowsTheLastBackupAsLocalDateAndTime) {
    const char* zone = getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned. The pointer is later
    // used only to tell whether TZ was set at all.
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new TZ value; it is needed after each change, the final
    // restore included.
    tzset();
    // Month and day have no leading zero but the hour does, and two spaces separate the date from
    // the time.
    EXPECT_EQ(KivCloudStorageLayer::formatBackupTime(1709283600), "2024-3-1  09:00:00");
    EXPECT_EQ(KivCloudStorageLayer::formatBackupTime(1709337599), "2024-3-1  23:59:59");
    // POSIX counts zones westwards, so XYZ-3 is three hours ahead of UTC: 23:59:59 on 1 March
    // becomes 02:59:59 on 2 March.
    setenv("TZ", "XYZ-3", 1);
    tzset();
    EXPECT_EQ(KivCloudStorageLayer::formatBackupTime(1709337599), "2024-3-2  02:59:59");
    // The zone belongs to the whole process, so it is put back for the tests that run later; a
    // variable that was unset is removed, not left empty.
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
