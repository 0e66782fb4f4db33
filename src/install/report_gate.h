#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace kitbay {

// Holds the executor's reports of a tool back while the module's own "installing" of it is on its
// way to the listeners on another thread, so that nobody hears how an install ended before hearing
// that it began. Ids are compared as records carry them, ignoring case.
class ReportGate {
public:
    using Delivery = std::function<void()>;

    // `wake` is called on the thread of a local report that something waited for: it should have
    // Release run on the delivering thread.
    explicit ReportGate(std::function<void()> wake) : wake_(std::move(wake)) {}

    // While it lives, a local report of the tool is on its way, on any thread.
    class [[nodiscard]] LocalReport {
    public:
        LocalReport(const LocalReport&) = delete;
        LocalReport& operator=(const LocalReport&) = delete;
        ~LocalReport() { gate_.EndLocal(key_); }

    private:
        friend class ReportGate;
        LocalReport(ReportGate& gate, std::wstring key) : gate_(gate), key_(std::move(key)) {}

        ReportGate& gate_;
        const std::wstring key_;
    };

    LocalReport BeginLocal(const std::wstring& ids);

    // On the delivering thread: runs `delivery` now, or once the tool's local reports that are
    // under way have been heard and what was held for the tool before has gone.
    void Deliver(const std::wstring& ids, Delivery delivery);
    // On the delivering thread: passes on what no longer waits, in the order in which it came.
    void Release();
    // Whether nothing waits here, nor may come to. When not, a wake follows once it may be so.
    bool IsClearElseWake();

private:
    struct Held {
        std::wstring key;
        Delivery delivery;
    };

    void EndLocal(const std::wstring& key) noexcept;
    bool MustWait(const std::wstring& key) const;
    std::optional<Delivery> TakeNext();

    const std::function<void()> wake_;
    std::mutex mutex_;
    std::multiset<std::wstring> underWay_;
    std::deque<Held> held_;
    bool clearAwaited_ = false;
};

}  // namespace kitbay
