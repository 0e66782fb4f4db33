#pragma once

#include <memory>
#include <string>

namespace kitbay {

struct ToolInfo;

// The module's side of the executor: starts and cancels installs. What comes of them is told to the
// listeners of CInstallTracker.
class CExecutorClient {
public:
    static CExecutorClient& Instance();

    CExecutorClient();
    ~CExecutorClient();

    // Makes the notification window, which belongs to the calling thread, and starts the threads.
    void Init();
    bool IsStarted() const { return session_ != nullptr; }
    // Whether the executor's reports can reach the tracker's listeners in this process: the
    // notification window and its thread are there. They arrive only through that thread's
    // message loop.
    bool HearsReports() const;
    // Tells an executor that is already running where to report.
    void Register();
    // For the module's shutdown: the executor's end is no longer reported.
    void StopWatching();

    // The listeners hear "installing" before this returns, and before whatever the executor says of
    // the tool meanwhile. Without Init nobody hears anything, and the executor is started on the
    // calling thread.
    void Dispatch(const ToolInfo& tool);
    void DispatchUnlessInstalling(const ToolInfo& tool);
    void CancelTask(const std::wstring& ids);

    // For a program that may exit next: waits up to 20 s until the executor has been given the
    // tool's queued tasks, serving what is sent to the thread's windows. Other tools' tasks are not
    // waited for. False when the time ran out.
    bool Flush(const std::wstring& ids);
    // DispatchUnlessInstalling and Flush, for a program that may have no message loop. False when
    // no executor could be started, or none was within the wait: then the install is called off.
    bool DispatchAndWait(const ToolInfo& tool);

private:
    class Session;

    std::unique_ptr<Session> session_;  // Empty before Init.
};

}  // namespace kitbay
