#include "core/util_library.h"

#include "core/file_trust.h"
#include "core/library_loader.h"
#include "core/suite_paths.h"
#include "win/immortal.h"
#include "win/path.h"

namespace kitbay {
namespace {

class COstraUtilExportFuncs : public COstraPublicDLLHelper {
public:
    static const COstraUtilExportFuncs& Instance() {
        static const win::Immortal<COstraUtilExportFuncs> instance;
        return *instance;
    }

    COstraUtilExportFuncs() {
        LoadPublicDll(win::JoinPath(GetSuiteDir(), ostra::kUtilLibraryName));
    }
};

ostra::ShellOpenProc* ShellOpenEntry() {
    return COstraUtilExportFuncs::Instance().Entry<ostra::ShellOpenProc>(ostra::kShellOpenEntry);
}

}  // namespace

bool COstraPublicDLLHelper::LoadPublicDll(const std::wstring& path) {
    table_ = {};
    library_ = LoadSiblingLibrary(path);
    auto* const initLibs = win::FindExport<ostra::InitLibsProc>(library_.get(), "InitLibs");
    // A library that only makes objects has no table to fill.
    const bool usable = initLibs
                            ? initLibs(&table_) == 0
                            : win::FindExport<void()>(library_.get(), "CreateObject") != nullptr;
    if (!usable) {
        library_.reset();
    }
    return usable;
}

bool LoadUtilLibraryOnce() {
    return COstraUtilExportFuncs::Instance().IsLoaded();
}

bool CanUtilShellOpen() {
    return ShellOpenEntry() != nullptr;
}

bool UtilShellOpen(const std::wstring& file, const std::wstring& parameters) {
    auto* const shellOpen = ShellOpenEntry();
    if (!shellOpen) {
        return false;
    }
    const TrustedFile program(file);
    return program && shellOpen(nullptr, L"open", program.Path().c_str(), parameters.c_str(),
                                nullptr, SW_SHOW);
}

}  // namespace kitbay
