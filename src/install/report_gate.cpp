#include "install/report_gate.h"

#include <algorithm>
#include <utility>

#include <kitbay/executor.h>

#include "win/border.h"
#include "win/strings.h"

namespace kitbay {
namespace {

std::wstring KeyOf(const std::wstring& ids) {
    return win::ToUpper(Kitbays::IdInRecord(ids));
}

}  // namespace

ReportGate::LocalReport ReportGate::BeginLocal(const std::wstring& ids) {
    std::wstring key = KeyOf(ids);
    const std::scoped_lock lock(mutex_);
    underWay_.insert(key);
    return {*this, std::move(key)};
}

void ReportGate::EndLocal(const std::wstring& key) noexcept {
    bool wake = false;
    {
        const std::scoped_lock lock(mutex_);
        underWay_.erase(underWay_.find(key));
        wake = !held_.empty() || std::exchange(clearAwaited_, false);
    }
    if (wake) {
        wake_();
    }
}

void ReportGate::Deliver(const std::wstring& ids, Delivery delivery) {
    {
        const std::scoped_lock lock(mutex_);
        if (std::wstring key = KeyOf(ids); MustWait(key)) {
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

bool ReportGate::IsClearElseWake() {
    const std::scoped_lock lock(mutex_);
    const bool clear = underWay_.empty() && held_.empty();
    clearAwaited_ = clearAwaited_ || !clear;
    return clear;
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
