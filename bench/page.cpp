/*
 * Measures the catalogue page inside a real window: building it, its idle messages, painting a
 * progress report, and following a list that another process writes. A Page drives one suite's
 * library through its exports and checks the elements on screen before and after timing, so that
 * work which did not happen is not reported. For the following, this program starts itself with
 * --store; the child runs StoreListAsAnotherProgram and hands its clock reading back as the exit
 * code. Pages are built and pumped on the calling thread, so the waits here must pump messages
 * too.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <kitbay/executor.h>
#include <kitbay/page.h>

#include "measure.h"
#include "subjects.h"
#include "support/ui_find.h"
#include "support/ui_host.h"
#include "support/wait.h"
#include "win/process.h"
#include "win/rect.h"
#include "win/registry.h"

namespace bench {
namespace {

using namespace Kitbays;

constexpr int kBuildRounds = 8;
constexpr int kPaintRounds = 60;
// A report repaints its tile's bar: it may cost a little more than any paint at all.
constexpr double kMostOverLeastPaint = 1.2;
constexpr auto kIdleTime = std::chrono::seconds(3);
constexpr WORD kMyToolsTileList = 2144;
constexpr UINT kCaretBlink = 0x118;
constexpr int kListChanges = 20;
constexpr int kListedTools = 6;
// The watch follows a change within a second.
constexpr double kMostFollowMs = 1000;

// What another program stores: the first few tools of the catalogue from `first` on.
std::vector<std::wstring> ListFrom(const GeneratedSuite& suite, int first) {
    std::vector<std::wstring> ids;
    // Starting at 0 gives tools 0 to 5, and starting at 1 gives tools 1 to 6. All of them are
    // among those written with MyTool="1".
    for (int i = first; i < first + kListedTools; ++i) {
        // A catalogue with too few tools makes at() throw rather than store a shorter list.
        ids.push_back(suite.Tools().at(i).ids);
    }
    return ids;
}

// The catalogue page of one suite's library.
class Page {
public:
    // Builds once before any timing and looks for the catalogue's last tool, so a page that lacks
    // it stops the run.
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
        // The layout is part of the timed build, so placing the tiles counts as well.
        container_->Layout();
    }

    void MeasureShown(Report& report) {
        page_->Show(0, 0);
        // The page is not idle before it has built its search index, a second after it appears.
        CountMessages();
        const IdleCount idle = CountMessages();
        // The limit is zero: a single tick in the three seconds misses the target.
        report.AddAmount(About(suite_, "timer ticks while idle"), idle.timerTicks, "", 0);
        report.AddAmount(About(suite_, "other messages while idle"), idle.messages, "", 0);
        // Has to run while the page is shown, because only bars in view are accepted.
        MeasureProgress(report);
        page_->Hide(0, 0);
        container_->ModifyStyle(0, tovi::kStyleVisible);
    }

    // From another process's write of the installed list to the tiles of my tools.
    void MeasureFollowing(Report& report) {
        page_->Show(0, 0);
        std::vector<double> times;
        for (int change = 0; change < kListChanges; ++change) {
            // Alternates between two lists that differ in one tool, so the tiles left by the
            // previous change cannot pass for the new ones.
            const std::vector<std::wstring> stored = ListFrom(suite_, change % 2);
            times.push_back(TimeToFollow(stored));
        }
        std::ranges::sort(times);
        report.AddAmount(About(suite_, "another program's list to my tools"),
                         times[times.size() / 2], " ms", kMostFollowMs);
        page_->Hide(0, 0);
        container_->ModifyStyle(0, tovi::kStyleVisible);
    }

private:
    struct IdleCount {
        int timerTicks = 0;
        int messages = 0;
    };

    // Every message that reaches the UI thread wakes it, but the search box's caret blinks by the
    // system's own timer.
    static IdleCount CountMessages() {
        using Clock = std::chrono::steady_clock;
        IdleCount count;
        // Drains the queue, then sleeps a millisecond, instead of blocking for a message: a quiet
        // queue must not keep the loop from ending on time.
        for (const auto end = Clock::now() + kIdleTime; Clock::now() < end; ::Sleep(1)) {
            for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
                count.timerTicks += message.message == WM_TIMER;
                // A WM_TIMER raises this count as well as the one above; the caret's message
                // raises neither.
                count.messages += message.message != kCaretBlink;
                ::DispatchMessageW(&message);
            }
        }
        return count;
    }

    // Exactly these tools, whatever their order.
    bool ShowsMyTools(const std::vector<std::wstring>& ids) const {
        const test::Element tiles = test::FindById(container_, kMyToolsTileList);
        // Together with the search for each name below, the equal count rules out a tile left over
        // from the previous list.
        if (test::ChildrenOf(tiles).size() != ids.size()) {
            return false;
        }
        return std::ranges::all_of(ids, [&](const std::wstring& id) {
            // The ids must come from this suite, as those of ListFrom do, since the tool found is
            // used without a test.
            const auto tool = std::ranges::find(suite_.Tools(), id, &GeneratedTool::ids);
            return !test::FindAll(tiles, [&](test::ElementRef element) {
                        return test::TextOf(element) == tool->name;
                    }).empty();
        });
    }

    // Answers the milliseconds from just before the child writes the list until the tiles show it.
    // Both ends are read from the performance counter, which the processes share, so the child's
    // startup is left out while its write is included.
    double TimeToFollow(const std::vector<std::wstring>& ids) {
        std::wstring arguments = L"--store";
        for (const std::wstring& id : ids) {
            // Invented ids such as Tool5 hold no spaces, so they need no quotes.
            arguments += L" " + id;
        }
        const win::UniqueHandle writer =
            win::StartProcess(win::ModulePath(nullptr), arguments, SW_HIDE);
        Require(writer != nullptr, "the writer did not start");
        LARGE_INTEGER shown{};
        // The page can only change while its messages are pumped. The writer must also have ended,
        // because until then its exit code is not the clock reading.
        Require(test::WaitFor([&] {
                    test::PumpMessages();
                    return win::WaitFor(writer, 0) && ShowsMyTools(ids);
                }),
                "my tools do not follow the list");
        ::QueryPerformanceCounter(&shown);
        DWORD writtenAt = 0;
        ::GetExitCodeProcess(writer.get(), &writtenAt);
        LARGE_INTEGER frequency{};
        ::QueryPerformanceFrequency(&frequency);
        // Only the low 32 bits fit in an exit code, so the difference is taken in 32 bits too and
        // stays right when the counter wraps: 0x00000010 minus 0xFFFFFFF0 gives 32 ticks. The span
        // must stay below 2^32 ticks.
        const auto ticks = static_cast<DWORD>(shown.QuadPart) - writtenAt;
        // At a frequency of 10,000,000, for instance, 5,000,000 ticks are 500 ms.
        return 1000.0 * ticks / static_cast<double>(frequency.QuadPart);
    }

    // Both suites' libraries are loaded in this process and may each have a window of this class
    // and title, so the search goes on until the window's module is this suite's. Answers null
    // when there is none.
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
            // Elements that are not progress bars answer null here and are dropped.
            const auto bar = win::Query<IToviProgress>(element);
            return bar && bar->GetValue() == percent && test::IsInView(element);
        });
    }

    // From the executor's message to the painted window, for the first tile of the page.
    void MeasureProgress(Report& report) {
        const HWND window = NotifyWindow();
        const std::wstring& ids = suite_.Tools().front().ids;
        // UpdateWindow paints what the record made invalid before it returns, so the timed work
        // ends with the pixels drawn and not merely with a paint pending.
        const auto send = [&](ULONG_PTR kind, const ToolStateRecord& record) {
            SendRecord(window, kind, record, kExecutorSendTimeoutMs);
            ::UpdateWindow(host_.Handle());
        };
        int percent = 0;
        const auto reportProgress = [&] {
            // Runs 21, 42, 63, 34, 55 and so on, staying from 20 to 69. Each value differs from
            // the one before, so every report gives the bar something new to paint.
            percent = 20 + (percent + 1) % 50;
            send(COPYDATA_TOOL_PROGRESS, MakeProgressRecord(ids, percent));
        };
        // The tool is put into the installing state before any progress is sent for it.
        send(COPYDATA_TOOL_STATE, MakeStateRecord(ids, InstallState::Installing));
        reportProgress();
        // A tile shows one less than it is told.
        const std::vector<test::Element> bars = BarsShowing(percent - 1);
        Require(!bars.empty(), "the page shows no progress");
        // Four pixels of that bar: the least that any paint costs here.
        const POINT middle = win::Center(test::RectOf(bars.front()));
        // The right and bottom edges are exclusive, so adding 2 covers two pixels each way.
        const RECT fourPixels{middle.x, middle.y, middle.x + 2, middle.y + 2};
        const auto repaintFourPixels = [&] {
            ::RedrawWindow(host_.Handle(), &fourPixels, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        };

        const auto times = TimeInTurns(kPaintRounds, {{reportProgress}, {repaintFourPixels}});
        // Looks again after the rounds: had the page stopped following the reports, the times
        // would be of no use.
        Require(!BarsShowing(percent - 1).empty(), "the page shows no progress");
        // Ends the pretended installation, since the small suite's page is used again for the list
        // changes.
        send(COPYDATA_TOOL_STATE, MakeStateRecord(ids, InstallState::Cancelled));
        report.AddRatio(About(suite_, "progress report"), Compare(times[0], times[1]),
                        "repaint of 2 x 2", kMostOverLeastPaint);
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
    // Both pages exist throughout, and each build replaces only the page in its own container.
    const auto times =
        TimeInTurns(kBuildRounds, {{[&] { many.Build(); }}, {[&] { few.Build(); }, kFewInMany}});
    report.AddRatio(About(suites.many, "page build"), Compare(times[0], times[1]), "200 tools",
                    kMostGrowth);
    // Each call hides its page before it returns, so the pages are shown one after the other.
    few.MeasureShown(report);
    many.MeasureShown(report);
    few.MeasureFollowing(report);
}

// Runs in the child process. The ids go into the XML unescaped, so they must hold no markup
// characters; invented ids are plain letters and digits.
int StoreListAsAnotherProgram(const std::vector<std::wstring>& ids) {
    std::wstring xml = LR"(<?xml version="1.0" encoding="utf-16"?><Tools>)";
    for (const std::wstring& id : ids) {
        xml += LR"(<Tool Ids=")" + id + LR"("></Tool>)";
    }
    xml += L"</Tools>";
    const auto key = win::RegKey::Create(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel\Kitbays)");
    // Read before the write, so that the time taken to store the list counts as part of the
    // following.
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    key.WriteString(L"InstalledTools", xml, win::RegKey::Terminator::Omitted);
    // Keeps the low 32 bits, which TimeToFollow subtracts in the same width.
    return static_cast<int>(static_cast<DWORD>(now.QuadPart));
}

}  // namespace bench
