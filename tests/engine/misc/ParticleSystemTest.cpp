/*
 * Drives particle systems through whole director frames and checks emission, draining,
 * self-removal and loading from an XML description. The fixture resets the image caches around
 * each test and purges the director at the end, so one test's scene does not reach the next. The
 * timing tests create a system, hand it to start() to get it into a running scene, and then count
 * time in frames() of 1/60 s.
 */
#include "misc/ParticleSystem.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "scene/Scene.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ox_test::resetImageCaches(); }
    void TearDown() override {
        ox::Director::purgeDirector();
        ox_test::resetImageCaches();
    }

    // Runs one frame itself, so the scene is already running when a test begins to count its own
    // frames.
    ox::Scene* start(ox::Node* child) {
        auto* director = ox::Director::getInstance();
        ox::Scene* scene = ox::Scene::create();
        scene->addChild(child);
        director->runWithScene(scene);
        director->mainLoop();
        return scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ox::Director::getInstance()->mainLoop();
    }

    // As a fixture member the pool exists before SetUp and is destroyed after TearDown, so it
    // covers everything a test creates.
    ox::AutoreleasePool pool;
    ox_test::TempResources res;
};

TEST_F(ParticleSystemTest, EmitsWhileActiveAndDrainsAfterStop) {
    ox::ParticleSystem* p = ox::ParticleSystem::createWithTotalParticles(30);
    ASSERT_NE(p, nullptr);
    p->setEmissionRate(60);
    p->setLife(0.5f);
    start(p);
    frames(10);
    EXPECT_TRUE(p->isActive());
    // Ten frames at 60 particles a second give 10; the bound of 9 leaves room for rounding.
    EXPECT_GE(p->getEmittedCount(), 9u);
    frames(60);
    // Capped by the total while particles live half a second at 60 a second.
    EXPECT_LE(p->getParticleCount(), 30u);
    EXPECT_GT(p->getParticleCount(), 25u);

    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    unsigned long long emitted = p->getEmittedCount();
    // 40 frames are about 0.67 s, longer than the 0.5 s life, so even the last particle emitted
    // has expired.
    frames(40);
    EXPECT_EQ(p->getEmittedCount(), emitted);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_TRUE(p->isFinished());

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getEmittedCount(), 0u);
    frames(5);
    EXPECT_GT(p->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, AFiniteSystemStopsAndRemovesItselfWhenAsked) {
    ox::ParticleSystem* p = ox::ParticleSystem::createWithTotalParticles(10);
    p->setDuration(0.5f);
    p->setLife(0.25f);
    p->setAutoRemoveOnFinish(true);
    ox::Scene* scene = start(p);
    // Keeps the system alive once the scene lets go of it, so getParent() can still be called at
    // the end.
    ox::RefPtr<ox::ParticleSystem> keep = p;
    // 29 frames are 0.483 s, just short of the 0.5 s duration; two more make 0.517 s, just past
    // it.
    frames(29);
    EXPECT_TRUE(p->isActive());
    frames(2);
    EXPECT_FALSE(p->isActive());
    // Emission has ended but the last particles still live, so the system stays in the scene. The
    // 20 frames that follow outlast their 0.25 s, which is 15 frames.
    EXPECT_EQ(p->getParent(), scene);
    frames(20);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ReadsItsOwnFileFormat) {
    res.png("particle/snow.png", 8, 8);
    res.text("particle/snow.xml",
             "<particles texture=\"snow.png\" totalParticles=\"120\" emissionRate=\"40\" life=\"3\" "
             "duration=\"-1\" "
             "positionType=\"relative\" posVarX=\"240\" posVarY=\"160\" blend=\"additive\"/>");
    ox::ParticleSystem* p = ox::ParticleSystem::create("particle/snow.xml");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 120u);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 40);
    EXPECT_FLOAT_EQ(p->getLife(), 3);
    EXPECT_EQ(p->getDuration(), ox::ParticleSystem::kDurationInfinity);
    EXPECT_EQ(p->getPositionType(), ox::ParticlePositionType::Relative);
    EXPECT_EQ(p->getPosVar(), ox::Vec2(240, 160));
    EXPECT_EQ(p->getBlendFunc(), ox::BlendFunc::additive());
    ASSERT_NE(p->getTexture(), nullptr);
    // The texture name in the XML is resolved against the folder of the XML file, not the resource
    // root.
    EXPECT_EQ(p->getTexture()->getPath(), res.path("particle/snow.png"));

    struct Bad {
        const char* what;
        const char* text;  // null: no file
    } bad[] = {
        {"missing", nullptr},
        {"broken XML", "<particles totalParticles=\"3\""},
        {"another root", "<emitter totalParticles=\"3\"/>"},
        {"no total", "<particles life=\"1\"/>"},
        {"word for a number", "<particles totalParticles=\"3\" life=\"long\"/>"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        // Deletes what the previous case wrote, so a null text means a missing file wherever it
        // stands in the table.
        std::remove(res.path("particle/bad.xml").c_str());
        if (b.text)
            res.text("particle/bad.xml", b.text);
        // A new catcher for each case, so the count of exactly one line covers this load alone.
        ox_test::LogCatcher log;
        EXPECT_EQ(ox::ParticleSystem::create("particle/bad.xml"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("bad.xml"), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
