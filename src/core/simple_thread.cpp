#include "core/simple_thread.h"

#include <process.h>

#include <memory>
#include <tuple>

#include "win/border.h"
#include "win/library.h"

namespace kitbay {
namespace {

using Procedure = std::function<void()>;

unsigned __stdcall ThreadProc(void* argument) {
    const std::unique_ptr<Procedure> procedure(static_cast<Procedure*>(argument));
    win::AtBorder(*procedure);
    return 0;
}

}  // namespace

CSimpleThread::CSimpleThread(Procedure procedure) {
    win::PinThisModule();
    auto argument = std::make_unique<Procedure>(std::move(procedure));
    thread_.reset(reinterpret_cast<HANDLE>(
        ::_beginthreadex(nullptr, 0, ThreadProc, argument.get(), 0, nullptr)));
    if (thread_) {
        // The thread owns it now.
        std::ignore = argument.release();
    }
}

bool CSimpleThread::Wait(DWORD milliseconds) const {
    return !thread_ || ::WaitForSingleObject(thread_.get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace kitbay
