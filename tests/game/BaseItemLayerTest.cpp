/*
 * Drives BaseItemLayer through a small subclass that records which hooks it is asked for.
 * initialize() makes the selection armature, then calls initAnimationPosition and initItemType;
 * after that the first test checks showing, hiding and hit testing. The second test takes the same
 * path with the armature file absent.
 */
#include "BaseItemLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "MapTestSupport.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"

namespace {

// An object that takes taps in a 40 x 20 box at its position and puts the selection armature on itself.
class MarkerLayer final : public BaseItemLayer {
public:
    static MarkerLayer* create() { return ox::createObject<MarkerLayer>(); }

    ox::Rect getBoundingBox() const override {
        return ox::Rect(getPosition().x, getPosition().y, 40, 20);
    }
    void initAnimationPosition() override {
        calls.push_back("initAnimationPosition");
        // The base makes the armature but the subclass attaches it. The pointer is null when the
        // armature file was not there, hence the test before addChild.
        if (ox::Armature* armature = getSelectAnimation())
            addChild(armature);
    }
    void initItemType() override {
        calls.push_back("initItemType");
        m_itemType = 9;
    }

    std::vector<std::string> calls;
};

class BaseItemLayerTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        // The manager is shared by the tests, and the second one needs an armature that nothing
        // earlier has loaded.
        ox::ArmatureDataManager::destroyInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(BaseItemLayerTest, InitialisationMakesTheHiddenSelectionArmatureThenAsksTheSubclass) {
    gametest::writeText(packagePath("armature/sc_ef.ExportJson"),
                        maptest::armatureJson("sc_ef", {"changmap_point_select"}, 64, 32));
    ox::RefPtr<MarkerLayer> marker = MarkerLayer::create();
    EXPECT_EQ(marker->getType(), 0);
    marker->initialize();
    EXPECT_EQ(marker->calls, (std::vector<std::string>{"initAnimationPosition", "initItemType"}));
    EXPECT_EQ(marker->getType(), 9);
    ox::Armature* armature = marker->getSelectAnimation();
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getParent(), marker.get());
    EXPECT_FALSE(armature->isVisible());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "changmap_point_select");
    EXPECT_EQ(armature->getAnchorPoint(), ox::Vec2(0.5f, 0.5f));
    marker->showAnimation();
    EXPECT_TRUE(armature->isVisible());
    marker->hideAnimation();
    EXPECT_FALSE(armature->isVisible());

    marker->setPosition(ox::Vec2(100, 50));
    // The box covers x 100 to 140 and y 50 to 70: (120, 60) lies inside, (150, 60) is 10 past the
    // right edge.
    EXPECT_TRUE(marker->hitTest(ox::Vec2(120, 60)));
    EXPECT_FALSE(marker->hitTest(ox::Vec2(150, 60)));
    EXPECT_EQ(marker->getBoundingBoxSize(), ox::Size(40, 20));
    marker->setViewVisible(false);
    EXPECT_FALSE(marker->getViewVisible());
    EXPECT_FALSE(marker->isVisible());
}

TEST_F(BaseItemLayerTest, WithoutTheArmatureFileTheObjectStillWorks) {
    ox::RefPtr<MarkerLayer> marker = MarkerLayer::create();
    gametest::LogCapture log;
    marker->initialize();
    EXPECT_EQ(marker->getSelectAnimation(), nullptr);
    EXPECT_FALSE(log.lines().empty());
    // With a null armature this must simply return; type 9 then shows that the subclass hook ran
    // all the same.
    marker->showAnimation();
    EXPECT_EQ(marker->getType(), 9);
}

}  // namespace
