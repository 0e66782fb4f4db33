#include <algorithm>
#include <chrono>
#include <future>
#include <string_view>
#include <thread>

#include <kitbay/executor.h>

#include "install/executor_client.h"
#include "install/executor_link.h"
#include "install/install_fixture.h"
#include "install/task_queue.h"
#include "install/tool_removal.h"
#include "support/files.h"
#include "support/sent_probe.h"
#include "support/wait.h"
#include "win/handle.h"

namespace kitbay {
namespace {

using namespace Kitbays;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(InstallLine, FollowsTheInstallTypeAndTheSystem) {
    const struct {
        int type;
        bool is64;
        const wchar_t* address64;
        std::optional<std::wstring> line;
    } cases[] = {
        {0, true, L"b",
         LR"(/TASKTYPE=InstallBySetup /KITBAYIDS=T "/KITBAYURL=b" "/SETUPPARAM=/S /x" /KITBAYNOTIFY=-2)"},
        {0, true, L"",
         LR"(/TASKTYPE=InstallBySetup /KITBAYIDS=T "/KITBAYURL=a" "/SETUPPARAM=/S /x" /KITBAYNOTIFY=-2)"},
        {0, false, L"b",
         LR"(/TASKTYPE=InstallBySetup /KITBAYIDS=T "/KITBAYURL=a" "/SETUPPARAM=/S /x" /KITBAYNOTIFY=-2)"},
        {1, true, L"", LR"(/TASKTYPE=InstallByV3 /KITBAYIDS=T "/KITBAYURL=" /KITBAYNOTIFY=-2)"},
        {1, false, L"b", LR"(/TASKTYPE=InstallByV3 /KITBAYIDS=T "/KITBAYURL=a" /KITBAYNOTIFY=-2)"},
        {2, false, L"b", std::nullopt},
    };
    for (const auto& c : cases) {
        ToolInfo tool;
        tool.IDS = L"T";
        tool.InstallType = c.type;
        tool.Pdown32 = L"a";
        tool.Pdown64 = c.address64;
        tool.InstallSilentParam = L"/S /x";
        EXPECT_EQ(BuildInstallLine(tool, c.is64, reinterpret_cast<HWND>(-2)), c.line);
    }
}

TEST(InstallLine, NoValueCanAddAnOption) {
    ToolInfo tool;
    tool.IDS = L"T /KITBAYURL=x";
    tool.Pdown32 = LR"(a" "/KITBAYNOTIFY=7)";
    tool.InstallSilentParam = LR"(/D="C:\a b" C:\)";
    EXPECT_EQ(
        BuildInstallLine(tool, false, nullptr),
        LR"(/TASKTYPE=InstallBySetup "/KITBAYIDS=T /KITBAYURL=x" "/KITBAYURL=a\" \"/KITBAYNOTIFY=7")"
        LR"( "/SETUPPARAM=/D=\"C:\a b\" C:\\" /KITBAYNOTIFY=0)");
}

TEST(Records, CarryAtMost98CharactersOfAnId) {
    EXPECT_EQ(MakeIdsRecord(std::wstring(120, L'x')).ids, std::wstring(98, L'x'));
}

// "+a" installs tool a, and "-a" cancels it.
TEST(TaskQueue, KeepsOrderAndDropsWhatALaterTaskReplaces) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"+a+b+A", L"+b+A"}, {L"+a-a", L"+a-a"},   {L"+a-a+a", L"+a"},
        {L"-a+a", L"-a+a"},   {L"-a+b-A", L"+b-A"},
    };
    for (const auto& [pushed, expected] : cases) {
        TaskQueue queue;
        for (size_t i = 0; i < pushed.size(); i += 2) {
            const std::wstring ids = pushed.substr(i + 1, 1);
            pushed[i] == L'+' ? queue.PushInstall(ids) : queue.PushCancel(ids);
        }
        std::wstring popped;
        while (const auto task = queue.PopFront()) {
            popped += (task->type == ExecutorTask::Type::Install ? L'+' : L'-') + task->ids;
        }
        EXPECT_EQ(popped, expected);
    }
}

class NotifyWindowIsolated : public InstallFixture {
protected:
    static LRESULT Send(ULONG_PTR kind, DWORD size, void* bytes) {
        COPYDATASTRUCT data{kind, size, bytes};
        return SendMessageW(FindPageNotifyWindow(), WM_COPYDATA, 0,
                            reinterpret_cast<LPARAM>(&data));
    }
};

TEST_F(NotifyWindowIsolated, TakesOnlyWellFormedRecords) {
    CExecutorClient::Instance().Init();
    EXPECT_EQ(SendMessageW(FindPageNotifyWindow(), WM_COPYDATA, 0, 0), 0);
    for (ULONG_PTR kind = 0; kind <= 10; ++kind) {
        for (const DWORD size : {0, 4, 203, 204, 207, 208, 209}) {
            ToolStateRecord records[2] = {MakeProgressRecord(L"a", 1)};
            records[0].cb = size == 208 ? 204 : 208;
            EXPECT_EQ(Send(kind, size, records), (kind == 1 || kind == 2) && size == 208);
            EXPECT_EQ(Send(kind, size, nullptr), 0);
        }
    }
    EXPECT_THAT(states_, IsEmpty());
    EXPECT_THAT(progress_, IsEmpty());
    EXPECT_THAT(services_.deleteRequests, IsEmpty());

    const std::wstring unterminated(100, L'x');
    AddTool(unterminated);
    ToolStateRecord state{.value = 77};
    ToolIdsRecord request;
    std::ranges::copy(unterminated, state.id);
    std::ranges::copy(unterminated, request.ids);
    EXPECT_EQ(Send(COPYDATA_TOOL_STATE, sizeof state, &state), 1);
    EXPECT_EQ(Send(COPYDATA_TOOL_PROGRESS, sizeof state, &state), 1);
    EXPECT_EQ(Send(COPYDATA_DELETE_TOOL, sizeof request, &request), 1);
    EXPECT_THAT(states_, ElementsAre(Pair(unterminated, ElementsAre(InstallState{77}))));
    EXPECT_THAT(progress_, ElementsAre(Pair(unterminated, ElementsAre(77))));
    EXPECT_TRUE(test::WaitFor([&] { return !services_.deleteRequests.empty(); }));
    EXPECT_THAT(services_.deleteRequests, ElementsAre(unterminated));
}

TEST_F(NotifyWindowIsolated, SaysWhetherItTakesADeleteRequest) {
    CExecutorClient::Instance().Init();
    test::PromptWatcher& prompts = ShowPage();
    EnableWindow(services_.hostWindow, FALSE);
    EXPECT_EQ(RequestDeleteFromPage(L"UsbGuard"), DeleteRequest::Dropped) << "a modal window is up";
    EnableWindow(services_.hostWindow, TRUE);
    EXPECT_EQ(RequestDeleteFromPage(L"UsbGuard"), DeleteRequest::Taken);
    EXPECT_EQ(RequestDeleteFromPage(L"NoSuchTool"), DeleteRequest::Dropped);
    services_.hasTiles = false;
    EXPECT_EQ(RequestDeleteFromPage(L"ZipTool"), DeleteRequest::Dropped);
    services_.hasTiles = true;

    const auto running = StartSampleTool(test::SuitePath(L"Tools\\FileShred.exe"));
    prompts.Answer(test::PromptControl::FirstButton);
    EXPECT_EQ(RequestDeleteFromPage(L"FileShred"), DeleteRequest::Dropped)
        << "it may not be closed";
    ASSERT_TRUE(prompts.WaitUntilAnswered());
    EXPECT_THAT(prompts.Texts(), ElementsAre(L"文件粉碎正在运行，请关闭后再试！"));

    // Nobody could show the page, so the user could not be asked about a tool that is installed.
    services_.pageVisible = false;
    EXPECT_EQ(RequestDeleteFromPage(L"UsbGuard"), DeleteRequest::Dropped);
    EXPECT_EQ(RequestDeleteFromPage(L"TwinFinder"), DeleteRequest::Taken) << "nothing to ask";
    EXPECT_TRUE(test::WaitFor([&] { return services_.deleteRequests.size() == 2; }));
    EXPECT_THAT(services_.deleteRequests, ElementsAre(L"UsbGuard", L"TwinFinder"));
    EXPECT_EQ(services_.myToolsSelections, 5) << "the page is shown all the same";
}

TEST_F(NotifyWindowIsolated, TakesARequestDuringADragAndCarriesItOutAfterTheDrop) {
    CExecutorClient::Instance().Init();
    ShowPage();
    ModuleState::Instance().SetBusy(true);
    EXPECT_EQ(RequestDeleteFromPage(L"UsbGuard"), DeleteRequest::Taken);
    test::PumpMessages();
    EXPECT_THAT(services_.deleteRequests, IsEmpty()) << "its prompt would not be shown";
    ModuleState::Instance().SetBusy(false);
    EXPECT_TRUE(test::WaitFor([&] { return services_.deleteRequests.size() == 1; }));
}

// A host that takes its time to show the page, until the sender has had its answer.
class SlowHost final : public IHostNotify {
public:
    STDMETHOD(Notify)(LPCWSTR topic, LPARAM, LPCWSTR, LPARAM) override {
        if (std::wstring_view(topic) == kTopicShowFunction) {
            WaitForSingleObject(answered.get(), 30'000);
        }
        return S_OK;
    }

    win::UniqueHandle answered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

TEST_F(NotifyWindowIsolated, AnswersBeforeItShowsThePage) {
    CExecutorClient::Instance().Init();
    ShowPage();
    services_.pageVisible = false;
    SlowHost host;
    ModuleState::Instance().SetHostNotify(&host);
    auto sender = std::async(std::launch::async, [&] {
        const DeleteRequest answer = RequestDeleteFromPage(L"UsbGuard");
        SetEvent(host.answered.get());
        return answer;
    });
    ASSERT_TRUE(test::WaitFor(
        [&] { return sender.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(sender.get(), DeleteRequest::Taken) << "not held up by the page";
    // The flow waits until the page that it asked for is shown.
    EXPECT_TRUE(test::WaitFor([&] { return services_.myToolsSelections == 1; }));
    test::PumpMessages();
    EXPECT_THAT(services_.deleteRequests, IsEmpty());
    services_.pageVisible = true;
    EXPECT_TRUE(test::WaitFor([&] { return services_.deleteRequests.size() == 1; }));
    ModuleState::Instance().SetHostNotify(nullptr);
}

// The caller's thread may have windows, whose senders must not wait for the pause.
TEST(DeleteRequest, ThePauseForAPageThatMayBeStartingServesWhatIsSent) {
    ASSERT_FALSE(FindPageNotifyWindow());
    bool served = false;
    const test::SentProbe probe([&] { served = true; });
    std::thread sender([&] { probe.Send(2000); });
    EXPECT_EQ(RequestDeleteFromPage(L"ZipTool"), DeleteRequest::NoPage);
    sender.join();
    EXPECT_TRUE(served);
}

TEST_F(NotifyWindowIsolated, IsNotTakenForAPageInExternalMode) {
    ModuleState::Instance().SetExternalMode(true);
    CExecutorClient::Instance().Init();
    EXPECT_NE(FindWindowW(kNotifyWindowClass, nullptr), nullptr);
    EXPECT_EQ(RequestDeleteFromPage(L"ZipTool"), DeleteRequest::NoPage);
}

}  // namespace
}  // namespace kitbay
