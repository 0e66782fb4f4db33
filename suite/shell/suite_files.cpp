#include "suite_files.h"

#include "core/publishers.h"
#include "win/library.h"
#include "win/path.h"
#include "win/signature.h"
#include "win/strings.h"

namespace havrel {

std::wstring SuitePath(std::wstring_view relative) {
    const std::wstring own = win::ParentFolder(win::ModulePath(nullptr));
    const bool inUtils = win::EqualsNoCase(win::FileName(own), L"Utils");
    return win::JoinPath(inUtils ? win::ParentFolder(own) : own, relative);
}

HMODULE LoadSuiteLibrary(std::wstring_view relative) {
    const std::wstring path = SuitePath(relative);
    const win::UniqueHandle hold = win::HoldFile(path);
    const bool trusted = hold && win::IsSignedByOneOf(path, kitbay::kPublisherThumbprints);
    return trusted ? ::LoadLibraryW(path.c_str()) : nullptr;
}

}  // namespace havrel
