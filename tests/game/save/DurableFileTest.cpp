// Every file the save machinery replaces reaches the disk before its rename, and the rename before the
// replacement counts as done, so a power loss leaves the old file or the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "Helper.h"
#include "IoProbe.h"
#include "SaveTestSupport.h"
#include "save/SaveFile.h"
#include "shop/IAPManager.h"

namespace {

using savetest::TestSavable;

class DurableFileTest : public savetest::SaveFixture {
protected:
    // Drops the last character of the writable path, its trailing separator, because the folder's
    // name is compared exactly with the recorded "fsync" text.
    std::string folder() const {
        std::string path = ox::FileUtils::getInstance()->getWritablePath();
        return path.substr(0, path.size() - 1);
    }
};

TEST_F(DurableFileTest, AReplacedFileIsSyncedBeforeItsRenameAndItsFolderAfter) {
    // prepare runs before recording starts, replace runs while it is on, and replaced names the
    // file whose rename is looked for.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> replace;
        std::string (*replaced)();
    };
    const Case cases[] = {
        {"a copy of a save slot, as the restore from the back-up makes it",
         [] { savetest::writeBytes(SaveFile::getSlotFilePath(1), "slot one"); },
         [] {
             ASSERT_TRUE(Helper::copySaveFile(SaveFile::getSlotFilePath(1), SaveFile::getBackupFilePath(1)));
         },
         [] { return SaveFile::getBackupFilePath(1); }},
        {"the slot the writer replaces by its next state",
         [] {
             // Leaves a slot on disk and the SaveFile instance alive, so the recorded save
             // replaces an existing file through that same instance.
             SaveFile* file = SaveFile::createInstance(0);
             TestSavable hero;
             hero.uints = {{"Coin", 1}};
             ASSERT_TRUE(saveNow(file));
         },
         [] {
             TestSavable hero;
             // The value differs from the prepared 1, so the slot has a new state to write.
             hero.uints = {{"Coin", 2}};
             ASSERT_TRUE(saveNow(SaveFile::getInstance()));
         },
         [] { return SaveFile::getSlotFilePath(0); }},
        {"the kept purchases", [] { IAPManager::deleteInstance(); },
         [] { IAPManager::sharedInstance()->onProductPurchasedNotify("com.vostrelgame.kemtr.yb1"); },
         [] { return IAPManager::getKeptFilePath(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Recording starts after prepare, which keeps the renames and syncs of its own save out of
        // the list.
        ioprobe::record(folder());
        c.replace();
        const std::vector<std::string> calls = ioprobe::stopRecording();
        const std::string path = c.replaced();

        // A call reads "rename from to". The size test keeps the unsigned subtraction from
        // wrapping on short calls, and the space before the path rules out a longer name with the
        // same ending.
        auto rename = std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.rfind("rename ", 0) == 0 && call.size() > path.size() &&
                   call.compare(call.size() - path.size() - 1, std::string::npos, " " + path) == 0;
        });
        ASSERT_NE(rename, calls.end()) << ::testing::PrintToString(calls);
        // Cuts out the source name: 7 characters of "rename " in front, a space and the path
        // behind. For "rename a.tmp b" that is 14 - 8 - 1 = 5 characters, "a.tmp".
        const std::string temporary = rename->substr(7, rename->size() - 8 - path.size());
        // The search stops at the rename, so getting that iterator back means the temporary file
        // was not synced before it.
        EXPECT_NE(std::find(calls.begin(), rename, "fsync " + temporary), rename)
            << "the new bytes reach the disk before they take the name: " << ::testing::PrintToString(calls);
        // Here the search starts at the rename, so a folder sync made earlier does not count.
        EXPECT_NE(std::find(rename, calls.end(), "fsync " + folder()), calls.end())
            << "the rename itself reaches the disk: " << ::testing::PrintToString(calls);
        // Both singletons go after each case, so the next one starts without their state.
        IAPManager::deleteInstance();
        SaveFile::deleteInstance();
    }
}

}  // namespace
