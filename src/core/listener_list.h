#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

namespace kitbay {

// Borrowed listeners in the order of their registration. A listener may add and remove listeners,
// itself included, while it is being called.
template <class Listener>
class ListenerList {
public:
    // Ignores null and a listener that is already in the list.
    void Add(Listener* listener) {
        const std::scoped_lock lock(mutex_);
        if (listener && !Holds(listener)) {
            listeners_.push_back(listener);
        }
    }

    void Remove(Listener* listener) {
        const std::scoped_lock lock(mutex_);
        std::erase(listeners_, listener);
    }

    bool Contains(Listener* listener) const {
        const std::scoped_lock lock(mutex_);
        return Holds(listener);
    }

    // Calls `visit(Listener&)`, without the lock, for those that were registered at the start and
    // still are when their turn comes.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        std::unique_lock lock(mutex_);
        const std::vector<Listener*> atStart = listeners_;
        for (Listener* listener : atStart) {
            if (Holds(listener)) {
                lock.unlock();
                visit(*listener);
                lock.lock();
            }
        }
    }

private:
    bool Holds(Listener* listener) const {
        return std::ranges::find(listeners_, listener) != listeners_.end();
    }

    mutable std::mutex mutex_;
    std::vector<Listener*> listeners_;
};

}  // namespace kitbay
