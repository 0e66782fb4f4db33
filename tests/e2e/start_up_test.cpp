// The library as a host first meets it: through InitPreCreateUI.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <kitbay/executor.h>
#include <kitbay/page.h>
#include <kitbay/search.h>

#include "support/files.h"
#include "support/wait.h"
#include "win/com.h"
#include "win/library.h"
#include "win/path.h"
#include "win/registry.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr wchar_t kModuleKey[] = LR"(SOFTWARE\Havrel\Kitbays)";

// A host that only writes down the theme files it is handed.
class RecordingHost final : public IToviHost, IToviTheme, IToviResourceRegistry {
public:
    STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
        *object = iid == __uuidof(IToviResourceRegistry) ? static_cast<IToviResourceRegistry*>(this)
                                                         : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }

    STDMETHOD(CreateElement)(REFCLSID, REFIID, BSTR, void**) override { return E_NOTIMPL; }
    STDMETHOD(GetTheme)(IToviTheme** theme) override {
        *theme = this;
        return S_OK;
    }
    STDMETHOD(GetResources)(IUnknown** resources) override {
        *resources = static_cast<IToviHost*>(this);
        return S_OK;
    }

    STDMETHOD(GetFolder)(BSTR* folder) override {
        *folder = win::Bstr(test::SuitePath(L"Skin\\")).Detach();
        return S_OK;
    }
    STDMETHOD(SetFolder)(BSTR) override { return E_NOTIMPL; }
    STDMETHOD(AttachResources)(HWND, IToviResLoader*) override { return E_NOTIMPL; }

    STDMETHOD(RegisterThemeXml)(BSTR path) override {
        registered.push_back(L"xml " + win::FileName(path));
        if (onFirstRegistration) {
            std::exchange(onFirstRegistration, nullptr)();
        }
        return xmlResult;
    }
    STDMETHOD(RegisterThemeUi)(BSTR path) override {
        registered.push_back(L"ui " + win::FileName(path));
        return S_OK;
    }

    HRESULT xmlResult = S_OK;
    std::vector<std::wstring> registered;
    // Runs in the middle of the start-up.
    std::function<void()> onFirstRegistration;
};

class StartUp : public testing::Test {
protected:
    StartUp() {
        test::WriteBytes(test::SuitePath(LR"(Skin\Kitbay\kitbay_theme.xml)"), "");
        test::WriteBytes(test::SuitePath(LR"(Skin\Kitbay\Kitbay_theme.ui)"), "");
    }

    // Start-up only asks that there be a container.
    BOOL Init() { return init_(&host_, reinterpret_cast<IToviElement*>(&host_), nullptr); }

    static std::optional<std::wstring> InstalledTools() {
        return win::RegKey::Open(HKEY_LOCAL_MACHINE, kModuleKey).ReadString(L"InstalledTools");
    }

    // The library holds its host until the process ends.
    static inline RecordingHost host_;
    const HMODULE library_ = LoadLibraryW(test::SuitePath(L"Utils\\Kitbay.dll").c_str());
    decltype(InitPreCreateUI)* const init_ =
        win::FindExport<decltype(InitPreCreateUI)>(library_, "InitPreCreateUI");
};

TEST_F(StartUp, NeedsAHostAndAContainerAndThenHappensOnce) {
    EXPECT_EQ(GetProcAddress(library_, MAKEINTRESOURCEA(12)),
              GetProcAddress(library_, "InitPreCreateUI"));
    EXPECT_FALSE(init_(&host_, nullptr, nullptr));
    EXPECT_FALSE(init_(nullptr, reinterpret_cast<IToviElement*>(&host_), nullptr));
    EXPECT_FALSE(GetModuleHandleW(L"Tovis.dll"));

    EXPECT_TRUE(Init());
    EXPECT_TRUE(init_(nullptr, nullptr, nullptr));
    EXPECT_THAT(host_.registered, ElementsAre(L"xml kitbay_theme.xml", L"ui Kitbay_theme.ui",
                                              L"xml theme.xml", L"ui default_theme.ui"));
}

// Another program's first search on a thread of its own, while the host's start-up is under way:
// it must wait for that start-up, which loads the catalogue it searches.
TEST_F(StartUp, AFirstSearchDuringTheHostsStartUpWaitsForIt) {
    auto* const getSearchMgr = win::FindExport<decltype(GetSearchMgr)>(library_, "GetSearchMgr");
    std::thread search;
    std::atomic<int> found = -1;
    host_.onFirstRegistration = [&] {
        search = std::thread([&] {
            ToolSearchResults results;
            found = getSearchMgr()->Search(L"yptj", &results);
        });
    };
    EXPECT_TRUE(Init());
    search.join();
    EXPECT_EQ(found, 1);
    EXPECT_THAT(host_.registered, ElementsAre(L"xml kitbay_theme.xml", L"ui Kitbay_theme.ui",
                                              L"xml theme.xml", L"ui default_theme.ui"));
}

TEST_F(StartUp, SkipsAMissingThemeFileAndTheRestOfARefusedTheme) {
    test::RemovePath(test::SuitePath(LR"(Skin\Kitbay\kitbay_theme.xml)"));
    host_.xmlResult = E_FAIL;
    EXPECT_TRUE(Init());
    EXPECT_THAT(host_.registered, ElementsAre(L"ui Kitbay_theme.ui", L"xml theme.xml"));
}

TEST_F(StartUp, LoadsTheCatalogueAndSeedsMyToolsEvenIfTheHostUnloadsTheLibrary) {
    ASSERT_TRUE(Init());
    FreeLibrary(library_);
    ASSERT_EQ(GetModuleHandleW(L"Kitbay.dll"), library_);
    EXPECT_EQ(InstalledTools(), std::nullopt);

    ASSERT_TRUE(test::WaitFor([] { return InstalledTools().has_value(); }));
    EXPECT_THAT(*InstalledTools(), HasSubstr(LR"(<Tools><Tool Ids="VirusScan" Name="木马查杀")"));
    EXPECT_THAT(*InstalledTools(), Not(HasSubstr(L"Calculator")));
    EXPECT_TRUE(Kitbays::FindPageNotifyWindow());
}

TEST_F(StartUp, GoesOnWithoutLoadingAnUntrustedEngine) {
    test::CopyFileTo(test::FixturePath(L"unsigned\\probe.dll"), test::SuitePath(L"Tovis.dll"));
    EXPECT_TRUE(Init());
    EXPECT_FALSE(win::PathExists(test::SuitePath(L"Tovis.dll.trace")));
}

}  // namespace
