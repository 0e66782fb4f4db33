#pragma once

#include <tovi/loader.h>

#include "win/com.h"

namespace havrel {

// The UI engine, set to the suite's default theme.
class Engine {
public:
    // Makes the calling thread the UI thread.
    bool Load();

    IToviHost* Host() const { return host_.Get(); }
    // `layout` is relative to the theme folder.
    win::ComPtr<IToviWindowPage> BuildInto(HWND window, std::wstring_view layout) const;

private:
    win::ComPtr<IToviLayoutBuilder> host_;
    win::ComPtr<IToviPageLoader> loader_;
};

}  // namespace havrel
