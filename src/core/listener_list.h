#pragma once

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "win/handle.h"
#include "win/wait.h"

namespace kitbay {

// Borrowed listeners in the order of their registration, called from any thread. A listener may
// add and remove listeners, itself included, while it is being called.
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

    // Once this returns, no call to the listener runs or starts, so it may be destroyed. A call
    // that another thread is making is waited for; one that this thread is inside of is not, nor is
    // one whose thread waits here, itself or through others, for a call that this thread is inside
    // of: the two would wait for each other forever. Such a call is past its listener's work.
    void Remove(Listener* listener) {
        std::unique_lock lock(mutex_);
        std::erase(listeners_, listener);
        const Wait wait{::GetCurrentThreadId(), listener};
        while (MustWaitFor(listener)) {
            const win::UniqueHandle ended(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
            waiters_.push_back(ended.get());
            waits_.push_back(wait);
            lock.unlock();
            // The call may be sending to a window of this thread.
            win::WaitServingSentMessages(ended.get(), INFINITE);
            lock.lock();
            waits_.erase(std::ranges::find(waits_, wait));
            std::erase(waiters_, ended.get());
        }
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
            if (!Holds(listener)) {
                continue;
            }
            const Call call{listener, ::GetCurrentThreadId()};
            calls_.push_back(call);
            lock.unlock();
            {
                const CallEnd end{*this, call};
                visit(*listener);
            }
            lock.lock();
        }
    }

private:
    struct Call {
        Listener* listener;
        DWORD thread;
        bool operator==(const Call&) const = default;
    };

    struct Wait {
        DWORD thread;
        Listener* listener;
        bool operator==(const Wait&) const = default;
    };

    // Ends the record of a call, also when the call throws, and wakes whoever waits for it.
    struct CallEnd {
        const ListenerList& list;
        Call call;
        ~CallEnd() {
            const std::scoped_lock lock(list.mutex_);
            list.calls_.erase(std::ranges::find(list.calls_, call));
            for (const HANDLE waiter : list.waiters_) {
                ::SetEvent(waiter);
            }
        }
    };

    bool Holds(Listener* listener) const {
        return std::ranges::find(listeners_, listener) != listeners_.end();
    }

    bool MustWaitFor(Listener* listener) const {
        const DWORD self = ::GetCurrentThreadId();
        return std::ranges::any_of(calls_, [&](const Call& call) {
            return call.listener == listener && call.thread != self &&
                   !WaitsForCallsOf(call.thread, self);
        });
    }

    // Whether `thread` waits in Remove for a call that `target` makes, or for one that a thread
    // makes which waits so, and so on.
    bool WaitsForCallsOf(DWORD thread, DWORD target) const {
        std::vector<DWORD> reached{thread};
        for (size_t next = 0; next < reached.size(); ++next) {
            for (const Wait& wait : waits_) {
                if (wait.thread != reached[next]) {
                    continue;
                }
                for (const Call& call : calls_) {
                    if (call.listener != wait.listener || call.thread == wait.thread) {
                        continue;
                    }
                    if (call.thread == target) {
                        return true;
                    }
                    if (std::ranges::find(reached, call.thread) == reached.end()) {
                        reached.push_back(call.thread);
                    }
                }
            }
        }
        return false;
    }

    mutable std::mutex mutex_;
    std::vector<Listener*> listeners_;
    mutable std::vector<Call> calls_;      // The calls under way, on any thread.
    mutable std::vector<HANDLE> waiters_;  // Set whenever one of those ends.
    std::vector<Wait> waits_;              // The threads waiting in Remove, and for what.
};

}  // namespace kitbay
