/*
 * Checks the argument text that a module update is started with, built from a module id, the
 * parsed page options, a flag for the host and a lookup of supplement records. The lookup is a
 * local function that knows two ids, so the table shows when a record is used and what it
 * replaces. The last test splits the built text again.
 */
#include "page/commands/module_update_line.h"

#include <gmock/gmock.h>

#include "win/process.h"
#include "win/strings.h"

namespace kitbay {
namespace {

// Compares ids exactly. Brindlequay finds its record under Tessavane, so the name is translated
// before the lookup, while the _pk of Tamberlyn must be added after it, or no record would be
// found.
std::optional<SupplementRecord> FindSupplement(const std::wstring& id) {
    SupplementRecord record;
    if (id == L"Tessavane") {
        record.replaceids = L"Other";
        record.execarg = L"/page=heat";
    } else if (id == L"Tamberlyn") {
        record.execarg = LR"(/a" /b)";
    } else {
        return std::nullopt;
    }
    return record;
}

std::wstring ArgumentsFor(const wchar_t* ids, const std::wstring& options, bool zefaHost = false) {
    return BuildModuleUpdateArguments(ids, CCommandParser::Parse(options), zefaHost,
                                      FindSupplement);
}

TEST(ModuleUpdateLine, NamesTheModuleAndItsArguments) {
    // A record counts only with searchtool=1 and without an execarg option, even one like ! that
    // decodes to nothing. An argument that decodes to empty text leaves /execarg= out altogether.
    const struct {
        const wchar_t* ids;
        const wchar_t* options;
        const wchar_t* arguments;
    } cases[] = {
        {L"Zip", L"", L"/updateid=Zip /sectionid=Zip"},
        {L"BRINDLEQUAY", L"", L"/updateid=Tessavane /sectionid=Tessavane"},
        {L"Norrowind", L"", L"/updateid=Norrowind /sectionid=Norrowind"},
        {L"tamberlyn", L"", L"/updateid=Tamberlyn_pk /sectionid=tamberlyn"},
        {L"Zip", L"/execarg=YSBi", L"/updateid=Zip /sectionid=Zip /execarg=\"a b\""},
        {L"Zip", L"/execarg=AEFC", L"/updateid=Zip /sectionid=Zip"},
        {L"Zip", L"/searchtool=1", L"/updateid=Zip /sectionid=Zip"},
        {L"Brindlequay", L"/searchtool=1",
         L"/updateid=Other /sectionid=Other /execarg=\"/page=heat\""},
        {L"Tamberlyn", L"/searchtool=1",
         LR"(/updateid=Tamberlyn_pk /sectionid=Tamberlyn /execarg="/a\" /b")"},
        {L"Brindlequay", L"/searchtool=2", L"/updateid=Tessavane /sectionid=Tessavane"},
        {L"Brindlequay", L"/searchtool=1 /execarg=!", L"/updateid=Tessavane /sectionid=Tessavane"},
    };
    for (const auto& [ids, options, arguments] : cases) {
        EXPECT_EQ(ArgumentsFor(ids, options), arguments);
    }
    EXPECT_EQ(ArgumentsFor(L"Norrowind", L"", true),
              L"/updateid=NorrowindSwift /sectionid=NorrowindSwift");
}

TEST(ModuleUpdateLine, ExecArgStaysOneArgumentWhateverItHolds) {
    for (const std::wstring text : {LR"(a" /sectionid=Evil ")", LR"(C:\dir\)", LR"(\" /x)"}) {
        EXPECT_THAT(win::SplitArguments(ArgumentsFor(L"Zip", L"/execarg=" + EncodeExecArg(text))),
                    testing::ElementsAre(L"/updateid=Zip", L"/sectionid=Zip", L"/execarg=" + text));
    }
}

}  // namespace
}  // namespace kitbay
