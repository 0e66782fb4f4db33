#include <gtest/gtest.h>
#include <ostra/customization.h>

#include "core/library_loader.h"
#include "core/module_state.h"
#include "core/path_locator.h"
#include "core/suite_paths.h"
#include "support/files.h"
#include "support/registry.h"
#include "win/registry.h"
#include "win/scope.h"

namespace kitbay {
namespace {

using test::SuitePath;

// Counts its references, but lives on the stack.
template <class Interface>
struct Counted : Interface {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    ULONG references = 0;
};

struct FakeTheme : Counted<IToviTheme> {
    HRESULT STDMETHODCALLTYPE GetFolder(BSTR* out) override {
        *out = win::Bstr(folder).Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFolder(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachResources(HWND, IToviResLoader*) override { return E_NOTIMPL; }

    std::wstring folder = L"D:\\skin\\";
};

struct FakeHost : Counted<IToviHost> {
    HRESULT STDMETHODCALLTYPE CreateElement(REFCLSID, REFIID, BSTR, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTheme(IToviTheme** out) override {
        theme.AddRef();
        *out = &theme;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetResources(IUnknown**) override { return E_NOTIMPL; }

    FakeTheme theme;
};

class Paths : public test::CleanRegistryTest {};

TEST_F(Paths, TheLocatorFindsTheSuiteWithoutBeingPrepared) {
    EXPECT_EQ(CPathLocator().GetToviLibraryPath(), SuitePath(L"Tovis.dll"));
    EXPECT_EQ(CPathLocator().GetConfigDir(), SuitePath(L"Config\\kitbays"));
    EXPECT_EQ(CPathLocator().GetDefaultThemeXml(),
              SuitePath(L"Config\\newui\\themes\\default\\theme.xml"));
    EXPECT_EQ(CPathLocator().ResolveSuitePath(L"Utils\\a.exe"), SuitePath(L"Utils\\a.exe"));
    EXPECT_EQ(CPathLocator().ResolveSuitePath(L"D:\\a.exe"), L"D:\\a.exe");
}

TEST_F(Paths, ALayoutAskedForTooEarlyIsRightOnceThereIsAHost) {
    CPathLocator locator;
    EXPECT_EQ(locator.GetEntryLayout(), L"Kitbay\\Xml\\Entry.xml");

    FakeHost host;
    ModuleState::Instance().SetHost(&host);
    const win::ScopeExit forget([] { ModuleState::Instance().SetHost(nullptr); });
    EXPECT_EQ(locator.GetEntryLayout(), L"D:\\skin\\Kitbay\\Xml\\Entry.xml");
    EXPECT_EQ(host.theme.references, 0u);

    host.theme.folder = L"E:\\later\\";
    EXPECT_EQ(locator.ResolveThemePath(L"a.png"), L"D:\\skin\\a.png");
    EXPECT_EQ(locator.ResolveThemePath(L"C:\\a.png"), L"C:\\a.png");
}

TEST(SharedHost, IsReplacedOnlyWhenAskedAndHeldOnce) {
    FakeHost first;
    FakeHost second;
    ModuleState state;
    state.SetHostIfAbsent(&first);
    state.SetHostIfAbsent(&second);
    EXPECT_EQ(state.Host().Get(), &first);

    state.SetHost(&second);
    state.SetHost(&second);
    EXPECT_EQ(first.references, 0u);
    EXPECT_EQ(second.references, 1u);
}

TEST_F(Paths, ACustomisedCatalogueCountsWhenTheProxyIsLoadedAndTheFolderExists) {
    const test::TempFolder custom;
    const std::wstring standard = SuitePath(L"Config\\kitbays");
    const auto key = win::RegKey::Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Havrel\\Customization");
    key.WriteString(L"kitbays_config", custom.Path());
    CPathLocator early;
    EXPECT_EQ(early.GetConfigDir(), standard);

    const auto proxy = LoadTrustedLibrary(SuitePath(ostra::kProxyLibraryName));
    EXPECT_EQ(CPathLocator().GetConfigDir(), custom.Path());
    EXPECT_EQ(early.GetConfigDir(), standard);

    key.WriteString(L"kitbays_config", custom.Path(L"missing"));
    EXPECT_EQ(CPathLocator().GetConfigDir(), standard);
}

TEST_F(Paths, OnlyAFullToolPathOrOneThatExpandsEscapesItsBase) {
    ::SetEnvironmentVariableW(L"KITBAY_DRIVE", L"E:");
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"a\\b.exe", L"C:\\base\\a\\b.exe"},
        {L"D:\\b.exe", L"D:\\b.exe"},
        {L"d:\\", L"d:\\"},
        {L"\\\\server\\share\\b.exe", L"\\\\server\\share\\b.exe"},
        {L"D:b.exe", L"C:\\base\\D:b.exe"},
        {L"\\b.exe", L"C:\\base\\\\b.exe"},
        {L"", L"C:\\base\\"},
        {L"%KITBAY_DRIVE%\\b.exe", L"E:\\b.exe"},
        {L"%KITBAY_UNSET%\\b.exe", L"C:\\base\\%KITBAY_UNSET%\\b.exe"},
        {L"a\\%KITBAY_DRIVE%", L"C:\\base\\a\\%KITBAY_DRIVE%"},
    };
    for (const auto& [path, resolved] : cases) {
        EXPECT_EQ(ResolveToolPath(path, L"C:\\base"), resolved);
    }
}

TEST(PathsIsolated, TheSuiteFolderPrefersTheRegistryAndTheRootPrefersTheLibrary) {
    const std::wstring registered = L"D:\\" + std::wstring(300, L'x');
    win::RegKey::Create(HKEY_LOCAL_MACHINE, test::kAppPathsKey)
        .WriteString(L"Path", registered + L'\\', win::RegKey::Terminator::Omitted);
    EXPECT_EQ(GetSuiteDir(), registered);
    EXPECT_EQ(GetSuiteRootPath(L"a.xml"), SuitePath(L"a.xml"));

    test::ClearSuiteRegistry();
    EXPECT_EQ(GetSuiteDir(), registered);
}

}  // namespace
}  // namespace kitbay
