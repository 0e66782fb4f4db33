#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <kitbay/executor.h>

#include "request.h"
#include "win/handle.h"

namespace executor {

// Downloads one setup and runs it, on a thread of its own. The thread shares the object, so that a
// cancelled download that hangs in the network can be left behind.
class Installation {
public:
    static std::shared_ptr<Installation> Start(const Request& request);
    // Deletes what an executor that was killed left in the download folder.
    static void RemoveOldDownloads();

    // How far it has come, in percent; always below 100.
    int Estimate() const;
    // Nothing while it is still at work.
    std::optional<Kitbays::InstallState> Outcome() const;
    // False when the tool is installed already.
    bool Cancel();

private:
    bool Run(const Request& request);
    bool OnDownloaded(double fraction);
    bool RunSetup(const std::wstring& setup, const Request& request);
    void Finish(bool installed);

    mutable std::mutex mutex_;
    double downloaded_ = 0;
    std::optional<ULONGLONG> downloadEndedAt_;
    win::UniqueHandle setupProcess_;
    std::optional<Kitbays::InstallState> outcome_;
};

}  // namespace executor
