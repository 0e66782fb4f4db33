#pragma once

#include "toviui/part_base.h"

namespace kitbay {

// The catalogue's first three hot links, beside the search box. A click opens the tool as if it had
// been chosen in the search.
class CTabsBar final : public CPartBase, public IDispEventBase {
public:
    // Does nothing while the bar has a root.
    void Create() override;

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;
};

}  // namespace kitbay
