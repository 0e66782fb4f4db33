#pragma once

#include <atomic>

#include <kitbay/executor.h>

#include "core/listener_list.h"
#include "install/async_notify.h"

namespace kitbay {

// Passes the executor's reports on to the listeners, starts a freshly installed tool, and offers a
// retry after a failure. It is re-entered while its prompt is up.
class CInstallTracker {
public:
    static CInstallTracker& Instance();

    // A listener is added once, and may leave at any time, also during a notification.
    void AddListener(IKitbayAsyncNotify* listener) { listeners_.Add(listener); }
    void RemoveListener(IKitbayAsyncNotify* listener) { listeners_.Remove(listener); }
    bool HasListener(IKitbayAsyncNotify* listener) const { return listeners_.Contains(listener); }

    void OnStateMessage(const Kitbays::ToolStateRecord& record);
    void OnProgressMessage(const Kitbays::ToolStateRecord& record);
    void OnExecutorExit(const ExecutorEnd& end);

private:
    ListenerList<IKitbayAsyncNotify> listeners_;
    std::atomic<bool> launchAfterInstall_ = false;
};

}  // namespace kitbay
