// Loaded modules and their exports.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// The DLL or program into which this code is linked.
HMODULE ThisModule();

// The file of a module, or of the process's program for null. Empty on failure.
std::wstring ModulePath(HMODULE module);

// From the string table of ThisModule. Empty when it has no such string.
std::wstring ResourceString(UINT id);

// Keeps ThisModule loaded until the process ends, for the sake of its threads and windows.
void PinThisModule();

// `Proc` is a function type. Null without a module or the export.
template <class Proc>
Proc* FindExport(HMODULE module, const char* name) {
    const FARPROC address = module ? ::GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Proc*>(reinterpret_cast<void*>(address));
}

// The same for a library that is already loaded; it never loads one.
template <class Proc>
Proc* FindExport(const wchar_t* loadedLibrary, const char* name) {
    return FindExport<Proc>(::GetModuleHandleW(loadedLibrary), name);
}

}  // namespace win
