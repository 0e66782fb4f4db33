#pragma once

#include <future>
#include <list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "abuse_fixture.h"
#include "inspected_host.h"
#include "install/processes.h"
#include "list_watch.h"
#include "win/handle.h"

namespace abuse {

// Does to a running host whatever a person, or another program of the suite, could do, in any
// order. Throws as soon as the host is dead or stuck or has lost a tool.
class RandomUser {
public:
    RandomUser(InspectedHost& host, Random& random, Trail& trail);

    // Shows the home page, its skin and every section once, so that their pictures are loaded.
    void LookAround();

    void Act();

    // Starts an install and kills the executor.
    void BreakOffAnInstall();

    // Closes prompts and lets installs end. Throws unless the page then comes to have no tile too
    // many and none installing, and `otherElements` elements besides.
    inspector::Census Rest(std::optional<int> otherElements);

    // How often each thing has been done.
    std::string Summary() const;

private:
    using Target = inspector::Target;

    // Each answers false when there is nothing to do it to.
    bool AnswerPrompt();
    bool ClickPopup();
    bool ClickTab();
    bool ClickMyToolsTab();
    bool ClickHostTab();
    bool ClickSectionTile();
    bool ClickOwnTile();
    bool ClickModeSwitch();
    bool ClickDelete();
    bool ClickCancel();
    bool ClickAnything();
    bool DragTile();
    bool TurnWheel();
    bool Search();
    bool PressKey();
    bool SendModeCommand();
    bool SendToolCommand();
    bool SendRemoveCommand();
    bool RequestDelete();
    bool CallExport();
    bool KillExecutor();
    bool Pause();

    void Note(const std::string& kind, const std::string& detail = {});
    void Look();
    void CheckLists();
    void AllowReturns();
    void TidyOtherWindows();
    std::string FindUnrest(std::optional<int> otherElements);
    std::vector<kitbay::ProcessEntry> SuiteAtWork() const;
    std::string DescribeWork() const;

    std::optional<Target> PickTarget(const std::function<bool(const Target&)>& matches);
    std::optional<Target> PickWithId(std::initializer_list<WORD> ids);
    POINT PickPointIn(const Target& target);
    const std::wstring& PickTool();
    bool Click(const std::string& kind, const std::optional<Target>& target);
    void MoveTowards(POINT end);
    void Command(const std::string& kind, const std::wstring& line);
    void ExcuseDeletion(const std::wstring& ids);

    InspectedHost& host_;
    Random& random_;
    Trail& trail_;
    const std::vector<std::wstring> catalogue_ = SampleToolIds();
    ListWatch myTools_{L"InstalledTools"};
    ListWatch shortcuts_;
    struct DeleteRequest {
        std::wstring ids;
        ULONGLONG sentAt;
        std::future<void> answered;
    };
    // A request is not answered while its prompt is up.
    std::list<DeleteRequest> deleteRequests_;
    std::vector<win::UniqueHandle> exportCalls_;
    // Uninstalled by another program, while the page may still show their tiles.
    std::vector<std::wstring> removedAroundPage_;
    std::map<std::string, int> tally_;
};

}  // namespace abuse
