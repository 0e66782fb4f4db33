// The suite's common library: questions about the system, and usage statistics.
#pragma once

#include <windows.h>

#include <unknwn.h>

// Not counted: it lives as long as the library.
struct IOstraSystemQuery {
    // Whether a term of a catalogue condition, such as "win10" or "x64", holds on this machine.
    STDMETHOD_(BOOL, MatchTerm)(LPCWSTR term, int length) = 0;
    STDMETHOD_(BOOL, Is64Bit)() = 0;
    STDMETHOD_(BOOL, IsRemoteSession)() = 0;

protected:
    ~IOstraSystemQuery() = default;
};

// Not counted: it lives as long as the library.
struct IOstraCommon {
    STDMETHOD_(void, Reserved1)() = 0;
    STDMETHOD_(void, Reserved2)() = 0;
    STDMETHOD_(IOstraSystemQuery*, GetSystemQuery)() = 0;

protected:
    ~IOstraCommon() = default;
};

namespace ostra {

inline constexpr wchar_t kCommonLibraryName[] = L"OstraCommon.dll";

// "GetOstraCommonInstance"
using GetCommonInstanceProc = IOstraCommon* WINAPI();
// "CheckUpdate": takes one statistics query, and answers 1 when it was recorded.
using CheckUpdateProc = int WINAPI(LPCWSTR query);

}  // namespace ostra
