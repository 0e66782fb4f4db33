#include "support/kill.h"

#include "win/process.h"

namespace test {
namespace {

// Wine's crypt32 lets one process at a time copy the system's root certificates into the registry,
// and hands that turn on through a named semaphore, which no one owns. A process killed during its
// turn leaves every later signature check in the prefix waiting for good, which Windows knows
// nothing of; so a kill takes the turn itself, and holds it until the process has ended.
class RootCertificateTurn {
public:
    RootCertificateTurn() {
        constexpr DWORD kPatienceMs = 30'000;
        semaphore_.reset(::CreateSemaphoreW(nullptr, 0, 1, L"crypt32_root_semaphore"));
        held_ = semaphore_ &&
                (::GetLastError() != ERROR_ALREADY_EXISTS || win::WaitFor(semaphore_, kPatienceMs));
    }
    RootCertificateTurn(const RootCertificateTurn&) = delete;
    RootCertificateTurn& operator=(const RootCertificateTurn&) = delete;
    ~RootCertificateTurn() {
        if (held_) {
            ::ReleaseSemaphore(semaphore_.get(), 1, nullptr);
        }
    }

private:
    win::UniqueHandle semaphore_;
    bool held_ = false;
};

}  // namespace

bool KillProcess(DWORD pid, DWORD patienceMs) {
    const RootCertificateTurn turn;
    const win::UniqueHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    return process && ::TerminateProcess(process.get(), EXIT_FAILURE) &&
           win::WaitFor(process, patienceMs);
}

}  // namespace test
