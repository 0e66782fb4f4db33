#include "win/named_mutex.h"

#include <sddl.h>

#include <algorithm>
#include <vector>

#include "win/registry.h"
#include "win/strings.h"
#include "win/wait.h"

namespace win {
namespace {

// Whoever may do this to a key may hold the turn.
constexpr ACCESS_MASK kWritesValues = KEY_SET_VALUE;
// A key that does not exist yet is written by whoever may make it.
constexpr ACCESS_MASK kMakesKeys = KEY_CREATE_SUB_KEY;

constexpr wchar_t kLowerLevelsRefused[] = L"S:(ML;;NWNRNX;;;ME)";

std::wstring TextOf(PSID sid) {
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text)) {
        return {};
    }
    const UniqueLocal<wchar_t*> owned(text);
    return text;
}

// `type` is "A" for a grant, "D" for a refusal.
std::wstring Ace(const wchar_t* type, const std::wstring& account) {
    static_assert(kTurnAccess == 0x100001);
    return Format(L"(%s;;0x100001;;;%s)", type, account);
}

// The key's own descriptor, or an empty one when it cannot be read.
std::vector<BYTE> ReadKeySecurity(HKEY key) {
    DWORD size = 0;
    ::RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    std::vector<BYTE> security(size);
    if (size == 0 || ::RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, security.data(), &size) !=
                         ERROR_SUCCESS) {
        return {};
    }
    return security;
}

// Null when the descriptor cannot be made: a mutex with the creator's default rights would
// refuse the turn to the suite's other accounts for as long as it lives.
UniqueLocal<PSECURITY_DESCRIPTOR> MakeDescriptor(const std::wstring& text) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                                &descriptor, nullptr)) {
        return nullptr;
    }
    return UniqueLocal<PSECURITY_DESCRIPTOR>(descriptor);
}

HANDLE OpenOrCreate(const wchar_t* name, HKEY root, const wchar_t* keyPath) {
    // An existing mutex is opened for the turn alone, which its descriptor grants.
    if (HANDLE existing = ::OpenMutexW(kTurnAccess, FALSE, name)) {
        return existing;
    }
    if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return nullptr;
    }
    const auto descriptor = MakeDescriptor(TurnSecurityForKey(root, keyPath));
    if (!descriptor) {
        return nullptr;
    }
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor.get(), FALSE};
    // Another process may have made it meanwhile; then its descriptor holds.
    return ::CreateMutexExW(&attributes, name, 0, kTurnAccess);
}

}  // namespace

std::wstring TurnSecurityFrom(PSECURITY_DESCRIPTOR keySecurity, ACCESS_MASK right) {
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* acl = nullptr;
    if (!keySecurity || !::IsValidSecurityDescriptor(keySecurity) ||
        !::GetSecurityDescriptorDacl(keySecurity, &present, &acl, &defaulted)) {
        return L"D:P" + Ace(L"A", L"SY") + Ace(L"A", L"BA") + kLowerLevelsRefused;
    }
    // A key without an access list refuses no one.
    if (!present || !acl) {
        return L"D:P" + Ace(L"A", L"WD") + kLowerLevelsRefused;
    }
    GENERIC_MAPPING keyRights{KEY_READ, KEY_WRITE, KEY_EXECUTE, KEY_ALL_ACCESS};
    std::vector<std::wstring> denied;
    std::vector<std::wstring> allowed;
    for (DWORD index = 0; index < acl->AceCount; ++index) {
        void* entry = nullptr;
        if (!::GetAce(acl, index, &entry)) {
            continue;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // Both kinds have the same layout. An entry that only passes to sub-keys is not the key's.
        const bool denies = header->AceType == ACCESS_DENIED_ACE_TYPE;
        if ((!denies && header->AceType != ACCESS_ALLOWED_ACE_TYPE) ||
            (header->AceFlags & INHERIT_ONLY_ACE)) {
            continue;
        }
        auto* ace = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        ACCESS_MASK mask = ace->Mask;
        ::MapGenericMask(&mask, &keyRights);
        const std::wstring account = TextOf(&ace->SidStart);
        std::vector<std::wstring>& list = denies ? denied : allowed;
        if ((mask & right) && !account.empty() && std::ranges::find(list, account) == list.end()) {
            list.push_back(account);
        }
    }
    std::wstring text = L"D:P";
    for (const std::wstring& account : denied) {
        text += Ace(L"D", account);
    }
    for (const std::wstring& account : allowed) {
        text += Ace(L"A", account);
    }
    return text + kLowerLevelsRefused;
}

std::wstring TurnSecurityForKey(HKEY root, std::wstring path) {
    ACCESS_MASK right = kWritesValues;
    for (;;) {
        HKEY opened = nullptr;
        const LSTATUS status = ::RegOpenKeyExW(root, path.c_str(), 0, READ_CONTROL, &opened);
        if (status == ERROR_SUCCESS) {
            const UniqueKey key(opened);
            std::vector<BYTE> security = ReadKeySecurity(key.get());
            return TurnSecurityFrom(security.empty() ? nullptr : security.data(), right);
        }
        const size_t parent = path.find_last_of(L'\\');
        if (status != ERROR_FILE_NOT_FOUND || path.empty()) {
            return TurnSecurityFrom(nullptr, right);
        }
        path = parent == std::wstring::npos ? std::wstring() : path.substr(0, parent);
        right = kMakesKeys;
    }
}

NamedMutexLock::NamedMutexLock(const wchar_t* name, DWORD timeoutMs, HKEY root,
                               const wchar_t* keyPath)
    : mutex_(OpenOrCreate(name, root, keyPath)) {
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
