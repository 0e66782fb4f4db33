// Real mouse and keyboard input. Each function returns when this thread has handled the input, so
// a click that opens a prompt returns only after the prompt: see PromptWatcher. Aiming at an
// element that is missing or out of view throws, which fails the case.
#pragma once

#include <windows.h>

#include <string_view>

#include "support/ui_find.h"

namespace test {

// The element's centre on the screen.
POINT ScreenPointOf(ElementRef element);

void MoveMouse(POINT screenPoint);
void PressMouse();
void ReleaseMouse();
void ClickAt(POINT screenPoint);

void Hover(ElementRef element);
// To a corner of the screen where no window lies.
void MoveMouseAway();
void Click(ElementRef element);

// Positive notches scroll towards the end of the content.
void Wheel(ElementRef element, int notches);
// The same wherever the mouse is.
void TurnWheel(int notches);
// Turns the wheel over the scrolling container around the element until the element is in view.
void ScrollIntoView(ElementRef element);

// Presses on `from` and moves to `to` in small steps. ReleaseMouse drops.
void DragWithoutDrop(POINT from, POINT to);
void DragWithoutDrop(ElementRef from, POINT to);
void Drag(ElementRef from, ElementRef to);

// For the window that has the focus. `modifier` is a key such as VK_CONTROL, held meanwhile.
void PressKey(WORD key, WORD modifier = 0);
void TypeText(std::wstring_view text);

}  // namespace test
