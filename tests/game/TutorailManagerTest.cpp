#include "GameTutorial/TutorailManager.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "save/SaveFile.h"

namespace {

class TutorailManagerTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        TutorailManager::deleteInstance();
        SaveFile::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(TutorailManagerTest, TutorialIsShownOnceAndCountsAsShownFromItsStart) {
    TutorailManager* tutorials = TutorailManager::createInstance();
    EXPECT_EQ(tutorials, TutorailManager::getInstance());
    tutorials->nextStep();  // not guiding: nothing
    EXPECT_FALSE(tutorials->isGuiding());

    tutorials->beginTutorail(nullptr, 13);
    EXPECT_TRUE(tutorials->isGuiding());
    EXPECT_TRUE(tutorials->hasTutorialed(13));
    tutorials->Endtutorail();
    EXPECT_FALSE(tutorials->isGuiding());

    tutorials->beginTutorail(nullptr, 13);
    EXPECT_FALSE(tutorials->isGuiding());
    EXPECT_EQ(tutorials->getShownIds(), std::vector<int>{13});
    EXPECT_FALSE(tutorials->hasTutorialed(14));
}

TEST_F(TutorailManagerTest, ShownIdsSurviveTheSlot) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("Tutorials", "3#13");
    file->writeMd5();
    TutorailManager* tutorials = TutorailManager::createInstance();
    EXPECT_TRUE(tutorials->hasTutorialed(13));
    tutorials->beginTutorail(nullptr, 13);  // shown before the slot was left: not again
    EXPECT_FALSE(tutorials->isGuiding());
    tutorials->beginTutorail(nullptr, 20);
    tutorials->doSave(file);
    EXPECT_EQ(file->getStringItem("Tutorials"), "3#13#20");
}

TEST_F(TutorailManagerTest, SlotNeverSavedLoadsNoIds) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("Tutorials", "3#13");
    EXPECT_TRUE(TutorailManager::createInstance()->getShownIds().empty());
}

}  // namespace
