#pragma once

#include <string>

#include "page/tiles/tool_tile.h"

namespace kitbay {

// What sets one kind of section tile apart: its size in design pixels, and its element ids.
struct SectionTileLayout {
    SIZE size;
    WORD name;
    WORD description;
    WORD picture;
    WORD progress;
    WORD hoverButton;
    WORD cancelButton;
};

// The body of the tiles in the catalogue's own sections, which are either normal or installing.
class CSectionTile : public CToolTile {
public:
    LONG OnEvent(DWORD entered, DWORD left, ElementRef sender) override;

protected:
    CSectionTile();

    bool Fill(const std::wstring& layoutPath, const SectionTileLayout& layout, const ToolInfo& tool,
              const std::wstring& picturePath);
    // A click while the tool is not installing.
    virtual void ClickTool(const ToolInfo& tool) = 0;

private:
    void OnClick() final;
    TileState Adjust(TileState request) const final;
    void ShowState(TileState state) final;
    bool IsReportFor(const ToolInfo& tool, const std::wstring& id) const final;
    bool InvitesToInstall() const;

    ComPtr<IToviButton> hoverButton_;
    ComPtr<IToviButton> cancelButton_;
};

}  // namespace kitbay
