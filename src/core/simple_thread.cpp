#include "core/simple_thread.h"

#include <utility>

#include "win/process.h"

namespace kitbay {

CSimpleThread::CSimpleThread(std::function<void()> procedure)
    : thread_(win::StartThread(std::move(procedure))) {}

bool CSimpleThread::Wait(DWORD milliseconds) const {
    return !thread_ || win::WaitFor(thread_, milliseconds);
}

}  // namespace kitbay
