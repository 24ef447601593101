/*
 * Drives tutorials over a plain host layer and watches the clipping overlay that each one puts
 * there. Beginning a tutorial loads its layout by id, marks the id as shown and adds the overlay;
 * stepping moves the stencil from cut-out to cut-out until the overlay is removed. The tests also
 * cover a host that disappears, tutorials that cannot load, and the list of shown ids in the save
 * slot, which is read when the manager is created.
 */
#include "GameTutorial/TutorailManager.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "GameTutorial/KivTutorialLayer.h"
#include "kiv/KivTestSupport.h"
#include "render/ClippingNode.h"
#include "save/SaveFile.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

// Steps tagged 1, 2 and 4 (3 is missing), each with its cut-out tagged 1, beside an untagged shade.
const char* const kThreeSteps = R"(<node class="KivTutorialLayer" size="100%,100%">
    <node kind="LayerColor" size="100%,100%"/>
    <node tag="4"><node kind="Sprite" tag="1" name="cut_4"/></node>
    <node tag="1"><node kind="Sprite" tag="1" name="cut_1"/></node>
    <node tag="2"><node kind="Sprite" tag="1" name="cut_2"/></node>
</node>)";

class TutorailManagerTest : public kivtest::KivFixture {
protected:
    // The layouts are written after the base set-up and before a manager exists, because beginning
    // a tutorial looks them up by file name. Both hold the same steps, so two ids can be told
    // apart by the manager's state alone.
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        writeLayout("tutorial01.kivi", kThreeSteps);
        writeLayout("tutorial02.kivi", kThreeSteps);
        m_scene = runScene();
        m_host = ox::Layer::create();
        m_host->setContentSize(ox::Size(400, 300));
        m_scene->addChild(m_host);
    }
    // The manager goes while its host is still alive, and the fixture's own reference to the host
    // is dropped before the base class tears down the scene.
    void TearDown() override {
        TutorailManager::deleteInstance();
        SaveFile::deleteInstance();
        m_host = nullptr;
        kivtest::KivFixture::TearDown();
    }

    // The clipping nodes the tutorials put on the host.
    std::vector<ox::ClippingNode*> overlays() const {
        // Filtering by type leaves out other children of the host, so the size of the result is
        // the number of tutorials on screen.
        std::vector<ox::ClippingNode*> found;
        for (ox::Node* child : m_host->getChildren())
            if (auto* clipping = dynamic_cast<ox::ClippingNode*>(child))
                found.push_back(clipping);
        return found;
    }

    ox::Scene* m_scene = nullptr;
    // A counted reference, so a test decides when the host dies: it must both leave the scene and
    // have this cleared.
    ox::RefPtr<ox::Layer> m_host;
};

TEST_F(TutorailManagerTest, TheOverlayCutsOutEachStepInTagOrderAndTheLastStepEndsIt) {
    TutorailManager* tutorials = TutorailManager::createInstance();
    tutorials->nextStep();  // not guiding: nothing
    tutorials->beginTutorail(m_host.get(), 1);
    ASSERT_TRUE(tutorials->isGuiding());
    KivTutorialLayer* overlay = tutorials->getTutorialLayer();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlays().size(), 1u);
    ox::ClippingNode* clipping = overlays()[0];
    EXPECT_EQ(overlay->getClippingNdoe(), clipping);
    EXPECT_EQ(clipping->getZOrder(), KivTutorialLayer::kClippingZOrder);
    EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 0.05f);
    EXPECT_TRUE(clipping->isInverted());
    EXPECT_EQ(clipping->getAnchorPoint(), ox::Vec2(0.5f, 0.5f));
    // The centre of the 400 by 300 host, which together with the middle anchor makes the overlay
    // cover it exactly.
    EXPECT_EQ(clipping->getPosition(), ox::Vec2(200, 150));
    EXPECT_EQ(clipping->getContentSize(), ox::Size(400, 300));
    EXPECT_FALSE(overlay->isTouchEnabled()) << "the control beneath stays usable";
    // The untagged shade is not a step, and the gap at tag 3 does not end the count.
    EXPECT_EQ(overlay->getStepCount(), 3);

    // The layout lists the steps as 4, 1, 2, so this order can come only from sorting by tag. The
    // step after 2 is 4, and the call made on cut_4 ends the tutorial.
    for (const char* cut : {"cut_1", "cut_2", "cut_4"}) {
        ASSERT_TRUE(tutorials->isGuiding()) << cut;
        ox::Node* stencil = clipping->getStencil();
        ASSERT_NE(stencil, nullptr) << cut;
        EXPECT_EQ(stencil->getName(), cut);
        EXPECT_TRUE(stencil->getParent()->isVisible()) << "the current step shows";
        frames(1);
        tutorials->nextStep();
    }
    EXPECT_FALSE(tutorials->isGuiding());
    EXPECT_EQ(tutorials->getTutorialLayer(), nullptr);
    EXPECT_TRUE(overlays().empty()) << "the overlay left its host";
    tutorials->nextStep();  // idle again: nothing to touch
    frames(1);
}

TEST_F(TutorailManagerTest, BegunTwiceItShowsOnceAndANewTutorialEndsTheOneStillShown) {
    TutorailManager* tutorials = TutorailManager::createInstance();
    tutorials->beginTutorail(m_host.get(), 1);
    // The id is already in the shown list, so this call adds neither a second overlay nor a second
    // entry.
    tutorials->beginTutorail(m_host.get(), 1);
    EXPECT_EQ(overlays().size(), 1u);
    EXPECT_EQ(tutorials->getShownIds(), std::vector<int>{1});

    // Tutorial 1 is still on its first step here. One overlay afterwards means the old one was
    // removed, not stacked under the new one.
    tutorials->beginTutorail(m_host.get(), 2);
    EXPECT_EQ(overlays().size(), 1u) << "the first overlay ended first";
    EXPECT_EQ(tutorials->getCurrentId(), 2);
    EXPECT_EQ(tutorials->getShownIds(), (std::vector<int>{1, 2}));
    frames(1);
}

TEST_F(TutorailManagerTest, AHostThatGoesAwayMidTutorialLeavesTheManagerIdle) {
    TutorailManager* tutorials = TutorailManager::createInstance();
    tutorials->beginTutorail(m_host.get(), 1);
    tutorials->nextStep();
    m_host->removeFromParent();
    // Without this the fixture's reference would keep the host alive after it left the scene, and
    // the overlay would survive with it.
    m_host = nullptr;
    frames(1);  // the frame's end destroys the host, and its overlay with it
    EXPECT_FALSE(tutorials->isGuiding());
    EXPECT_EQ(tutorials->getTutorialLayer(), nullptr);
    tutorials->nextStep();
    // Stepping and ending must both tolerate an overlay that is already destroyed. The id stays
    // shown although the tutorial was not completed, because it is recorded at the beginning.
    tutorials->Endtutorail();
    EXPECT_TRUE(tutorials->hasTutorialed(1));
}

TEST_F(TutorailManagerTest, WithoutAnOverlayNothingGuidesButTheIdCountsAsShown) {
    // Each case stops the overlay at a different point: nothing to attach to, a valid id whose
    // layout file was not written, and an id past the last layout name.
    struct Case {
        const char* name;
        bool host;
        int id;
    };
    const Case cases[] = {
        {"no host", false, 1},
        {"no layout", true, 7},
        {"no such tutorial", true, 31},
    };
    TutorailManager* tutorials = TutorailManager::createInstance();
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier case cannot satisfy the
        // check for a later one.
        gametest::LogCapture log;
        tutorials->beginTutorail(c.host ? m_host.get() : nullptr, c.id);
        EXPECT_FALSE(tutorials->isGuiding()) << c.name;
        EXPECT_TRUE(tutorials->hasTutorialed(c.id)) << c.name;
        EXPECT_FALSE(log.lines().empty()) << c.name;
    }
    EXPECT_TRUE(overlays().empty());
}

TEST_F(TutorailManagerTest, LayoutNamesAreTheTwoDigitIds) {
    EXPECT_STREQ(TutorailManager::getLayoutName(0), "tutorial00.kivi");
    EXPECT_STREQ(TutorailManager::getLayoutName(7), "tutorial07.kivi");
    EXPECT_STREQ(TutorailManager::getLayoutName(30), "tutorial30.kivi");
    // Ids 0 to 30 have a layout name; on either side of that range the result is an empty string,
    // not null.
    EXPECT_STREQ(TutorailManager::getLayoutName(31), "");
    EXPECT_STREQ(TutorailManager::getLayoutName(-1), "");
}

TEST_F(TutorailManagerTest, ShownIdsSurviveTheSlot) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("Tutorials", "3#13");
    // The slot has to carry its checksum before the manager is created, otherwise the stored ids
    // are ignored.
    file->writeMd5();
    TutorailManager* tutorials = TutorailManager::createInstance();
    EXPECT_TRUE(tutorials->hasTutorialed(13));
    tutorials->beginTutorail(m_host.get(), 13);  // shown before the slot was left: not again
    EXPECT_FALSE(tutorials->isGuiding());
    tutorials->beginTutorail(m_host.get(), 1);
    EXPECT_TRUE(tutorials->isGuiding());
    tutorials->doSave(file);
    // The new id is appended to the loaded ones, so saving keeps the order in which tutorials were
    // shown.
    EXPECT_EQ(file->getStringItem("Tutorials"), "3#13#1");
}

// The same text as in the test above but without the checksum, so the manager starts with an empty
// list.
TEST_F(TutorailManagerTest, SlotNeverSavedLoadsNoIds) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("Tutorials", "3#13");
    EXPECT_TRUE(TutorailManager::createInstance()->getShownIds().empty());
}

}  // namespace
