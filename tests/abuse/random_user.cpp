#include "random_user.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <kitbay/executor.h>

#include "core/settings.h"
#include "page/commands/command_parser.h"
#include "page/entry/entry_list.h"
#include "support/files.h"
#include "support/kill.h"
#include "support/ui_input.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/process.h"
#include "win/rect.h"
#include "win/strings.h"
#include "win/window.h"

namespace abuse {
namespace {

using inspector::ElementId;

constexpr WORD kFirstButton = 1005;
constexpr WORD kSecondButton = 1006;
constexpr WORD kPromptLink = 1009;
constexpr WORD kPromptClose = 104;
constexpr WORD kBottomTile = 1005;
constexpr WORD kColumn = 1003;
constexpr WORD kToolTile = 2070;
constexpr WORD kGroupTile = 2128;
constexpr WORD kBanner = 2133;
constexpr WORD kDeleteButton = static_cast<WORD>(ElementId::TileDeleteButton);
constexpr WORD kEditButton = 2149;
constexpr WORD kShortcut = 2170;
constexpr WORD kUnpinButton = static_cast<WORD>(ElementId::UnpinButton);
constexpr WORD kShortcutRow = static_cast<WORD>(ElementId::ShortcutRow);
constexpr WORD kGroupCancel = 2216;
constexpr WORD kBannerCancel = 2217;
constexpr WORD kTileCancel = 2220;
constexpr WORD kSearchBox = 2221;
constexpr WORD kTabCaption = 2227;
constexpr WORD kEditSwitch = 3248;
constexpr WORD kManageSwitch = 3249;
constexpr WORD kStripLink = 8018;
constexpr WORD kHomeTab = 60002;
constexpr WORD kCatalogueTab = 60003;

// The host's header, which holds the buttons that would end the run.
constexpr int kHeaderHeight = 45;
// The search list, the tip of the full shortcut row and the reminder are kept when they hide.
constexpr int kKeptPopups = 3;
constexpr std::chrono::seconds kRestLimit{90};
// Calls the exports as toolctl does, and also the one that goes round the page.
constexpr wchar_t kCallerInSuite[] = LR"(Utils\callkitbay.exe)";

constexpr std::wstring_view kKeywords[] = {L"c",    L"d",  L"yx",     L"jiasu", L"清理",
                                           L"文件", L"  ", L"解压缩", L"[.]",   L"\U0001F600"};
constexpr WORD kKeys[] = {VK_DOWN, VK_DOWN,   VK_UP,  VK_RETURN, VK_RETURN,
                          VK_BACK, VK_ESCAPE, VK_TAB, VK_HOME,   VK_DELETE};

std::vector<kitbay::ProcessEntry> Executors() {
    return kitbay::EnumProcessesByName(win::FileName(kitbay::settings::kExecutorProgram));
}

unsigned SecondsSince(ULONGLONG tick) {
    return static_cast<unsigned>((::GetTickCount64() - tick) / 1000);
}

unsigned SecondsRunning(const kitbay::ProcessEntry& process) {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!::GetProcessTimes(process.handle.get(), &created, &exited, &kernel, &user)) {
        return 0;
    }
    ::GetSystemTimeAsFileTime(&now);
    const auto ticks = [](FILETIME time) {
        return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
    };
    constexpr ULONGLONG kTicksPerSecond = 10'000'000;
    return static_cast<unsigned>((ticks(now) - ticks(created)) / kTicksPerSecond);
}

std::string Describe(POINT point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

bool IsAmong(const std::vector<std::wstring>& tools, std::wstring_view ids) {
    return std::ranges::any_of(
        tools, [&](const std::wstring& other) { return win::EqualsNoCase(other, ids); });
}

// The tools of the tiles, of those that `tools` names, that the stored list lacks.
std::vector<std::wstring> UnlistedTiles(std::wstring_view tools,
                                        const std::vector<std::wstring>& stored) {
    std::vector<std::wstring> unlisted;
    for (const auto piece : std::views::split(tools, L' ')) {
        const std::wstring ids(piece.begin(), piece.end());
        if (!ids.empty() && !IsAmong(stored, ids)) {
            unlisted.push_back(ids);
        }
    }
    return unlisted;
}

std::wstring Join(const std::vector<std::wstring>& tools) {
    std::wstring joined;
    for (const std::wstring& ids : tools) {
        joined += (joined.empty() ? L"" : L" ") + ids;
    }
    return joined;
}

}  // namespace

RandomUser::RandomUser(InspectedHost& host, Random& random, Trail& trail)
    : host_(host),
      random_(random),
      trail_(trail),
      shortcuts_(L"EntryTools", kitbay::kMaxShortcuts) {
    myTools_.WatchReturns();
    shortcuts_.WatchReturns();
    test::CopyFileTo(test::FixturePath(L"callkitbay.exe"), test::SuitePath(kCallerInSuite));
}

void RandomUser::LookAround() {
    constexpr int kNotchesToTheEnd = 40;
    constexpr int kNotchesAtOnce = 2;
    for (const auto* line : {L"/home", L"/home /skin=dusk", L""}) {
        HandOver(host_.Window(), line);
        Look();
    }
    test::MoveMouse(win::Center(PickWithId({kColumn}).value().onScreen));
    for (int turned = 0; turned < kNotchesToTheEnd; turned += kNotchesAtOnce) {
        test::TurnWheel(kNotchesAtOnce);
        Look();
    }
}

void RandomUser::Act() {
    struct Action {
        size_t weight;
        bool (RandomUser::*run)();
        // Whether it may put a tool on a list, where one that has left may then come back.
        bool mayAdd = false;
    };
    static constexpr Action kActions[] = {
        {90, &RandomUser::AnswerPrompt, true},
        {12, &RandomUser::ClickPopup, true},
        {5, &RandomUser::ClickTab},
        {7, &RandomUser::ClickMyToolsTab},
        {3, &RandomUser::ClickHostTab},
        {12, &RandomUser::ClickSectionTile, true},
        {8, &RandomUser::ClickOwnTile, true},
        {9, &RandomUser::ClickModeSwitch},
        {14, &RandomUser::ClickDelete},
        {8, &RandomUser::ClickCancel},
        {5, &RandomUser::ClickAnything, true},
        {12, &RandomUser::DragTile},
        {5, &RandomUser::TurnWheel},
        {3, &RandomUser::Search, true},
        {3, &RandomUser::PressKey, true},
        {2, &RandomUser::SendModeCommand},
        {3, &RandomUser::SendToolCommand, true},
        {1, &RandomUser::SendRemoveCommand},
        {2, &RandomUser::RequestDelete},
        {2, &RandomUser::KillExecutor},
        {2, &RandomUser::Pause},
        {1, &RandomUser::CallExport, true},
    };
    static const std::vector<Action> lots = [] {
        std::vector<Action> all;
        for (const Action& action : kActions) {
            all.insert(all.end(), action.weight, action);
        }
        return all;
    }();

    TidyOtherWindows();
    for (;;) {
        const Action& action = random_.Pick(lots);
        if (action.mayAdd) {
            AllowReturns();
        }
        if ((this->*action.run)()) {
            break;
        }
    }
    Look();
}

void RandomUser::BreakOffAnInstall() {
    AllowReturns();
    Command("tool command", L"/update=1 /funname=" + random_.Pick(catalogue_));
    // An install may also be over before it is seen, or never start.
    std::ignore = test::WaitFor([] { return Kitbays::FindExecutorWindow() != nullptr; });
    KillExecutor();
    Look();
}

inspector::Census RandomUser::Rest(std::optional<int> otherElements) {
    trail_.Add("rest");
    std::string unrest;
    if (!test::WaitFor([&] { return (unrest = FindUnrest(otherElements)).empty(); }, kRestLimit)) {
        throw std::runtime_error("The page does not come to rest: " + unrest);
    }
    myTools_.ForgetExcuses();
    shortcuts_.ForgetExcuses();
    // One that the page has let go, or that is listed again, needs the page to leave it now.
    const inspector::Census& census = host_.Seen().census;
    const std::vector<std::wstring> lingering[] = {
        UnlistedTiles(census.myTools, myTools_.Tools()),
        UnlistedTiles(census.shortcutTools, shortcuts_.Tools()),
        UnlistedTiles(census.entryTools, shortcuts_.Tools())};
    std::erase_if(removedAroundPage_, [&](const std::wstring& ids) {
        return std::ranges::none_of(lingering,
                                    [&](const auto& tools) { return IsAmong(tools, ids); });
    });
    return host_.Seen().census;
}

std::string RandomUser::FindUnrest(std::optional<int> otherElements) {
    constexpr DWORD kPollMs = 200;
    ::Sleep(kPollMs);
    TidyOtherWindows();
    deleteRequests_.remove_if([](const DeleteRequest& request) {
        return request.answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    const std::string work = DescribeWork();
    Look();
    if (const HWND prompt = host_.Seen().prompt) {
        ::PostMessageW(prompt, WM_CLOSE, 0, 0);
        return "a prompt is up: " + Printable(win::ViewOf(host_.Seen().promptTexts)) +
               (work.empty() ? "" : "; " + work);
    }
    if (!work.empty()) {
        return "an install or a removal goes on: " + work;
    }

    host_.TakeCensus();
    CheckLists();
    const inspector::Census& census = host_.Seen().census;
    // A tool that the module updater fetches is listed without a tile, and the one sample that
    // offers an update on a click gets a tile without being listed. A page follows what another
    // program stores by itself, so the tile of a tool that was uninstalled round it goes too, also
    // one that was kept while its own install or delete ran.
    const std::vector<std::wstring> unlisted = UnlistedTiles(census.myTools, myTools_.Tools());
    const int gone = static_cast<int>(std::ranges::count_if(
        unlisted, [&](const std::wstring& ids) { return IsAmong(removedAroundPage_, ids); }));
    const std::vector<std::wstring> unpinned[] = {
        UnlistedTiles(census.shortcutTools, shortcuts_.Tools()),
        UnlistedTiles(census.entryTools, shortcuts_.Tools())};
    const int mostTiles = static_cast<int>(std::ssize(myTools_.Tools())) + 1;
    const int pinned = static_cast<int>(std::ssize(shortcuts_.Tools()));
    const std::tuple<const wchar_t*, int, int> counts[] = {
        {L"installing tiles", census.installingTiles, 0},
        {L"tiles in my tools", census.myToolTiles, std::min(census.myToolTiles, mostTiles)},
        {L"tiles in my tools of tools uninstalled round the page", gone, 0},
        {L"tiles in the shortcut row", census.shortcutTiles, pinned},
        {L"tiles in the entry strip", census.entryTiles, pinned},
        {L"popups", census.popups, std::min(census.popups, kKeptPopups)},
        {L"other elements", census.otherElements, otherElements.value_or(census.otherElements)},
    };
    const std::wstring details[] = {
        win::Format(L" (%s)", win::ViewOf(census.installingTools)),
        win::Format(L" (unlisted: %s; listed: %s; uninstalled round the page: %s)", Join(unlisted),
                    Join(myTools_.Tools()), Join(removedAroundPage_)),
        win::Format(L" (unlisted: %s; uninstalled round the page: %s)", Join(unlisted),
                    Join(removedAroundPage_)),
        win::Format(L" (unpinned: %s; pinned: %s; uninstalled round the page: %s)",
                    Join(unpinned[0]), Join(shortcuts_.Tools()), Join(removedAroundPage_)),
        win::Format(L" (unpinned: %s; pinned: %s; uninstalled round the page: %s)",
                    Join(unpinned[1]), Join(shortcuts_.Tools()), Join(removedAroundPage_)),
        L"",
        win::Format(L" (%d of all in no window)", census.elementsInNoWindow)};
    for (size_t row = 0; row < std::size(counts); ++row) {
        if (const auto& [what, count, wanted] = counts[row]; count != wanted) {
            return Printable(win::Format(L"%d %s, not %d", count, what, wanted) + details[row]);
        }
    }
    return host_.Seen().prompt || !SuiteAtWork().empty() ? "something has started again" : "";
}

// The executor, a second start of the host, the sample tool as an updater or an uninstall program,
// and the export caller.
std::vector<kitbay::ProcessEntry> RandomUser::SuiteAtWork() const {
    DWORD hostId = 0;
    ::GetWindowThreadProcessId(host_.Window(), &hostId);
    std::vector<kitbay::ProcessEntry> all;
    const std::wstring names[] = {win::FileName(kitbay::settings::kExecutorProgram),
                                  kitbay::settings::kMainProgram, L"SampleTool.exe", L"toolctl.exe",
                                  L"callkitbay.exe"};
    for (const std::wstring& name : names) {
        for (kitbay::ProcessEntry& process : kitbay::EnumProcessesByName(name)) {
            if (process.pid != hostId) {
                all.push_back(std::move(process));
            }
        }
    }
    return all;
}

// What the page still waits for, enough to tell from a failure's output alone.
std::string RandomUser::DescribeWork() const {
    std::vector<std::wstring> parts;
    for (const kitbay::ProcessEntry& process : SuiteAtWork()) {
        parts.push_back(win::Format(
            L"%s %d for %d s: %s", win::FileName(kitbay::GetProcessImagePath(process)), process.pid,
            SecondsRunning(process), kitbay::GetProcessCommandLine(process)));
    }
    for (const DeleteRequest& request : deleteRequests_) {
        parts.push_back(
            win::Format(L"delete request %s for %d s", request.ids, SecondsSince(request.sentAt)));
    }
    std::string text;
    for (const std::wstring& part : parts) {
        text += (text.empty() ? "" : "; ") + Printable(part);
    }
    return text;
}

std::string RandomUser::Summary() const {
    std::string text;
    for (const auto& [kind, count] : tally_) {
        text += kind + " " + std::to_string(count) + ", ";
    }
    return text + win::Narrow(win::Format(L"tools removed %d, shortcuts removed %d",
                                          myTools_.Losses(), shortcuts_.Losses()));
}

bool RandomUser::AnswerPrompt() {
    const WORD id = random_.OneIn(3)
                        ? random_.Pick(std::array{kSecondButton, kPromptLink, kPromptClose})
                        : kFirstButton;
    return Click("answer", PickTarget([&](const Target& target) {
                     return target.window == host_.Seen().prompt && target.id == id;
                 }));
}

bool RandomUser::ClickPopup() {
    return Click("popup", PickTarget([&](const Target& target) {
                     return target.window != host_.Window() && target.window != host_.Seen().prompt;
                 }));
}

bool RandomUser::ClickTab() {
    return Click("tab", PickWithId({kTabCaption}));
}

bool RandomUser::ClickMyToolsTab() {
    std::optional<Target> lastTab;
    for (const Target& target : host_.Seen().targets.Items()) {
        if (target.id == kTabCaption) {
            lastTab = target;
        }
    }
    return Click("tab", lastTab ? lastTab : PickWithId({kStripLink}));
}

bool RandomUser::ClickHostTab() {
    return Click("host tab", PickWithId({kHomeTab, kCatalogueTab}));
}

bool RandomUser::ClickSectionTile() {
    return Click("section tile", PickWithId({kGroupTile, kBanner}));
}

bool RandomUser::ClickOwnTile() {
    return Click("own tile", PickWithId({kToolTile, kShortcut, kBottomTile}));
}

bool RandomUser::ClickModeSwitch() {
    return Click("mode switch", PickWithId({kEditSwitch, kManageSwitch, kEditButton}));
}

bool RandomUser::ClickDelete() {
    return Click("delete button", PickWithId({kDeleteButton, kUnpinButton}));
}

bool RandomUser::ClickCancel() {
    return Click("cancel button", PickWithId({kTileCancel, kGroupCancel, kBannerCancel}));
}

bool RandomUser::ClickAnything() {
    const LONG top = win::WindowRect(host_.Window()).top + kHeaderHeight;
    return Click("anything",
                 PickTarget([top](const Target& target) { return target.onScreen.top >= top; }));
}

bool RandomUser::DragTile() {
    const auto from = PickWithId({kToolTile, kShortcut});
    const auto to =
        random_.OneIn(2) ? PickWithId({kShortcutRow}) : PickWithId({kToolTile, kShortcut, kColumn});
    if (!from || !to) {
        return false;
    }
    const POINT start = PickPointIn(*from);
    const POINT end = random_.OneIn(10) ? POINT{5, 5} : PickPointIn(*to);
    Note("drag", "from " + std::to_string(from->id) + " at " + Describe(start) + " to " +
                     std::to_string(to->id) + " at " + Describe(end));
    shortcuts_.AllowReturns();
    test::MoveMouse(start);
    test::PressMouse();
    MoveTowards(end);
    if (random_.OneIn(3)) {
        static constexpr std::array kInterruptions{
            &RandomUser::SendModeCommand,   &RandomUser::SendToolCommand,
            &RandomUser::SendRemoveCommand, &RandomUser::RequestDelete,
            &RandomUser::KillExecutor,      &RandomUser::PressKey,
            &RandomUser::TurnWheel};
        const auto interruption = random_.Pick(kInterruptions);
        if (interruption == &RandomUser::SendToolCommand || interruption == &RandomUser::PressKey) {
            AllowReturns();
        }
        (this->*interruption)();
        Look();
        MoveTowards(end);
        trail_.Add("drop");
    }
    test::ReleaseMouse();
    return true;
}

bool RandomUser::TurnWheel() {
    const auto column = PickWithId({kColumn});
    if (column) {
        const int notches = random_.Between(-6, 6);
        Note("wheel", std::to_string(notches));
        test::MoveMouse(PickPointIn(*column));
        test::TurnWheel(notches);
    }
    return column.has_value();
}

bool RandomUser::Search() {
    if (!Click("search", PickWithId({kSearchBox}))) {
        return false;
    }
    Look();
    const std::wstring_view keyword = random_.Pick(kKeywords);
    trail_.Add("type " + Printable(keyword));
    if (!random_.OneIn(4)) {
        test::PressKey(VK_HOME);
        for (int deleted = 0; deleted < 8; ++deleted) {
            test::PressKey(VK_DELETE);
        }
    }
    test::TypeText(keyword);
    while (random_.OneIn(2)) {
        Look();
        PressKey();
    }
    return true;
}

bool RandomUser::PressKey() {
    const WORD key = random_.Pick(kKeys);
    Note("key", std::to_string(key));
    test::PressKey(key);
    return true;
}

bool RandomUser::SendModeCommand() {
    const std::wstring lines[] = {L"/funname=" + std::wstring(kitbay::kManageModeKeyword),
                                  L"/funname=" + std::wstring(kitbay::kEditModeKeyword), L"/home",
                                  L"/skin=dusk"};
    Command("mode command", random_.Pick(lines));
    return true;
}

bool RandomUser::SendToolCommand() {
    constexpr std::array kOptions{L"", L"", L" /update=1", L" /update=1", L" /moduleupate=1"};
    const std::wstring line = L"/funname=" + PickTool();
    Command("tool command", line + random_.Pick(kOptions));
    return true;
}

bool RandomUser::SendRemoveCommand() {
    const std::wstring ids = PickTool();
    ExcuseDeletion(ids);
    Command("remove command", L"/rmtool=" + ids);
    return true;
}

bool RandomUser::RequestDelete() {
    const std::wstring ids = PickTool();
    Note("delete request", win::Narrow(ids));
    ExcuseDeletion(ids);
    deleteRequests_.push_back({ids, ::GetTickCount64(), std::async(std::launch::async, [ids] {
                                   constexpr UINT kPatienceMs = 60'000;
                                   Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(),
                                                       Kitbays::COPYDATA_DELETE_TOOL,
                                                       Kitbays::MakeIdsRecord(ids), kPatienceMs);
                               })});
    return true;
}

bool RandomUser::CallExport() {
    const std::wstring ids = PickTool();
    const bool uninstall = std::ranges::count(myTools_.Tools(), ids) > 0 && random_.OneIn(2);
    // Only this one never goes through the page.
    const bool aroundPage = uninstall && random_.OneIn(2);
    if (uninstall) {
        ExcuseDeletion(ids);
    }
    if (aroundPage && !IsAmong(removedAroundPage_, ids)) {
        removedAroundPage_.push_back(ids);
    }
    const wchar_t* const verb = aroundPage  ? L"uninstallex "
                                : uninstall ? L"uninstall "
                                            : L"install ";
    Note("export", win::Narrow(verb + ids));
    win::UniqueHandle call =
        win::StartProcess(test::SuitePath(aroundPage ? kCallerInSuite : LR"(Utils\toolctl.exe)"),
                          verb + ids, SW_HIDE);
    if (!call) {
        return false;
    }
    exportCalls_.push_back(std::move(call));
    return true;
}

bool RandomUser::KillExecutor() {
    constexpr DWORD kEndMs = 10'000;
    const auto executors = Executors();
    if (!executors.empty()) {
        Note("executor killed");
        test::KillProcess(random_.Pick(executors).pid, kEndMs);
    }
    return !executors.empty();
}

// Part of what the user does, and no wait for anything.
bool RandomUser::Pause() {
    const int milliseconds = random_.Between(50, 800);
    Note("pause", std::to_string(milliseconds));
    ::Sleep(milliseconds);
    return true;
}

void RandomUser::Note(const std::string& kind, const std::string& detail) {
    ++tally_[kind];
    trail_.Add(kind + " " + detail + (host_.Seen().prompt ? " (a prompt is up)" : ""));
}

void RandomUser::Look() {
    host_.Look();
    CheckLists();
}

void RandomUser::CheckLists() {
    for (const inspector::Removal& removal : host_.Seen().removals.Items()) {
        trail_.Add("  hit the button that removes " + win::Narrow(removal.ids));
        if (removal.button == ElementId::UnpinButton) {
            shortcuts_.Excuse(removal.ids);
        } else {
            ExcuseDeletion(removal.ids);
        }
    }
    // What a call does, also through a second start of the host, lands while it runs.
    std::erase_if(exportCalls_,
                  [](const win::UniqueHandle& call) { return win::WaitFor(call, 0); });
    myTools_.Check(!exportCalls_.empty());
    shortcuts_.Check(!exportCalls_.empty());
}

void RandomUser::AllowReturns() {
    myTools_.AllowReturns();
    shortcuts_.AllowReturns();
}

// The programs that were started open over the host. They are put aside, and run on for a while.
void RandomUser::TidyOtherWindows() {
    const DWORD hostThread = ::GetWindowThreadProcessId(host_.Window(), nullptr);
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(window) ||
            ::GetWindowThreadProcessId(window, nullptr) == hostThread) {
            continue;
        }
        if (win::WindowRect(window).left != 0) {
            ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
        } else if (random_.OneIn(12)) {
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}

auto RandomUser::PickTarget(const std::function<bool(const Target&)>& matches)
    -> std::optional<Target> {
    std::vector<Target> found;
    std::ranges::copy_if(host_.Seen().targets.Items(), std::back_inserter(found), matches);
    return found.empty() ? std::nullopt : std::optional(random_.Pick(found));
}

auto RandomUser::PickWithId(std::initializer_list<WORD> ids) -> std::optional<Target> {
    return PickTarget([&](const Target& target) {
        return target.window == host_.Window() && std::ranges::count(ids, target.id) > 0;
    });
}

POINT RandomUser::PickPointIn(const Target& target) {
    const RECT& rect = target.onScreen;
    return {random_.Between(rect.left, rect.right - 1), random_.Between(rect.top, rect.bottom - 1)};
}

// The first of the user's tools were added last, and are the likeliest to be installing.
const std::wstring& RandomUser::PickTool() {
    const std::vector<std::wstring>& own = myTools_.Tools();
    if (own.empty() || random_.OneIn(3)) {
        return random_.Pick(catalogue_);
    }
    return random_.OneIn(2) ? own.front() : random_.Pick(own);
}

bool RandomUser::Click(const std::string& kind, const std::optional<Target>& target) {
    if (!target) {
        return false;
    }
    const POINT point = PickPointIn(*target);
    const bool twice = random_.OneIn(10);
    Note(kind, std::to_string(target->id) + " at " + Describe(point) + (twice ? " twice" : ""));
    test::ClickAt(point);
    if (twice) {
        test::ClickAt(point);
    }
    return true;
}

void RandomUser::MoveTowards(POINT end) {
    for (const int stepsLeft : {3, 2, 1}) {
        POINT at{};
        ::GetCursorPos(&at);
        test::MoveMouse({at.x + (end.x - at.x) / stepsLeft, at.y + (end.y - at.y) / stepsLeft});
        Look();
    }
}

void RandomUser::Command(const std::string& kind, const std::wstring& line) {
    Note(kind, win::Narrow(line));
    HandOver(host_.Window(), line);
}

void RandomUser::ExcuseDeletion(const std::wstring& ids) {
    myTools_.Excuse(ids);
    shortcuts_.Excuse(ids);
}

}  // namespace abuse
