// What the registry remembers of the user: recent tools, new marks and update reminders.
#include <functional>

#include "catalog/new_marks.h"
#include "catalog/recent_tools.h"
#include "catalog/update_reminders.h"
#include "catalog_fixture.h"
#include "support/editions.h"
#include "support/lists_turn.h"

namespace kitbay {
namespace {

using RecentTools = CatalogFolderTest;

TEST_F(RecentTools, KeepsTheLastFourNewestFirst) {
    Store(L"recent", L" a;b ;;c;d;e");
    CRecentTools recent;
    recent.Load();
    EXPECT_TRUE(recent.Contains(L"D"));
    EXPECT_FALSE(recent.Contains(L"e"));
    EXPECT_TRUE(Stores(recent.Add(L"B")));
    EXPECT_EQ(Stored(L"recent"), L"B;a;c;d;");
    EXPECT_TRUE(Stores(recent.Add(L"f")));
    EXPECT_EQ(Stored(L"recent"), L"f;B;a;c;");

    CRecentTools next;
    next.Load();
    EXPECT_TRUE(next.Contains(L"f"));
}

// Another program may have cleared or spoilt the list: what it left is the list.
TEST_F(RecentTools, AValueThatIsMissingOrNotOursIsAnEmptyList) {
    const win::RegKey key = OpenModuleKey(KeyAccess::Write);
    const std::function<void()> leftBehind[] = {
        [&] { key.DeleteValue(L"recent"); },
        [&] { key.WriteDword(L"recent", L'b'); },
        [&] { key.WriteString(L"recent", L"b;", win::RegKey::Terminator::Omitted); },
        [&] { key.WriteString(L"recent", std::wstring(260, L'b')); },
    };
    for (const auto& leave : leftBehind) {
        CRecentTools recent;
        EXPECT_TRUE(Stores(recent.Add(L"a")));
        leave();
        recent.Load();
        EXPECT_FALSE(recent.Contains(L"a"));
        EXPECT_TRUE(Stores(recent.Add(L"c")));
        EXPECT_EQ(Stored(L"recent"), L"c;");
    }
    key.WriteString(L"recent", std::wstring(259, L'b'));
    CRecentTools recent;
    recent.Load();
    EXPECT_TRUE(recent.Contains(std::wstring(259, L'b')));
}

TEST_F(RecentTools, AToolStartedWithoutTheTurnIsNotRemembered) {
    CRecentTools recent;
    EXPECT_TRUE(Stores(recent.Add(L"a")));
    const test::RefusedTurn refused;
    EXPECT_FALSE(Stores(recent.Add(L"b")));
    EXPECT_FALSE(recent.Contains(L"b"));
    EXPECT_EQ(Stored(L"recent"), L"a;");
}

using NewMarks = CatalogFolderTest;

TEST_F(NewMarks, ShowUntilAValueAtLeastAsHighWasSeen) {
    EXPECT_EQ(UnseenNewValue(6, 0), 0U);
    EXPECT_EQ(UnseenNewValue(6, 3), 3U);
    EXPECT_TRUE(MarkNewValueSeen(6, 3));
    EXPECT_FALSE(MarkNewValueSeen(6, 2));
    EXPECT_EQ(OpenModuleKey().ReadDword(L"6"), 3U);
    EXPECT_EQ(UnseenNewValue(6, 3), 0U);
    EXPECT_EQ(UnseenNewValue(6, -1), 0xFFFFFFFFU);

    CKitbayGroup group(6);
    group.New = 4;
    EXPECT_EQ(group.UnseenNewValue(), 4U);
}

class UpdateReminders : public CatalogFolderTest {
protected:
    UpdateReminders() {
        tool_.UpdateFile = L"zip.ver";
        tool_.UpdateVer = L"1.10.0.0";
        test::WriteBytes(test::SuitePath(L"zip.ver"), "");
        test::RecordVersion(L"zip.ver", L"1.9.0.0");
    }

    // The UpdateType values with which the tool is due on that very occasion.
    std::string DueTypes() {
        std::string types;
        for (tool_.UpdateType = 0; tool_.UpdateType <= 3; ++tool_.UpdateType) {
            if (ShouldShowUpdateTip(tool_, static_cast<UpdateOccasion>(tool_.UpdateType))) {
                types += std::to_string(tool_.UpdateType);
            }
        }
        return types;
    }

    ToolInfo tool_ = ToolNamed(L"Zip");
};

TEST_F(UpdateReminders, AreDueOnTheToolsOccasionWhileItsFileIsOlder) {
    EXPECT_EQ(DueTypes(), "123");
    tool_.UpdateType = 2;
    EXPECT_FALSE(ShouldShowUpdateTip(tool_, UpdateOccasion::Click));
    test::RecordVersion(L"zip.ver", L"1.10.0.0");
    EXPECT_EQ(DueTypes(), "");
    tool_.UpdateFile = L"gone.ver";
    EXPECT_EQ(DueTypes(), "");
}

TEST_F(UpdateReminders, ComeOnceForEachVersion) {
    RecordReminderVersion(tool_);
    EXPECT_EQ(Stored(L"Zip"), L"1.10.0.0");
    EXPECT_EQ(DueTypes(), "");
    EXPECT_TRUE(IsUpdateAvailable(tool_));
    tool_.UpdateVer = L"2.0";
    EXPECT_EQ(DueTypes(), "123");
    tool_.UpdateFile.clear();
    EXPECT_EQ(DueTypes(), "");
}

TEST_F(UpdateReminders, ComeUnaskedOnlyOnceADay) {
    Store(L"UpdateToolToady", L"2001-2-3");
    EXPECT_EQ(DueTypes(), "123");
    RecordReminderToday();
    EXPECT_EQ(DueTypes(), "1");
    EXPECT_NE(Stored(L"UpdateToolToady"), L"2001-2-3");
}

TEST_F(UpdateReminders, CanBeSwitchedOffForOneToolOrForAll) {
    SwitchReminderOff(tool_);
    EXPECT_EQ(OpenModuleKey().ReadDword(L"Zip_not_tip"), 1U);
    EXPECT_EQ(DueTypes(), "");
    tool_.IDS = L"Other";
    EXPECT_EQ(DueTypes(), "123");
    OpenModuleKey(KeyAccess::Write).WriteDword(L"UpdateToolNoTip", 1);
    EXPECT_EQ(DueTypes(), "");
}

}  // namespace
}  // namespace kitbay
