#include "installation.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "core/publishers.h"
#include "download.h"
#include "win/border.h"
#include "win/library.h"
#include "win/path.h"
#include "win/process.h"
#include "win/scope.h"
#include "win/signature.h"
#include "win/strings.h"

namespace executor {
namespace {

using Kitbays::InstallState;

// A setup tells nothing of its progress, so its share fills ever more slowly while it runs.
constexpr double kDownloadShare = 40;
constexpr double kSetupShare = 59;
constexpr double kUsualSetupMs = 2500;

std::wstring SuiteFolder() {
    return win::ParentFolder(win::ParentFolder(win::ModulePath(nullptr)));
}

// A folder of our own, because a setup loads libraries from the one that it lies in.
std::wstring DownloadFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    return win::JoinPath(temp, L"OstraKitbayExecutor");
}

std::wstring NewDownloadPath() {
    static std::atomic<int> count = 0;
    const std::wstring folder = DownloadFolder();
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return win::JoinPath(folder, win::Format(L"Setup_%d_%d.exe", ::GetCurrentProcessId(), ++count));
}

bool EndedWell(const win::UniqueHandle& process) {
    DWORD exitCode = 0;
    return ::GetExitCodeProcess(process.get(), &exitCode) && exitCode == 0;
}

}  // namespace

std::shared_ptr<Installation> Installation::Start(const Request& request) {
    auto self = std::make_shared<Installation>();
    const auto work = [self, request] {
        self->Finish(win::AtBorder(false, [&] { return self->Run(request); }));
    };
    if (!win::StartThread(work)) {
        self->Finish(false);
    }
    return self;
}

void Installation::RemoveOldDownloads() {
    const std::wstring folder = DownloadFolder();
    for (const std::wstring& name : win::ListFolder(folder)) {
        ::DeleteFileW(win::JoinPath(folder, name).c_str());
    }
}

int Installation::Estimate() const {
    const std::scoped_lock lock(mutex_);
    if (!downloadEndedAt_) {
        return static_cast<int>(kDownloadShare * downloaded_);
    }
    const double elapsed = ::GetTickCount64() - *downloadEndedAt_;
    return static_cast<int>(kDownloadShare +
                            kSetupShare * (1 - std::exp(-elapsed / kUsualSetupMs)));
}

std::optional<InstallState> Installation::Outcome() const {
    const std::scoped_lock lock(mutex_);
    return outcome_;
}

bool Installation::Cancel() {
    const std::scoped_lock lock(mutex_);
    if (!setupProcess_) {
        outcome_ = InstallState::Cancelled;
    } else if (EndedWell(setupProcess_)) {
        return false;
    } else {
        ::TerminateProcess(setupProcess_.get(), EXIT_FAILURE);
    }
    return true;
}

bool Installation::Run(const Request& request) {
    const std::wstring setup = NewDownloadPath();
    const win::ScopeExit removeSetup([&] { ::DeleteFileW(setup.c_str()); });
    if (!Download(request.address, SuiteFolder(), setup,
                  [this](double fraction) { return OnDownloaded(fraction); })) {
        return false;
    }
    {
        const std::scoped_lock lock(mutex_);
        downloadEndedAt_ = ::GetTickCount64();
    }
    const win::UniqueHandle hold = win::HoldFile(setup);
    return hold && win::IsSignedByOneOf(setup, kitbay::kPublisherThumbprints) &&
           RunSetup(setup, request);
}

bool Installation::OnDownloaded(double fraction) {
    const std::scoped_lock lock(mutex_);
    downloaded_ = fraction;
    return !outcome_;
}

bool Installation::RunSetup(const std::wstring& setup, const Request& request) {
    const std::wstring arguments =
        win::QuoteArgumentIfNeeded(L"/ids=" + request.ids) + L' ' + request.setupParameters;
    {
        const std::scoped_lock lock(mutex_);
        if (outcome_) {
            return false;
        }
        setupProcess_ =
            win::StartProcess(setup, win::TrimRight(arguments), SW_SHOWNORMAL, SuiteFolder());
    }
    return setupProcess_ && win::WaitFor(setupProcess_, INFINITE) && EndedWell(setupProcess_);
}

void Installation::Finish(bool installed) {
    const std::scoped_lock lock(mutex_);
    outcome_ = outcome_.value_or(installed ? InstallState::Installed : InstallState::Failed);
}

}  // namespace executor
