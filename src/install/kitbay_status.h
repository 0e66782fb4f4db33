#pragma once

#include <map>
#include <mutex>
#include <string>

#include "install/async_notify.h"

namespace kitbay {

// The last reported progress and state of each tool's install. Ids are exact keys, unless an
// operation says otherwise. Serves any thread, because any may call an export.
class CKitbayStatus final : public IKitbayAsyncNotify {
public:
    static CKitbayStatus& Instance();

    void OnProgress(const std::wstring& id, int percent) override;
    void OnState(const std::wstring& id, InstallState state) override;
    void OnExecutorExit(const ExecutorEnd& end) override;

    int GetProgress(const std::wstring& id) const;
    InstallState GetState(const std::wstring& id) const;
    bool IsInstalling(const std::wstring& id) const;
    // The first tool that is installing or has failed, of those that `end` ends; empty when there
    // is none.
    std::wstring FirstActiveId(const ExecutorEnd& end = {}) const;

    void MarkInstalling(const std::wstring& id);
    // These two ignore a tool that has no entry.
    void SetState(const std::wstring& id, InstallState state);
    void Reset(const std::wstring& id);

    // These three ignore case.
    int CountOtherInstalling(const std::wstring& id) const;
    void ResetAllExcept(const std::wstring& id);
    // An install that goes on keeps its entry: else it could be started twice, and its end would
    // go unnoticed.
    void ResetFailedExcept(const std::wstring& id);

private:
    struct Entry {
        int progress = 0;
        InstallState state = InstallState::None;
    };

    Entry EntryOf(const std::wstring& id) const;

    mutable std::mutex mutex_;
    std::map<std::wstring, Entry> entries_;
};

}  // namespace kitbay
