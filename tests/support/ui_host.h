#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include <tovi/loader.h>

#include "support/files.h"
#include "win/com.h"
#include "win/window.h"

namespace test {

// Plays the host program: loads the suite's engine, makes this thread the UI thread, and shows an
// empty white page of 920 x 508 design pixels in the foreground.
class UiHost : public win::Window, public IHostNotify {
public:
    struct Notice {
        std::wstring topic;
        std::wstring source;
        bool operator==(const Notice&) const = default;
    };

    struct CopyData {
        ULONG_PTR kind;
        std::string bytes;
    };

    UiHost();
    ~UiHost() override;

    IToviHost* Host() const { return host_.Get(); }
    IToviContainer* Root() const { return root_.Get(); }

    // An empty container to hand to the module. `rect` is in design pixels.
    win::ComPtr<IToviContainer> AddContainer(WORD id = 1, const RECT& rect = {0, 0, 920, 508});
    // Builds what goes inside a <layout>, in UTF-8, under the root.
    win::ComPtr<IToviContainer> Build(std::string_view xml);
    // Writes the same to a new layout file, and answers its path.
    std::wstring WriteLayout(std::string_view xml);

    // What the module has told the host, and sent to its window, so far.
    const std::vector<Notice>& Notices() const { return notices_; }
    const std::vector<CopyData>& ReceivedCopyData() const { return copyData_; }

    STDMETHOD(Notify)(LPCWSTR topic, LPARAM, LPCWSTR source, LPARAM) override;

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    TempFolder layouts_;
    int layoutCount_ = 0;
    win::ComPtr<IToviLayoutBuilder> host_;
    win::ComPtr<IToviPageLoader> loader_;
    win::ComPtr<IToviWindowPage> page_;
    win::ComPtr<IToviContainer> root_;
    std::vector<Notice> notices_;
    std::vector<CopyData> copyData_;
};

}  // namespace test
