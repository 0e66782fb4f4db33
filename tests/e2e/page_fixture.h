#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <kitbay/page.h>

#include "support/ui_find.h"
#include "support/ui_host.h"
#include "support/ui_prompt.h"
#include "win/library.h"
#include "win/registry.h"

namespace test {

enum class Tab { Featured, Security, Data, Network, System, Games, Utilities, MyTools };

// Shows the catalogue page of the staged library in a test host. Change the catalogue and the
// registry first, then call OpenPage. A prompt that Prompts was not told of fails the case.
class PageTest : public testing::Test {
protected:
    static HMODULE Library();
    static win::RegKey ModuleKey();

    // Replaces a text in a file of the catalogue folder, such as L"ZipTool.xml".
    static void EditCatalogFile(std::wstring_view name, std::string_view from, std::string_view to);
    // What the sample setup of a tool is run with in place of "/time=2000".
    static void SetSetupSwitches(std::wstring_view ids, std::string_view switches);
    // Whether a sample tool has been started so far.
    static bool WasStarted(std::wstring_view ids);

    // The ids in one of the user's lists in the registry.
    static void StoreList(const std::vector<std::wstring>& list,
                          const wchar_t* value = L"InstalledTools");
    static std::vector<std::wstring> StoredList(const wchar_t* value = L"InstalledTools");
    // As another program of the suite does it. Answers whether the page took the request.
    static LRESULT RequestDelete(std::wstring_view ids);
    // `query` lacks the module's version.
    static bool WasReported(std::wstring_view query);

    // Both are made when they are first needed.
    UiHost& Host();
    PromptWatcher& Prompts();

    // Calls GetKitbayPage with a new container, and leaves the page hidden.
    void BuildPage(const RECT& designRect = {0, 0, 920, 508});
    // Builds and shows the page, with the mouse out of the way.
    void OpenPage();
    IToviUIPage& Page() const { return *page_; }
    // The container of the last build.
    ElementRef Container() const { return container_; }
    Element Find(WORD id) const { return FindById(container_, id); }

    Element TabItem(Tab tab) const;
    std::optional<Tab> SelectedTab() const;
    void ClickTab(Tab tab) const;
    // The scrolling column, whose children are the sections.
    Element Column() const;

    // The roots of tiles, by their tool's name. A my-tools tile shows a percentage instead while
    // it installs, so find it before or by its position.
    Element SectionTile(std::wstring_view name) const;
    Element MyTile(std::wstring_view name) const;
    std::vector<Element> MyTiles() const;

    // Scrolls the element into view first.
    static void ScrollAndClick(ElementRef element);
    void Screenshot(std::wstring_view name);

private:
    std::optional<UiHost> host_;
    std::optional<PromptWatcher> prompts_;
    Element container_;
    IToviUIPage* page_ = nullptr;
};

}  // namespace test
