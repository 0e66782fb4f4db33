/*
 * Checks how the store of entries and installed tools reads, changes and saves its two lists,
 * which are XML texts in registry values. A case writes the values directly with Store, has the
 * store read them with Load, then changes them through the store and compares what it shows with
 * what is stored. Both sides matter, since a change shows at once but is stored only when its
 * place in the line comes up and the turn is free. Values are therefore read back only after
 * Stores has waited for the change, or for a later one. Where FakeServices is in place, it counts
 * how often the lists were reported as changed elsewhere.
 */
#include "catalog/entry_tool_store.h"

#include <functional>
#include <memory>

#include "catalog_fixture.h"
#include "support/fake_services.h"
#include "support/lists_turn.h"

namespace kitbay {
namespace {

constexpr wchar_t kEntries[] = L"EntryTools";
constexpr wchar_t kInstalled[] = L"InstalledTools";

// Gives each case its own store and a main file with two links and two default entries. One link
// names a tool the folder does not have and one has no attributes at all, to show that links are
// taken unfiltered.
class EntryStore : public CatalogTest {
protected:
    EntryStore() {
        WriteMain(
            "<KitbayLink><Link Ids='gone' Name='链接'/><Link/></KitbayLink><DefaultEntry>"
            "<Kitbay Ids='p' Name='n' Icon='small' BigIcon='big'/><Kitbay Ids='q'/>"
            "</DefaultEntry>");
    }

    // As the catalogue does, which publishes at once here.
    void Load(bool externalMode = false) {
        // Load only reads, and its result has to be handed back before the store counts that read
        // as the catalogue's. RemembersWhatTheInstalledListHeldAtTheLoad does the two steps apart.
        store_.OnCatalogPublished(store_.Load(folder_, externalMode));
    }

    CEntryToolStore store_;
};

TEST_F(EntryStore, EntriesAreTheStoredOrDefaultOnesThatAreInstalled) {
    const std::wstring missing;
    const struct {
        std::wstring installed, entries;
        const char* expected;
    } cases[] = {
        {missing, missing, "p q"},
        {L"not XML", L"<Tools>", "p q"},
        {ListXml(L"Q"), missing, "q"},
        {missing, ListXml(L"ab"), "a b"},
        {ListXml(L"CA"), ListXml(L"abc"), "a c"},
        {ListXml(L""), ListXml(L"ab"), ""},
        {ListXml(L"p"), ListXml(L""), ""},
    };
    // Entries keep their own order and are matched without regard to case: installed "CA" with
    // entries "abc" gives "a c". An installed list that cannot be read filters nothing, so both
    // defaults stay, while a readable but empty one removes everything. An entry list that is
    // stored but empty does not fall back to the defaults.
    for (const auto& [installed, entries, expected] : cases) {
        Store(kInstalled, installed);
        Store(kEntries, entries);
        Load();
        EXPECT_EQ(IdsOf(store_.GetEntries()), expected) << win::Narrow(installed + entries);
        // Filtering happens in memory only. Even a broken text has to stay in the registry as it
        // was.
        EXPECT_EQ(Stored(kEntries), entries);
    }
}

TEST_F(EntryStore, TakesLinksAndDefaultsAsTheMainFileWritesThem) {
    Load();
    // The second load must replace what the first one took, or there would be four links below
    // instead of two.
    Load();
    // The main file's BigIcon becomes the entry's icon and its Icon the small icon.
    EXPECT_EQ(store_.GetEntries().at(0), (ToolEntry{L"p", L"big", L"small", L"n", L""}));
    const std::vector<ToolLink> links = store_.GetHotLinks();
    ASSERT_EQ(links.size(), 2U);
    EXPECT_EQ(links[0].Ids + links[0].Name, L"gone链接");
}

TEST_F(EntryStore, OnlyThePageCutsTheEntriesToSix) {
    Store(kEntries, ListXml(L"abcdefgh"));
    // In external mode all eight entries stay, both in memory and in the registry.
    Load(true);
    EXPECT_EQ(store_.GetEntries().size(), 8U);
    EXPECT_EQ(Stored(kEntries), ListXml(L"abcdefgh"));
    // A question changes nothing.
    store_.Load(folder_, false, ListsPurpose::Query);
    EXPECT_EQ(store_.GetEntries().size(), 8U);
    EXPECT_EQ(Stored(kEntries), ListXml(L"abcdefgh"));
    // Only this load cuts the list, from eight entries to the first six, and it also puts the
    // shortened list in line to be stored.
    Load(false);
    EXPECT_EQ(IdsOf(store_.GetEntries()), "a b c d e f");
    // Behind the cut in the line.
    EXPECT_TRUE(Stores(store_.EditEntries([](std::vector<ToolEntry>&) {})));
    // Changes are carried out in their order, so once the empty edit has ended the cut has been
    // written and can be read here.
    EXPECT_EQ(StoredIds(kEntries), "a b c d e f");
}

TEST_F(EntryStore, SavesEscapedXmlWithoutATerminator) {
    ToolInfo tool = ToolNamed(L"a");
    // Holds each kind of character that the saved XML must escape, a non-ASCII one, and a "%s"
    // that has to come through as plain text.
    tool.Name = L"<\"名\" & %s>";
    tool.IconPath = L"big";
    tool.IconPath_32 = L"small";
    tool.File = L"a.xml";
    Load();
    // The edit may run after EditEntries has returned, so what it captures by reference must live
    // until the change has ended. Stores waits for that.
    ASSERT_TRUE(Stores(store_.EditEntries(
        [&](std::vector<ToolEntry>& entries) { entries = {ToolEntry::Of(tool)}; })));

    const std::wstring expected =
        LR"(<?xml version="1.0" encoding="utf-16"?><Tools><Tool Ids="a" )"
        LR"(Name="&lt;&quot;名&quot; &amp; %s&gt;" Icon="big" SmallIcon="small" File="a.xml">)"
        LR"(</Tool></Tools>)";
    EXPECT_EQ(Stored(kEntries), expected);
    const auto value = OpenModuleKey().Read(kEntries).value();
    EXPECT_EQ(value.type, DWORD{REG_SZ});
    // The size covers exactly the characters of the text. A terminating null would add one more
    // wchar_t.
    EXPECT_EQ(value.bytes.size(), expected.size() * sizeof(wchar_t));

    ASSERT_TRUE(Stores(store_.EnsureInstalled(tool)));
    Load();
    EXPECT_EQ(store_.GetEntries().at(0), ToolEntry::Of(tool));
    // EnsureInstalled leaves the small icon out of the installed entry, whereas the entry list
    // above keeps it.
    EXPECT_EQ(store_.GetInstalled().at(0), (ToolEntry{L"a", L"big", L"", tool.Name, L"a.xml"}));
}

// Wine's XML reader takes some 8 KB at a time. Escaped, this name repeats every 15 characters, and
// each shift brings another of them to the end of a read. Stored, it takes some 70 KB.
TEST_F(EntryStore, NamesFullOfMarkupSurviveASaveAndALoadWhereverAReadEnds) {
    // The three characters become &amp;, &lt; and &quot;, which is 5 + 4 + 6 = 15 characters.
    constexpr size_t kRound = 15;
    std::wstring name;
    // Ends at 7,002 characters, or 2,334 rounds of three, which escape to 35,010.
    while (name.size() < 7'000) {
        name += L"&<\"";
    }
    for (size_t shift = 0; shift < kRound; ++shift) {
        // The ids are written before the name, so each additional letter moves the whole name on
        // by one character. Fifteen lengths bring every position of the round to the same place
        // once.
        const std::vector<ToolEntry> tools{
            {std::wstring(shift + 1, L'a'), L"&.png", L"\".png", name, L"<a>.xml"}};
        ASSERT_TRUE(Stores(
            store_.EditInstalled([&](std::vector<ToolEntry>& entries) { entries = tools; })));
        Load();
        EXPECT_TRUE(store_.GetInstalled() == tools) << shift;
    }
}

TEST_F(EntryStore, SeedsOnlyWhenNoListIsStoredHoweverLongOrShort) {
    const ToolInfo tool = ToolNamed(L"a");
    // A stored list without tools is still a list, so it must prevent seeding just as a very long
    // one does.
    for (const size_t length : {0, 4000}) {
        Store(kInstalled, ListXml(std::wstring(length, L'工')));
        Load();
        EXPECT_FALSE(store_.SeedInstalledTools({&tool}, false));
        // Tools with the same ids are not merged on reading: all 4,000 come back.
        EXPECT_TRUE(store_.GetInstalled() == std::vector(length, ToolEntry::Of(ToolNamed(L"工"))));
    }
    test::ClearSuiteRegistry();
    CEntryToolStore fresh;
    fresh.Load(folder_, false);
    // A page built before the catalogue came, with nothing to drop.
    EXPECT_TRUE(Stores(fresh.EditInstalled([](std::vector<ToolEntry>&) {})));
    // An edit that changes nothing must not write an empty list, as that would count as stored and
    // keep the seed below from being taken.
    EXPECT_EQ(Stored(kInstalled), std::nullopt);
    EXPECT_TRUE(fresh.SeedInstalledTools({&tool}, false));
    EXPECT_EQ(IdsOf(fresh.GetInstalled()), "a");
    // Seeding does not filter the entries: the defaults stay although only "a" is now installed.
    EXPECT_EQ(IdsOf(fresh.GetEntries()), "p q");
    // Behind the seed in the line.
    EXPECT_TRUE(Stores(fresh.EditInstalled([](std::vector<ToolEntry>&) {})));
    EXPECT_EQ(StoredIds(kInstalled), "a");
    EXPECT_EQ(Stored(kEntries), std::nullopt);
}

TEST_F(EntryStore, NewToolsGoFirstAndForgottenOnesGoAway) {
    Store(kInstalled, ListXml(L"ab"));
    Store(kEntries, ListXml(L"ab"));
    Load();
    // "B" is already listed as "b", so it is neither added again nor moved to the front.
    EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"B"))));
    EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"c"))));
    EXPECT_EQ(StoredIds(kInstalled), "c a b");
    EXPECT_EQ(StoredIds(kEntries), "a b");

    // Forgetting takes the tool out of both lists, whereas adding one above left the entries
    // alone.
    EXPECT_TRUE(Stores(store_.ForgetTool(L"A")));
    EXPECT_EQ(StoredIds(kInstalled), "c b");
    EXPECT_EQ(StoredIds(kEntries), "b");
}

TEST_F(EntryStore, EachChangeIsMadeToTheListsAsTheyAreStoredAtThatMoment) {
    const test::FakeServices services;
    Store(kInstalled, ListXml(L"ab"));
    Store(kEntries, ListXml(L"ab"));
    Load();
    // Writes past the store, as another program would. The store is not told, so its lists in
    // memory are out of date when the next change comes.
    const auto storeElsewhere = [](const wchar_t* installed, const wchar_t* entries) {
        Store(kInstalled, ListXml(installed));
        Store(kEntries, ListXml(entries));
    };

    storeElsewhere(L"bc", L"b");
    EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"d"))));
    // Made to the "ab" in memory, the change would have given "d a b" and brought back a tool that
    // was gone.
    EXPECT_EQ(StoredIds(kInstalled), "d b c");
    EXPECT_EQ(StoredIds(kEntries), "b");
    EXPECT_EQ(IdsOf(store_.GetInstalled()), "d b c");

    storeElsewhere(L"xbcd", L"bd");
    EXPECT_TRUE(Stores(
        store_.EditInstalled([](std::vector<ToolEntry>& entries) { MoveEntry(entries, 0, 1); })));
    // The move is by position and applies to the stored "xbcd", not to the "dbc" last shown.
    EXPECT_EQ(StoredIds(kInstalled), "b x c d");
    EXPECT_TRUE(Stores(store_.ForgetTool(L"B")));
    EXPECT_EQ(StoredIds(kInstalled), "x c d");
    EXPECT_EQ(StoredIds(kEntries), "d");

    storeElsewhere(L"xcd", L"x");
    EXPECT_TRUE(Stores(store_.EditEntries([](std::vector<ToolEntry>& entries) {
        entries.push_back(ToolEntry::Of(ToolNamed(L"c")));
    })));
    EXPECT_EQ(StoredIds(kEntries), "x c");
    // Its own changes are no news, but for a removal, which shows only once it is stored.
    EXPECT_EQ(services.listChangesElsewhere, 4);
}

TEST_F(EntryStore, PinsOnlyListedToolsOnceThereIsAList) {
    const auto pin = [&](const wchar_t* ids) {
        EXPECT_TRUE(Stores(store_.EditEntries([&](std::vector<ToolEntry>& entries) {
            entries.push_back(ToolEntry::Of(ToolNamed(ids)));
        })));
    };
    Store(kInstalled, ListXml(L"ab"));
    Store(kEntries, ListXml(L"a"));
    Load();
    pin(L"c");
    // The pin counts as carried out although "c" was dropped for not being installed, so success
    // alone does not mean that an entry was added.
    EXPECT_EQ(StoredIds(kEntries), "a");
    EXPECT_EQ(IdsOf(store_.GetEntries()), "a");
    pin(L"b");
    EXPECT_EQ(StoredIds(kEntries), "a b");

    Store(kInstalled, L"");
    pin(L"c");
    // With no readable installed list there is nothing to check a pin against, so "c" now gets in.
    EXPECT_EQ(StoredIds(kEntries), "a b c");
}

// Held for the length of a round, each refusal leaves the lists as they are stored.
using Refusal = std::function<std::shared_ptr<void>()>;

// A shared_ptr<void> lets one table hold guards of different types and still destroys each one
// properly at the end of its round.
const std::pair<const char*, Refusal> kRefusals[] = {
    {"another object has the turn's name",
     [] { return std::make_shared<test::RefusedTurn>(test::RefusedTurn::By::OtherObject); }},
    {"the turn is the system's alone",
     [] {
         return std::make_shared<test::RefusedTurn>(test::RefusedTurn::By::MutexOfTheSystemAlone);
     }},
    {"the key refuses writes", [] { return std::make_shared<test::WritesRefused>(); }},
};

TEST_F(EntryStore, AChangeThatCannotBeStoredChangesNothingAndHasThePagesFollowTheLists) {
    const test::FakeServices services;
    Store(kInstalled, ListXml(L"ab"));
    Store(kEntries, ListXml(L"ab"));
    Load();
    const auto unchanged = [&] {
        return StoredIds(kInstalled) == "a b" && StoredIds(kEntries) == "a b" &&
               IdsOf(store_.GetInstalled()) == "a b" && IdsOf(store_.GetEntries()) == "a b";
    };
    int refusals = 0;
    for (const auto& [refusal, refuse] : kRefusals) {
        // Must be kept in a variable: dropped at once, the guard would lift the refusal before the
        // first change.
        const auto refused = refuse();
        EXPECT_FALSE(store_.CanStore()) << refusal;
        EXPECT_FALSE(Stores(store_.EnsureInstalled(ToolNamed(L"c")))) << refusal;
        EXPECT_TRUE(unchanged()) << refusal;
        EXPECT_FALSE(Stores(store_.RemoveInstalled(L"a"))) << refusal;
        EXPECT_TRUE(unchanged()) << refusal;
        bool ran = false;
        EXPECT_FALSE(Stores(store_.ForgetTool(L"b", [&] { ran = true; }))) << refusal;
        EXPECT_FALSE(ran) << refusal << ": what goes with the change happened without it";
        EXPECT_TRUE(unchanged()) << refusal;
        EXPECT_FALSE(Stores(store_.EditEntries([](std::vector<ToolEntry>& entries) {
            entries.clear();
        }))) << refusal;
        EXPECT_TRUE(unchanged()) << refusal;
        // Each of the four refused changes is reported once, which makes 4, 8 and 12 after the
        // three rounds.
        EXPECT_EQ(services.listChangesElsewhere, refusals += 4) << refusal;
    }
    EXPECT_TRUE(store_.CanStore());
    // Each value was written whole or not at all.
    const test::AbandonedTurn abandoned;
    EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"c"))));
    EXPECT_EQ(StoredIds(kInstalled), "c a b");
}

// Another program keeps the turn: the changes wait in line, show at once, and are stored in their
// order once it lets go, over what it stored meanwhile. One that has not begun can be withdrawn. A
// tool that is being removed shows until it has gone.
TEST_F(EntryStore, ChangesWaitInLineForATurnThatAnotherProgramKeepsAndShowMeanwhile) {
    const test::FakeServices services;
    Store(kInstalled, ListXml(L"ab"));
    Store(kEntries, ListXml(L"ab"));
    Load();
    // Kept in an optional so that the turn can be given back in the middle of the case.
    std::optional<test::HeldTurn> other(std::in_place);
    EXPECT_FALSE(store_.CanStore());
    bool ended = false;
    const ListChange forget = store_.ForgetTool(L"a", [&] { ended = true; });
    const ListChange add = store_.EnsureInstalled(ToolNamed(L"c"));
    const ListChange pin = store_.EditEntries(
        [](std::vector<ToolEntry>& entries) { entries.push_back(ToolEntry::Of(ToolNamed(L"c"))); });
    const ListChange withdrawn = store_.EnsureInstalled(ToolNamed(L"w"));
    // No value means that the change is still waiting, neither stored nor refused.
    EXPECT_EQ(forget.Wait(200), std::nullopt);
    // Both additions show in front, the later one first, and "a" still shows because its removal
    // is not stored yet.
    EXPECT_EQ(IdsOf(store_.GetInstalled()), "w c a b");
    EXPECT_EQ(IdsOf(store_.GetEntries()), "a b c");
    EXPECT_TRUE(store_.Withdraw(withdrawn));
    // To whoever waits for it, a withdrawn change looks the same as a refused one.
    EXPECT_EQ(withdrawn.Wait(0), std::optional(false));
    EXPECT_FALSE(store_.Withdraw(withdrawn));

    // What another program stores meanwhile, and what a follow reads, keep the changes shown.
    Store(kInstalled, ListXml(L"abx"));
    store_.Refresh();
    // The waiting addition of "c" is laid over the newly read "abx", and the withdrawn "w" does
    // not return.
    EXPECT_EQ(IdsOf(store_.GetInstalled()), "c a b x");
    EXPECT_EQ(StoredIds(kInstalled), "a b x");
    EXPECT_FALSE(ended);

    other.reset();
    // The pin is last in the line, so once it has ended the others have too, and a wait of 0 is
    // enough for them.
    EXPECT_TRUE(Stores(pin));
    EXPECT_EQ(add.Wait(0), std::optional(true));
    EXPECT_EQ(forget.Wait(0), std::optional(true));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(store_.Withdraw(add));
    // The stored "abx" loses "a" and then gets "c" in front. The entries go from "ab" to "b" to "b
    // c", where the pin is accepted because "c" was installed before it.
    EXPECT_EQ(StoredIds(kInstalled), "c b x");
    EXPECT_EQ(StoredIds(kEntries), "b c");
    EXPECT_EQ(IdsOf(store_.GetInstalled()), "c b x");
}

TEST_F(EntryStore, AChangeThatChangesNothingIsStoredAlsoWhereTheKeyRefusesWrites) {
    const test::FakeServices services;
    Store(kInstalled, ListXml(L"ab"));
    Store(kEntries, ListXml(L"ab"));
    Load();
    const test::WritesRefused refused;
    // Nothing would be written, so the refusal of writes is never met and the change succeeds.
    EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"a"))));
    EXPECT_TRUE(Stores(store_.RemoveInstalled(L"c")));
    EXPECT_TRUE(Stores(store_.ForgetTool(L"c")));
    EXPECT_TRUE(Stores(store_.EditEntries([](std::vector<ToolEntry>&) {})));
    EXPECT_EQ(services.listChangesElsewhere, 0);
}

// The forms of an installed list that cannot be read: broken text, a number, nothing, no value.
constexpr int kSpoiltForms = 4;

void SpoilInstalledList(int form) {
    const win::RegKey key = OpenModuleKey(KeyAccess::Write);
    switch (form) {
    case 0:
        key.WriteString(kInstalled, L"<Tools><Tool");
        break;
    case 1:
        key.WriteDword(kInstalled, 7);
        break;
    case 2:
        key.WriteString(kInstalled, L"");
        break;
    // The last form, a missing value, comes here. A new form needs its own case above, or it would
    // only delete the value again.
    default:
        key.DeleteValue(kInstalled);
        break;
    }
}

// As at start-up: a list that another program took away or spoilt is met empty, and seeded from a
// published catalogue, by a follow of the page and by a change alike, also after a reload. What was
// read before it went never comes back.
TEST_F(EntryStore, AListThatIsNoLongerStoredOrReadableIsMetAsAtStartUp) {
    const ToolInfo seed = ToolNamed(L"s");
    // Compares raw type and bytes, so that a number and a missing value, given as type 0 without
    // bytes, can be checked like a text.
    const auto spoilt = [] {
        const auto value = OpenModuleKey().Read(kInstalled);
        return value ? std::pair(value->type, value->bytes) : std::pair(DWORD{0}, std::string());
    };
    // The store keeps the seeds of the last published catalogue once it has had one.
    for (const bool published : {false, true}) {
        // The rounds without a published catalogue have to come first, as the same store_ serves
        // all sixteen and keeps its seeds from then on.
        for (int form = 0; form < kSpoiltForms; ++form) {
            for (const bool followed : {false, true}) {
                const std::string round = std::to_string(form) + (published ? " published" : "") +
                                          (followed ? " followed" : "");
                Store(kInstalled, ListXml(L"ab"));
                Store(kEntries, ListXml(L"ab"));
                Load();
                if (published) {
                    // Answers false because a list is stored, yet the store remembers the seeds
                    // for the time when the list is gone.
                    EXPECT_FALSE(store_.SeedInstalledTools({&seed}, false)) << round;
                    // A reload, such as every call of an export makes, keeps the seeds.
                    Load();
                }
                SpoilInstalledList(form);
                if (followed) {
                    const auto before = spoilt();
                    store_.Refresh();
                    EXPECT_EQ(IdsOf(store_.GetInstalled()), "") << round;
                    // Following only reads. The spoilt value stays as it is until a change is
                    // made.
                    EXPECT_EQ(spoilt(), before) << round;
                    EXPECT_EQ(IdsOf(store_.GetEntries()), "a b") << round;
                }
                EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"c")))) << round;
                // The change starts from an empty list, or from the seed "s" if there is one, and
                // puts "c" in front. The earlier "a" and "b" must not reappear.
                EXPECT_EQ(StoredIds(kInstalled), published ? "c s" : "c") << round;
            }
        }
    }
}

TEST_F(EntryStore, ASeedThatCannotBeStoredIsStoredByTheNextChange) {
    const ToolInfo seed = ToolNamed(L"s");
    for (const auto& [refusal, refuse] : kRefusals) {
        test::ClearSuiteRegistry();
        const test::FakeServices services;
        Load();
        {
            const auto refused = refuse();
            // True says only that the seed was taken up, not that it was stored, which fails here.
            EXPECT_TRUE(store_.SeedInstalledTools({&seed}, false)) << refusal;
            // The line keeps its order.
            EXPECT_FALSE(Stores(store_.EditInstalled([](std::vector<ToolEntry>&) {}))) << refusal;
            EXPECT_EQ(IdsOf(store_.GetInstalled()), "") << refusal;
        }
        EXPECT_EQ(Stored(kInstalled), std::nullopt) << refusal;
        // One report is for the refused seed and one for the refused edit. Where only writes are
        // refused, an empty edit fails just because the seed has yet to be stored with it.
        EXPECT_EQ(services.listChangesElsewhere, 2) << refusal;
        EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"c")))) << refusal;
        EXPECT_EQ(StoredIds(kInstalled), "c s") << refusal;
        // The pages have not seen the seed yet.
        EXPECT_EQ(services.listChangesElsewhere, 3) << refusal;
    }
}

TEST_F(EntryStore, RemembersWhatTheInstalledListHeldAtTheLoad) {
    Store(kInstalled, ListXml(L"ab"));
    Load();
    Store(kInstalled, ListXml(L"bc"));
    store_.Refresh();
    EXPECT_EQ(IdsOf(store_.GetInstalled()), "b c");
    // The refresh changed the list shown to "b c", but the record of the load still holds "a b".
    // Ids are compared without regard to case here too.
    EXPECT_TRUE(store_.WasInstalledAtLoad(L"A"));
    EXPECT_FALSE(store_.WasInstalledAtLoad(L"c"));
    // Until the catalogue read after it is published, a load is news to no catalogue.
    const CEntryToolStore::Entries read = store_.Load(folder_, false);
    // The load has read "bc" by now, but the record changes only with OnCatalogPublished.
    EXPECT_FALSE(store_.WasInstalledAtLoad(L"c"));
    store_.OnCatalogPublished(read);
    EXPECT_TRUE(store_.WasInstalledAtLoad(L"c"));
    EXPECT_FALSE(store_.WasInstalledAtLoad(L"a"));
}

// A reload reads as a new store would: what another program took away does not come back.
TEST_F(EntryStore, AReloadFindsAListThatIsNoLongerStoredOrReadableEmpty) {
    for (const ListsPurpose purpose : {ListsPurpose::Use, ListsPurpose::Query}) {
        for (int form = 0; form < kSpoiltForms; ++form) {
            Store(kInstalled, ListXml(L"ab"));
            Store(kEntries, ListXml(L"ab"));
            Load();
            SpoilInstalledList(form);
            store_.Load(folder_, false, purpose);
            EXPECT_FALSE(store_.ContainsInstalled(L"a")) << form;
            EXPECT_EQ(IdsOf(store_.GetInstalled()), "") << form;
            EXPECT_EQ(IdsOf(store_.GetEntries()), "a b") << form;
            EXPECT_TRUE(Stores(store_.EnsureInstalled(ToolNamed(L"c")))) << form;
            // This store was never given seeds, so "c" stands alone.
            EXPECT_EQ(StoredIds(kInstalled), "c") << form;
        }
    }
}

TEST_F(EntryStore, MovesOnlyWithinTheList) {
    const auto move = [&](int from, int to) {
        std::vector<ToolEntry> entries;
        for (const wchar_t ids : std::wstring_view(L"abcd")) {
            entries.push_back(ToolEntry::Of(ToolNamed(std::wstring(1, ids))));
        }
        const bool moved = MoveEntry(entries, from, to);
        return std::pair(moved, IdsOf(entries));
    };
    // The second index is the place the entry has afterwards: "a" is taken out of "abcd" and put
    // at index 2 of what remains, which gives "b c a d".
    EXPECT_EQ(move(0, 2), std::pair(true, std::string("b c a d")));
    EXPECT_EQ(move(3, 1), std::pair(true, std::string("a d b c")));
    // With four entries, 4 is just past the end. A move onto the same place is also answered with
    // false, and the list stays as it was.
    for (const auto& [from, to] : {std::pair(1, 1), {4, 0}, {0, 4}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(move(from, to), std::pair(false, std::string("a b c d"))) << from << " to " << to;
    }
}

}  // namespace
}  // namespace kitbay
