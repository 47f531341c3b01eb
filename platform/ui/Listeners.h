#pragma once
// The listener list of a widget event. Listeners run in the order added. A call runs the listeners that were
// there when it began: one added during the call waits for the next call, one removed during the call still
// runs in this call (and never again), and a listener may even destroy the widget that owns the list.
#include <functional>
#include <utility>
#include <vector>

namespace bh {

using ListenerId = int;  ///< > 0; 0 is never a listener

template <class... Args>
class ListenerList {
public:
    using Fn = std::function<void(Args...)>;

    /// An empty function is not added and gets id 0.
    ListenerId Add(Fn fn) {
        if (!fn) return 0;
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    /// False when no listener has that id.
    bool Remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    void Invoke(const Args&... args) const {
        // A copy, so the call neither sees changes to the list nor touches it (or its owner) after a listener
        // ran.
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace bh
