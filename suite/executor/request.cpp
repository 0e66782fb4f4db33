#include "request.h"

#include <cwchar>
#include <string_view>

#include <kitbay/executor.h>

#include "win/strings.h"

namespace executor {

std::optional<Request> ParseRequest(const std::vector<std::wstring>& arguments) {
    const auto valueOf = [&](std::wstring_view option) {
        for (const std::wstring& argument : arguments) {
            if (win::StartsWithNoCase(argument, option)) {
                return argument.substr(option.size());
            }
        }
        return std::wstring();
    };

    Request request;
    const long window = std::wcstol(valueOf(Kitbays::kOptionNotify).c_str(), nullptr, 10);
    request.notifyWnd = static_cast<HWND>(LongToHandle(window));

    const std::wstring type = valueOf(Kitbays::kOptionTaskType);
    if (type == Kitbays::kTaskRegister) {
        return request;
    }
    request.type = Request::Type::Install;
    request.ids = valueOf(Kitbays::kOptionIds);
    request.address = valueOf(Kitbays::kOptionUrl);
    request.setupParameters = valueOf(Kitbays::kOptionSetupParam);
    const bool isInstall =
        type == Kitbays::kTaskInstallBySetup || type == Kitbays::kTaskInstallByV3;
    if (!isInstall || request.ids.empty()) {
        return std::nullopt;
    }
    return request;
}

}  // namespace executor
