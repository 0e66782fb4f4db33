#include "module/export_turn.h"

#include <windows.h>

#include "win/handle.h"
#include "win/immortal.h"

namespace kitbay {
namespace {

struct TurnMutex {
    win::UniqueHandle handle{::CreateMutexW(nullptr, FALSE, nullptr)};
};

HANDLE Mutex() {
    static const win::Immortal<TurnMutex> mutex;
    return mutex->handle.get();
}

}  // namespace

// The thread whose turn it is may be sending to a window of this one: the reminder, or the page's.
ExportTurn::ExportTurn() {
    const HANDLE mutex = Mutex();
    while (::MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, QS_SENDMESSAGE) ==
           WAIT_OBJECT_0 + 1) {
        MSG unused;
        ::PeekMessageW(&unused, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

ExportTurn::~ExportTurn() {
    ::ReleaseMutex(Mutex());
}

}  // namespace kitbay
