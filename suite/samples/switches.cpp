#include "switches.h"

#include "win/process.h"
#include "win/strings.h"

namespace samples {

std::optional<std::wstring> FindSwitch(std::wstring_view name) {
    const std::wstring prefix = win::Format(L"/%s=", name);
    for (const std::wstring& argument : win::ProcessArguments()) {
        if (win::StartsWithNoCase(argument, prefix)) {
            return argument.substr(prefix.size());
        }
        if (win::EqualsNoCase(argument + L'=', prefix)) {
            return std::wstring();
        }
    }
    return std::nullopt;
}

}  // namespace samples
