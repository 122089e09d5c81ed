#include "framework/Rx.h"

#include <algorithm>
#include <deque>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Promise.h"

namespace nf {

std::map<MessageId, std::vector<Rx::Listener>> Rx::hubs_;
std::map<MessageId, float> Rx::debounce_;

namespace {

float GameTimeNow() {
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? static_cast<float>(engine->Time().time) : 0.0f;
}

}  // namespace

void Rx::RxListener::Unsubscribe() { Rx::Unsubscribe(this); }

void Rx::Publish(MessageId message, const std::any& data) { Deliver(message, data); }

void Rx::PublishDebounce(MessageId message, const std::any& data, float debounceTime) {
    const float now = GameTimeNow();
    const auto it = debounce_.find(message);
    const float last = it == debounce_.end() ? 0.0f : it->second;
    if (now - last < debounceTime) return;
    Deliver(message, data);
    debounce_[message] = now;
}

void Rx::Deliver(MessageId message, const std::any& data) {
    const auto hub = hubs_.find(message);
    if (hub == hubs_.end()) return;
    // Listeners added or removed by a callback do not change this delivery. The snapshot
    // buffers are kept per nesting depth (a deque keeps them in place while one is walked),
    // so a delivery allocates nothing once they have grown.
    static std::deque<std::vector<Listener>> snapshots;
    static std::size_t depth = 0;
    if (snapshots.size() <= depth) snapshots.emplace_back();
    std::vector<Listener>& snapshot = snapshots[depth];
    snapshot.assign(hub->second.begin(), hub->second.end());
    struct Nesting {
        std::vector<Listener>& taken;
        explicit Nesting(std::vector<Listener>& t) : taken(t) { ++depth; }
        ~Nesting() {
            taken.clear();  // lets go of listeners removed meanwhile
            --depth;
        }
    } nesting(snapshot);
    for (const Listener& listener : snapshot) {
        try {
            listener->Next(data);
        } catch (...) {
            engine::log::Error("Rx listener of " + ToString(message) +
                               " failed: " + engine::ErrorText(std::current_exception()));
        }
        if (listener->Onetime()) RemoveIfPresent(message, listener.get());
    }
}

RxError Rx::PayloadError(MessageId message, const std::any& data) {
    const std::string carried = data.has_value() ? data.type().name() : "nothing";
    return RxError(ToString(message) + " carried " + carried + ", not the type its listener reads");
}

Rx::Listener Rx::Subscribe(MessageId message, RxAction action) { return Add(message, std::move(action), false); }

Rx::Listener Rx::WaitOnce(MessageId message, RxAction action) { return Add(message, std::move(action), true); }

Rx::Listener Rx::Add(MessageId message, RxAction action, bool onetime) {
    auto listener = std::make_shared<RxListener>(message, std::move(action), onetime);
    hubs_[message].push_back(listener);
    return listener;
}

void Rx::Unsubscribe(const Listener& listener) { Unsubscribe(listener.get()); }

void Rx::Unsubscribe(const RxListener* listener) {
    if (!listener) throw RxError("Cannot unsubscribe a null listener");
    const MessageId message = listener->Message();
    const auto hub = hubs_.find(message);
    if (hub == hubs_.end()) throw RxError("There is no listeners for '" + ToString(message) + "'");
    auto& list = hub->second;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.get() == listener; });
    if (it == list.end()) throw RxError("There is no specified listener for '" + ToString(message) + "'");
    list.erase(it);
}

void Rx::RemoveIfPresent(MessageId message, const RxListener* listener) {
    auto& list = hubs_[message];
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Listener& l) { return l.get() == listener; }),
               list.end());
}

std::size_t Rx::ListenerCount(MessageId message) {
    const auto hub = hubs_.find(message);
    return hub == hubs_.end() ? 0 : hub->second.size();
}

void Rx::ResetForTests() {
    hubs_.clear();
    debounce_.clear();
}

}  // namespace nf
