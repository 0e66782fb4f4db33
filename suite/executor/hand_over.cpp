#include "hand_over.h"

#include <string_view>

#include <kitbay/executor.h>

namespace executor {

bool HandOver(const std::vector<std::wstring>& arguments) {
    std::wstring text;
    for (const std::wstring& argument : arguments) {
        text.append(argument).push_back(L'\0');
    }
    const COPYDATASTRUCT data{COPYDATA_HAND_OVER, text.size() * sizeof(wchar_t), text.data()};
    return Kitbays::SendCopyData(Kitbays::FindExecutorWindow(), data,
                                 Kitbays::kExecutorSendTimeoutMs) == 1;
}

std::vector<std::wstring> ReadHandedArguments(const COPYDATASTRUCT& data) {
    if (!data.lpData) {
        return {};
    }
    std::vector<std::wstring> arguments;
    std::wstring_view rest(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
    for (size_t end = 0; (end = rest.find(L'\0')) != rest.npos; rest.remove_prefix(end + 1)) {
        arguments.emplace_back(rest.substr(0, end));
    }
    return arguments;
}

}  // namespace executor
