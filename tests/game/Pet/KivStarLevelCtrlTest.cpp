/*
 * Drives the star control through its level and quality setters and reads the shown group back as
 * a number, where 0 means none. The first test feeds levels to one control, the second maps
 * qualities through the static lookup, and the third loads the control as a child of another
 * layout. Error logs are captured in a fresh object per case, so one case's message cannot satisfy
 * the next.
 */
#include "Pet/KivStarLevelCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "game/battle/TeamScreenTestSupport.h"
#include "kiv/KivLoaderFactory.h"

namespace {

// The packaged re-roll table: star 1 from quality 1.5 to 2.0, star 2 from 2.1 to 2.5, ... star 6 to 4.5.
class KivStarLevelCtrlTest : public teamtest::TeamScreenFixture {};

TEST_F(KivStarLevelCtrlTest, ShowsOneGroupAtMost) {
    KivStarLevelCtrl* stars = KivStarLevelCtrl::layer();
    ASSERT_NE(stars, nullptr);
    root->addChild(stars);
    struct Case {
        int level;
        int shown;
        bool logged;
    } cases[] = {{3, 3, false}, {6, 6, false}, {1, 1, false}, {0, 0, false}, {-2, 0, false}, {7, 0, true}};
    // The same control serves all cases, so 0 after 1 also proves that the earlier group gets
    // hidden. A negative level hides quietly; 7 hides and logs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        kivtest::Log log;
        stars->showStarLevel(c.level);
        EXPECT_EQ(stars->getShownStarLevel(), c.shown);
        EXPECT_EQ(!log.errors.empty() && log.errors.front() == "starLevel should be smaller than 7",
                  c.logged);
    }
}

TEST_F(KivStarLevelCtrlTest, TheQualitysStarsAreTheFirstRangeHoldingIt) {
    // 2.05 lies in the gap between star 1's end at 2.0 and star 2's start at 2.1, so it gets 0.
    struct Case {
        float quality;
        int stars;
    } cases[] = {{1.5f, 1}, {2.0f, 1}, {2.1f, 2}, {2.05f, 0}, {3.3f, 4}, {4.5f, 6}, {1.0f, 0}, {5.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KivStarLevelCtrl::starLevelOfQuality(c.quality), c.stars) << c.quality;
}

TEST_F(KivStarLevelCtrlTest, PlacedInAnotherLayoutItReadsItsOwn) {
    writeLayout("stars_host.kivi",
                "<node kind=\"Layer\"><node class=\"KivStarLevelCtrl\" name=\"stars\" tag=\"6\" "
                "position=\"40,30\"/></node>");
    ox::FileUtils::getInstance()->setSearchPaths({packagePath(""), std::string(ORVIX_PACKAGED_DIR) + "/"});
    kivtest::Log log;
    ox::Node* host = KivLoaderFactory::loadNodeFromLayout("stars_host.kivi");
    ASSERT_NE(host, nullptr);
    auto* stars = dynamic_cast<KivStarLevelCtrl*>(host->getChildByTag(6));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getPosition(), ox::Vec2(40, 30));
    stars->showStartLevelByQuality(2.2f);
    EXPECT_EQ(stars->getShownStarLevel(), 2);
    EXPECT_TRUE(log.memberFaults().empty());
}

}  // namespace
