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

std::wstring ResourceString(UINT id) {
    // A size of zero asks for a pointer into the table, where strings have no terminator.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(ThisModule(), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

void PinThisModule() {
    HMODULE pinned = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCWSTR>(ThisModule()), &pinned);
}

}  // namespace win
