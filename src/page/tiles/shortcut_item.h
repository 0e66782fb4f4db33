#pragma once

#include <functional>
#include <string_view>

#include "page/tiles/tool_tile.h"

namespace kitbay {

// A pinned tool in the edit panel's row. Under the manage overlay it has a button that unpins it.
class CShortCutItem final : public CToolTile {
public:
    static constexpr WORD kRootId = 2170;

    explicit CShortCutItem(std::function<void(const CShortCutItem&)> onRemove);

    // Builds the tile under its parent.
    void CreateFromEntry(const ToolEntry& entry);

private:
    void OnClick() override;
    TileState Adjust(TileState request) const override;
    void ShowState(TileState state) override;
    void ShowPercent(int percent) override;
    void ShowName(std::wstring_view styleName, std::wstring_view text);

    std::function<void(const CShortCutItem&)> onRemove_;
    ComPtr<IToviText> name_;
    ComPtr<IToviButton> deleteButton_;
};

}  // namespace kitbay
