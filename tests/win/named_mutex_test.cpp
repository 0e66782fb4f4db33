#include "win/named_mutex.h"

#include <aclapi.h>
#include <sddl.h>

#include <thread>

#include <gtest/gtest.h>

#include "win/registry.h"
#include "win/strings.h"

namespace win {
namespace {

// A name of its own for each case, so that no mutex is left over from another.
std::wstring NameOfCase() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return Format(L"KitbayMutexTest.%s.%d", Widen(test->name()),
                  static_cast<long long>(::GetCurrentProcessId()));
}

// A mutex that another account's process has made, with the rights that the text grants.
UniqueHandle MakeMutexGranting(const std::wstring& name, const wchar_t* security) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(security, SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    const UniqueLocal<PSECURITY_DESCRIPTOR> owned(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    return UniqueHandle(::CreateMutexW(&attributes, FALSE, name.c_str()));
}

bool IsHeldFromAnotherThread(const std::wstring& name) {
    bool held = false;
    std::thread([&] {
        held = NamedMutexLock(name.c_str(), 0, HKEY_LOCAL_MACHINE, L"").IsHeld();
    }).join();
    return held;
}

struct Grant {
    std::wstring account;
    ACCESS_MASK access;
};

// Allowed and refused entries alike, in their order.
std::vector<Grant> GrantsOf(const std::wstring& security) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(security.c_str(), SDDL_REVISION_1,
                                                                &descriptor, nullptr)) {
        ADD_FAILURE() << "not a descriptor: " << Narrow(security);
        return {};
    }
    const UniqueLocal<PSECURITY_DESCRIPTOR> owned(descriptor);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* acl = nullptr;
    EXPECT_TRUE(::GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    EXPECT_TRUE(control & SE_DACL_PROTECTED) << "inherits nothing";
    std::vector<Grant> grants;
    for (DWORD index = 0; present && acl && index < acl->AceCount; ++index) {
        void* ace = nullptr;
        ::GetAce(acl, index, &ace);
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        EXPECT_TRUE(allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE ||
                    allowed->Header.AceType == ACCESS_DENIED_ACE_TYPE);
        wchar_t* sid = nullptr;
        ::ConvertSidToStringSidW(const_cast<DWORD*>(&allowed->SidStart), &sid);
        const UniqueLocal<wchar_t*> ownedSid(sid);
        grants.push_back({sid ? sid : L"", allowed->Mask});
    }
    return grants;
}

std::wstring ThisAccount() {
    HANDLE token = nullptr;
    ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token);
    const UniqueHandle owned(token);
    BYTE buffer[256];
    DWORD size = sizeof(buffer);
    EXPECT_TRUE(::GetTokenInformation(token, TokenUser, buffer, size, &size));
    wchar_t* sid = nullptr;
    ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid);
    const UniqueLocal<wchar_t*> ownedSid(sid);
    return sid;
}

// A key of the case's own under this process's HKLM, with the access list that the text gives.
class KeyWithSecurity {
public:
    KeyWithSecurity(const std::wstring& path, const std::wstring& security) : path_(path) {
        HKEY made = nullptr;
        EXPECT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &made, nullptr),
                  ERROR_SUCCESS);
        const UniqueKey key(made);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        EXPECT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            security.c_str(), SDDL_REVISION_1, &descriptor, nullptr));
        const UniqueLocal<PSECURITY_DESCRIPTOR> owned(descriptor);
        EXPECT_EQ(::RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor),
                  ERROR_SUCCESS);
    }
    KeyWithSecurity(const KeyWithSecurity&) = delete;
    KeyWithSecurity& operator=(const KeyWithSecurity&) = delete;
    ~KeyWithSecurity() { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, path_.c_str()); }

private:
    std::wstring path_;
};

std::wstring KeyOfCase() {
    return LR"(SOFTWARE\KitbayMutexTest\)" + NameOfCase();
}

std::vector<std::wstring> TurnHolders(const std::wstring& security) {
    std::vector<std::wstring> accounts;
    for (const Grant& grant : GrantsOf(security)) {
        EXPECT_EQ(grant.access, DWORD{SYNCHRONIZE | MUTEX_MODIFY_STATE});
        accounts.push_back(grant.account);
    }
    return accounts;
}

// The turn goes to those who may write the key, whichever account makes the mutex.
TEST(NamedMutex, GrantsTheTurnToThoseWhoMayWriteTheKey) {
    const std::wstring me = ThisAccount();
    const std::wstring key = KeyOfCase();
    // The power users are refused writing, the guests reading; the users may only read, the
    // authenticated users write through a generic right, and the owner's entry is for sub-keys.
    const KeyWithSecurity written(
        key,
        L"D:P(D;;KW;;;S-1-5-32-547)(D;;KR;;;S-1-5-32-546)(A;;KA;;;SY)(A;;KA;;;BA)(A;;0x20006;;;" +
            me + L")(A;;KR;;;BU)(A;;GW;;;AU)(A;OICIIO;GA;;;CO)(A;;KA;;;S-1-5-32-547)");
    const std::wstring security = TurnSecurityForKey(HKEY_LOCAL_MACHINE, key);
    EXPECT_EQ(TurnHolders(security),
              (std::vector<std::wstring>{L"S-1-5-32-547", L"S-1-5-18", L"S-1-5-32-544", me,
                                         L"S-1-5-11", L"S-1-5-32-547"}))
        << Narrow(security);
    // Refusals first, as the system reads them.
    EXPECT_EQ(security.find(L"D:P(D;;0x100001;;;S-1-5-32-547)(A;"), 0U) << Narrow(security);
    // Lower integrity levels may not even wait for it.
    EXPECT_NE(security.find(L"S:(ML;;NWNRNX;;;ME)"), std::wstring::npos);

    // A key that is not there yet is written by whoever may make it.
    const KeyWithSecurity parent(key + LR"(\Parent)",
                                 L"D:P(A;;0x20004;;;" + me + L")(A;;0x20002;;;BA)");
    EXPECT_EQ(TurnHolders(TurnSecurityForKey(HKEY_LOCAL_MACHINE, key + LR"(\Parent\Not\There)")),
              std::vector<std::wstring>{me});

    // Without a list that can be read.
    EXPECT_EQ(TurnHolders(TurnSecurityFrom(nullptr, KEY_SET_VALUE)),
              (std::vector<std::wstring>{L"S-1-5-18", L"S-1-5-32-544"}));
}

TEST(NamedMutex, TheMutexThatATurnMakesCarriesTheKeysGrants) {
    const std::wstring key = KeyOfCase();
    const KeyWithSecurity written(key, L"D:P(A;;KA;;;BA)(A;;0x20006;;;" + ThisAccount() + L")");
    const std::wstring name = NameOfCase();
    const NamedMutexLock lock(name.c_str(), 0, HKEY_LOCAL_MACHINE, key.c_str());
    ASSERT_TRUE(lock.IsHeld());
    const UniqueHandle reader(::OpenMutexW(READ_CONTROL, FALSE, name.c_str()));
    ASSERT_TRUE(reader);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(::GetSecurityInfo(reader.get(), SE_KERNEL_OBJECT,
                                DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION, nullptr,
                                nullptr, nullptr, nullptr, &descriptor),
              DWORD{ERROR_SUCCESS});
    const UniqueLocal<PSECURITY_DESCRIPTOR> owned(descriptor);
    wchar_t* text = nullptr;
    ASSERT_TRUE(::ConvertSecurityDescriptorToStringSecurityDescriptorW(
        descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION, &text,
        nullptr));
    const UniqueLocal<wchar_t*> ownedText(text);
    EXPECT_EQ(TurnHolders(text), (std::vector<std::wstring>{L"S-1-5-32-544", ThisAccount()}))
        << Narrow(text);
}

// The caller then changes nothing.
TEST(NamedMutex, AMutexWhoseListRefusesThisProcessIsNoTurn) {
    const std::wstring name = NameOfCase();
    const UniqueHandle made = MakeMutexGranting(name, L"D:P(A;;0x100001;;;SY)");
    ASSERT_TRUE(made);
    EXPECT_FALSE(IsHeldFromAnotherThread(name));
}

// Owned by another account, so that this one has no owner's rights to it.
TEST(NamedMutex, OpensAnotherAccountsMutexForTheTurnAlone) {
    const std::wstring name = NameOfCase();
    const UniqueHandle made = MakeMutexGranting(name, L"O:SYD:P(A;;0x100001;;;WD)");
    ASSERT_TRUE(made);
    EXPECT_TRUE(IsHeldFromAnotherThread(name));
    ASSERT_EQ(::WaitForSingleObject(made.get(), 0), WAIT_OBJECT_0);
    EXPECT_FALSE(IsHeldFromAnotherThread(name));
    ::ReleaseMutex(made.get());
}

TEST(NamedMutex, ANameThatCannotBeOpenedAsAMutexIsNoTurn) {
    const std::wstring name = NameOfCase();
    const UniqueHandle other(::CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    ASSERT_TRUE(other);
    EXPECT_FALSE(IsHeldFromAnotherThread(name));
}

TEST(NamedMutex, AnOwnerThatEndedInItsTurnLeavesItTaken) {
    const std::wstring name = NameOfCase();
    const UniqueHandle made = MakeMutexGranting(name, L"D:P(A;;0x100001;;;WD)");
    std::thread([&] { ::WaitForSingleObject(made.get(), 0); }).join();
    EXPECT_TRUE(IsHeldFromAnotherThread(name));
}

// A window of the waiting thread answers the others while it waits, so they do not wait for it.
TEST(NamedMutex, AThreadWithWindowsServesWhatIsSentToThemWhileItWaits) {
    const std::wstring name = NameOfCase();
    const UniqueHandle made = MakeMutexGranting(name, L"D:P(A;;0x100001;;;WD)");
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          nullptr, nullptr);
    ASSERT_TRUE(window);
    const UniqueHandle taken(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const UniqueHandle letGo(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread holder([&] {
        const NamedMutexLock turn(name.c_str(), 0, HKEY_LOCAL_MACHINE, L"");
        EXPECT_TRUE(turn.IsHeld());
        ::SetEvent(taken.get());
        ::WaitForSingleObject(letGo.get(), INFINITE);
    });
    ::WaitForSingleObject(taken.get(), INFINITE);
    std::thread sender([&] {
        DWORD_PTR answer = 0;
        EXPECT_TRUE(
            ::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &answer));
        ::SetEvent(letGo.get());
    });
    // Taken once the sender has been answered.
    EXPECT_TRUE(NamedMutexLock(name.c_str(), 30'000, HKEY_LOCAL_MACHINE, L"").IsHeld());
    sender.join();
    holder.join();
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace win
