#pragma once
// The process-wide publish/subscribe bus. Delivery is synchronous and depth-first: Publish
// calls every listener before it returns. Main thread only.
//
//   auto listener = Rx::Subscribe(MessageId::WorldChanged, [](const std::any& data) {
//       int world = std::any_cast<std::int32_t>(data);
//   });
//   Rx::Publish(MessageId::WorldChanged, std::int32_t{5});
//   Rx::Unsubscribe(listener);
//
// A listener that needs the value reads it with Rx::Value<T> (or subscribes through
// Common::SubscribeTo<T>), so a sender that publishes another type fails loudly at the
// listener instead of being read back from some global.
//
// Views subscribe through Common, which removes their listeners when they are destroyed.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/MessageId.h"

namespace nf {

// Unsubscribing a listener that is not on the bus.
class RxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Rx {
public:
    // Receives the payload; an empty std::any stands for "no payload".
    using RxAction = std::function<void(const std::any& data)>;

    // One subscription. Compared by identity: the same action subscribed twice is two listeners.
    class RxListener {
    public:
        RxListener(MessageId message, RxAction action, bool onetime)
            : message_(message), action_(std::move(action)), onetime_(onetime) {}
        MessageId Message() const { return message_; }
        bool Onetime() const { return onetime_; }
        void Next(const std::any& data) const { action_(data); }
        void Unsubscribe();

    private:
        friend class Rx;
        MessageId message_;
        RxAction action_;
        bool onetime_;
        // The bus's delivery count when it was removed while a delivery ran (0: on the bus);
        // deliveries begun before then still call it, later ones skip it.
        std::uint64_t removedAt_ = 0;
    };
    using Listener = std::shared_ptr<RxListener>;

    static void Publish(MessageId message, const std::any& data = {});
    // Dropped while the last debounced delivery of `message` is less than `debounceTime`
    // game seconds ago. A message never delivered this way counts as delivered at time 0.
    static void PublishDebounce(MessageId message, const std::any& data, float debounceTime);
    static Listener Subscribe(MessageId message, RxAction action);
    // Removed after its first delivery.
    static Listener WaitOnce(MessageId message, RxAction action);
    // Throws RxError when the listener is not subscribed.
    static void Unsubscribe(const Listener& listener);
    static void Unsubscribe(const RxListener* listener);

    // The payload of `message` as a T. Throws RxError when it carried nothing or another type;
    // the bus logs that as a failing listener.
    template <class T>
    static const T& Value(MessageId message, const std::any& data) {
        if (const T* value = std::any_cast<T>(&data)) return *value;
        throw PayloadError(message, data);
    }
    // The same for messages that may come without a payload: nothing then.
    template <class T>
    static std::optional<T> OptionalValue(MessageId message, const std::any& data) {
        if (!data.has_value()) return std::nullopt;
        return Value<T>(message, data);
    }

    // Listeners currently subscribed to `message` (0 when it never had any).
    static std::size_t ListenerCount(MessageId message);

    // Tests build a fresh engine per case; the bus starts empty again.
    static void ResetForTests();

private:
    // The listeners of one message, in subscription order. Entries removed while a delivery
    // runs stay in place (marked) until the outermost delivery ends, so a delivery walks the
    // list itself instead of a copy and what was there when it began is what it calls.
    struct Hub {
        std::vector<Listener> listeners;
        bool marked = false;  // holds removed entries to sweep
        bool used = false;    // has had a listener (the errors tell the two cases apart)
    };

    static RxError PayloadError(MessageId message, const std::any& data);
    static Listener Add(MessageId message, RxAction action, bool onetime);
    static void Deliver(MessageId message, const std::any& data);
    static void RemoveIfPresent(MessageId message, const RxListener* listener);
    struct Hubs;
    static Hubs& State();
    static Hub* FindHub(MessageId message);
    static Hub& HubOf(MessageId message);
    static void Remove(Hub& hub, std::vector<Listener>::iterator entry);
    static void SweepRemoved();

    static std::map<MessageId, float> debounce_;
};

}  // namespace nf
