#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace executor {

// What one command line asks for.
struct Request {
    enum class Type { Register, Install };

    Type type = Type::Register;
    HWND notifyWnd = nullptr;
    std::wstring ids;
    std::wstring address;
    std::wstring setupParameters;
};

// Nothing for an unknown task type, or an install that names no tool.
std::optional<Request> ParseRequest(const std::vector<std::wstring>& arguments);

}  // namespace executor
