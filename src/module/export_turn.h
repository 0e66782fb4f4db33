#pragma once

namespace kitbay {

// Makes calls of the exports for other programs take turns, for as long as it lives. A thread may
// take another turn inside its own.
class [[nodiscard]] ExportTurn {
public:
    ExportTurn();
    ExportTurn(const ExportTurn&) = delete;
    ExportTurn& operator=(const ExportTurn&) = delete;
    ~ExportTurn();
};

}  // namespace kitbay
