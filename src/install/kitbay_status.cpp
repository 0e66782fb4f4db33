#include "install/kitbay_status.h"

#include <algorithm>

#include "win/immortal.h"
#include "win/strings.h"

namespace kitbay {

CKitbayStatus& CKitbayStatus::Instance() {
    static win::Immortal<CKitbayStatus> instance;
    return *instance;
}

void CKitbayStatus::OnProgress(const std::wstring& id, int percent) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = entries_.find(id); found != entries_.end()) {
        found->second.progress = percent;
    }
}

void CKitbayStatus::OnState(const std::wstring& id, InstallState state) {
    const std::scoped_lock lock(mutex_);
    Entry& entry = entries_[id];
    entry.state = state;
    if (state >= InstallState::Installing && state <= InstallState::Cancelled) {
        entry.progress = 0;
    }
}

void CKitbayStatus::OnExecutorExit(const ExecutorEnd& end) {
    const std::scoped_lock lock(mutex_);
    for (auto& [id, entry] : entries_) {
        if (entry.state == InstallState::Installing && end.Ends(id)) {
            entry = {.state = InstallState::Failed};
        }
    }
}

int CKitbayStatus::GetProgress(const std::wstring& id) const {
    return EntryOf(id).progress;
}

InstallState CKitbayStatus::GetState(const std::wstring& id) const {
    return EntryOf(id).state;
}

bool CKitbayStatus::IsInstalling(const std::wstring& id) const {
    return GetState(id) == InstallState::Installing;
}

std::wstring CKitbayStatus::FirstActiveId(const ExecutorEnd& end) const {
    const std::scoped_lock lock(mutex_);
    for (const auto& [id, entry] : entries_) {
        if ((entry.state == InstallState::Installing || entry.state == InstallState::Failed) &&
            end.Ends(id)) {
            return id;
        }
    }
    return {};
}

void CKitbayStatus::MarkInstalling(const std::wstring& id) {
    const std::scoped_lock lock(mutex_);
    entries_[id].state = InstallState::Installing;
}

void CKitbayStatus::SetState(const std::wstring& id, InstallState state) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = entries_.find(id); found != entries_.end()) {
        found->second.state = state;
    }
}

void CKitbayStatus::Reset(const std::wstring& id) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = entries_.find(id); found != entries_.end()) {
        found->second = {};
    }
}

int CKitbayStatus::CountOtherInstalling(const std::wstring& id) const {
    const std::scoped_lock lock(mutex_);
    return std::ranges::count_if(entries_, [&](const auto& other) {
        return other.second.state == InstallState::Installing &&
               !win::EqualsNoCase(other.first, id);
    });
}

void CKitbayStatus::ResetAllExcept(const std::wstring& id) {
    const std::scoped_lock lock(mutex_);
    for (auto& [otherId, entry] : entries_) {
        if (!win::EqualsNoCase(otherId, id)) {
            entry = {};
        }
    }
}

void CKitbayStatus::ResetFailedExcept(const std::wstring& id) {
    const std::scoped_lock lock(mutex_);
    for (auto& [otherId, entry] : entries_) {
        if (entry.state == InstallState::Failed && !win::EqualsNoCase(otherId, id)) {
            entry = {};
        }
    }
}

CKitbayStatus::Entry CKitbayStatus::EntryOf(const std::wstring& id) const {
    const std::scoped_lock lock(mutex_);
    const auto found = entries_.find(id);
    return found != entries_.end() ? found->second : Entry{};
}

}  // namespace kitbay
