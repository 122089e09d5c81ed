#pragma once
// A list of listeners a widget calls (a button's click, a slider's new value). Listeners may
// add or remove listeners while it runs; one that throws is logged and the others still run.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

void LogListenerFailure(const char* what, std::exception_ptr error);

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // An id for RemoveListener; 0 for an empty function (nothing is added).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (!Contains(entry.id)) continue;  // removed by an earlier listener
            try {
                entry.listener(args...);
            } catch (...) {
                LogListenerFailure("UI listener", std::current_exception());
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    bool Contains(int id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine::ui
