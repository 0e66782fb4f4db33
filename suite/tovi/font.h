#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "win/handle.h"

namespace tovi {

struct FontRequest {
    std::wstring faces;  // By preference, with commas; empty for the engine's own choice.
    int pixels = 0;      // 0 for the usual size.
    bool bold = false;
    bool italic = false;
    bool underline = false;

    auto operator<=>(const FontRequest&) const = default;
};

// A GDI font with its metrics. Fonts are shared and last as long as the process.
class Font {
public:
    static const Font& For(const FontRequest& request);
    static int Count();
    explicit Font(const FontRequest& request);

    HFONT Handle() const { return handle_.get(); }
    int Ascent() const { return metrics_.tmAscent; }
    int Descent() const { return metrics_.tmDescent; }
    // The width of each code unit.
    std::vector<int> Advances(std::wstring_view text) const;

private:
    win::UniqueFont handle_;
    TEXTMETRICW metrics_{};
};

}  // namespace tovi
