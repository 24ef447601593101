/*
 * Checks the cache that turns sprite sheet files into named frames. A sheet is XML naming a
 * texture and the frames cut from it; loading it fills the cache, and lookups by name then return
 * those frames, or build one from a plain image file when no sheet has the name. The tests go
 * through damaged sheets and the line each one logs, the geometry carried by the frames, and the
 * ways of removing them. The cache is a single shared instance, so it is thrown away and fetched
 * anew around each test.
 */
#include "sprite/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "sprite/SpriteFrame.h"

namespace {

// The second frame is rotated: w and h give it as shown, 20 x 30, while in the texture it takes a
// block 30 wide and 20 high. It therefore spans x 64 to 94 and fits the 128 x 64 page.
const char* const kGoodSheet = R"(<?xml version="1.0"?>
<spritesheet texture="ui_main.png">
  <frame name="ui_main_tips_01.png" x="0" y="0" w="64" h="32"/>
  <frame name="ui_icon.png" x="64" y="0" w="20" h="30" rotated="1" offsetX="1" offsetY="-2" originalW="24" originalH="34"/>
</spritesheet>
)";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox_test::resetImageCaches();
        // Fetched after the reset, which destroys the instance an earlier pointer would name.
        cache = ox::SpriteFrameCache::getInstance();
        // The page lies beside the sheet in ui/, since a sheet's texture name is taken relative to
        // the sheet's own folder.
        res.png("ui/ui_main.png", 128, 64);
    }
    void TearDown() override { ox_test::resetImageCaches(); }

    ox::AutoreleasePool pool;
    ox_test::TempResources res;
    ox::SpriteFrameCache* cache = nullptr;
};

TEST_F(SpriteFrameCacheTest, SheetCases) {
    struct Case {
        const char* what;
        const char* sheet;  // null: no file
        // True means that the sheet and its texture were read, not that all its frames were kept:
        // a bad frame is skipped with a log line and the call still succeeds.
        bool loads;
        size_t frames;
        const char* logged;  // part of the one expected log line, null for none
    } cases[] = {
        {"good sheet", kGoodSheet, true, 2, nullptr},
        {"missing file", nullptr, false, 0, "sprite sheet not found"},
        {"broken XML", "<spritesheet texture=\"ui_main.png\"><frame name=\"a\"", false, 0, "cannot parse"},
        {"another root", "<plist><dict/></plist>", false, 0, "not a sprite sheet"},
        {"texture missing",
         "<spritesheet texture=\"nope.png\"><frame name=\"a\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
         "</spritesheet>",
         false, 0, "nope.png not found"},
        {"texture from the sheet's name",
         "<spritesheet><frame name=\"a\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></spritesheet>", true, 1, nullptr},
        {"frame outside its texture",
         "<spritesheet texture=\"ui_main.png\"><frame name=\"in\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/>"
         "<frame name=\"out\" x=\"120\" y=\"0\" w=\"16\" h=\"8\"/></spritesheet>",
         true, 1, "lies outside"},
        {"rotated frame measured as stored",
         "<spritesheet texture=\"ui_main.png\"><frame name=\"r\" x=\"0\" y=\"0\" w=\"100\" h=\"20\" "
         "rotated=\"1\"/>"
         "</spritesheet>",
         true, 0, "lies outside"},
        {"frame without size",
         "<spritesheet texture=\"ui_main.png\"><frame name=\"a\" x=\"0\" y=\"0\"/></spritesheet>", true, 0,
         "missing or empty rectangle"},
        {"frame with a word for a number",
         "<spritesheet texture=\"ui_main.png\"><frame name=\"a\" x=\"0\" y=\"0\" w=\"ten\" "
         "h=\"1\"/></spritesheet>",
         true, 0, "bad number"},
        {"frame without a name",
         "<spritesheet texture=\"ui_main.png\"><frame x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></spritesheet>", true,
         0, "without a name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty cache, or frames from the case before would be counted and the
        // sheet, whose path does not change, could pass for loaded.
        ox_test::resetImageCaches();
        cache = ox::SpriteFrameCache::getInstance();
        if (c.sheet)
            res.text("ui/ui_main.sheet", c.sheet);
        // Created after the files are prepared and gone at the end of the round, so its lines come
        // from this one load.
        ox_test::LogCatcher log;
        EXPECT_EQ(cache->addSpriteFramesWithFile(c.sheet ? "ui/ui_main.sheet" : "ui/absent.sheet"), c.loads);
        // Good frames survive a bad neighbour: "out" ends at 120 + 16 = 136, beyond the width of
        // 128, but "in" is kept. The rotated frame of 100 x 20 would stand 100 high in a texture
        // of 64, so it is refused.
        EXPECT_EQ(cache->getSpriteFrameCount(), c.frames);
        if (c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
            // Whatever the trouble, the line has to name the sheet, so that the file can be found
            // from the log.
            EXPECT_NE(log.lines()[0].find(c.sheet ? "ui_main.sheet" : "absent.sheet"), std::string::npos);
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        }
        std::remove(res.path("ui/ui_main.sheet").c_str());
    }
}

TEST_F(SpriteFrameCacheTest, FramesCarryTheirSheetGeometry) {
    res.text("ui/ui_main.sheet", kGoodSheet);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui/ui_main.sheet"));
    ox::SpriteFrame* plain = cache->spriteFrameByName("ui_main_tips_01.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), ox::Rect(0, 0, 64, 32));
    // The sheet gives no original size for this frame, so it defaults to the frame's own.
    EXPECT_EQ(plain->getOriginalSize(), ox::Size(64, 32));
    EXPECT_EQ(plain->getTexture()->getPath(), res.path("ui/ui_main.png"));

    ox::SpriteFrame* packed = cache->spriteFrameByName("ui_icon.png");
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(packed->isRotated());
    // The rectangle keeps the size as shown; the swapped sides of the stored block are left to
    // whoever computes texture coordinates.
    EXPECT_EQ(packed->getRect(), ox::Rect(64, 0, 20, 30));
    EXPECT_EQ(packed->getOffset(), ox::Vec2(1, -2));
    EXPECT_EQ(packed->getOriginalSize(), ox::Size(24, 34));
    EXPECT_EQ(packed->getTexture(), plain->getTexture());
}

TEST_F(SpriteFrameCacheTest, UnknownNameFallsBackToAnImageFileOrGivesNull) {
    // The lone image is 10 x 6 and the sheet's frame of the same name 64 x 32, so the size tells
    // where a frame came from.
    res.png("ui_main_tips_01.png", 10, 6);
    ox::SpriteFrame* alone = cache->spriteFrameByName("ui_main_tips_01.png");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getRect(), ox::Rect(0, 0, 10, 6));
    // The frame built from the file is stored under its name, so a second request returns the same
    // object.
    EXPECT_EQ(cache->spriteFrameByName("ui_main_tips_01.png"), alone);

    // Packed in a sheet, the same name gives the sheet's frame instead.
    ox_test::resetImageCaches();
    cache = ox::SpriteFrameCache::getInstance();
    res.text("ui/ui_main.sheet", kGoodSheet);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui/ui_main.sheet"));
    // The lone image is still in the folder, which shows that loaded frames are consulted before
    // files.
    EXPECT_EQ(cache->spriteFrameByName("ui_main_tips_01.png")->getRect(), ox::Rect(0, 0, 64, 32));

    ox_test::LogCatcher log;
    EXPECT_EQ(cache->spriteFrameByName("no_such_frame.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no_such_frame.png"), std::string::npos);
    // A failed lookup leaves no entry behind.
    EXPECT_FALSE(cache->hasSpriteFrame("no_such_frame.png"));
}

TEST_F(SpriteFrameCacheTest, RemovingFramesLetsTheSheetBeReadAgain) {
    res.text("ui/ui_main.sheet", kGoodSheet);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui/ui_main.sheet"));
    EXPECT_TRUE(cache->isSheetLoaded("ui/ui_main.sheet"));

    cache->removeSpriteFrameByName("ui_icon.png");
    EXPECT_FALSE(cache->hasSpriteFrame("ui_icon.png"));
    // Losing a single frame is enough to mark the sheet as not loaded. If it still counted as
    // loaded, the next add could return early and the frame would stay missing.
    EXPECT_FALSE(cache->isSheetLoaded("ui/ui_main.sheet"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui/ui_main.sheet"));
    EXPECT_TRUE(cache->hasSpriteFrame("ui_icon.png"));

    cache->removeSpriteFramesFromFile("ui/ui_main.sheet");
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSheetLoaded("ui/ui_main.sheet"));
}

TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsFramesSomebodyHolds) {
    res.text("ui/ui_main.sheet", kGoodSheet);
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui/ui_main.sheet"));
    // This reference is what keeps the frame through the clean-up below.
    ox::RefPtr<ox::SpriteFrame> held = cache->spriteFrameByName("ui_icon.png");
    // A frame made by hand, with no sheet behind it, follows the same rule once it is in the
    // cache.
    ox::SpriteFrame* own = ox::SpriteFrame::createWithTexture(held->getTexture(), ox::Rect(0, 0, 4, 4));
    cache->addSpriteFrame(own, "own.png");
    // New frames are also referenced by the pool until it drains, and until then the cache would
    // take them for used.
    pool.drain();

    cache->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache->hasSpriteFrame("ui_icon.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("ui_main_tips_01.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("own.png"));
}

}  // namespace
