// The suite's common library, and the questions about the system that it answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <ostra/common.h>

#include "win/handle.h"

namespace kitbay {

// The common library in the folder above this library's own.
win::UniqueModule LoadCommonLibrary();

// That library's query object. Null while it cannot be had; the next call tries again.
IOstraSystemQuery* GetCommonInstance();

// Whether a catalogue condition holds: "a+b;c" is "a and b, or c". False without the library.
bool MatchExcludeSystem(std::wstring_view condition);

// Binds the common library beside the process's program, or ModuleState::CommonLibraryDepth folders
// above it, unless one is bound. Answers its instance export, or null.
ostra::GetCommonInstanceProc* BindCommonLibrary();

// The same for the library of that path. Null when it is missing or refused.
IOstraCommon* LoadCommonInstanceFrom(const std::wstring& path);

// These ask the bound library, binding it first if need be. Nothing when it cannot answer.
std::optional<bool> IsSystem64();
std::optional<bool> IsRemoteSession();

}  // namespace kitbay
