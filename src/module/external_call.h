// What the exports for other programs have in common.
#pragma once

#include "module/export_turn.h"
#include "win/border.h"

namespace kitbay {

// Runs the body of an export in its turn. Answers 0 when it throws, or when the turn does not
// come.
template <class Body>
int RunExport(Body&& body) noexcept {
    return win::AtBorder(0, [&]() -> int {
        const ExportTurn turn;
        return turn.IsHeld() ? body() : 0;
    });
}

// Starts the module without a page, or, once it runs, reads the catalogue and the lists anew.
void EnsureExternalInit();

}  // namespace kitbay
