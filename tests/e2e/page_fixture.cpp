/*
 * Puts the staged library's page into a test host and gives the cases ways to prepare, drive and
 * read it. Catalogue files and registry lists are changed first; BuildPage then makes a container,
 * fetches the page through the library's GetKitbayPage export and pumps the queue until the
 * catalogue is in. After that, tabs and tiles are found by control id beneath the container, so
 * those lookups need a built page. What the page did is read back from the registry, the tools log
 * and the statistics.
 */
#include "page_fixture.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include <kitbay/executor.h>

#include "support/files.h"
#include "support/statistics.h"
#include "support/tools_log.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"
#include "support/wait.h"
#include "win/path.h"
#include "win/strings.h"

namespace test {
namespace {

constexpr WORD kAllToolsHost = 1003;
constexpr WORD kTabList = 2224;
constexpr WORD kGroupTileName = 2130;
constexpr WORD kBannerName = 2136;
constexpr WORD kMyTileName = 2072;
constexpr WORD kMyTileList = 2144;

// Finds the text element that bears the name and answers its parent, the tile. The text must match
// in full, and null means that no tile has it.
Element TileNamed(ElementRef root, WORD nameId, std::wstring_view name) {
    for (const Element& text : FindAllById(root, nameId)) {
        if (TextOf(text) == name) {
            return ParentOf(text);
        }
    }
    return nullptr;
}

}  // namespace

HMODULE PageTest::Library() {
    // Loaded once per process and never freed, so every case shares one instance. A failed load is
    // remembered as well.
    static const HMODULE library = ::LoadLibraryW(SuitePath(LR"(Utils\Kitbay.dll)").c_str());
    if (!library) {
        throw std::runtime_error("The staged library does not load");
    }
    return library;
}

win::RegKey PageTest::ModuleKey() {
    return win::RegKey::Create(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel\Kitbays)");
}

void PageTest::EditCatalogFile(std::wstring_view name, std::string_view from, std::string_view to) {
    const std::wstring path = SuitePath(win::Format(LR"(Config\kitbays\%s)", name));
    std::string text = ReadBytes(path);
    // Replaces the first occurrence alone. A missing text throws, so that no case goes on with an
    // unchanged catalogue.
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::runtime_error("The catalogue file lacks " + std::string(from));
    }
    WriteBytes(path, text.replace(at, from.size(), to));
}

void PageTest::SetSetupSwitches(std::wstring_view ids, std::string_view switches) {
    EditCatalogFile(win::Format(L"%s.xml", ids), "/time=2000", switches);
}

bool PageTest::WasStarted(std::wstring_view ids) {
    // A line break is put before both the log and the id, so that an id counts just at the start
    // of a line. "DiskMap" is thus not found in "/updateid=DiskMap".
    const std::string line = "\n" + win::Narrow(ids) + ".exe";
    return ("\n" + ReadToolsLog()).find(line) != std::string::npos;
}

// Writes each id as the name too, without escaping, so ids must be plain words. StoredList would
// also skip one that holds other characters.
void PageTest::StoreList(const std::vector<std::wstring>& list, const wchar_t* value) {
    std::wstring xml = L"<Tools>";
    for (const std::wstring& ids : list) {
        xml += win::Format(LR"(<Tool Ids="%s" Name="%s"/>)", ids, ids);
    }
    ModuleKey().WriteString(value, xml + L"</Tools>");
}

std::vector<std::wstring> PageTest::StoredList(const wchar_t* value) {
    // Only read, so that it reads also a key that refuses writes.
    const std::wstring xml = win::RegKey::Open(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Havrel\Kitbays)")
                                 .ReadString(value)
                                 .value_or(L"");
    const std::wregex ids(LR"re(Ids="(\w+)")re");
    return {std::wsregex_token_iterator(xml.begin(), xml.end(), ids, 1), {}};
}

// Goes through the notify window as a record, with a time limit, and then runs what the request
// has queued.
LRESULT PageTest::RequestDelete(std::wstring_view ids) {
    const LRESULT answer =
        Kitbays::SendRecord(Kitbays::FindPageNotifyWindow(), Kitbays::COPYDATA_DELETE_TOOL,
                            Kitbays::MakeIdsRecord(ids), Kitbays::kDeleteRequestTimeoutMs);
    PumpMessages();
    return answer;
}

bool PageTest::WasReported(std::wstring_view query) {
    return std::ranges::count(ReadStatisticsWithoutVersion(), query) > 0;
}

UiHost& PageTest::Host() {
    return host_ ? *host_ : host_.emplace();
}

PromptWatcher& PageTest::Prompts() {
    return prompts_ ? *prompts_ : prompts_.emplace();
}

// May be called again in one case: container_ and page_ are replaced while the host stays.
void PageTest::BuildPage(const RECT& designRect) {
    container_ = Host().AddContainer(1, designRect);
    // Makes the watcher before the page, so that it is already there for a prompt during the
    // build.
    Prompts();
    auto* getPage = win::FindExport<decltype(GetKitbayPage)>(Library(), "GetKitbayPage");
    page_ = getPage(Host().Host(), container_.Get(), &Host());
    // The end of the catalogue's load waits in the queue.
    PumpMessages();
}

void PageTest::OpenPage() {
    BuildPage();
    MoveMouseAway();
    Page().Show(0, 0);
    PumpMessages();
}

Element PageTest::TabItem(Tab tab) const {
    // The values of Tab follow the order of the list's children, so a new tab has to be added in
    // the same place in both.
    return ChildrenOf(Find(kTabList)).at(static_cast<size_t>(tab));
}

// Nothing is answered when the list is missing or has no selection.
std::optional<Tab> PageTest::SelectedTab() const {
    Element item;
    if (const auto list = win::Query<IToviList>(Find(kTabList))) {
        list->GetSelectedItem(item.GetAddressOf());
    }
    return item ? std::optional(static_cast<Tab>(item->GetIndex())) : std::nullopt;
}

void PageTest::ClickTab(Tab tab) const {
    Click(TabItem(tab));
}

Element PageTest::Column() const {
    return ChildrenOf(Find(kAllToolsHost)).at(0);
}

// Looks among the group tiles first and then among the banners, so a group tile wins when both
// bear the name.
Element PageTest::SectionTile(std::wstring_view name) const {
    const Element tile = TileNamed(container_, kGroupTileName, name);
    return tile ? tile : TileNamed(container_, kBannerName, name);
}

Element PageTest::MyTile(std::wstring_view name) const {
    return TileNamed(Find(kMyTileList), kMyTileName, name);
}

std::vector<Element> PageTest::MyTiles() const {
    return ChildrenOf(Find(kMyTileList));
}

void PageTest::ScrollAndClick(ElementRef element) {
    ScrollIntoView(element);
    Click(element);
}

void PageTest::Screenshot(std::wstring_view name) {
    SaveScreenshot(Host().Handle(), name);
}

}  // namespace test
