#include "win/library.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace win {

HMODULE ThisModule() {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::wstring ModulePath(HMODULE module) {
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(path.size() * 2)) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), path.size());
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
    }
}

void PinThisModule() {
    HMODULE pinned = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCWSTR>(ThisModule()), &pinned);
}

}  // namespace win
