#include "win/named_mutex.h"

#include <aclapi.h>
#include <sddl.h>

#include <thread>

#include <gtest/gtest.h>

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
    std::thread([&] { held = NamedMutexLock(name.c_str(), 0).IsHeld(); }).join();
    return held;
}

struct Grant {
    std::wstring account;
    ACCESS_MASK access;
};

std::vector<Grant> GrantsOf(const std::wstring& security) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
        security.c_str(), SDDL_REVISION_1, &descriptor, nullptr));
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
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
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

void ExpectTheTurnsGrants(const std::wstring& security) {
    const std::vector<Grant> grants = GrantsOf(security);
    ASSERT_EQ(grants.size(), 3U) << Narrow(security);
    const std::wstring accounts[] = {L"S-1-5-18", L"S-1-5-32-544", ThisAccount()};
    for (size_t index = 0; index < grants.size(); ++index) {
        EXPECT_EQ(grants[index].account, accounts[index]);
        EXPECT_EQ(grants[index].access, DWORD{SYNCHRONIZE | MUTEX_MODIFY_STATE});
    }
}

TEST(NamedMutex, GrantsTheTurnToTheSystemTheAdministratorsAndThisAccountAlone) {
    ExpectTheTurnsGrants(SharedMutexSecurity());
    // Lower integrity levels may not even wait for it.
    EXPECT_NE(SharedMutexSecurity().find(L"S:(ML;;NWNRNX;;;ME)"), std::wstring::npos);

    // As the mutex that a turn makes carries it.
    const std::wstring name = NameOfCase();
    const NamedMutexLock lock(name.c_str(), 0);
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
    ExpectTheTurnsGrants(text);
}

TEST(NamedMutex, OpensAnotherAccountsMutexForTheTurnAlone) {
    const std::wstring name = NameOfCase();
    const UniqueHandle made = MakeMutexGranting(name, L"D:P(A;;0x100001;;;WD)");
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
        const NamedMutexLock turn(name.c_str(), 0);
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
    EXPECT_TRUE(NamedMutexLock(name.c_str(), 30'000).IsHeld());
    sender.join();
    holder.join();
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace win
