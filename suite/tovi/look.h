// Everything that a layout or a style can say about an element. Lengths are screen pixels.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tovi/element.h>

#include "bitmap.h"
#include "font.h"

namespace tovi {

class Canvas;
class Picture;

// State bits that events never report.
inline constexpr DWORD kStateSelected = 0x10000;
inline constexpr DWORD kStateDisabled = 0x20000;
// Being dragged: its parent neither paints it nor finds it under the cursor.
inline constexpr DWORD kStateLifted = 0x40000;

// A value that may differ while an element is hovered, pressed, selected or disabled.
template <class T>
class PerState {
public:
    // `state` is one state bit, or 0 for the normal value.
    void Set(DWORD state, T value) { values_[SlotOf(state)] = value; }
    bool Has(DWORD state) const { return values_[SlotOf(state)].has_value(); }
    bool IsStated() const { return values_ != decltype(values_){}; }
    bool Varies() const { return Has(kStateHover) || Has(kStatePressed); }

    T For(DWORD states, T otherwise = {}) const {
        for (size_t slot = 0; slot < kByPriority.size(); ++slot) {
            if (values_[slot] && (states & kByPriority[slot]) == kByPriority[slot]) {
                return *values_[slot];
            }
        }
        return otherwise;
    }

private:
    static constexpr std::array<DWORD, 5> kByPriority{kStateDisabled, kStatePressed, kStateSelected,
                                                      kStateHover, 0};

    static size_t SlotOf(DWORD state) {
        return std::ranges::find(kByPriority, state) - kByPriority.begin();
    }

    std::array<std::optional<T>, kByPriority.size()> values_;
};

// A filled and framed shape.
struct Box {
    PerState<Argb> fill;
    PerState<Argb> border;
    int borderWidth = 1;
    int radius = 0;
    std::optional<RECT> sides;

    void Paint(Canvas& canvas, const RECT& rect, DWORD states) const;
};

// Where an element lies in its parent, along one axis.
struct Span {
    std::optional<int> before;
    std::optional<int> after;
    std::optional<int> length;
};

enum class Arrangement { Absolute, Stack, Flow };
enum class Align { Start, Center, End };
enum class Fit { Contain, Stretch, Center };

struct Look {
    // Read once, when the element is made.
    WORD id = 0;
    std::wstring text;
    int value = 0;
    bool visible = true;
    bool enabled = true;
    bool scroll = false;
    bool sizeToText = false;
    Span across;
    Span down;

    Arrangement arrangement = Arrangement::Absolute;
    SIZE gap{};
    int indent = 0;
    RECT margin{};

    Box box;
    PerState<Picture*> background;
    PerState<Picture*> image;
    Fit fit = Fit::Contain;
    Argb barColor = 0xFF18B55E;
    Argb trackColor = 0xFFEAEAEA;

    PerState<Argb> color;
    FontRequest font;
    std::optional<Align> align;
    std::optional<Align> verticalAlign;
    RECT padding{};
    bool wrap = false;
    bool ellipsis = true;
    int lineSpacing = 0;

    bool hand = false;
    bool caption = false;
    bool followParent = false;
    std::optional<bool> command;
};

// One parsed attribute.
using LookChange = std::function<void(Look&)>;
using LookChanges = std::vector<LookChange>;

void Apply(const LookChanges& changes, Look& look);

}  // namespace tovi
