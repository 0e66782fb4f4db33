#include "module/export_turn.h"

#include <windows.h>

#include "win/handle.h"
#include "win/immortal.h"
#include "win/wait.h"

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
    const DWORD waited = win::WaitServingSentMessages(Mutex(), kLongestWaitMs);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0;
}

ExportTurn::~ExportTurn() {
    if (held_) {
        ::ReleaseMutex(Mutex());
    }
}

}  // namespace kitbay
