#pragma once

#include <string>

#include <kitbay/executor.h>

#include "install/executor_end.h"

namespace kitbay {

using Kitbays::InstallState;

// Hears how installs are going, on the thread of the notification window. See CInstallTracker.
class IKitbayAsyncNotify {
public:
    virtual void OnProgress(const std::wstring& id, int percent) = 0;
    virtual void OnState(const std::wstring& id, InstallState state) = 0;
    virtual void OnExecutorExit(const ExecutorEnd& end) = 0;

protected:
    ~IKitbayAsyncNotify() = default;
};

}  // namespace kitbay
