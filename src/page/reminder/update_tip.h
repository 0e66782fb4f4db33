#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <tovi/loader.h>

#include "page/reminder/update_handler.h"
#include "toviui/adviser.h"
#include "win/window.h"

namespace kitbay {

struct ReminderOptions {
    // Without one, or when it is gone by the time of the click, the suite's main program is asked
    // for the update.
    std::weak_ptr<IUpdateHandler> callback{};
    bool centred = false;     // Else in the corner of the work area.
    bool showAtOnce = false;  // Else, without a callback, after half a second.
    bool plain = false;       // No opt-out link, and it does not count as today's reminder.
    bool upToDate = false;    // Says that there is nothing to update.
    bool autoHide = false;    // Goes after 20 seconds.
};

// The popup that offers a tool's update. There is one, which belongs to the thread that first asks
// for it, and it is only ever hidden.
class CKitbayUpdateTip final : public win::Window, private IDispEventBase {
public:
    static CKitbayUpdateTip& Instance();

    CKitbayUpdateTip();

    // These two refuse while a reminder is on screen, and when the layout could not be built.
    bool ShowForTool(const ToolInfo& tool, const ReminderOptions& options);
    bool ShowAtRect(const ToolInfo& tool, const RECT& rect, bool upToDate);

    // Shows the reminder that the catalogue noted while it was loading, if there is one.
    void ShowPendingNotice();

    // The one operation for other threads, which must take turns. Answers what `work` does, or
    // false when the reminder's thread has not run it within 5 s. `work` must own what it uses.
    bool RunOnOwnThread(std::function<bool()> work);

private:
    enum class Timer : UINT_PTR { Show = 0x401, TellHost = 0x402, Hide = 0x403 };

    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;
    std::function<bool()> ExchangeWork(std::function<bool()> work);
    void OnCreate();
    void OnTimer(Timer timer);
    void OnButtonClick(WORD id);
    void OnMainButton();

    bool Fill(const ToolInfo& tool, const ReminderOptions& options);
    RECT GetCornerRect();
    void Arm(Timer timer, UINT milliseconds);
    void Disarm(Timer timer);
    void Appear();
    void Dismiss();

    ComPtr<IToviWindowPage> page_;
    ComPtr<IToviContainer> root_;
    CAtlAdviser adviser_;
    const ToolInfo* tool_ = nullptr;
    ReminderOptions options_;
    std::optional<RECT> corner_;

    std::mutex workMutex_;
    std::function<bool()> work_;
};

}  // namespace kitbay
