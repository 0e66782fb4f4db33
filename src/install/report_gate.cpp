#include "install/report_gate.h"

#include <algorithm>
#include <utility>

#include <kitbay/executor.h>

#include "win/border.h"
#include "win/strings.h"

namespace kitbay {

std::wstring ReportKey(std::wstring_view ids) {
    return win::ToUpper(Kitbays::IdInRecord(ids));
}

ReportGate::LocalReport ReportGate::BeginLocal(const std::wstring& ids) {
    std::wstring key = ReportKey(ids);
    const std::scoped_lock lock(mutex_);
    std::erase_if(held_, [&](const Held& held) { return held.key == key; });
    underWay_.insert(key);
    return {*this, std::move(key)};
}

void ReportGate::EndLocal(const std::wstring& key) noexcept {
    bool wake = false;
    {
        const std::scoped_lock lock(mutex_);
        underWay_.erase(underWay_.find(key));
        wake = !held_.empty();
    }
    if (wake) {
        wake_();
    }
}

void ReportGate::Deliver(const std::wstring& ids, Delivery delivery) {
    {
        const std::scoped_lock lock(mutex_);
        if (std::wstring key = ReportKey(ids); MustWait(key)) {
            held_.push_back({std::move(key), std::move(delivery)});
            return;
        }
    }
    delivery();
}

void ReportGate::Release() {
    // One at a time: a delivery may show a prompt, whose message loop delivers more meanwhile.
    while (std::optional<Delivery> delivery = TakeNext()) {
        // As each would have been its own message.
        win::AtBorder(*delivery);
    }
}

std::set<std::wstring> ReportGate::DeliverBehindEachWaiting(
    const std::function<Delivery(const std::wstring& key)>& make) {
    const std::scoped_lock lock(mutex_);
    std::set<std::wstring> waiting(underWay_.begin(), underWay_.end());
    for (const Held& held : held_) {
        waiting.insert(held.key);
    }
    for (const std::wstring& key : waiting) {
        held_.push_back({key, make(key)});
    }
    return waiting;
}

bool ReportGate::MustWait(const std::wstring& key) const {
    return underWay_.contains(key) ||
           std::ranges::any_of(held_, [&](const Held& held) { return held.key == key; });
}

// The oldest of a tool that is no longer under way: any later one of the tool comes after it.
std::optional<ReportGate::Delivery> ReportGate::TakeNext() {
    const std::scoped_lock lock(mutex_);
    const auto next = std::ranges::find_if(
        held_, [&](const Held& held) { return !underWay_.contains(held.key); });
    if (next == held_.end()) {
        return std::nullopt;
    }
    Delivery delivery = std::move(next->delivery);
    held_.erase(next);
    return delivery;
}

}  // namespace kitbay
