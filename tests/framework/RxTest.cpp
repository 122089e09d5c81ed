// The bus: snapshot delivery, one-time listeners, failures, debouncing.
#include <stdexcept>

#include "FrameworkFixture.h"
#include "framework/Rx.h"

namespace nf::test {
namespace {

using Calls = std::vector<std::string>;

// Listeners append their names to one shared list, so a single comparison checks who was called,
// how often, in which order and with what payload.
class RxTest : public FrameworkTest {
protected:
    Calls calls;
    // Listener "a" given the payload "5" records "a:5", and just "a" when there is none. A payload
    // must be a std::string, as any_cast throws for other types. The action captures this, so it
    // must not run after the fixture is gone.
    Rx::RxAction Record(const std::string& name) {
        return [this, name](const std::any& data) {
            calls.push_back(data.has_value() ? name + ":" + std::any_cast<std::string>(data) : name);
        };
    }
};

TEST_F(RxTest, DeliversPayloadToEveryListenerInSubscriptionOrder) {
    const auto action = Record("same");
    Rx::Subscribe(MessageId::WorldChanged, Record("a"));
    Rx::Subscribe(MessageId::WorldChanged, action);
    // Subscribing the same action again makes a second listener instead of being merged, so
    // "same:5" is expected twice.
    Rx::Subscribe(MessageId::WorldChanged, action);
    Rx::Subscribe(MessageId::BossUpdate, Record("other"));
    Rx::Publish(MessageId::WorldChanged, std::string("5"));
    EXPECT_EQ(calls, (Calls{"a:5", "same:5", "same:5"}));
}

TEST_F(RxTest, UnsubscribedDuringDeliveryIsStillCalledByIt) {
    // Declared before the first listener, which captures it by reference, and filled only once the
    // second one is subscribed.
    Rx::Listener later;
    Rx::Subscribe(MessageId::QuestUpdate, [&](const std::any&) {
        calls.push_back("a");
        if (later) Rx::Unsubscribe(later);
    });
    later = Rx::Subscribe(MessageId::QuestUpdate, Record("b"));
    Rx::Publish(MessageId::QuestUpdate);
    // Makes the first listener skip its Unsubscribe in the second publish, where removing the same
    // listener again would throw.
    later = nullptr;
    Rx::Publish(MessageId::QuestUpdate);
    EXPECT_EQ(calls, (Calls{"a", "b", "a"}));
}

// Removed while a delivery runs: the deliveries already running still call it, one begun
// after the removal does not, and the bus no longer counts it.
TEST_F(RxTest, RemovedDuringDeliverySkipsDeliveriesBegunAfterwards) {
    Rx::Listener last;
    bool removed = false;
    int depth = 0;
    std::size_t countedInside = 0;
    Rx::Subscribe(MessageId::QuestUpdate, [&](const std::any&) {
        calls.push_back("a" + std::to_string(depth));
        // Ends the nested delivery here; without it the listener would publish to itself without
        // end.
        if (depth > 0) return;
        if (!removed) Rx::Unsubscribe(last);
        removed = true;
        // Read while the outer delivery has yet to call the removed listener, which is already
        // left out of the count, so only this one remains.
        countedInside = Rx::ListenerCount(MessageId::QuestUpdate);
        ++depth;
        Rx::Publish(MessageId::QuestUpdate);
        --depth;
    });
    last = Rx::Subscribe(MessageId::QuestUpdate, [&](const std::any&) { calls.push_back("b" + std::to_string(depth)); });
    Rx::Publish(MessageId::QuestUpdate);
    // The outer delivery records a0, removes last and publishes again. That inner delivery begins
    // after the removal and records only a1. Back at depth 0, the outer one still calls the
    // removed listener, giving b0.
    EXPECT_EQ(calls, (Calls{"a0", "a1", "b0"}));
    EXPECT_EQ(countedInside, 1u);
    EXPECT_THROW(Rx::Unsubscribe(last), RxError);
    calls.clear();
    Rx::Publish(MessageId::QuestUpdate);
    EXPECT_EQ(calls, (Calls{"a0", "a1"}));
}

// What a swept listener held may use the bus as it goes (here: unsubscribe another one).
TEST_F(RxTest, WhatARemovedListenerHeldMayUseTheBusAsItGoes) {
    // Unsubscribes the other listener when the last reference to this object goes. A destructor
    // does not let exceptions out, so other must still be on the bus at that point or the program
    // ends.
    struct Releaser {
        Rx::Listener other;
        ~Releaser() { Rx::Unsubscribe(other); }
    };
    auto releaser = std::make_shared<Releaser>();
    // A raw pointer on purpose: a Rx::Listener here would own the listener and keep it, and the
    // releaser it holds, alive past its removal.
    const Rx::RxListener* self = nullptr;
    self = Rx::Subscribe(MessageId::BossUpdate, [&, holder = releaser](const std::any&) {
        calls.push_back("self");
        Rx::Unsubscribe(self);
    }).get();  // only the bus holds it
    releaser->other = Rx::Subscribe(MessageId::BossUpdate, Record("other"));
    releaser = nullptr;  // only the listener's action holds it
    Rx::Publish(MessageId::BossUpdate);
    EXPECT_EQ(calls, (Calls{"self", "other"}));
    // "other" was still called by the running delivery. Once the removed listener is let go, its
    // releaser goes too and unsubscribes "other", leaving the message with no listeners.
    EXPECT_EQ(Rx::ListenerCount(MessageId::BossUpdate), 0u);
    Rx::Publish(MessageId::BossUpdate);
    EXPECT_EQ(calls, (Calls{"self", "other"}));
}

// A message number outside the game's table has a hub of its own.
TEST_F(RxTest, AnyMessageNumberWorks) {
    // One number above and one below the named messages; a negative number could not serve as a
    // plain array index.
    const auto odd = static_cast<MessageId>(1000), negative = static_cast<MessageId>(-3);
    auto listener = Rx::Subscribe(odd, Record("odd"));
    Rx::Subscribe(negative, Record("negative"));
    Rx::Publish(odd);
    Rx::Publish(negative);
    EXPECT_EQ(calls, (Calls{"odd", "negative"}));
    Rx::Unsubscribe(listener);
    EXPECT_EQ(Rx::ListenerCount(odd), 0u);
}

TEST_F(RxTest, SubscribedDuringDeliveryWaitsForTheNextPublish) {
    bool added = false;
    Rx::Subscribe(MessageId::QuestUpdate, [&](const std::any&) {
        calls.push_back("a");
        // The flag keeps the second publish from adding another listener. The one added in the
        // first publish is not called until the second, so "new" appears once, at the end.
        if (!added) Rx::Subscribe(MessageId::QuestUpdate, Record("new"));
        added = true;
    });
    Rx::Publish(MessageId::QuestUpdate);
    EXPECT_EQ(calls, (Calls{"a"}));
    Rx::Publish(MessageId::QuestUpdate);
    EXPECT_EQ(calls, (Calls{"a", "a", "new"}));
}

TEST_F(RxTest, NestedPublishRunsToItsEndFirst) {
    Rx::Subscribe(MessageId::EntityUpdate, [&](const std::any&) {
        calls.push_back("outer1");
        // Delivered at once and not queued, so "inner" is recorded before the outer delivery goes
        // on to "outer2".
        Rx::Publish(MessageId::AttentionUpdate);
    });
    Rx::Subscribe(MessageId::EntityUpdate, Record("outer2"));
    Rx::Subscribe(MessageId::AttentionUpdate, Record("inner"));
    Rx::Publish(MessageId::EntityUpdate);
    EXPECT_EQ(calls, (Calls{"outer1", "inner", "outer2"}));
}

TEST_F(RxTest, WaitOnceFiresOnceEvenWhenItFails) {
    Rx::WaitOnce(MessageId::ShipMerged, Record("once"));
    // A one-time listener that throws is used up as well, and its exception stops neither the
    // listeners after it nor the publisher; the bus logs it.
    Rx::WaitOnce(MessageId::ShipMerged, [&](const std::any&) {
        calls.push_back("failing");
        throw std::runtime_error("tutorial broke");
    });
    Rx::Subscribe(MessageId::ShipMerged, Record("always"));
    Rx::Publish(MessageId::ShipMerged);
    Rx::Publish(MessageId::ShipMerged);
    // The first publish gives once, failing and always; the second finds only the lasting
    // listener.
    EXPECT_EQ(calls, (Calls{"once", "failing", "always", "always"}));
    EXPECT_EQ(Rx::ListenerCount(MessageId::ShipMerged), 1u);
    EXPECT_TRUE(log.HasErrorContaining("tutorial broke"));
}

TEST_F(RxTest, UnsubscribeOfAListenerNotOnTheBusNamesTheMessage) {
    auto once = Rx::WaitOnce(MessageId::UpdateSettings, Record("once"));
    Rx::Publish(MessageId::UpdateSettings);
    auto twice = Rx::Subscribe(MessageId::UpdateSettings, Record("twice"));
    Rx::Unsubscribe(twice);
    // Built directly and not subscribed, for a message this test has no listeners for.
    auto stray = std::make_shared<Rx::RxListener>(MessageId::TabSelected, Record("stray"), false);

    // The text depends on the message: one that has had subscribers reports the missing listener,
    // one without them reports that there are no listeners.
    const std::vector<std::pair<Rx::Listener, std::string>> cases = {
        {once, "There is no specified listener for 'UpdateSettings'"},
        {twice, "There is no specified listener for 'UpdateSettings'"},
        {stray, "There is no listeners for 'TabSelected'"},
    };
    for (const auto& [listener, text] : cases) {
        try {
            listener->Unsubscribe();
            ADD_FAILURE() << "no error for: " << text;
        } catch (const RxError& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
}

TEST_F(RxTest, PublishWithoutSubscribersDoesNothing) {
    EXPECT_NO_THROW(Rx::Publish(MessageId::AppLoadingMoment, std::string("x")));
    EXPECT_EQ(Rx::ListenerCount(MessageId::AppLoadingMoment), 0u);
}

// Game time advances with the frames; each case publishes at the given times.
struct DebounceCase {
    const char* name;
    // In seconds of game time; 0 lets everything through.
    float debounceTime;
    // Must not decrease, because the test can only move the clock forward.
    std::vector<double> publishAt;
    Calls delivered;
};

class RxDebounceTest : public RxTest, public ::testing::WithParamInterface<DebounceCase> {};

TEST_P(RxDebounceTest, DropsWhatComesTooSoon) {
    Rx::Subscribe(MessageId::EntityUpdate, Record("d"));
    // Steps the engine by at most 0.25 s at a time until its clock reaches the wanted moment. The
    // 1e-9 tolerance keeps a rounding error from causing one more tiny step.
    for (double at : GetParam().publishAt) {
        while (engine.Time().time + 1e-9 < at) engine.Step(std::min(0.25, at - engine.Time().time));
        // The payload is the planned time in tenths of a second, 2.5 becoming "25", so the result
        // shows which publishes got through.
        Rx::PublishDebounce(MessageId::EntityUpdate, std::string(std::to_string(static_cast<int>(at * 10))),
                            GetParam().debounceTime);
    }
    EXPECT_EQ(calls, GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Times, RxDebounceTest,
    ::testing::Values(DebounceCase{"ZeroAlwaysDelivers", 0.0f, {0.0, 0.0, 1.0}, {"d:0", "d:0", "d:10"}},
                      DebounceCase{"TwoSeconds", 2.0f, {2.5, 3.0, 4.5}, {"d:25", "d:45"}},
                      DebounceCase{"BeforeTheFirstWindow", 2.0f, {1.0, 2.0}, {"d:20"}},
                      DebounceCase{"SameFrameOnce", 0.5f, {1.0, 1.0}, {"d:10"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RxTest, DebouncedMessageWithoutListenersStillStartsTheWindow) {
    // Gets past the first 2 s; a message published earlier would itself be dropped and start no
    // window.
    Frames(180);  // 3 s
    Rx::PublishDebounce(MessageId::EntityUpdate, {}, 2.0f);
    Rx::Subscribe(MessageId::EntityUpdate, Record("late"));
    // Published at the same game time as the one before, so the gap is 0 and the new listener
    // hears nothing.
    Rx::PublishDebounce(MessageId::EntityUpdate, {}, 2.0f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace nf::test
