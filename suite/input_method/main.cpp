// The input-method program, which <ostra/input_method.h> describes. This one converts nothing: it
// is an edit control that looks like the one it covers, and the system's input methods work in it.

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "input_window.h"
#include "win/border.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/strings.h"
#include "wine_mirror.h"

namespace input_method {
namespace {

constexpr COLORREF kTextColor = 0xA8A8A8;
constexpr UINT kWatchIntervalMs = 5000;

struct Options {
    HWND owner = nullptr;
    LOGFONTW font{};
    COLORREF background = 0;
};

std::optional<Options> ParseOptions(const std::vector<std::wstring>& arguments) {
    if (arguments.size() != 6 || arguments[0] != L"-wnd" || arguments[4] != L"bg") {
        return std::nullopt;
    }
    Options options;
    options.owner = static_cast<HWND>(ULongToHandle(std::stoul(arguments[1], nullptr, 16)));
    win::CopyToBuffer(arguments[2], options.font.lfFaceName);
    options.font.lfHeight = std::stoi(arguments[3]);
    options.font.lfWeight = FW_NORMAL;
    options.font.lfPitchAndFamily = FF_SWISS;
    options.background = std::stoul(arguments[5]);
    return options;
}

// Fills the owner and holds the input window. The program ends with it.
class ProgramWindow final : public win::Window {
public:
    explicit ProgramWindow(const Options& options)
        : options_(options),
          font_(::CreateFontIndirectW(&options.font)),
          brush_(::CreateSolidBrush(options.background)),
          input_(options.owner) {}

    HWND Input() const { return input_.Handle(); }

    bool Embed() {
        const RECT area = win::ClientRect(options_.owner);
        if (!Create({.className = L"HavrelSimpleIME",
                     .style = WS_CHILD | WS_CLIPCHILDREN,
                     .exStyle = WS_EX_NOPARENTNOTIFY,
                     .parent = options_.owner,
                     .rect = area}) ||
            !input_.Create({.className = L"EDIT",
                            .style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                            .exStyle = WS_EX_NOPARENTNOTIFY,
                            .parent = Handle(),
                            .rect = area})) {
            return false;
        }
        ::SendMessageW(input_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        return true;
    }

private:
    win::MessageResult HandleMessage(UINT message, WPARAM wParam, LPARAM) override {
        switch (message) {
        case WM_CTLCOLOREDIT:
            ::SetTextColor(reinterpret_cast<HDC>(wParam), kTextColor);
            ::SetBkColor(reinterpret_cast<HDC>(wParam), options_.background);
            return reinterpret_cast<LRESULT>(brush_.get());
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE) {
                input_.OnChanged();
            }
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(EXIT_SUCCESS);
            return 0;
        default:
            return std::nullopt;
        }
    }

    Options options_;
    win::UniqueFont font_;
    win::UniqueBrush brush_;
    InputWindow input_;
};

// Ends a program that has been abandoned: an owner that crashes tells nobody, and one that has
// given up waiting never sends the first text.
class Watchdog final : public win::Window {
public:
    explicit Watchdog(const ProgramWindow& watched) : watched_(watched) {
        Create({.className = L"HavrelSimpleIMEWatchdog", .parent = HWND_MESSAGE});
        ::SetTimer(Handle(), 1, kWatchIntervalMs, nullptr);
    }

private:
    win::MessageResult HandleMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_TIMER && !watched_.IsVisible()) {
            ::PostQuitMessage(EXIT_FAILURE);
        }
        return std::nullopt;
    }

    const ProgramWindow& watched_;
};

int Run() {
    ::SetProcessDPIAware();
    const auto options = ParseOptions(win::ProcessArguments());
    if (!options || !::IsWindow(options->owner)) {
        return EXIT_FAILURE;
    }
    ProgramWindow window(*options);
    if (!window.Embed()) {
        return EXIT_FAILURE;
    }
    Watchdog watchdog(window);
    WineMirror mirror(window.Input());
    return win::RunMessageLoop();
}

}  // namespace
}  // namespace input_method

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return win::AtBorder(EXIT_FAILURE, input_method::Run);
}
