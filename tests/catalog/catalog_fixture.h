#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "catalog/tool_catalog.h"
#include "core/engine_library.h"
#include "core/module_state.h"
#include "core/suite_registry.h"
#include "support/files.h"
#include "support/registry.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {

// The ids as one text, such as "a b c".
inline std::string IdsOf(const std::vector<ToolEntry>& entries) {
    std::string text;
    for (const ToolEntry& entry : entries) {
        text += (text.empty() ? "" : " ") + win::Narrow(entry.Ids);
    }
    return text;
}

inline std::string IdsOf(const ToolList& tools) {
    std::vector<ToolEntry> entries;
    for (const ToolInfo* tool : tools) {
        entries.push_back(ToolEntry::Of(*tool));
    }
    return IdsOf(entries);
}

// Waits until the change has been carried out or refused, and answers whether it was stored.
inline bool Stores(const ListChange& change) {
    constexpr DWORD kLongerThanAnyChangeTakes = 60'000;
    return change.Wait(kLongerThanAnyChangeTakes).value_or(false);
}

inline ToolInfo ToolNamed(const std::wstring& ids) {
    ToolInfo tool;
    tool.IDS = ids;
    return tool;
}

// An empty catalogue folder and a catalogue manager of the case's own, in a process that has not
// necessarily loaded the engine.
class CatalogFolderTest : public test::CleanRegistryTest {
protected:
    CatalogFolderTest() { test::RemovePath(folder_); }
    ~CatalogFolderTest() override {
        catalog_.WaitForLoad();
        ModuleState::Instance().SetExternalMode(false);
    }

    std::wstring PathOf(std::wstring_view name) const { return win::JoinPath(folder_, name); }

    void WriteMain(const std::string& elements) const {
        test::WriteBytes(PathOf(L"OstraKitbays.xml"), "<Any>" + elements + "</Any>");
    }

    static std::string ToolXml(const std::string& attributes) {
        return "<Any><ToolsList><ToolsInfo " + attributes + "/></ToolsList></Any>";
    }

    // A listed tool. The files are read in the order in which they were written.
    void WriteTool(const std::string& ids, int group, const std::string& attributes = {}) {
        test::WriteBytes(PathOf(std::to_wstring(nextFile_++) + L".xml"),
                         ToolXml("Show='1' IDS='" + ids + "' GroupID='" + std::to_string(group) +
                                 "' " + attributes));
    }

    void Reload() {
        catalog_.Reload();
        catalog_.WaitForLoad();
    }

    // One tool for each letter.
    static std::wstring ListXml(std::wstring_view letters) {
        std::wstring text = L"<Tools>";
        for (const wchar_t letter : letters) {
            text += std::wstring(L"<Tool Ids='") + letter + L"'/>";
        }
        return text + L"</Tools>";
    }

    static void Store(const wchar_t* name, const std::wstring& text) {
        OpenModuleKey(KeyAccess::Write).WriteString(name, text);
    }

    static std::optional<std::wstring> Stored(const wchar_t* name) {
        return OpenModuleKey().ReadString(name);
    }

    static std::string StoredIds(const wchar_t* name) {
        StoredToolList list(name);
        list.Load();
        return list.GetState() == StoredToolList::State::Read ? IdsOf(list.entries) : "(none)";
    }

    const std::wstring folder_ = Locator().GetConfigDir();
    CToolCatalog catalog_;

private:
    int nextFile_ = 100;
};

class CatalogTest : public CatalogFolderTest {
protected:
    CatalogTest() { LoadMainThreadClub(); }
};

}  // namespace kitbay
