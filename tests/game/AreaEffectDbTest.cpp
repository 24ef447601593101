/*
 * Checks how AreaEffectDb looks up an area type in an XML file written into a test package,
 * filling the caller's record on a match and returning false otherwise.
 */
#include "AreaEffectDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

class AreaEffectDbTest : public gametest::PackageFixture {
protected:
    void writeEffects(const std::string& xml) {
        gametest::writeText(packagePath("areaEffect/areaEffect.xml"), xml);
    }
};

// Element names play no part; the AreaType attribute decides, and its case counts. Grass is
// therefore passed over, b is taken, and the later match c is ignored.
TEST_F(AreaEffectDbTest, FirstMatchingElementFillsTheRecord) {
    writeEffects(
        "<root><a AreaType=\"Grass\" EffectType=\"Armature\" Name=\"big\" Sound=\"s1\"/>"
        "<b AreaType=\"grass\" EffectType=\"Particle\" Name=\"leaf\"/>"
        "<c AreaType=\"grass\" EffectType=\"Armature\" Name=\"second\" Sound=\"s3\"/></root>");
    AreaEffectDbInfo info;
    // A leftover value, to show that a missing attribute clears the field.
    info.sound = "old";
    ASSERT_TRUE(AreaEffectDb::loadAreaEffectDbInfo("grass", info));
    EXPECT_EQ(info.areaType, "grass");
    EXPECT_EQ(info.effectType, "Particle");
    EXPECT_EQ(info.name, "leaf");
    EXPECT_EQ(info.sound, "");  // missing attribute
}

TEST_F(AreaEffectDbTest, NoMatchLeavesTheRecordUnchanged) {
    writeEffects("<root><a AreaType=\"grass\" EffectType=\"Armature\" Name=\"n\" Sound=\"s\"/></root>");
    // An empty type, an absent one and one that differs in case.
    for (const char* type : {"", "water", "Grass"}) {
        AreaEffectDbInfo info;
        info.name = "kept";
        EXPECT_FALSE(AreaEffectDb::loadAreaEffectDbInfo(type, info)) << type;
        EXPECT_EQ(info.name, "kept");
    }
}

TEST_F(AreaEffectDbTest, MissingOrBrokenFileGivesFalse) {
    AreaEffectDbInfo info;
    // Runs before the file is written, so this is the missing-file case.
    EXPECT_FALSE(AreaEffectDb::loadAreaEffectDbInfo("grass", info));
    writeEffects("<root><a AreaType=\"grass\"");
    EXPECT_FALSE(AreaEffectDb::loadAreaEffectDbInfo("grass", info));
}

}  // namespace
