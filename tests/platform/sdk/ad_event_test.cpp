/*
 * Pins down the lifetime rules between an event and the subscriptions it hands out: a handler is
 * heard for as long as its AdSubscription is held. The tests cancel, add, move and replace
 * subscriptions around calls to Fire, in one case after the event itself is gone, and compare what
 * the handlers recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdk/ad_event.h"

using ::testing::ElementsAre;

namespace gw {
namespace {

TEST(AdEvent, HandlersMayCancelThemselvesOrOthersWhileItFires) {
    AdEvent<int> event;
    std::vector<std::string> calls;
    AdSubscription first, second, third, late;
    first = event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        first.Cancel();
        // third comes later in this same firing, so it must be skipped although the firing has
        // already begun: no "third1" is recorded.
        third.Cancel();
    });
    second = event.Subscribe([&](int v) {
        calls.push_back("second" + std::to_string(v));
        // Added while firing: heard from the next firing on.
        if (v == 1)
            late = event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    third = event.Subscribe([&](int v) { calls.push_back("third" + std::to_string(v)); });
    event.Fire(1);
    event.Fire(2);
    EXPECT_THAT(calls, ElementsAre("first1", "second1", "second2", "late2"));
}

TEST(AdEvent, SubscriptionEndsWithItsHolderAndOutlivesTheEvent) {
    auto event = std::make_unique<AdEvent<>>();
    int heard = 0;
    {
        AdSubscription scoped = event->Subscribe([&] { ++heard; });
        event->Fire();
    }
    event->Fire();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(event->handlerCount(), 0u);

    AdSubscription kept = event->Subscribe([&] { ++heard; });
    AdSubscription moved = std::move(kept);
    event.reset();  // a network replaced while its subscribers live on
    // The moved-to subscription now refers to an event that no longer exists, so Cancel must not
    // reach into it.
    moved.Cancel();
    EXPECT_EQ(heard, 1);
}

TEST(AdEvent, AssigningASubscriptionCancelsTheOneItHeld) {
    AdEvent<> event;
    int a = 0, b = 0;
    AdSubscription sub = event.Subscribe([&] { ++a; });
    sub = event.Subscribe([&] { ++b; });
    event.Fire();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.handlerCount(), 1u);
}

}  // namespace
}  // namespace gw
