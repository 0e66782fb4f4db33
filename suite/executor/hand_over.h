// How a second executor process gives its arguments to the one that does the work.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace executor {

// The data is the arguments, each with its terminator. Answered 1 when they were taken.
inline constexpr ULONG_PTR COPYDATA_HAND_OVER = 100;

// False when no executor took them: there is none yet, or it is just ending.
bool HandOver(const std::vector<std::wstring>& arguments);

std::vector<std::wstring> ReadHandedArguments(const COPYDATASTRUCT& data);

}  // namespace executor
