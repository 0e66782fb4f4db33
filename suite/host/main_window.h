#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine.h"
#include "kitbay_module.h"
#include "win/window.h"

namespace havrel {

// Havrel's window: a header with two tabs over the home page or the catalogue page.
class MainWindow final : public win::Window, private IHostNotify {
public:
    // False when the engine or the window's layout is missing.
    bool Open(std::wstring_view commandLine);

private:
    enum class Tab { Home, Catalogue };

    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    STDMETHOD(Notify)(LPCWSTR topic, LPARAM, LPCWSTR source, LPARAM) override;
    void OnClick(WORD id);
    bool OnCopyData(const COPYDATASTRUCT& data);
    void OnDestroy();

    bool BuildContent();
    void Obey(const std::wstring& commandLine);
    void ShowCatalogue();
    void SelectTab(Tab tab);
    void ApplySkin(const std::wstring& name);
    void ComeForward();

    Engine engine_;
    KitbayModule kitbay_;
    win::ComPtr<IToviWindowPage> page_;
    win::ComPtr<IToviElement> root_;
    Tab tab_ = Tab::Home;
    std::deque<std::wstring> handedOverLines_;
    bool closing_ = false;
};

}  // namespace havrel
