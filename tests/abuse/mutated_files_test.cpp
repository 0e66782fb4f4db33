#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>
#include <kitbay/executor.h>

#include "catalog/catalog_loader.h"
#include "catalog/entry_tool_store.h"
#include "catalog/main_catalog_file.h"
#include "catalog/recent_tools.h"
#include "catalog/tool_file.h"
#include "catalog/tool_icons.h"
#include "catalog/update_reminders.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "core/suite_registry.h"
#include "inspected_host.h"
#include "mutator.h"
#include "search/search_index.h"
#include "support/files.h"
#include "support/ui_input.h"
#include "win/rect.h"
#include "win/strings.h"
#include "win/window.h"

namespace abuse {
namespace {

using namespace kitbay;

constexpr wchar_t kInstalled[] = L"InstalledTools";
constexpr wchar_t kPinned[] = L"EntryTools";
constexpr wchar_t kMainFile[] = LR"(Config\kitbays\OstraKitbays.xml)";

// As much of each id as counts. Wine's XML reader garbles a run of some thousand Chinese
// characters.
std::vector<std::string> IdsOf(const std::vector<ToolEntry>& entries) {
    std::vector<std::string> list;
    for (const ToolEntry& entry : entries) {
        list.push_back(win::Narrow(Kitbays::IdInRecord(entry.Ids)));
    }
    return list;
}

// What the next start would find.
std::vector<std::string> IdsAfterSaving(const std::vector<ToolEntry>& entries) {
    StoredToolList list(kInstalled);
    list.Load();
    list.entries = entries;
    EXPECT_TRUE(list.Save());
    list.Load();
    return IdsOf(list.entries);
}

class MutatedFilesIsolated : public AbuseTest {
protected:
    MutatedFilesIsolated() {
        ModuleState::Instance().SetCommonLibraryDepth(1);
        LoadMainThreadClub();
    }

    void WriteMutant(const std::wstring& path, const std::string& original) {
        const std::string bytes = MutateFile(original, random_);
        trail_.Add(Printable(path) + ": " + Printable(bytes));
        test::WriteBytes(path, bytes);
    }

    void StoreMutant(const wchar_t* name, const std::wstring& original) {
        constexpr std::array<DWORD, 4> kOtherTypes{REG_EXPAND_SZ, REG_BINARY, REG_MULTI_SZ,
                                                   REG_DWORD};
        const std::wstring text = MutateText(original, random_);
        std::string bytes = BytesOf(text);
        if (random_.OneIn(8)) {
            bytes = MutateBytes(bytes, random_);
        }
        const DWORD type = random_.OneIn(8) ? random_.Pick(kOtherTypes) : REG_SZ;
        trail_.Add(Printable(name) + " of type " + std::to_string(type) + " and " +
                   std::to_string(bytes.size()) + " bytes, from " + Printable(text));
        // The system looks for a terminator just past the end.
        const DWORD size = bytes.size();
        bytes.append(sizeof(wchar_t), '\0');
        ::RegSetValueExW(OpenModuleKey(KeyAccess::Write).Get(), name, 0, type,
                         reinterpret_cast<const BYTE*>(bytes.data()), size);
    }

    // A list of sample tools, as the product stores it.
    std::wstring ValidList(size_t length) const {
        std::vector<ToolEntry> entries;
        for (const std::wstring& file : std::span(toolFiles_).first(length)) {
            entries.push_back(ToolEntry::Of(ReadToolFile(file).value()));
        }
        IdsAfterSaving(entries);
        return OpenModuleKey().ReadString(kInstalled).value();
    }

    // Inputs that are all refused, or all taken, would prove little.
    void ExpectBothKinds(unsigned taken) const {
        std::printf("%u inputs, %u taken\n", inputs_, taken);
        EXPECT_GT(taken, inputs_ / 10);
        EXPECT_LT(taken, inputs_);
    }

    const unsigned inputs_ = Setting("KITBAY_ABUSE_INPUTS", 500);
    const std::vector<std::wstring> toolFiles_ = SampleToolFiles();
    test::TempFolder folder_;
};

TEST_F(MutatedFilesIsolated, AToolThatIsReadCanBeFoundAndDoesNotSpoilTheUsersList) {
    const std::wstring path = folder_.Path(L"tool.xml");
    unsigned taken = 0;
    for (unsigned input = 0; input < inputs_; ++input) {
        WriteMutant(path, test::ReadBytes(random_.Pick(toolFiles_)));
        const auto tool = ReadToolFile(path);
        if (!tool) {
            continue;
        }
        ++taken;
        GetToolExePath(*tool);
        IsUpdateAvailable(*tool);
        ResolveIconPath(tool->IconPath);
        SearchIndex index(SearchIndex::Scope::NamesThenDescriptions);
        index.AddToIndex(tool->IDS, tool->Name, tool->Description);
        index.Match(tool->Name);
        index.Match(L"zhongxing");

        ToolEntry neighbour;
        neighbour.Ids = L"Neighbour";
        const std::vector entries{ToolEntry::Of(*tool), neighbour};
        ASSERT_EQ(IdsAfterSaving(entries), IdsOf(entries));
    }
    ExpectBothKinds(taken);
}

TEST_F(MutatedFilesIsolated, AMainFileThatIsReadListsEveryToolOnce) {
    constexpr size_t kTools = 3;
    for (const wchar_t* name : {L"StickyNote.xml", L"ScreenSnip.xml", L"VirusScan.xml"}) {
        test::CopyFileTo(test::SuitePath(LR"(Config\kitbays\)") + name, folder_.Path(name));
    }
    const std::string original = test::ReadBytes(test::SuitePath(kMainFile));
    unsigned taken = 0;
    for (unsigned input = 0; input < inputs_; ++input) {
        WriteMutant(folder_.Path(L"OstraKitbays.xml"), original);
        const MainCatalogFile file(folder_.Path());
        file.LoadHotLinks();
        const std::vector<ToolEntry> defaults = file.LoadDefaultEntries();
        ASSERT_EQ(IdsAfterSaving(defaults), IdsOf(defaults));

        const GroupList groups = CatalogLoader::LoadFolder(folder_.Path());
        size_t listed = 0;
        for (const CKitbayGroup& group : groups.Groups()) {
            listed += group.GetTools().size();
        }
        ASSERT_EQ(listed, file ? kTools : 0);
        taken += file ? 1 : 0;
    }
    ExpectBothKinds(taken);
}

TEST_F(MutatedFilesIsolated, WhatIsReadOfAStoredListIsKeptWhenAToolIsAdded) {
    const std::wstring installed = ValidList(5);
    const std::wstring pinned = ValidList(3);
    ToolInfo added;
    added.IDS = L"Added";
    unsigned taken = 0;
    for (unsigned input = 0; input < inputs_; ++input) {
        StoreMutant(kInstalled, installed);
        StoreMutant(kPinned, pinned);
        StoreMutant(L"recent", L"ZipTool;DiskMap;a=b;");
        CRecentTools::Instance().Load();

        CEntryToolStore store;
        store.Load(folder_.Path(), false);
        taken += store.GetInstalled().empty() ? 0 : 1;
        store.EnsureInstalled(added).Wait(INFINITE);
        const auto expected = IdsOf(store.GetInstalled());
        store.Load(folder_.Path(), false);
        ASSERT_EQ(IdsOf(store.GetInstalled()), expected);
    }
    ExpectBothKinds(taken);
}

TEST_F(MutatedFilesIsolated, TheHostShowsAndClosesWithEveryFileAndListSpoilt) {
    constexpr unsigned kInputsPerStart = 250;
    std::vector<std::pair<std::wstring, std::string>> originals;
    for (const std::wstring& path : toolFiles_) {
        originals.emplace_back(path, test::ReadBytes(path));
    }
    for (const auto* name : {kMainFile, LR"(Config\BottomGroupCfg.xml)"}) {
        originals.emplace_back(test::SuitePath(name), test::ReadBytes(test::SuitePath(name)));
    }
    const std::wstring installed = ValidList(20);
    const std::wstring pinned = ValidList(4);

    for (unsigned start = 0; start * kInputsPerStart < inputs_ && !HasFailure(); ++start) {
        for (const auto& [path, original] : originals) {
            WriteMutant(path, original);
        }
        StoreMutant(kInstalled, installed);
        StoreMutant(kPinned, pinned);

        InspectedHost host;
        test::MoveMouse(win::Center(win::WindowRect(host.Window())));
        for (int screen = 0; screen < 10; ++screen) {
            test::TurnWheel(4);
            host.Look();
        }
        for (const auto* line : {L"/funname=modifykitbay_quickentry", L"/home"}) {
            HandOver(host.Window(), line);
            host.Look();
        }
        host.TakeCensus();
        ASSERT_TRUE(host.Seen().census.heapsAreIntact);
    }
}

}  // namespace
}  // namespace abuse
