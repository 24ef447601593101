/*
 * Checks that observers are called in the order they were added, and that one removed while a
 * notification is being delivered is skipped in that same delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event/NotificationCenter.h"

namespace {

TEST(NotificationCenter, DeliversInOrderAndStopsAfterRemoval) {
    auto* c = ox::NotificationCenter::getInstance();
    std::vector<std::string> calls;
    // Only the addresses matter: they identify the two observers.
    int a = 0, b = 0;
    c->addObserver(&a, "event_come_to_foreground", [&](ox::Ref*) {
        calls.push_back("a");
        c->removeObserver(&b, "event_come_to_foreground");
    });
    c->addObserver(&b, "event_come_to_foreground", [&](ox::Ref*) { calls.push_back("b"); });
    c->addObserver(&b, "other", [&](ox::Ref*) { calls.push_back("other"); });
    c->postNotification("event_come_to_foreground");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // One registration is left for b, since the callback above already removed the other.
    EXPECT_EQ(c->removeAllObservers(&b), 1);
    c->postNotification("other");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(c->postedNames().back(), "other");
    ox::NotificationCenter::destroyInstance();
}

}  // namespace
