#include "win/named_mutex.h"

#include <sddl.h>

#include <vector>

#include "win/strings.h"
#include "win/wait.h"

namespace win {
namespace {

std::wstring ProcessAccount() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    const UniqueHandle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    wchar_t* text = nullptr;
    if (size == 0 || !::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) ||
        !::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        return {};
    }
    const Unique<wchar_t*, ::LocalFree> ownedText(text);
    return text;
}

// Null when the descriptor cannot be made: a mutex with the creator's default rights would
// refuse the turn to the suite's other accounts for as long as it lives.
UniqueLocal<PSECURITY_DESCRIPTOR> MakeSharedMutexSecurity() {
    const std::wstring text = SharedMutexSecurity();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (text.empty() || !::ConvertStringSecurityDescriptorToSecurityDescriptorW(
                            text.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        return nullptr;
    }
    return UniqueLocal<PSECURITY_DESCRIPTOR>(descriptor);
}

HANDLE CreateOrOpen(const wchar_t* name) {
    const auto descriptor = MakeSharedMutexSecurity();
    if (!descriptor) {
        return nullptr;
    }
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor.get(), FALSE};
    // An existing mutex is opened for the turn alone, which its descriptor grants.
    return ::CreateMutexExW(&attributes, name, 0, kTurnAccess);
}

}  // namespace

std::wstring SharedMutexSecurity() {
    const std::wstring account = ProcessAccount();
    if (account.empty()) {
        return {};
    }
    static_assert(kTurnAccess == 0x100001);
    return Format(L"D:P(A;;0x100001;;;SY)(A;;0x100001;;;BA)(A;;0x100001;;;%s)S:(ML;;NWNRNX;;;ME)",
                  account);
}

NamedMutexLock::NamedMutexLock(const wchar_t* name, DWORD timeoutMs) : mutex_(CreateOrOpen(name)) {
    if (mutex_) {
        // An owner that ended without letting go wrote each registry value whole or not at all.
        const DWORD waited = WaitServingSentMessages(mutex_.get(), timeoutMs);
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0;
    }
}

NamedMutexLock::~NamedMutexLock() {
    if (held_) {
        ::ReleaseMutex(mutex_.get());
    }
}

}  // namespace win
