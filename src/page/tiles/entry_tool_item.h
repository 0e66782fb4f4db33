#pragma once

#include "page/tiles/kitbay_item.h"

namespace kitbay {

// A tile of the entry strip: the small icon, no overlay, and a name that follows the mouse and the
// host's skin.
class CEntryToolItem final : public CKitbayItem {
public:
    void Create(const ToolEntry& entry) override;
    using CKitbayItem::Create;
    // The tile keeps the name of its entry.
    void SetTool(const ToolInfo& tool) override;
    void SetState(int requested) override;

    LONG OnEvent(DWORD entered, DWORD left, ElementRef sender) override;

private:
    bool IsEntryItem() const override { return true; }
    TileState Adjust(TileState request) const override;
    void StyleTitleForMouse(DWORD entered, DWORD left);
};

}  // namespace kitbay
