#include <chrono>
#include <vector>

#include <kitbay/executor.h>
#include <kitbay/page.h>

#include "measure.h"
#include "subjects.h"
#include "support/ui_find.h"
#include "support/ui_host.h"
#include "support/wait.h"
#include "win/rect.h"

namespace bench {
namespace {

using namespace Kitbays;

constexpr int kBuildRounds = 8;
constexpr int kPaintRounds = 60;
// A report repaints its tile's bar: it may cost a little more than any paint at all.
constexpr double kMostOverLeastPaint = 1.2;
constexpr auto kIdleTime = std::chrono::seconds(3);

// The catalogue page of one suite's library.
class Page {
public:
    Page(const GeneratedSuite& suite, test::UiHost& host)
        : suite_(suite), host_(host), container_(host.AddContainer()) {
        Build();
        test::PumpMessages();
        Require(!test::FindAll(container_,
                               [&](test::ElementRef element) {
                                   return test::TextOf(element) == suite.Tools().back().name;
                               })
                     .empty(),
                "the page lacks tools");
    }

    // Takes the place of the page that was built before, whose removal counts too.
    void Build() {
        page_ = suite_.Export<decltype(GetKitbayPage)>("GetKitbayPage")(host_.Host(),
                                                                        container_.Get(), &host_);
        container_->Layout();
    }

    void MeasureShown(Report& report) {
        page_->Show(0, 0);
        // The page is not idle before it has built its search index, a second after it appears.
        CountTimerTicks();
        report.AddAmount(About(suite_, "timer ticks while idle"), CountTimerTicks(), "", 0);
        MeasureProgress(report);
        page_->Hide(0, 0);
        container_->ModifyStyle(0, tovi::kStyleVisible);
    }

private:
    static int CountTimerTicks() {
        using Clock = std::chrono::steady_clock;
        int ticks = 0;
        for (const auto end = Clock::now() + kIdleTime; Clock::now() < end; ::Sleep(1)) {
            for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
                ticks += message.message == WM_TIMER;
                ::DispatchMessageW(&message);
            }
        }
        return ticks;
    }

    HWND NotifyWindow() const {
        const auto library = reinterpret_cast<LONG_PTR>(suite_.Library());
        HWND window = nullptr;
        do {
            window = ::FindWindowExW(nullptr, window, kNotifyWindowClass, kNotifyWindowTitle);
        } while (window && ::GetWindowLongPtrW(window, GWLP_HINSTANCE) != library);
        return window;
    }

    std::vector<test::Element> BarsShowing(int percent) const {
        return test::FindAll(container_, [&](test::ElementRef element) {
            const auto bar = win::Query<IToviProgress>(element);
            return bar && bar->GetValue() == percent && test::IsInView(element);
        });
    }

    // From the executor's message to the painted window, for the first tile of the page.
    void MeasureProgress(Report& report) {
        const HWND window = NotifyWindow();
        const std::wstring& ids = suite_.Tools().front().ids;
        const auto send = [&](ULONG_PTR kind, const ToolStateRecord& record) {
            SendRecord(window, kind, record, kExecutorSendTimeoutMs);
            ::UpdateWindow(host_.Handle());
        };
        int percent = 0;
        const auto reportProgress = [&] {
            percent = 20 + (percent + 1) % 50;
            send(COPYDATA_TOOL_PROGRESS, MakeProgressRecord(ids, percent));
        };
        send(COPYDATA_TOOL_STATE, MakeStateRecord(ids, InstallState::Installing));
        reportProgress();
        // A tile shows one less than it is told.
        const std::vector<test::Element> bars = BarsShowing(percent - 1);
        Require(!bars.empty(), "the page shows no progress");
        // Four pixels of that bar: the least that any paint costs here.
        const POINT middle = win::Center(test::RectOf(bars.front()));
        const RECT fourPixels{middle.x, middle.y, middle.x + 2, middle.y + 2};
        const auto repaintFourPixels = [&] {
            ::RedrawWindow(host_.Handle(), &fourPixels, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        };

        const auto times = TimeInTurns(kPaintRounds, {{reportProgress}, {repaintFourPixels}});
        Require(!BarsShowing(percent - 1).empty(), "the page shows no progress");
        send(COPYDATA_TOOL_STATE, MakeStateRecord(ids, InstallState::Cancelled));
        report.AddRatio(About(suite_, "progress report"), times[0], "repaint of 2 x 2", times[1],
                        kMostOverLeastPaint);
    }

    const GeneratedSuite& suite_;
    test::UiHost& host_;
    win::ComPtr<IToviContainer> container_;
    IToviUIPage* page_ = nullptr;
};

}  // namespace

void MeasurePage(const Suites& suites, test::UiHost& host, Report& report) {
    Page few(suites.few, host);
    Page many(suites.many, host);
    const auto times =
        TimeInTurns(kBuildRounds, {{[&] { many.Build(); }}, {[&] { few.Build(); }, kFewInMany}});
    report.AddRatio(About(suites.many, "page build"), times[0], "200 tools", times[1], kMostGrowth);
    few.MeasureShown(report);
    many.MeasureShown(report);
}

}  // namespace bench
