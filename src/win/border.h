// No exception may cross an export, an interface method, a window procedure or a thread's entry.
#pragma once

#include <type_traits>

namespace win {

// Runs `work`, and answers `neutral` when it throws.
template <class Work>
auto AtBorder(std::invoke_result_t<Work> neutral, Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        return neutral;
    }
}

template <class Work>
void AtBorder(Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        // There is nobody on the other side to tell.
    }
}

}  // namespace win
