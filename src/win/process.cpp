#include "win/process.h"

#include <process.h>
#include <shellapi.h>

#include <memory>

#include "win/border.h"
#include "win/library.h"
#include "win/strings.h"

namespace win {
namespace {

unsigned __stdcall RunThread(void* argument) {
    const std::unique_ptr<std::function<void()>> work(
        static_cast<std::function<void()>*>(argument));
    AtBorder(*work);
    return 0;
}

std::vector<std::wstring> ArgumentsOf(const wchar_t* commandLine) {
    int count = 0;
    const Unique<LPWSTR*, ::LocalFree> arguments(::CommandLineToArgvW(commandLine, &count));
    if (!arguments || count == 0) {
        return {};
    }
    return {arguments.get() + 1, arguments.get() + count};
}

}  // namespace

UniqueHandle StartProcess(const std::wstring& program, std::wstring_view arguments, int showCommand,
                          const std::wstring& folder) {
    std::wstring commandLine = L'"' + program + L'"';
    if (!arguments.empty()) {
        commandLine.append(L" ").append(arguments);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        return nullptr;
    }
    const UniqueHandle thread(started.hThread);
    return UniqueHandle(started.hProcess);
}

std::wstring QuoteArgument(std::wstring_view text) {
    // Backslashes are literal except before a quote, where they count in pairs.
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'"') {
            quoted.append(backslashes + 1, L'\\');
        }
        backslashes = c == L'\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

std::wstring QuoteArgumentIfNeeded(std::wstring_view text) {
    const bool plain = !text.empty() && text.find_first_of(L" \t\"") == text.npos;
    return plain ? std::wstring(text) : QuoteArgument(text);
}

std::vector<std::wstring> ProcessArguments() {
    return ArgumentsOf(::GetCommandLineW());
}

std::vector<std::wstring> SplitArguments(std::wstring_view arguments) {
    return ArgumentsOf(std::wstring(L"program ").append(arguments).c_str());
}

std::optional<std::wstring> FindSwitch(std::wstring_view name,
                                       const std::vector<std::wstring>& arguments) {
    const std::wstring prefix = Format(L"/%s=", name);
    for (const std::wstring& argument : arguments) {
        if (StartsWithNoCase(argument, prefix)) {
            return argument.substr(prefix.size());
        }
        if (EqualsNoCase(argument + L'=', prefix)) {
            return std::wstring();
        }
    }
    return std::nullopt;
}

UniqueHandle StartThread(std::function<void()> work) {
    PinThisModule();
    auto handed = std::make_unique<std::function<void()>>(std::move(work));
    UniqueHandle thread(reinterpret_cast<HANDLE>(
        ::_beginthreadex(nullptr, 0, RunThread, handed.get(), 0, nullptr)));
    if (thread) {
        static_cast<void>(handed.release());  // The thread owns it now.
    }
    return thread;
}

}  // namespace win
