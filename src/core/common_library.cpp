#include "core/common_library.h"

#include <algorithm>
#include <atomic>

#include "core/library_loader.h"
#include "core/module_state.h"
#include "core/suite_paths.h"
#include "core/text_lists.h"
#include "win/library.h"
#include "win/path.h"

namespace kitbay {
namespace {

using InstanceExport = LazyExport<ostra::GetCommonInstanceProc>;

constexpr char kInstanceExportName[] = "GetOstraCommonInstance";

// The library beside this module and the bound one are usually the same file, but need not be.
constinit InstanceExport ownExport(kInstanceExportName);
constinit InstanceExport boundExport(kInstanceExportName);

IOstraSystemQuery* SystemQueryOf(ostra::GetCommonInstanceProc* getInstance) {
    IOstraCommon* const instance = getInstance ? getInstance() : nullptr;
    return instance ? instance->GetSystemQuery() : nullptr;
}

win::UniqueModule LoadBesideProgram() {
    std::wstring folder = win::ParentFolder(win::ModulePath(nullptr));
    for (int depth = ModuleState::Instance().CommonLibraryDepth(); depth > 0; --depth) {
        folder = win::ParentFolder(folder);
    }
    return LoadTrustedLibrary(win::JoinPath(folder, ostra::kCommonLibraryName));
}

template <class Question>
std::optional<bool> AskBoundLibrary(Question question) {
    IOstraSystemQuery* const query = SystemQueryOf(BindCommonLibrary());
    return query ? std::optional<bool>((query->*question)() != FALSE) : std::nullopt;
}

}  // namespace

win::UniqueModule LoadCommonLibrary() {
    return LoadTrustedLibrary(win::JoinPath(GetLibraryRoot(), ostra::kCommonLibraryName));
}

IOstraSystemQuery* GetCommonInstance() {
    // The instance lasts as long as its library, which stays loaded once it is found. Two threads
    // may fill this at once, with the same answer.
    static constinit std::atomic<IOstraSystemQuery*> instance = nullptr;
    if (!instance) {
        instance = SystemQueryOf(ownExport.Find(LoadCommonLibrary));
    }
    return instance;
}

bool MatchExcludeSystem(std::wstring_view condition) {
    // Most tools have no condition, and need not wait for the library to be checked and loaded.
    IOstraSystemQuery* const query = condition.empty() ? nullptr : GetCommonInstance();
    if (!query) {
        return false;
    }
    const auto termHolds = [query](const std::wstring& term) {
        return query->MatchTerm(term.c_str(), static_cast<int>(term.size())) != FALSE;
    };
    return std::ranges::any_of(
        SplitSkippingEmpty(condition, L';'), [&](const std::wstring& alternative) {
            return std::ranges::all_of(SplitSkippingEmpty(alternative, L'+'), termHolds);
        });
}

ostra::GetCommonInstanceProc* BindCommonLibrary() {
    return boundExport.Find(LoadBesideProgram);
}

IOstraCommon* LoadCommonInstanceFrom(const std::wstring& path) {
    auto* const getInstance = boundExport.Find([&] { return LoadTrustedLibrary(path); });
    return getInstance ? getInstance() : nullptr;
}

std::optional<bool> IsSystem64() {
    return AskBoundLibrary(&IOstraSystemQuery::Is64Bit);
}

std::optional<bool> IsRemoteSession() {
    return AskBoundLibrary(&IOstraSystemQuery::IsRemoteSession);
}

}  // namespace kitbay
