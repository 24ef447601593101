/*
 * Checks that a finished share pays diamonds into the item box only when it succeeded and a game
 * is running. The fixture defines the host's property answer and creates the wrapper; each test
 * then reports a result through shareResult and reads the box.
 */
#include "ShareWrapper.h"

#include <gtest/gtest.h>

#include "BItemBox.h"
#include "PlayerTestSupport.h"
#include "User.h"

namespace {

class ShareWrapperTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        // This answer is the amount of the award: the successful share below adds 20 diamonds.
        defineText("getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;", "20");
        ShareWrapper::createInstance();
    }

    void TearDown() override {
        ShareWrapper::deleteInstance();
        User::deleteInstance();
        BItemBox::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }
};

TEST_F(ShareWrapperTest, OnlyASuccessfulShareEarnsTheAccountsShareAward) {
    openSlot();
    User* user = User::createInstance();
    BItemBox* box = BItemBox::createInstance();
    // A fixed local time keeps the result independent of the day the test runs.
    user->setTestInternetTime(static_cast<unsigned>(playertest::localTime(2024, 3, 15, 10, 0)));

    ShareWrapper::getInstance()->shareResult(false);
    EXPECT_EQ(box->getDiamond(), 0);
    ShareWrapper::getInstance()->shareResult(true);
    EXPECT_EQ(box->getDiamond(), 20);
}

// The box exists but no slot is open and no User was created. shareResult must cope with that and
// must not create a User itself.
TEST_F(ShareWrapperTest, AShareOutsideAGameEarnsNothing) {
    BItemBox* box = BItemBox::createInstance();
    ShareWrapper::getInstance()->shareResult(true);
    EXPECT_EQ(box->getDiamond(), 0);
    EXPECT_EQ(User::getInstance(), nullptr);
}

}  // namespace
