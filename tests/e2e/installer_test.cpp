#include <algorithm>

#include "exports_fixture.h"
#include "support/host_process.h"
#include "support/ui_input.h"
#include "support/ui_screen.h"

namespace test {
namespace {

using Kitbays::IKitbayInstaller;
using Kitbays::InstallState;

constexpr wchar_t kPageProgram[] = LR"(Utils\OstraKitbayUpdate.exe)";
constexpr wchar_t kExecutor[] = LR"(Utils\OstraKitbayExecutor.exe)";
constexpr wchar_t kPageClass[] = L"OstraKitbayUpdatePage";

// Calls by slot number, from 1, as a caller built by another compiler does.
template <class... Arguments>
INT_PTR CallSlot(void* object, int slot, Arguments... arguments) {
    using Method = INT_PTR(WINAPI*)(void*, Arguments...);
    return (*static_cast<Method**>(object))[slot - 1](object, arguments...);
}

void* CallDestructorSlot(void* object, int slot, unsigned flags) {
    using Method = void*(__thiscall*)(void*, unsigned);
    return (*static_cast<Method**>(object))[slot - 1](object, flags);
}

// A callback as a C program would lay it out.
struct RawCallback {
    static void WINAPI OnProgress(RawCallback* self, int percent, LPARAM) {
        self->percent = percent;
    }
    static void WINAPI OnState(RawCallback* self, InstallState state, LPARAM context) {
        self->states.push_back(state);
        self->context = context;
        if (self->toRelease) {
            std::exchange(self->toRelease, nullptr)->Release();
        }
    }
    static constexpr struct {
        decltype(&OnProgress) first;
        decltype(&OnState) second;
    } kSlots{OnProgress, OnState};

    const void* slots = &kSlots;
    int percent = 0;
    std::vector<InstallState> states;
    LPARAM context = 0;
    IKitbayInstaller* toRelease = nullptr;
};

class Installer : public PageTest {
protected:
    static IKitbayInstaller* Create(LPCWSTR ids) {
        EXPORTED(ExternalZefaInstallTool)(nullptr, FALSE);
        return EXPORTED(CreateToolInstaller)(ids, 0);
    }

    void ShowAllViews(std::wstring_view screenshot) {
        const std::pair<const wchar_t*, const wchar_t*> views[] = {
            {L"installing_prompt", L"是否安装重复文件查找？"},
            {nullptr, L"正在安装重复文件查找"},
            {L"failed", L"重复文件查找安装失败"},
            {L"updateing", L"正在更新重复文件查找"},
            {L"uninst", L"是否卸载重复文件查找？"}};
        SetSetupSwitches(L"TwinFinder", "/time=100000");
        IKitbayInstaller* installer = Create(L"TwinFinder");
        EXPECT_FALSE(installer->GetUI()->ShowInstaller(Host().Host(), nullptr, &Host(), nullptr));

        int index = 0;
        Element last;
        for (const auto& [mode, title] : views) {
            const int left = 40 + index % 2 * 440;
            const int top = 11 + index++ / 2 * 166;
            last = Host().AddContainer(1, {left, top, left + 400, top + 154});
            EXPECT_TRUE(CallSlot(installer->GetUI(), 3, Host().Host(), last.Get(), nullptr, mode));
            EXPECT_TRUE(IsInView(FindShownText(last, title))) << win::Narrow(title);
        }
        installer->Release();
        const Element bar = FindAllById(Host().Root(), 2154).at(1);
        EXPECT_TRUE(WaitFor([&] { return RectOf(bar).right - RectOf(bar).left > 150; }));
        Screenshot(screenshot);
    }
};

TEST_F(Installer, EverySlotIsInItsPlace) {
    EditCatalogFile(L"UsbGuard.xml", R"(Name="U盘卫士")", R"(Name="100%s")");
    IKitbayInstaller* installer = Create(L"usbguard");
    ASSERT_TRUE(installer);
    EXPECT_EQ(CallSlot(installer, 1, 7, 7), 1);
    for (const int slot : {4, 7, 8, 13}) {
        EXPECT_EQ(CallSlot(installer, slot, 7, 7), 0);
    }
    wchar_t text[MAX_PATH] = L"untouched";
    EXPECT_EQ(CallSlot(installer, 5, text, 5), 0);
    EXPECT_EQ(CallSlot(installer, 5, text, -1), 0);
    EXPECT_EQ(CallSlot(installer, 5, nullptr, 99), 0);
    EXPECT_STREQ(text, L"untouched");
    EXPECT_EQ(CallSlot(installer, 5, text, 6), 1);
    EXPECT_STREQ(text, L"100%s");
    EXPECT_EQ(CallSlot(installer, 6, text, MAX_PATH, 0), 1);
    EXPECT_TRUE(win::IsFile(text));
    EXPECT_EQ(CallSlot(installer, 9), 1);
    EXPECT_EQ(CallSlot(installer, 10) | CallSlot(installer, 11), 0);

    void* ui = reinterpret_cast<void*>(CallSlot(installer, 2));
    EXPECT_EQ(ui, installer->GetUI());
    const ProbeInPlaceOf program(kPageProgram);
    EXPECT_EQ(CallSlot(ui, 1, 77, 3, 4), 1);
    EXPECT_TRUE(program.WaitForLineWith(L"-Page=Install -Parent=77 -x=3 -y=4 -ids=usbguard"));
    EXPECT_EQ(CallSlot(ui, 2, 0, -1, 5), 1);
    EXPECT_TRUE(program.WaitForLineWith(L"-Page=Update -Parent=0 -x=-1 -y=5 -ids=usbguard"));
    EXPECT_EQ(CallSlot(ui, 5, 7, 7) | CallSlot(ui, 6, 7, 7), 0);
    EXPECT_EQ(CallDestructorSlot(ui, 4, 0), ui);
    EXPECT_EQ(CallDestructorSlot(installer, 14, 1), installer);
    EXPECT_EQ(CallSlot(Create(L"ZipTool"), 3), 0);
}

TEST_F(Installer, WhatCannotBeFoundOrStartedIsAnsweredWithZero) {
    for (const LPCWSTR ids : {LPCWSTR{}, L"", L"NoSuchTool"}) {
        EXPECT_FALSE(Create(ids));
    }
    IKitbayInstaller* installer = Create(L"ZipTool");
    CopyFileTo(FixturePath(LR"(unsigned\probe.exe)"), SuitePath(kPageProgram));
    EXPECT_EQ(installer->GetUI()->ShowInstallPage(nullptr, 0, 0), 0);
    EXPECT_EQ(installer->GetUI()->ShowUpdatePage(nullptr, 0, 0), 0);
    installer->Release();
}

TEST_F(Installer, ACallbackHearsItsOwnToolUntilItsInstallerIsReleased) {
    SetSetupSwitches(L"TwinFinder", "/time=0");
    SetSetupSwitches(L"DiskMap", "/time=0 /fail");
    const auto hears = [](const RawCallback& callback, InstallState state) {
        return WaitFor([&] { return std::ranges::count(callback.states, state) > 0; });
    };
    RawCallback first, second, installed, released;
    IKitbayInstaller* failing = Create(L"DiskMap");
    EXPECT_EQ(CallSlot(failing, 12, &first, 1), 1);
    ASSERT_TRUE(hears(first, InstallState::Failed));
    const auto heardOfItsOwn = first.states;

    IKitbayInstaller* twin = Create(L"TWINFINDER");
    released.toRelease = Create(L"TwinFinder");
    EXPECT_EQ(CallSlot(released.toRelease, 12, &released, 2), 1);
    EXPECT_EQ(CallSlot(twin, 12, &installed, 3), 1);
    ASSERT_TRUE(hears(installed, InstallState::Installed));
    EXPECT_EQ(installed.percent, 100);
    EXPECT_EQ(installed.context, 3);
    EXPECT_EQ(released.states.size(), 1u);

    EXPECT_EQ(CallSlot(failing, 12, &second, 4), 1);
    EXPECT_TRUE(hears(second, InstallState::Installing));
    EXPECT_EQ(first.states, heardOfItsOwn);
}

TEST_F(Installer, ACallbackHearsTheOutcomeWhereOnlyAQueryHasLoadedTheCatalogue) {
    SetSetupSwitches(L"TwinFinder", "/time=0");
    EXPORTED(ExternalIsToolInstall)(L"TwinFinder", FALSE);
    IKitbayInstaller* installer = EXPORTED(CreateToolInstaller)(L"TwinFinder", 0);
    RawCallback callback;
    EXPECT_EQ(CallSlot(installer, 12, &callback, 1), 1);
    EXPECT_TRUE(
        WaitFor([&] { return std::ranges::count(callback.states, InstallState::Installed); }));
    EXPECT_TRUE(IsOnDisk(L"TwinFinder"));
    EXPECT_FALSE(Kitbays::FindPageNotifyWindow()) << "this process is no page";
    installer->Release();
}

TEST_F(Installer, InstallReturnsBeforeTheExecutorStartsAndReportsALaunchThatFailed) {
    EditCatalogFile(L"DiskMap.xml", R"(InstallType="0")", R"(InstallType="5")");
    RawCallback failed;
    EXPECT_EQ(CallSlot(Create(L"DiskMap"), 12, &failed, 1), 1);
    EXPECT_TRUE(WaitFor([&] { return std::ranges::count(failed.states, InstallState::Failed); }));

    // An executor that never shows its window keeps the worker waiting for it.
    const std::wstring trace = SuitePath(kExecutor) + L".trace";
    CopyFileTo(FixturePath(L"busy.exe"), SuitePath(kExecutor));
    RawCallback callback;
    EXPECT_EQ(CallSlot(Create(L"TwinFinder"), 12, &callback, 2), 1);
    EXPECT_FALSE(win::IsFile(trace)) << "the executor has started already";
    EXPECT_THAT(callback.states, testing::ElementsAre(InstallState::Installing));
    EXPECT_TRUE(WaitFor([&] { return win::IsFile(trace); }));
}

TEST_F(Installer, EachWindowShowsItsOwnView) {
    ShowAllViews(L"installer");
}

TEST_F(Installer, EachWindowShowsItsOwnViewAt150Percent) {
    if (!RerunAtScale(150)) {
        ShowAllViews(L"installer_150");
    }
}

TEST_F(Installer, ThePageProgramInstallsAndUpdatesAndThenCloses) {
    constexpr POINT kInstallButton{237, 159};
    constexpr POINT kCancelButton{337, 159};
    SetSetupSwitches(L"TwinFinder", "/time=0");
    const auto closes = [](HWND page) { return WaitFor([&] { return !::IsWindow(page); }); };
    for (const POINT button : {kCancelButton, kInstallButton}) {
        EXPECT_FALSE(IsOnDisk(L"TwinFinder"));
        ASSERT_TRUE(Create(L"TwinFinder")->GetUI()->ShowInstallPage(nullptr, 200, 100));
        const HWND page = WaitForWindow(kPageClass);
        EXPECT_FALSE(Kitbays::FindPageNotifyWindow());
        ClickIn(page, button);
        ASSERT_TRUE(closes(page));
    }
    EXPECT_TRUE(IsOnDisk(L"TwinFinder"));

    const std::wstring version = SuitePath(LR"(Tools\ZipTool.ver)");
    const std::string before = ReadBytes(version);
    ASSERT_TRUE(Create(L"ZipTool")->GetUI()->ShowUpdatePage(nullptr, -1, -1));
    EXPECT_TRUE(closes(WaitForWindow(kPageClass)));
    EXPECT_NE(ReadBytes(version), before);
}

}  // namespace
}  // namespace test
