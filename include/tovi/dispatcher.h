// Hands work to the UI thread. Calls and timers go on while a modal window is up.
#pragma once

#include <windows.h>

#include <unknwn.h>

// A deferred call.
struct ISimpleBindEx {
    STDMETHOD_(void, Invoke)(LPARAM argument) = 0;
    STDMETHOD_(void, Release)() = 0;

protected:
    ~ISimpleBindEx() = default;
};

struct IMainThreadClub;

using ToviTimerProc = void(CALLBACK*)(IMainThreadClub* club, int timer, void* context, int eventId,
                                      LPARAM value);

// One per process and never freed. Send and Post serve any thread.
struct IMainThreadClub {
    // The first thread to call this becomes the UI thread.
    STDMETHOD(Start)() = 0;
    // Returns when the call has run. The caller keeps the call.
    STDMETHOD(Send)(ISimpleBindEx* call, LPARAM argument) = 0;
    // When this fails, the caller keeps the call.
    STDMETHOD(Post)(ISimpleBindEx* call, BOOL releaseAfterwards, LPARAM argument) = 0;
    // Answers the repeating timer's handle, which is above 0, or 0 on failure.
    STDMETHOD_(int, SetTimer)
    (UINT milliseconds, void* context, int eventId, LPARAM value, ToviTimerProc callback) = 0;
    STDMETHOD(KillTimer)(int timer) = 0;

protected:
    ~IMainThreadClub() = default;
};
