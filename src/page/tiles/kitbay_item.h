#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "page/tiles/tool_tile.h"

namespace kitbay {

// The tile of one of the user's own tools: in the my-tools view and, through a subclass, on the
// entry strip.
class CKitbayItem : public CToolTile {
public:
    CKitbayItem();

    // Both build the tile under its parent.
    void Init(const ToolInfo& tool);
    virtual void Create(const ToolEntry& entry);
    using CToolTile::Create;

    // Takes the fresh record of a later catalogue.
    virtual void SetTool(const ToolInfo& tool);
    // Entering an install under an overlay starts it, since no click on the tile can.
    void SetState(int requested) override;
    // Does nothing off the entry strip.
    void ApplySkin(const std::wstring& themeFolder);
    // What a click does in edit mode, which the tile's view decides. Until then it does nothing.
    void SetPickHandler(std::function<void(CKitbayItem&)> onPicked) {
        onPicked_ = std::move(onPicked);
    }

protected:
    // An entry item has the strip's layout, the size of the strip's place and the host's skin.
    virtual bool IsEntryItem() const { return false; }
    // Whether any tile of the process has been given a skin.
    static bool IsSkinApplied();

    // Centred when it fits, else cut short.
    static void SetFittedText(std::wstring_view text, ElementRef element);
    ElementRef Title() const { return title_; }
    ElementRef Icon() const { return icon_; }

    void OnClick() override;
    TileState Adjust(TileState request) const override;
    void ShowState(TileState state) override;
    void ShowPercent(int percent) override;

private:
    void FindElements();
    void FitToEntryPlace();
    void ShowMarks(TileState state);
    void ShowInstalling(TileOverlay overlay);
    void ShowTitle(std::wstring_view styleName, std::wstring_view text);
    void ApplyTitleStyle(std::wstring_view styleName);

    // What the title was last given, so that a report need not look its style up and restyle the
    // title again. It holds only while the title keeps that style under the same theme.
    struct AppliedStyle {
        std::wstring name;
        std::optional<std::wstring> theme;
        ComPtr<IToviStyle> style;
    };

    ComPtr<IToviText> title_;
    ComPtr<IToviImage> icon_;
    ComPtr<IToviButton> deleteButton_;
    ComPtr<IToviButton> cancelButton_;
    ComPtr<IToviButton> editMark_;
    ComPtr<IToviImage> recentFlag_;
    ComPtr<IToviContainer> skinBackground_;
    std::function<void(CKitbayItem&)> onPicked_;
    AppliedStyle titleStyle_;
};

}  // namespace kitbay
