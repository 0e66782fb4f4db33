#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kitbay {

// How the gate tells tools apart: by their ids as records carry them, ignoring case.
std::wstring ReportKey(std::wstring_view ids);

// Holds the executor's reports of a tool back while the module's own "installing" of it is on its
// way to the listeners on another thread, so that nobody hears how an install ended before hearing
// that it began. Only that tool's reports wait.
class ReportGate {
public:
    using Delivery = std::function<void()>;

    // `wake` is called on the thread of a local report that something waited for: it should have
    // Release run on the delivering thread.
    explicit ReportGate(std::function<void()> wake) : wake_(std::move(wake)) {}

    // While it lives, a local report of the tool is on its way, on any thread. It begins a new
    // install of the tool, so what is still held of the tool is dropped: it is about an earlier
    // one, and would land on top of the new, as on a retry chosen from a held failure.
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
    // On the delivering thread: queues a delivery that `make` gives for each tool whose reports
    // wait here, or may come to, behind them, and answers those tools' keys. A wake follows.
    // `make` runs under the gate's lock, so it should only build the delivery.
    std::set<std::wstring> DeliverBehindEachWaiting(
        const std::function<Delivery(const std::wstring& key)>& make);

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
};

}  // namespace kitbay
