// What the suite's other programs call to query, install, uninstall and update a tool. `ids` is a
// tool's id, in any case; a null, empty or unknown one is answered 0.
//
// Any thread may call, and the calls of a program take turns: one waits up to 3 minutes for those
// before it, receiving meanwhile the messages that are sent to its thread, and answers 0 when its
// turn has not come by then. Each call reads the catalogue anew, which takes 5 s at most. All but
// ExternalIsToolInstall also start the module, whatever their arguments. Only the reminders need a
// message loop.
//
// Every call answers within the time that its comment states, whatever another program does with
// the user's lists meanwhile. A change of the lists that a call could not wait for is carried out
// for as long as the calling program runs, as soon as another program lets the lists be; a program
// that exits at once may leave it undone.
#pragma once

#include <windows.h>

#include <tovi/host.h>

namespace Kitbays {

// What ExternalZefaUninstallToolEx answers for a tool that runs and may not be closed.
inline constexpr int kUninstallRefused = -1;

}  // namespace Kitbays

extern "C" {

// 1 when the tool is in the user's list and, with `verify`, its files are there and trusted. A
// tool that this program is taking off the list counts as listed until it is off. 5 s at most.
BOOL WINAPI ExternalIsToolInstall(LPCWSTR ids, BOOL verify);

// Puts the tool in the user's list and, with `install`, starts its install unless it is listed and
// installed already; an install is started first, and the tool is listed once it is under way, so
// that a listing is never taken back. A running page takes the request over, and starts a tool
// that it has. 1 once the install has started, or, without `install`, once the tool is listed. 0,
// with nothing changed, when the main program could not be started, when another program kept
// the user's lists to itself for 5 s, when this program may not write them and the tool is not
// listed, or while this program is removing the tool. 0 too, and not listed, when the executor
// could not be given the install within 20 s: a cancel then follows the install, which a caller
// that exits at once may leave unsaid, and the install may then run. An install that has started
// waits up to 5 s for its listing, which otherwise follows as said above. Waits up to 20 s for the
// start, so the caller may exit at once, and 40 s in all at the most, with the catalogue's
// reading; it does not wait for the install.
BOOL WINAPI ExternalZefaInstallTool(LPCWSTR ids, BOOL install);

// Removes the tool, and takes it off the user's lists. A running page takes over the request for a
// listed tool, and asks the user first; a page that is removing the tool already has taken it. 1
// when done or taken over, and also when the tool has left the machine and its lists follow, as
// said above, because another program kept them for 5 s. 0, with nothing touched, when the tool
// runs and may not be closed, or when the lists cannot be changed now: another program keeps
// them to itself for 5 s, or this one may not write them. 0 too when the uninstaller failed,
// which leaves the tool in place as far as it can, or when the lists refused the change after the
// tool had gone. While another road of this program removes the tool, the call waits up to 20 s
// for that removal's outcome and answers from it: 1 also when that removal has handed the tool to
// its own uninstall program, or has not come to its outcome by then. Otherwise it waits up to 8 s
// for the page, or else 5 s for the
// lists, 2 s for each of the tool's processes, 60 s for its uninstall program, 5 s more for the
// lists once the tool has gone and, when this program was installing the tool, 20 s to hand its
// cancel over: 100 s at the most, with the catalogue's reading and a few processes.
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
