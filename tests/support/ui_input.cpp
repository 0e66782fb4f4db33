#include "support/ui_input.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/wait.h"
#include "win/rect.h"

namespace test {
namespace {

// Where the last move of the test aimed, in absolute units. A move warps the X pointer, and the X
// server tells the window under it, which hands the move back to Wine once it reads its events: on
// a busy machine that may be after a later move, and the cursor is then carried back to an earlier
// place. So each button and wheel event carries the place that it is meant for.
std::optional<POINT> aim;

void Send(INPUT input) {
    if (::SendInput(1, &input, sizeof input) != 1) {
        throw std::runtime_error("The input was refused");
    }
}

// SendInput has queued the message by the time it returns, so one round of pumping handles it.
void SendMouse(DWORD flags, POINT point = {}, int wheel = 0) {
    Send({.type = INPUT_MOUSE, .mi = {point.x, point.y, static_cast<DWORD>(wheel), flags, 0, 0}});
    PumpMessages();
}

void SendMouseAtAim(DWORD flags, int wheel = 0) {
    if (aim) {
        SendMouse(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, *aim, wheel);
    } else {
        SendMouse(flags, {}, wheel);
    }
}

void QueueKey(WORD key, WORD character, DWORD flags) {
    Send({.type = INPUT_KEYBOARD, .ki = {key, character, flags, 0, 0}});
}

// Absolute input counts 65536 units across the screen; this is the middle of the pixel.
LONG ToAbsolute(LONG pixel, int screenMetric) {
    return (pixel * 65536 + 32768) / ::GetSystemMetrics(screenMetric);
}

Element ScrollerAround(ElementRef element) {
    Element around = ParentOf(element);
    while (around && !(around->GetStyleBits() & tovi::kStyleVerticalScroll)) {
        around = ParentOf(around);
    }
    return around;
}

}  // namespace

POINT ScreenPointOf(ElementRef element) {
    PumpMessages();
    if (!element) {
        throw std::runtime_error("The element to aim at does not exist");
    }
    if (!IsInView(element)) {
        throw std::runtime_error("Element " + std::to_string(element->GetId()) + " is not in view");
    }
    POINT point = win::Center(RectOf(element));
    ::ClientToScreen(WindowOf(element), &point);
    return point;
}

void MoveMouse(POINT screenPoint) {
    aim = {ToAbsolute(screenPoint.x, SM_CXSCREEN), ToAbsolute(screenPoint.y, SM_CYSCREEN)};
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, *aim);
}

void PressMouse() {
    SendMouseAtAim(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseMouse() {
    SendMouseAtAim(MOUSEEVENTF_LEFTUP);
}

void ClickAt(POINT screenPoint) {
    MoveMouse(screenPoint);
    PressMouse();
    ReleaseMouse();
}

void Hover(ElementRef element) {
    MoveMouse(ScreenPointOf(element));
}

void MoveMouseAway() {
    MoveMouse({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
}

void Click(ElementRef element) {
    ClickAt(ScreenPointOf(element));
}

void Wheel(ElementRef element, int notches) {
    Hover(element);
    TurnWheel(notches);
}

void TurnWheel(int notches) {
    for (int turned = 0; turned < std::abs(notches); ++turned) {
        SendMouseAtAim(MOUSEEVENTF_WHEEL, notches > 0 ? -WHEEL_DELTA : WHEEL_DELTA);
    }
}

void ScrollIntoView(ElementRef element) {
    const Element scroller = ScrollerAround(element);
    while (!IsInView(element)) {
        const LONG before = win::Center(RectOf(element)).y;
        Wheel(scroller, before < RectOf(scroller).top ? -1 : 1);
        if (!IsShown(element) || win::Center(RectOf(element)).y == before) {
            throw std::runtime_error("The wheel does not bring the element into view");
        }
    }
}

void DragWithoutDrop(POINT from, POINT to) {
    constexpr int kSteps = 8;
    MoveMouse(from);
    PressMouse();
    for (int step = 1; step <= kSteps; ++step) {
        MoveMouse(
            {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    }
}

void DragWithoutDrop(ElementRef from, POINT to) {
    DragWithoutDrop(ScreenPointOf(from), to);
}

void Drag(ElementRef from, ElementRef to) {
    DragWithoutDrop(from, ScreenPointOf(to));
    ReleaseMouse();
}

void PressKey(WORD key, WORD modifier) {
    if (modifier) {
        QueueKey(modifier, 0, 0);
    }
    QueueKey(key, 0, 0);
    QueueKey(key, 0, KEYEVENTF_KEYUP);
    if (modifier) {
        QueueKey(modifier, 0, KEYEVENTF_KEYUP);
    }
    PumpMessages();
}

void TypeText(std::wstring_view text) {
    for (const wchar_t character : text) {
        QueueKey(0, character, KEYEVENTF_UNICODE);
        QueueKey(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
        PumpMessages();
    }
}

}  // namespace test
