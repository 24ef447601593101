/*
 * Checks object lifetime, random numbers and manual time. Objects start with one reference;
 * autorelease hands it to a pool, and draining the pool, which the director's main loop does at
 * the end of a frame, gives it back. The random and clock tests swap the source behind a static
 * facade and must restore it with null, since the facade outlives the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace {

// Counts destructions in an int that belongs to the test, which therefore has to outlive the
// probe.
class Probe final : public ox::Ref {
public:
    explicit Probe(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Probe() override {
        if (m_destroyed)
            ++*m_destroyed;
    }
    bool init(bool ok) { return ok; }

private:
    int* m_destroyed;
};

// Makes createObject take its failure path, where it must free the node itself because the caller
// gets null.
class FailingNode final : public ox::Node {
public:
    bool init() override { return false; }
};

TEST(AutoreleasePool, DrainReleasesOnceAndKeepsRetainedObjects) {
    int destroyed = 0;
    ox::AutoreleasePool pool;
    auto* kept = new Probe(&destroyed);
    auto* dropped = new Probe(&destroyed);
    kept->autorelease();
    dropped->autorelease();
    // The count is now 2. The drain gives back the pool's reference, leaving 1, while the other
    // probe falls from 1 to 0 and dies.
    kept->retain();
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(AutoreleasePool, RefPtrHoldsAcrossDrain) {
    int destroyed = 0;
    ox::RefPtr<Probe> holder;
    {
        ox::AutoreleasePool pool;
        auto* p = new Probe(&destroyed);
        p->autorelease();
        // The assignment takes a reference of its own, so the drain leaves the probe alive until
        // reset.
        holder = p;
        pool.drain();
        EXPECT_EQ(destroyed, 0);
    }
    holder.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(CreatePattern, FailedInitFreesAndGivesNull) {
    int before = ox::Ref::liveObjectCount();
    EXPECT_EQ(ox::createObject<FailingNode>(), nullptr);
    EXPECT_EQ(ox::Ref::liveObjectCount(), before);
    ox::Director::purgeDirector();
}

TEST(CreatePattern, NodeRemovedFromParentLivesUntilFrameEnds) {
    ox::Director* d = ox::Director::getInstance();
    ox::Scene* scene = ox::Scene::create();
    d->runWithScene(scene);
    d->mainLoop();
    ox::Node* child = ox::Node::create();
    scene->addChild(child);
    // This frame drains the reference from create(), so the tree's is the one left.
    d->mainLoop();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Without this reference the last main loop would free the child before its count is read.
    child->retain();
    child->removeFromParent();
    // The tree's reference waits in the pool: the node survives the rest of the frame.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    EXPECT_EQ(child->getParent(), nullptr);
    d->mainLoop();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    ox::Director::purgeDirector();
}

TEST(Random, MatchesTheCLibraryGenerator) {
    for (long seed : {0L, 1L, 1766700000L, -5L}) {
        srand48(seed);
        ox::Random::seed48(seed);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(ox::Random::lrand48(), ::lrand48()) << "seed " << seed << " roll " << i;
        }
        ASSERT_DOUBLE_EQ(ox::Random::drand48(), ::drand48());
    }
}

TEST(Random, InstalledSourceAnswersAndTheGeneratorComesBackWithItsState) {
    ox::Random::seed48(42);
    ox::Random::lrand48();
    const uint64_t kept = ox::Random::state();

    auto scripted = std::make_shared<ox::ScriptedRandomSource>();
    // lrand48 returns the top 31 of 48 state bits, so 5 << 17 reads back as 5. drand48 divides by
    // 2^48, so 2^47 gives 0.5.
    scripted->push(uint64_t(5) << 17);
    scripted->push(uint64_t(1) << 47);
    ox::Random::setSource(scripted);
    EXPECT_EQ(ox::Random::lrand48(), 5);
    EXPECT_DOUBLE_EQ(ox::Random::drand48(), 0.5);
    EXPECT_EQ(scripted->pending(), 0u);
    // Used up: it goes on with a generator of its own, seeded through the facade.
    ox::Random::seed48(7);
    srand48(7);
    EXPECT_EQ(ox::Random::lrand48(), ::lrand48());

    // Neither the scripted values nor the seed 7 may have touched the built-in generator's state.
    ox::Random::setSource(nullptr);
    EXPECT_EQ(ox::Random::state(), kept);
    // Replays the first roll after seed 42, so the second rolls are the ones compared.
    srand48(42);
    ::lrand48();
    EXPECT_EQ(ox::Random::lrand48(), ::lrand48());
}

TEST(ManualTimeSource, AdvancesWallAndUptimeTogether) {
    auto clock = std::make_shared<ox::ManualTimeSource>(1000.0, 5000);
    ox::Clock::setSource(clock);
    for (int i = 0; i < 60; ++i)
        clock->advance(1.0 / 60);
    EXPECT_NEAR(ox::Clock::now(), 1001.0, 1e-9);
    // One step is 16.67 ms. Cutting each to 16 would end at 5960, so fractions have to carry over.
    EXPECT_EQ(ox::Clock::uptimeMillis(), 6000);
    ox::Clock::setSource(nullptr);
}

}  // namespace
