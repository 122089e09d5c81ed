#include "framework/Rx.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Promise.h"

namespace nf {

std::map<MessageId, float> Rx::debounce_;

namespace {

// The game's messages are small numbers: their hubs sit in a fixed table, found by index.
// Any other number gets a hub in the map (its nodes stay in place, as the table's do).
constexpr std::size_t kTableSize = 64;

float GameTimeNow() {
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? static_cast<float>(engine->Time().time) : 0.0f;
}

std::size_t TableIndex(MessageId message) { return static_cast<std::size_t>(static_cast<std::uint32_t>(message)); }

}  // namespace

struct Rx::Hubs {
    std::array<Hub, kTableSize> table;
    std::map<MessageId, Hub> others;
    std::vector<Hub*> marked;     // hubs with removed entries to sweep
    std::vector<Listener> leaving;  // swept entries, let go of once no list is being changed
    std::uint64_t deliveries = 0;  // deliveries begun so far
    int depth = 0;                 // deliveries running (nested)
};

Rx::Hubs& Rx::State() {
    static Hubs hubs;
    return hubs;
}

Rx::Hub* Rx::FindHub(MessageId message) {
    Hubs& hubs = State();
    if (const std::size_t i = TableIndex(message); i < kTableSize) return &hubs.table[i];
    const auto it = hubs.others.find(message);
    return it == hubs.others.end() ? nullptr : &it->second;
}

Rx::Hub& Rx::HubOf(MessageId message) {
    Hubs& hubs = State();
    if (const std::size_t i = TableIndex(message); i < kTableSize) return hubs.table[i];
    return hubs.others[message];
}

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

// Listeners added or removed by a callback do not change this delivery: it calls the first
// `count` entries (those there when it began) that were not removed before it began.
void Rx::Deliver(MessageId message, const std::any& data) {
    Hub* hub = FindHub(message);
    if (!hub || hub->listeners.empty()) return;
    Hubs& hubs = State();
    const std::uint64_t serial = ++hubs.deliveries;
    const std::size_t count = hub->listeners.size();
    struct Nesting {
        Hubs& hubs;
        explicit Nesting(Hubs& h) : hubs(h) { ++hubs.depth; }
        ~Nesting() {
            if (--hubs.depth == 0) SweepRemoved();
        }
    } nesting(hubs);
    for (std::size_t i = 0; i < count; ++i) {
        RxListener* listener = hub->listeners[i].get();  // kept alive by its entry until the sweep
        if (listener->removedAt_ != 0 && listener->removedAt_ < serial) continue;
        try {
            listener->Next(data);
        } catch (...) {
            engine::log::Error("Rx listener of " + ToString(message) +
                               " failed: " + engine::ErrorText(std::current_exception()));
        }
        if (listener->Onetime()) RemoveIfPresent(message, listener);
    }
}

void Rx::Remove(Hub& hub, std::vector<Listener>::iterator entry) {
    Hubs& hubs = State();
    if (hubs.depth == 0) {
        hub.listeners.erase(entry);
        return;
    }
    (*entry)->removedAt_ = hubs.deliveries;
    if (!hub.marked) {
        hub.marked = true;
        hubs.marked.push_back(&hub);
    }
}

// A listener let go of may take the last hold of what its action captured, whose destructor
// may use the bus again: so the lists are first put in order, and only then are the swept
// entries dropped, one by one, each out of every list.
void Rx::SweepRemoved() {
    Hubs& hubs = State();
    for (Hub* hub : hubs.marked) {
        std::vector<Listener>& list = hub->listeners;
        std::size_t kept = 0;
        for (Listener& l : list) {
            if (l->removedAt_ != 0) hubs.leaving.push_back(std::move(l));
            else if (&list[kept++] != &l) list[kept - 1] = std::move(l);
        }
        list.resize(kept);
        hub->marked = false;
    }
    hubs.marked.clear();
    while (!hubs.leaving.empty()) {
        Listener last = std::move(hubs.leaving.back());
        hubs.leaving.pop_back();
        last.reset();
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
    Hub& hub = HubOf(message);
    hub.used = true;
    hub.listeners.push_back(listener);
    return listener;
}

void Rx::Unsubscribe(const Listener& listener) { Unsubscribe(listener.get()); }

void Rx::Unsubscribe(const RxListener* listener) {
    if (!listener) throw RxError("Cannot unsubscribe a null listener");
    const MessageId message = listener->Message();
    Hub* hub = FindHub(message);
    if (!hub || !hub->used) throw RxError("There is no listeners for '" + ToString(message) + "'");
    auto& list = hub->listeners;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.get() == listener && l->removedAt_ == 0; });
    if (it == list.end()) throw RxError("There is no specified listener for '" + ToString(message) + "'");
    Remove(*hub, it);
}

void Rx::RemoveIfPresent(MessageId message, const RxListener* listener) {
    Hub* hub = FindHub(message);
    if (!hub) return;
    auto& list = hub->listeners;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.get() == listener && l->removedAt_ == 0; });
    if (it != list.end()) Remove(*hub, it);
}

std::size_t Rx::ListenerCount(MessageId message) {
    const Hub* hub = FindHub(message);
    if (!hub) return 0;
    return static_cast<std::size_t>(
        std::count_if(hub->listeners.begin(), hub->listeners.end(), [](const Listener& l) { return l->removedAt_ == 0; }));
}

void Rx::ResetForTests() {
    Hubs& hubs = State();
    for (Hub& hub : hubs.table) hub = {};
    hubs.others.clear();
    hubs.marked.clear();
    hubs.leaving.clear();
    debounce_.clear();
}

}  // namespace nf
