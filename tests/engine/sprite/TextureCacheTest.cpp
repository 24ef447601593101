/*
 * Checks the cache that loads PNG files into shared textures, together with the PNG header reader
 * and the texture factory. Files written into a temporary folder are requested by name, and the
 * tests look at the size read, the log line for a bad file and the object returned. Lifetimes
 * matter throughout: a new texture is referenced by the cache and, until it drains, by the
 * autorelease pool. Reloading works on the existing texture objects, so pointers to them stay
 * good.
 */
#include "sprite/TextureCache.h"

#include <gtest/gtest.h>

#include <utility>

#include "base/AutoreleasePool.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "sprite/PngImage.h"
#include "sprite/Texture2D.h"

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ox_test::resetImageCaches();
        cache = ox::TextureCache::getInstance();
    }
    void TearDown() override { ox_test::resetImageCaches(); }

    ox::AutoreleasePool pool;
    ox_test::TempResources res;
    ox::TextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, ReadsTheRealPixelSizeOfPngFiles) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"one.png", 1, 1}, {"tall.png", 3, 17}, {"wide.png", 300, 2}};
    // The sizes differ in width and height so that swapped sides would show, and 300 needs more
    // than one byte of the header's width field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        res.png(c.name, c.width, c.height);
        ox::Texture2D* t = cache->addImage(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPixelsWide(), c.width);
        EXPECT_EQ(t->getPixelsHigh(), c.height);
        EXPECT_EQ(t->getContentSize(), ox::Size(c.width, c.height));
        EXPECT_EQ(t->getPath(), res.path(c.name));
        // The files hold straight colour, so the texture reports a conversion made on loading and
        // not a property of the file.
        EXPECT_TRUE(t->hasPremultipliedAlpha());
    }
}

TEST_F(TextureCacheTest, UnreadableImagesGiveNullAndOneLineNamingTheFile) {
    res.text("garbage.png", "this is not an image");
    res.png("good.png", 4, 4);
    auto bytes = ox::FileUtils::getInstance()->getFileData(res.path("good.png"));
    // Twenty bytes hold the PNG signature (8), the first chunk's length and type (8) and the width
    // (4), so the data ends just before the height.
    res.text("truncated.png", std::string(bytes.begin(), bytes.begin() + 20));
    res.text("empty.png", "");

    for (const char* name : {"missing.png", "garbage.png", "truncated.png", "empty.png"}) {
        SCOPED_TRACE(name);
        ox_test::LogCatcher log;
        EXPECT_EQ(cache->addImage(name), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(name), std::string::npos) << log.lines()[0];
        // A failed load is not remembered, so the name is free to be tried again.
        EXPECT_EQ(cache->textureForKey(name), nullptr);
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, PngHeaderReaderRejectsShortAndForeignData) {
    // Ten bytes that neither begin with the PNG signature nor reach the length of a PNG header.
    const unsigned char jpegStart[] = {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F'};
    ox::PngInfo info;
    std::string error;
    EXPECT_FALSE(ox::readPngInfo(jpegStart, sizeof(jpegStart), info, error));
    EXPECT_FALSE(error.empty());
    // Null data of zero length has to be refused by its length, before anything is read.
    EXPECT_FALSE(ox::readPngInfo(nullptr, 0, info, error));
}

TEST_F(TextureCacheTest, CachesByFullPathSoTwoNamesOfOneFileShareATexture) {
    res.png("ui/button.png", 8, 8);
    ox::Texture2D* byName = cache->addImage("ui/button.png");
    // The relative name and the full path lead to the same key; keyed by the name as given, the
    // file would be held twice.
    ox::Texture2D* byPath = cache->addImage(res.path("ui/button.png"));
    EXPECT_EQ(byName, byPath);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->textureForKey("ui/button.png"), byName);
    EXPECT_EQ(cache->textureForKey(res.path("ui/button.png")), byName);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomebodyHolds) {
    res.png("held.png", 2, 2);
    res.png("loose.png", 2, 2);
    ox::RefPtr<ox::Texture2D> held = cache->addImage("held.png");
    cache->addImage("loose.png");

    // Until the frame ends the pool still holds both.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 2u);

    // After the drain the loose texture is referenced by the cache alone, while the other still
    // has the reference held here.
    pool.drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("loose.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("held.png"), held.get());

    // Unlike the removal of unused textures, this empties the cache even of those in use; the held
    // one lives on with the test's reference as its only one.
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, ReloadReadsFilesAgainAndCountsIt) {
    res.png("map.png", 16, 16);
    ox::Texture2D* t = cache->addImage("map.png");
    ox::Texture2D* target = ox::Texture2D::create(32, 32);
    // Stored under a key that names no file, so a reload has nothing to read for it.
    cache->addTexture(target, "render-target");

    // Overwritten with another size, so that a reload which kept the old data would be noticed.
    res.png("map.png", 20, 10);
    cache->reloadAllTextures();
    EXPECT_EQ(cache->getReloadCount(), 1u);
    EXPECT_EQ(t->getReloadCount(), 1u);
    EXPECT_EQ(t->getContentSize(), ox::Size(20, 10));
    // A texture not read from a file keeps its size.
    EXPECT_EQ(target->getContentSize(), ox::Size(32, 32));

    // With its file gone the texture keeps the size it last had, and the reload logs the name
    // instead of dropping the texture.
    ox::FileUtils::getInstance()->removeFile(res.path("map.png"));
    ox_test::LogCatcher log;
    cache->reloadAllTextures();
    EXPECT_EQ(t->getContentSize(), ox::Size(20, 10));
    EXPECT_TRUE(log.contains("map.png"));
}

TEST_F(TextureCacheTest, ATextureOfNoSizeIsRefusedWithALine) {
    // One case has a zero side and the other a negative one; a single bad side is enough for
    // refusal.
    for (auto size : {std::make_pair(0, 4), std::make_pair(4, -1)}) {
        ox_test::LogCatcher log;
        EXPECT_EQ(ox::Texture2D::create(size.first, size.second), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
