#include "core/system_info.h"

#include <algorithm>
#include <ranges>

#include "win/strings.h"
#include "win/system.h"

namespace kitbay {
namespace {

const win::WindowsVersion& Version() {
    static const win::WindowsVersion version = win::GetWindowsVersion();
    return version;
}

}  // namespace

bool IsWindowsXpFamily() {
    return Version().major == 5;
}

bool IsWindowsXpOr2003() {
    return IsWindowsXpFamily() && (Version().minor == 1 || Version().minor == 2);
}

bool IsWindowsXP() {
    return IsWindowsXpFamily() && Version().minor == 1;
}

bool MatchArchitecture(std::wstring_view list) {
    static const std::wstring_view machine = win::MachineName();
    return list.empty() || std::ranges::any_of(std::views::split(list, L','), [](auto item) {
               return win::EqualsNoCase(win::Trim({item.begin(), item.end()}), machine);
           });
}

}  // namespace kitbay
