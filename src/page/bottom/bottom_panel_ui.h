#pragma once

#include <string>
#include <vector>

#include <kitbay/bottom_panel.h>

#include "core/xml.h"
#include "toviui/adviser.h"

namespace kitbay {

// A row of tiles on a page of the host. It knows nothing of the catalogue: a click starts the
// suite's main program with a page command. The host owns it, and frees it through Destroy.
class CBottomPanelUI final : public IBottomPanelUI, private IDispEventBase {
public:
    BOOL __thiscall Create(IToviElement* parent, LPCWSTR groupName) override;
    void __thiscall Destroy() override;

private:
    struct BottomToolRecord {
        std::wstring name;
        std::wstring desc;
        std::wstring ids;
        std::wstring icon;
        std::wstring execarg;
    };

    LONG OnMessage(UINT message, WPARAM wParam, LPARAM lParam, ElementRef sender) override;
    void OnTileClick(ElementRef tile) const;

    bool Build(ElementRef parent, std::wstring_view groupName);
    void AddTile(const XmlElement& tool);

    std::vector<BottomToolRecord> records_;
    ComPtr<IToviContainer> tileBox_;
    CAtlAdviser adviser_;
};

}  // namespace kitbay
