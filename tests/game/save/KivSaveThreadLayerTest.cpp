/*
 * Runs the saving indicator against a real save file and counts frames to check when it changes,
 * slides and disappears. requestSave sets the save flag and runs one frame, in which the save file
 * collects its data and the indicator enters the scene; frames then moves both on. waitForIdle
 * lets the write come to its end, so each test decides whether the indicator meets a finished,
 * pending or failed write.
 */
#include "save/KivSaveThreadLayer.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "base/Director.h"
#include "kiv/KivLoaderFactory.h"
#include "label/LabelTTF.h"
#include "layout/NodeLoaderLibrary.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

using savetest::Db;
using savetest::TestSavable;

constexpr float kFrame = 1.0f / 60;

// The packaged layouts and fonts, a running scene, and a save file whose writer the test drives.
class KivSaveThreadLayerTest : public savetest::SaveFixture {
protected:
    void SetUp() override {
        savetest::SaveFixture::SetUp();
        auto* files = ox::FileUtils::getInstance();
        m_oldRoot = files->getResourceRoot();
        m_oldSearchPaths = files->getSearchPaths();
        files->setResourceRoot(ORVIX_PACKAGED_DIR);
        files->setSearchPaths({});
        KivLoaderFactory::registerLayoutLoaders();

        m_scene = ox::Scene::create();
        auto* below = ox::Layer::create();
        // Gives the scene a highest z-order of 7, from which the first indicator's expected 8
        // follows.
        m_scene->addChild(below, 7);
        ox::Director::getInstance()->runWithScene(m_scene);
        ox::Director::getInstance()->mainLoop();

        m_file = SaveFile::createInstance(0);
        m_hero = std::make_unique<TestSavable>();
        m_hero->uints = {{"Coin", 1}};
    }

    void TearDown() override {
        m_hero.reset();
        ox::Director::purgeDirector();
        ox::NodeLoaderLibrary::purgeSharedLibrary();
        auto* files = ox::FileUtils::getInstance();
        files->setResourceRoot(m_oldRoot);
        files->setSearchPaths(m_oldSearchPaths);
        savetest::SaveFixture::TearDown();
    }

    // One frame as the game runs it: the global tick's save step, then the engine's frame.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Asked for anew in each frame, since the instance may be gone: after deleteInstance
            // only the engine's frame runs.
            if (SaveFile* file = SaveFile::getInstance())
                file->update(kFrame);
            ox::Director::getInstance()->mainLoop();
        }
    }

    // Looks only at the scene's direct children and keeps their order; requestSave relies on the
    // newest indicator coming last.
    std::vector<KivSaveThreadLayer*> indicators() const {
        std::vector<KivSaveThreadLayer*> found;
        for (ox::Node* child : m_scene->getChildren()) {
            if (auto* indicator = dynamic_cast<KivSaveThreadLayer*>(child))
                found.push_back(indicator);
        }
        return found;
    }

    // Requests a save and runs the frame that collects it and shows the indicator.
    KivSaveThreadLayer* requestSave() {
        m_file->setNeedSaveFlag(true);
        frames(1);
        auto shown = indicators();
        return shown.empty() ? nullptr : shown.back();
    }

    ox::Scene* m_scene = nullptr;
    SaveFile* m_file = nullptr;
    std::unique_ptr<TestSavable> m_hero;

private:
    std::string m_oldRoot;
    std::vector<std::string> m_oldSearchPaths;
};

TEST_F(KivSaveThreadLayerTest, TheLayoutStartsWithSavingShownAndDoneHidden) {
    savetest::LogLines log;
    ox::RefPtr<KivSaveThreadLayer> indicator(KivSaveThreadLayer::layer());
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
    ASSERT_NE(indicator->getSavingNode(), nullptr);
    ASSERT_NE(indicator->getSaveSuccessNode(), nullptr);
    EXPECT_TRUE(indicator->getSavingNode()->isVisible());
    EXPECT_FALSE(indicator->getSaveSuccessNode()->isVisible());
}

TEST_F(KivSaveThreadLayerTest, AQuickWriteStillShowsTheIndicatorForJustOverASecond) {
    KivSaveThreadLayer* indicator = requestSave();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->getZOrder(), 8) << "above everything the scene shows";
    // The write is over before the frames below are counted, so only the indicator's own minimum
    // time keeps it up.
    ASSERT_TRUE(m_file->waitForIdle());
    const float startX = indicator->getPositionX();

    // With the frame in requestSave this makes 56, about 0.93 s at 60 a second. Ten more give 66,
    // or 1.1 s: past one second, but still within the 0.2 s of holding still.
    frames(55);
    EXPECT_FALSE(indicator->isDone());
    EXPECT_TRUE(indicator->getSavingNode()->isVisible());

    frames(10);
    EXPECT_TRUE(indicator->isDone());
    EXPECT_FALSE(indicator->getSavingNode()->isVisible());
    EXPECT_TRUE(indicator->getSaveSuccessNode()->isVisible());
    EXPECT_FLOAT_EQ(indicator->getPositionX(), startX) << "it holds still for 0.2 s first";

    // Frame 90, or 1.5 s: sliding, but still in the scene. Twelve more make 1.7 s, and it is gone.
    frames(24);
    ASSERT_EQ(indicators().size(), 1u);
    EXPECT_GT(indicator->getPositionX(), startX);
    frames(12);
    EXPECT_TRUE(indicators().empty()) << "gone after sliding away";
}

TEST_F(KivSaveThreadLayerTest, TheIndicatorWaitsAsLongAsTheWriterHasNotStoredTheSave) {
    KivSaveThreadLayer* indicator = requestSave();
    ASSERT_NE(indicator, nullptr);
    // 150 frames are 2.5 s, well beyond the minimum time, so it is the unfinished write that holds
    // the indicator; once waitForIdle returns, one frame is enough.
    frames(150);
    EXPECT_FALSE(indicator->isDone()) << "the writer has not taken the snapshot yet";
    EXPECT_TRUE(m_file->needShowSavingLayer());

    ASSERT_TRUE(m_file->waitForIdle());
    frames(1);
    EXPECT_TRUE(indicator->isDone());
    EXPECT_TRUE(indicator->getSaveSuccessNode()->isVisible());
}

TEST_F(KivSaveThreadLayerTest, AFailedWriteIsNotReportedAsSaved) {
    ASSERT_TRUE(saveNow(m_file));
    // Longer than the 102 frames in which the quick-write test sees an indicator come and go, so
    // none is left over from this first save.
    frames(120);
    Db other(slotPath());
    // A second connection holds the exclusive lock, so the writer cannot store the save and
    // waitForIdle returns false. isDone then means only that the waiting is over; the success node
    // stays hidden.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE;"), "");

    m_hero->uints["Coin"] = 2;
    KivSaveThreadLayer* indicator = requestSave();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(m_file->waitForIdle());
    frames(65);
    EXPECT_TRUE(indicator->isDone());
    EXPECT_FALSE(indicator->getSavingNode()->isVisible());
    EXPECT_FALSE(indicator->getSaveSuccessNode()->isVisible());
    ASSERT_EQ(other.exec("COMMIT;"), "");
}

TEST_F(KivSaveThreadLayerTest, LeavingTheGameWhileTheIndicatorIsShownFinishesIt) {
    KivSaveThreadLayer* indicator = requestSave();
    ASSERT_NE(indicator, nullptr);
    m_hero.reset();
    // m_file must not be used after this; the frames below reach the save file only through
    // getInstance.
    SaveFile::deleteInstance();
    frames(65);
    EXPECT_TRUE(indicator->isDone());
    EXPECT_TRUE(indicator->getSaveSuccessNode()->isVisible());
    frames(40);
    EXPECT_TRUE(indicators().empty());
}

TEST_F(KivSaveThreadLayerTest, SavesInQuickSuccessionEachGetAnIndicator) {
    ASSERT_NE(requestSave(), nullptr);
    ASSERT_TRUE(m_file->waitForIdle());
    m_hero->uints["Coin"] = 2;
    ASSERT_NE(requestSave(), nullptr);
    // The first indicator is only two frames old, so the second joins it and does not replace it.
    EXPECT_EQ(indicators().size(), 2u);
    EXPECT_GT(indicators()[1]->getZOrder(), indicators()[0]->getZOrder());
}

}  // namespace
