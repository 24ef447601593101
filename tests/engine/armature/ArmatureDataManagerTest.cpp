/*
 * Writes small armature files into a scratch resource root, loads them through ArmatureDataManager
 * and checks what can be looked up afterwards. The tests cover the parsed values and defaults, two
 * files that define the same armature, malformed files, and loads that wait for the director's
 * next frame. Armature::create serves as the second witness: it finds its data by name in the
 * manager, so it shows whether a load really left something usable. Manager and director are
 * singletons, which the fixture destroys after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "engine/armature/AnimTestSupport.h"

namespace {

// Rounds to two decimals, so that thirds can be compared as text: 1/3 gives "0.33" and 2/3 gives
// "0.67".
std::string percentText(float percent) {
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%.2f", static_cast<double>(percent));
    return buf;
}

// Two armatures in one file: a 30 fps hero and a coin.
const char* const kHeroFile = R"({
  "frame_rate": 30,
  "armature_data": [
    {"name": "hero", "bone_data": [{"name": "body"}, {"name": "head"}]},
    {"name": "coin", "bone_data": [{"name": "face"}]}
  ],
  "animation_data": [
    {"name": "hero", "mov_data": [
      {"name": "idle", "dr": 30, "lp": true, "to": 6},
      {"name": "die", "dr": 15, "lp": false, "to": 2, "sc": 1.5},
      {"name": "run", "dr": 20}
    ]},
    {"name": "coin", "mov_data": [{"name": "spin", "dr": 8, "lp": 1}]}
  ],
  "texture_data": [{"name": "body", "width": 80, "height": 120}, {"name": "head", "width": 100, "height": 40}]
})";

// Another file that redefines the hero with a single movement at the default rate.
const char* const kHeroOverride = R"({
  "armature_data": [{"name": "hero"}],
  "animation_data": [{"name": "hero", "mov_data": [{"name": "wave", "dr": 12, "lp": false}]}]
})";

class ArmatureDataManagerTest : public ::testing::Test {
protected:
    // A new fixture object is made for each test, so its manager member asks for the instance
    // again and starts without the files of the test before. The scratch root is a member and goes
    // only after this has run.
    void TearDown() override {
        ox::ArmatureDataManager::destroyInstance();
        ox::Director::purgeDirector();
    }
    animtest::ScratchRoot root;
    ox::ArmatureDataManager* manager = ox::ArmatureDataManager::getInstance();
};

TEST_F(ArmatureDataManagerTest, ReadsArmaturesBonesAndMovementsOfAFile) {
    ASSERT_TRUE(manager->addArmatureFileInfo(root.write("armature/hero.ExportJson", kHeroFile)));

    EXPECT_EQ(manager->getArmatureNames(), (std::vector<std::string>{"hero", "coin"}));
    auto hero = manager->getArmatureData("hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->boneNames, (std::vector<std::string>{"body", "head"}));
    // Width and height are each the largest among the textures: 100 from the head (100 x 40) and
    // 120 from the body (80 x 120). No single texture has this size.
    EXPECT_EQ(hero->contentSize, ox::Size(100, 120));

    auto animation = manager->getAnimationData("hero");
    ASSERT_TRUE(animation);
    EXPECT_FLOAT_EQ(animation->frameRate, 30);
    ASSERT_EQ(animation->movements.size(), 3u);
    const ox::MovementData* die = animation->getMovement("die");
    // This has to be an ASSERT, as the lines below read through the pointer.
    ASSERT_TRUE(die);
    EXPECT_EQ(die->duration, 15);
    EXPECT_FALSE(die->loop);
    EXPECT_EQ(die->durationTo, 2);
    EXPECT_FLOAT_EQ(die->scale, 1.5f);
    // Unset keys take their defaults: a movement loops, blends in over 0 frames, plays at its own speed 1.
    const ox::MovementData* run = animation->getMovement("run");
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->loop);
    EXPECT_EQ(run->durationTo, 0);
    EXPECT_FLOAT_EQ(run->scale, 1);
    EXPECT_TRUE(manager->getAnimationData("coin")->movements[0].loop);  // a 0/1 flag
    // An unknown name gives null, so callers have to check before they use the result.
    EXPECT_EQ(manager->getArmatureData("nobody"), nullptr);
}

// Both files define "hero", and the name of the first movement tells which one is in effect:
// "idle" for the first file, "wave" for the second.
TEST_F(ArmatureDataManagerTest, LaterFileWinsAndRemovingItBringsBackTheEarlierOne) {
    std::string first = root.write("armature/hero.ExportJson", kHeroFile);
    std::string second = root.write("armature/hero2.ExportJson", kHeroOverride);
    ASSERT_TRUE(manager->addArmatureFileInfo(first));
    ASSERT_TRUE(manager->addArmatureFileInfo(second));
    EXPECT_EQ(manager->getAnimationData("hero")->movements[0].name, "wave");
    // The second file sets no frame_rate and gets the default of 60; the 30 of the first file does
    // not carry over.
    EXPECT_FLOAT_EQ(manager->getAnimationData("hero")->frameRate, 60);

    // Removal goes by file, not by armature name, so the definition from the first file has to
    // survive being covered by the second.
    manager->removeArmatureFileInfo(second);
    EXPECT_EQ(manager->getAnimationData("hero")->movements[0].name, "idle");
    EXPECT_FALSE(manager->isArmatureFileLoaded(second));
    EXPECT_TRUE(manager->isArmatureFileLoaded(first));
}

TEST_F(ArmatureDataManagerTest, ArmatureOutlivesThePurgeOfItsData) {
    ASSERT_TRUE(manager->addArmatureFileInfo(root.write("armature/hero.ExportJson", kHeroFile)));
    ox::RefPtr<ox::Armature> hero = ox::Armature::create("hero");
    ASSERT_TRUE(hero);
    // After this the manager no longer knows "hero", but the armature made before still has to
    // find its movements and bones. It depends on its own hold on the data, not on a new lookup by
    // name.
    manager->purge();
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);

    hero->getAnimation()->play("run");
    // Stepped by hand, because this armature is not in a running scene.
    hero->update(1.0f / 60);
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "run");
    EXPECT_EQ(hero->getBoneNames().size(), 2u);
}

// One malformed file: a label for failure messages, the content to write, and a piece of the log
// line that names the fault.
struct BrokenCase {
    const char* what;
    const char* content;  // null: the file does not exist
    const char* logPart;
};

TEST_F(ArmatureDataManagerTest, BrokenFilesAreRejectedWithOneLineAndNoArmature) {
    const BrokenCase cases[] = {
        {"missing file", nullptr, "not found"},
        {"not JSON", "{\"armature_data\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "is not an object"},
        {"no animation data", R"({"armature_data": [{"name": "broken"}]})", "animation_data is missing"},
        {"empty animation data", R"({"armature_data": [{"name": "broken"}], "animation_data": []})",
         "animation_data is empty"},
        {"no armature data", R"({"animation_data": [{"name": "broken"}]})", "armature_data is missing"},
        {"armature without a name", R"({"armature_data": [{}], "animation_data": [{"name": "broken"}]})",
         "armature_data[0].name is missing"},
        {"frame count as text",
         R"({"armature_data": [{"name": "broken"}],
             "animation_data": [{"name": "broken", "mov_data": [{"name": "idle", "dr": "ten"}]}]})",
         "animation_data[0].mov_data[0].dr is not a number"},
        {"negative frame count",
         R"({"armature_data": [{"name": "broken"}],
             "animation_data": [{"name": "broken", "mov_data": [{"name": "idle", "dr": -3}]}]})",
         "mov_data[0].dr is negative"},
        {"frame rate of 0",
         R"({"frame_rate": 0, "armature_data": [{"name": "broken"}], "animation_data": [{"name": "broken"}]})",
         "frame_rate is not above 0"},
        {"movements not a list",
         R"({"armature_data": [{"name": "broken"}], "animation_data": [{"name": "broken", "mov_data": {}}]})",
         "mov_data is not a list"},
    };
    for (const auto& c : cases) {
        // All cases share one file name, and the removal at the end of each pass leaves the next
        // one without the file.
        std::string file = "armature/broken.ExportJson";
        if (c.content)
            root.write(file, c.content);
        animtest::LogLines log;
        EXPECT_FALSE(manager->addArmatureFileInfo(file)) << c.what;
        // The count is asserted, since the checks below index the first line. One fault must give
        // exactly one line, and that line has to name the file as well as the problem.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find(file), std::string::npos) << c.what << ": " << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.logPart), std::string::npos) << c.what << ": " << log.lines()[0];
        EXPECT_FALSE(manager->isArmatureFileLoaded(file)) << c.what;

        // Drops the loader's line, so the count below covers Armature::create alone.
        log.clear();
        // Several cases hold a well-formed armature entry called "broken" and fail only in the
        // animation part. Creation must fail for those too: a rejected file leaves nothing behind,
        // not even its good half.
        EXPECT_EQ(ox::Armature::create("broken"), nullptr) << c.what;
        EXPECT_EQ(log.countContaining("no armature data named broken"), 1) << c.what;
        std::filesystem::remove(ox::FileUtils::getInstance()->fullPathForFilename(file));
    }
}

// The file itself loads, as both lists are well formed. That "odd" has no animation entry of the
// same name comes out only when the armature is created.
TEST_F(ArmatureDataManagerTest, ArmatureWithoutItsAnimationEntryIsNotCreated) {
    ASSERT_TRUE(manager->addArmatureFileInfo(root.write("armature/odd.ExportJson", R"({
        "armature_data": [{"name": "odd"}], "animation_data": [{"name": "other"}]})")));
    animtest::LogLines log;
    EXPECT_EQ(ox::Armature::create("odd"), nullptr);
    EXPECT_EQ(log.countContaining("armature odd has no animation data"), 1);
}

TEST_F(ArmatureDataManagerTest, AsyncLoadCompletesAtTheNextFrameInRequestOrder) {
    std::string hero = root.write("armature/hero.ExportJson", kHeroFile);
    std::string second = root.write("armature/hero2.ExportJson", kHeroOverride);
    std::vector<std::string> done;
    // The callback asks the manager about its own file, which shows that the data is registered
    // before the callback runs.
    manager->addArmatureFileInfoAsync(hero, [&](float percent) {
        done.push_back("hero " + percentText(percent) + " " +
                       (manager->isArmatureFileLoaded(hero) ? "loaded" : "missing"));
    });
    // This file is never written. A failed load still gets its callback and still counts towards
    // the percentage.
    manager->addArmatureFileInfoAsync("armature/none.ExportJson",
                                      [&](float percent) { done.push_back("none " + percentText(percent)); });
    manager->addArmatureFileInfoAsync(
        second, [&](float percent) { done.push_back("second " + percentText(percent)); });
    // Asking for a load does no loading yet; the three requests wait for the director.
    EXPECT_FALSE(manager->isArmatureFileLoaded(hero));
    EXPECT_EQ(manager->getPendingAsyncCount(), 3u);

    animtest::LogLines log;
    ox::Director::getInstance()->mainLoop();
    // One frame serves the whole batch. The percentage is finished requests over all requests:
    // 1/3, 2/3, 3/3.
    EXPECT_EQ(done, (std::vector<std::string>{"hero 0.33 loaded", "none 0.67", "second 1.00"}));
    EXPECT_EQ(log.countContaining("armature/none.ExportJson not found"), 1);
    EXPECT_EQ(manager->getPendingAsyncCount(), 0u);
    // The later file of the batch wins, as it would loaded one after the other.
    EXPECT_EQ(manager->getAnimationData("hero")->movements[0].name, "wave");
}

// A loading screen that hears of the load through a member function.
class LoadWatcher final : public ox::Ref {
public:
    LoadWatcher() = default;
    void onLoaded(float percent) { calls.push_back(percent); }
    std::vector<float> calls;
};

TEST_F(ArmatureDataManagerTest, AsyncLoadCallsAMemberFunctionAndKeepsItsTarget) {
    std::string hero = root.write("armature/hero.ExportJson", kHeroFile);
    auto* watcher = new LoadWatcher();
    manager->addArmatureFileInfoAsync(hero, watcher, &LoadWatcher::onLoaded);
    // The count goes from 1 (new) to 2 (the waiting request) to 3 (this pointer), and the release
    // below brings it to 2. Had the request not retained its target, 1 would be left.
    ox::RefPtr<LoadWatcher> observed(watcher);
    watcher->release();  // the request alone keeps it alive now
    EXPECT_EQ(watcher->getReferenceCount(), 2u);

    ox::Director::getInstance()->mainLoop();
    // A single request is the whole batch, so its one call reports 1. The watcher can still be
    // read here because observed holds it.
    EXPECT_EQ(observed->calls, (std::vector<float>{1.0f}));
    EXPECT_TRUE(manager->isArmatureFileLoaded(hero));
}

TEST_F(ArmatureDataManagerTest, PurgeCancelsAWaitingAsyncLoad) {
    std::string hero = root.write("armature/hero.ExportJson", kHeroFile);
    int calls = 0;
    manager->addArmatureFileInfoAsync(hero, [&](float) { ++calls; });
    // Purging drops waiting requests as well as loaded data, so the next frame neither calls back
    // nor loads the file.
    manager->purge();
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager->isArmatureFileLoaded(hero));
}

}  // namespace
