#pragma once

#include <windows.h>

namespace kitbay {

// Makes calls of the exports for other programs take turns, for as long as it lives. A thread may
// take another turn inside its own. A call waits this long at most for the calls before it: longer
// than the longest of them takes.
class [[nodiscard]] ExportTurn {
public:
    static constexpr DWORD kLongestWaitMs = 180'000;

    ExportTurn();
    ExportTurn(const ExportTurn&) = delete;
    ExportTurn& operator=(const ExportTurn&) = delete;
    ~ExportTurn();

    bool IsHeld() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace kitbay
