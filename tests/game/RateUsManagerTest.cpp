/*
 * Tests where the rate-us manager gets its state: a key asked of the scripted host and flags kept
 * in the save slot. The first test changes the host's answer between calls. The second saves,
 * reopens the slot and builds a new manager from it.
 */
#include "RateUsManager.h"

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "save/SaveFile.h"

namespace {

class RateUsManagerTest : public playertest::PlayerFixture {
protected:
    void TearDown() override {
        // The manager is one shared instance, so it goes before the next test, while host and slot
        // still exist.
        RateUsManager::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }
};

TEST_F(RateUsManagerTest, RateKeyIsFetchedUnderTheVersionedNameUntilItHasAValue) {
    defineText("getVersion", "()Ljava/lang/String;", "1.0.3");
    std::vector<std::string> asked;
    std::string answer;
    // The lambda holds both locals by reference, so assigning to answer changes what later calls
    // return.
    host->define(playertest::kHost, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                 [&](const std::vector<ox::HostValue>& args) {
                     asked.push_back(args.at(0).s);
                     return ox::HostValue::string(answer);
                 });
    RateUsManager* rate = RateUsManager::createInstance();
    EXPECT_FALSE(rate->needShowComplete());
    EXPECT_EQ(rate->getRateUsKey(), "");
    answer = "2";
    EXPECT_FALSE(rate->needShowComplete());
    EXPECT_FALSE(rate->needShowComplete());
    EXPECT_EQ(rate->getRateUsKey(), "2");
    // Three calls of needShowComplete() make two requests: the kept "2" spares the third.
    EXPECT_EQ(asked, (std::vector<std::string>{"RateUsKey1.0.3", "RateUsKey1.0.3"}));
}

TEST_F(RateUsManagerTest, OnlyThePushAndCommentFlagsAreSaved) {
    openSlot();
    RateUsManager* rate = RateUsManager::createInstance();
    rate->setPushConmplete(1, true);
    rate->setPushConmplete(3, true);  // no such flag
    rate->setWriteComment(true);
    rate->setStartRateUs(true);
    rate->setShowRateUsLayer(true);

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("RateUsPush_0"), 0u);
    EXPECT_EQ(file->getUintItem("RateUsPush_1"), 1u);
    EXPECT_EQ(file->getUintItem("hasWriteComment"), 1u);
    // Saving writes 1, but 5 must load as set too.
    file->setUintItem("RateUsPush_2", 5);
    file->writeMd5();

    RateUsManager::deleteInstance();
    rate = RateUsManager::createInstance();
    EXPECT_FALSE(rate->getPushComplete(0));
    EXPECT_TRUE(rate->getPushComplete(1));
    EXPECT_TRUE(rate->getPushComplete(2));
    EXPECT_FALSE(rate->getPushComplete(3));
    EXPECT_TRUE(rate->isWriteComment());
    EXPECT_FALSE(rate->getStartRateUs());
    EXPECT_FALSE(rate->isShowRateUsLayer());
}

}  // namespace
