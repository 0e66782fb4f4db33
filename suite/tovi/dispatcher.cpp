/*
 * Runs calls and timers on the thread that owns a hidden message window. Send and Post store the
 * call in a map under a new ticket, and HandleMessage takes it out again and invokes it. Start
 * must have succeeded first: until then there is no window, and the other methods fail.
 */
#include "dispatcher.h"

#include <atomic>
#include <map>
#include <mutex>

#include "com_object.h"
#include "win/border.h"
#include "win/immortal.h"
#include "win/window.h"

namespace tovi {
namespace {

// wParam is a call's ticket. A pointer there would let any process choose what we run.
constexpr UINT kMessageRun = WM_APP;

// Works through a window, because every modal loop dispatches to windows.
class Dispatcher final : public IMainThreadClub, private win::Window {
public:
    // Windows delivers a window's messages to the thread that created it, so the thread whose
    // Start creates the window is the one that runs everything. Later calls find the window and
    // just succeed. The lock keeps two threads from creating one each.
    STDMETHODIMP Start() override {
        return Guarded([&] {
            const std::scoped_lock lock(startMutex_);
            if (!::IsWindow(window_) &&
                Create({.className = L"ToviDispatcher", .parent = HWND_MESSAGE})) {
                window_ = Handle();
            }
            return ::IsWindow(window_) ? S_OK : E_FAIL;
        });
    }

    // Returns only after the target has run. The target is never released here.
    STDMETHODIMP Send(ISimpleBindEx* call, LPARAM argument) override {
        return Deliver({call, false, argument}, ::SendMessageW);
    }

    // Returns before the target has run, so the target must live until then. With
    // releaseAfterwards the caller's reference is given up after the call, but if posting fails,
    // it stays with the caller.
    STDMETHODIMP Post(ISimpleBindEx* call, BOOL releaseAfterwards, LPARAM argument) override {
        return Deliver({call, releaseAfterwards != FALSE, argument}, ::PostMessageW);
    }

    STDMETHODIMP_(int)
    SetTimer(UINT milliseconds, void* context, int eventId, LPARAM value,
             ToviTimerProc callback) override {
        return win::AtBorder(0, [&] {
            // Ids start at 1, so that 0 can mean failure.
            const int timer = ++lastTimer_;
            if (!callback || !window_ || !::SetTimer(window_, timer, milliseconds, nullptr)) {
                return 0;
            }
            timers_[timer] = {callback, context, eventId, value};
            return timer;
        });
    }

    // A WM_TIMER message that is already queued can still arrive after this. It then finds no
    // entry in timers_ and does nothing.
    STDMETHODIMP KillTimer(int timer) override {
        if (timers_.erase(timer) == 0) {
            return E_INVALIDARG;
        }
        ::KillTimer(window_, timer);
        return S_OK;
    }

private:
    struct Call {
        ISimpleBindEx* target;
        bool release;
        LPARAM argument;
    };

    struct Timer {
        ToviTimerProc callback;
        void* context;
        int eventId;
        LPARAM value;
    };

    template <class Transport>
    HRESULT Deliver(const Call& call, Transport transport) {
        if (!call.target || !window_) {
            return call.target ? E_FAIL : E_POINTER;
        }
        return Guarded([&] {
            // The call must be in the map before the message leaves, since the other thread may
            // handle it at once. If the message cannot be delivered, the entry is taken back, or
            // it would stay forever.
            const WPARAM ticket = Keep(call);
            if (transport(window_, kMessageRun, ticket, 0)) {
                return S_OK;
            }
            Take(ticket);
            return E_FAIL;
        });
    }

    WPARAM Keep(const Call& call) {
        const std::scoped_lock lock(callsMutex_);
        calls_[++lastTicket_] = call;
        return lastTicket_;
    }

    // Taking the call out under the lock means that a ticket runs at most once and an unknown one
    // runs nothing. The lock is free again before the target is invoked, so the target may itself
    // send or post.
    std::optional<Call> Take(WPARAM ticket) {
        const std::scoped_lock lock(callsMutex_);
        const auto node = calls_.extract(ticket);
        return node ? std::optional(node.mapped()) : std::nullopt;
    }

    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == kMessageRun) {
            if (const auto call = Take(wParam)) {
                call->target->Invoke(call->argument);
                if (call->release) {
                    call->target->Release();
                }
            }
            // Deliver reads SendMessageW's answer as success, so this must not be zero.
            return TRUE;
        }
        if (message == WM_TIMER) {
            if (const auto found = timers_.find(static_cast<int>(wParam)); found != timers_.end()) {
                // A copy, because the callback may kill its own timer and so erase the entry.
                const auto [handle, timer] = *found;
                timer.callback(this, handle, timer.context, timer.eventId, timer.value);
            }
            return 0;
        }
        return std::nullopt;
    }

    std::mutex startMutex_;
    std::atomic<HWND> window_ = nullptr;
    std::mutex callsMutex_;
    std::map<WPARAM, Call> calls_;
    WPARAM lastTicket_ = 0;
    std::map<int, Timer> timers_;
    int lastTimer_ = 0;
};

}  // namespace

IMainThreadClub& MainThreadClub() {
    static win::Immortal<Dispatcher> dispatcher;
    return *dispatcher;
}

}  // namespace tovi
