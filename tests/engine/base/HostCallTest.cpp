/*
 * Checks how a static host method is looked up by class, name and signature and then called with
 * typed values. A ScriptedHostBackend holds lambdas under those three keys, setBackend installs
 * it, getStaticMethodInfo fills a MethodInfo from it, and callStaticMethod runs the lambda through
 * that info. The installed backend and the event log are static state, so the fixture clears the
 * log before a test and removes the backend after it.
 */
#include <gtest/gtest.h>

#include "base/EventLog.h"
#include "platform/HostCall.h"

namespace {

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

class HostCallTest : public ::testing::Test {
protected:
    void SetUp() override { ox::EventLog::clear(); }
    void TearDown() override { ox::HostCall::setBackend(nullptr); }
};

TEST_F(HostCallTest, NoBackendFindsNothing) {
    ox::HostCall::MethodInfo info;
    EXPECT_FALSE(ox::HostCall::getStaticMethodInfo(info, kHost, "getVersion", "()Ljava/lang/String;"));
}

TEST_F(HostCallTest, MethodIsFoundOnlyWithItsExactSignature) {
    auto backend = std::make_shared<ox::ScriptedHostBackend>();
    backend->define(kHost, "PayRMB", "(Ljava/lang/String;I)V", [](const std::vector<ox::HostValue>& args) {
        EXPECT_EQ(args.at(0).s, "com.vostrelgame.kemtr.yb1");
        EXPECT_EQ(args.at(1).i, 6);
        return ox::HostValue::none();
    });
    ox::HostCall::setBackend(backend);
    ox::HostCall::MethodInfo info;
    EXPECT_FALSE(ox::HostCall::getStaticMethodInfo(info, kHost, "PayRMB", "(Ljava/lang/String;)V"));
    ASSERT_TRUE(ox::HostCall::getStaticMethodInfo(info, kHost, "PayRMB", "(Ljava/lang/String;I)V"));
    ox::HostCall::callStaticMethod(
        info, {ox::HostValue::string("com.vostrelgame.kemtr.yb1"), ox::HostValue::integer(6)});
    // The call leaves one entry in the "host" log: method name, then arguments, with text quoted
    // and integers bare.
    EXPECT_EQ(ox::EventLog::texts("host"),
              std::vector<std::string>{"PayRMB \"com.vostrelgame.kemtr.yb1\" 6"});
}

TEST_F(HostCallTest, NullTextCrossesAsNullString) {
    auto backend = std::make_shared<ox::ScriptedHostBackend>();
    bool sawNull = false;
    backend->define(kHost, "getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                    [&](const std::vector<ox::HostValue>& args) {
                        sawNull = args.at(0).type == ox::HostValue::Type::NullString;
                        return ox::HostValue::string("1");
                    });
    ox::HostCall::setBackend(backend);
    ox::HostCall::MethodInfo info;
    ASSERT_TRUE(ox::HostCall::getStaticMethodInfo(info, kHost, "getCustomProperty",
                                                  "(Ljava/lang/String;)Ljava/lang/String;"));
    // A null pointer must arrive as NullString, distinct from an empty string.
    EXPECT_EQ(ox::HostCall::callStaticMethod(info, {ox::HostValue::string(nullptr)}).s, "1");
    EXPECT_TRUE(sawNull);
}

}  // namespace
