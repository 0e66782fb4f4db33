/*
 * Checks what the search manager keeps between calls: the index over the catalogue, and the
 * supplement read from an XML file. Each case builds its own manager and sets up the suite's state
 * before asking it anything.
 */
#include "search/search_manager.h"

#include <gtest/gtest.h>

#include "catalog/tool_catalog.h"
#include "core/engine_library.h"
#include "support/editions.h"
#include "support/fake_services.h"
#include "support/files.h"

namespace kitbay {
namespace {

TEST(SearchManagerIsolated, DoesNotKeepAnIndexThatWasFilledBeforeTheCatalogueCame) {
    const test::FakeServices services;
    CKitbaySearchMgrImpl manager;
    ToolSearchResults results;
    // No catalogue is loaded yet. If this empty index were kept, the same keyword would still find
    // nothing below.
    EXPECT_EQ(manager.Search(L"jsq", &results), 0);
    EXPECT_TRUE(ModuleState::Instance().IsExternalMode());

    LoadMainThreadClub();
    CToolCatalog::Instance().Init();
    EXPECT_EQ(manager.Search(L"jsq", &results), 1);

    const int initsUntilBuilt = services.inits;
    EXPECT_EQ(manager.Search(L"jsq", &results), 2);
    // An unchanged count shows that the repeated search did not call Init on the services again.
    EXPECT_EQ(services.inits, initsUntilBuilt);
}

TEST(SearchManagerIsolated, ReadsTheSupplementUntilItHasSucceededOnce) {
    test::OpenGate(test::Gate::Zefa);
    LoadMainThreadClub();
    const std::wstring file = test::SuitePath(LR"(Utils\SupKitbays.xml)");
    CKitbaySearchMgrImpl manager;
    // The first text fails to parse, so the second is still read; after that success the third is
    // ignored. Ids match whatever their case, and the first in document order wins, even when
    // nested deeper.
    for (const char* text : {"not XML", R"(<Any><Deep><Tool ids="One" execarg="first"/></Deep>
                                           <Tool ids="ONE" execarg="second"/></Any>)",
                             R"(<Any><Tool ids="Late"/></Any>)"}) {
        test::WriteBytes(file, text);
        manager.LoadSupplement();
    }
    EXPECT_EQ(manager.FindSupplement(L"one").value().execarg, L"first");
    EXPECT_FALSE(manager.FindSupplement(L"Late"));
}

TEST(SearchManagerIsolated, HasNoSupplementUnderTheOldInterface) {
    LoadMainThreadClub();
    CKitbaySearchMgrImpl manager;
    manager.LoadSupplement();
    EXPECT_FALSE(manager.FindSupplement(L"WifiCheck"));
}

}  // namespace
}  // namespace kitbay
