// What the suite's other programs call to query, install, uninstall and update a tool. `ids` is a
// tool's id, in any case; a null, empty or unknown one is answered 0.
//
// Any thread may call, and calls take turns: one that waits for its turn still receives the
// messages that are sent to its thread. Each call reads the catalogue anew, which takes 5 s at
// most. All but ExternalIsToolInstall also start the module, whatever their arguments. Only the
// reminders need a message loop.
#pragma once

#include <windows.h>

#include <tovi/host.h>

namespace Kitbays {

// What ExternalZefaUninstallToolEx answers for a tool that runs and may not be closed.
inline constexpr int kUninstallRefused = -1;

}  // namespace Kitbays

extern "C" {

// 1 when the tool is in the user's list and, with `verify`, its files are there and trusted.
BOOL WINAPI ExternalIsToolInstall(LPCWSTR ids, BOOL verify);

// Puts the tool in the user's list and, with `install`, starts its install unless it is listed and
// installed already; an install is started first, and the tool is listed once it is under way, so
// that a listing is never taken back. A running page takes the request over, and starts a tool
// that it has. 0, with nothing changed, when the main program could not be started, when another
// program kept the user's lists to itself for 5 s, or when this program may not write them and
// the tool is not listed. 0 too, and not listed, when the executor could not be given the install
// within 20 s: a cancel then follows the install, which a caller that exits at once may leave
// unsaid, and the install may then run. 0 too when the lists could not be written within 60 s
// after the install had started, which then goes on unlisted. Waits up to 20 s for that start, so
// the caller may exit at once, and about 100 s in all at the most, with the catalogue's reading;
// it does not wait for the install.
BOOL WINAPI ExternalZefaInstallTool(LPCWSTR ids, BOOL install);

// Removes the tool, and takes it off the user's lists. A running page takes over the request for a
// listed tool, and asks the user first. 1 when done or taken over. 0, with nothing touched, when
// the tool runs and may not be closed, or when the lists cannot be changed now: another program
// keeps them to itself for 5 s, or this one may not write them. 0 too when the uninstaller failed,
// which leaves the tool in place as far as it can, or when the lists refused the change after the
// tool had gone. Waits up to 8 s for the page, or else 5 s for the lists, 2 s for each of the
// tool's processes, 60 s for its uninstall program and, when this program was installing the tool,
// 20 s to hand its cancel over. Once the tool has gone, its lists are changed before the answer,
// however long another program keeps them: only that wait has no bound.
BOOL WINAPI ExternalZefaUninstallTool(LPCWSTR ids);

// The same, but never through a page, and Kitbays::kUninstallRefused for a tool that runs and may
// not be closed.
int WINAPI ExternalZefaUninstallToolEx(LPCWSTR ids);

// The reminder of the next three is a window of the thread that first asks for one, which must run
// a message loop; another thread waits up to 5 s for that one. It appears after half a second, and
// is refused while one is on screen. `ownerWindow` gets Kitbays::kMessageReminderClosed.

// Reminds of the first tool whose reminder is due, for 20 s. 0 when there is none.
BOOL WINAPI ExternalToolUpdateTip(HWND ownerWindow);

// 1 when the tool has an update and the reminder offers it. With `force`, a tool without one gets a
// notice that says so, and the answer is 0. `host`, which may be null, replaces the module's host.
BOOL WINAPI ExportToolUpdateByFlag(LPCWSTR ids, BOOL centred, BOOL force, IToviHost* host,
                                   HWND ownerWindow);

// The same in a rectangle of the screen.
BOOL WINAPI ExportToolUpdateByRect(LPCWSTR ids, int left, int top, int right, int bottom,
                                   BOOL force, IToviHost* host, HWND ownerWindow);

}  // extern "C"
