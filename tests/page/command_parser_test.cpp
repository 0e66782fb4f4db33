/*
 * Checks how a page command line is split into options, how the id of a tool to remove is read
 * from one, and how Base64 carries an argument inside such a line. Most tests walk a table of
 * input and expected result; for the parser, a field that a case leaves out is expected at its
 * default. The last test joins the pieces: text is encoded, put behind /execarg=, parsed and
 * decoded again.
 */
#include "page/commands/command_parser.h"

#include <gtest/gtest.h>

#include "page/commands/base64.h"
#include "win/strings.h"

namespace kitbay {

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the type and outside the unnamed one. Without it a failed comparison would print raw bytes.
void PrintTo(const CCommandParser& options, std::ostream* out) {
    *out << win::Narrow(win::Format(
        L"funName[%s] g[%s] update[%s] execArg[%s] module[%s] search[%s]", options.funName,
        options.g, options.update, options.execArg, options.moduleUpdate, options.searchTool));
}

namespace {

struct Case {
    const wchar_t* line;
    CCommandParser options;
};

void ExpectOptions(std::initializer_list<Case> cases) {
    for (const auto& [line, options] : cases) {
        EXPECT_EQ(CCommandParser::Parse(line), options) << win::Narrow(line);
    }
}

// A slash ends a value even between quotes, so "a/b" gives a. A quote counts as a blank: a"b
// becomes a b, and outer quotes go with the trimming. Of a repeated option the first wins.
TEST(CommandParser, FindsOptionsInAnyOrderAndCase) {
    ExpectOptions({
        {L"", {}},
        {L"/update=1/funname=ZipTool", {.funName = L"ZipTool", .update = L"1"}},
        {L"/SearchTool=1 /other=2 /G=Tray /FuNnAmE=解压 缩 ",
         {.funName = L"解压 缩", .g = L"Tray", .searchTool = L"1"}},
        {L"/funname=\"Zip\" /g=a\"b", {.funName = L"Zip", .g = L"a b"}},
        {L"/funname=\"a/b\"", {.funName = L"a"}},
        {L"/funname=\"unbalanced", {.funName = L"unbalanced"}},
        {L"/FUNNAME=/G=7", {.g = L"7"}},
        {L"/funname=first /funname=second", {.funName = L"first"}},
        {L"/MODULEUPATE=1", {.moduleUpdate = L"1"}},
        {L"/funname=a /UPDATE=", {.funName = L"a"}},
    });
}

// The g in log= follows a letter and is passed over, so g is 2, not 1. For searchtool the slash is
// required.
TEST(CommandParser, TakesAKeyWithoutSlashOnlyAtTheStartOfAWord) {
    ExpectOptions({
        {L"funname=Zip", {.funName = L"Zip"}},
        {L"/x log=1 g=2", {.g = L"2"}},
        {L"/noupdate=1 /myfunname=Zip", {}},
        {L"execarg=QUJD", {.execArg = L"QUJD"}},
        {L"searchtool=1", {}},
    });
}

// The slash is also a Base64 digit, so here it ends the value only where an option follows. In
// Pz8//funname= the second slash belongs to the option and the first stays in the value.
TEST(CommandParser, KeepsTheSlashesOfExecArgUpToTheNextOption) {
    ExpectOptions({
        {L"/execarg=Pz8/Pz8/", {.execArg = L"Pz8/Pz8/"}},
        {L"/execarg=/w== /funname=a", {.funName = L"a", .execArg = L"/w=="}},
        {L"/execarg=Pz8//funname=\"a\"", {.funName = L"a", .execArg = L"Pz8/"}},
        {L"/execarg=QUJD /home", {.execArg = L"QUJD"}},
        {L"/execarg=QUJD/rmtool=a", {.execArg = L"QUJD"}},
        {L"/execarg=QUJD\r\n/w==", {.execArg = L"QUJD\r\n/w=="}},
        // These end like the option G.
        {L"/execarg=QUJD/g==", {.execArg = L"QUJD/g=="}},
        {L"/execarg=\"Q/g=\" /g=7", {.g = L"7", .execArg = L"Q/g="}},
    });
}

// Here a blank or the closing quote ends the id, and a slash does not: Zip/g=1 stays whole. A
// blank or empty quotes directly after the equals sign give an empty id.
TEST(CommandParser, FindsTheToolToRemove) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/funname=a", L""},
        {L"/rmtool=", L""},
        {L"/rmtool= Zip", L""},
        {L"/rmtool=\"\"Zip", L""},
        {L"x/RmTool=Zip Tool", L"Zip"},
        {L"/rmtool=\"Zip\"/g=1", L"Zip"},
        {L"/rmtool=Zip/g=1", L"Zip/g=1"},
    };
    for (const auto& [line, id] : cases) {
        EXPECT_EQ(FindToolToRemove(line), id) << win::Narrow(line);
    }
}

// 57 bytes are 19 groups of three and fill 76 characters, and a full line gets its break even when
// nothing follows. 56 bytes also take 76 characters, padding included, but get no break.
TEST(Base64, PadsAndBreaksLinesAfter57Bytes) {
    const std::string line(76, '/');
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foobar", "Zm9vYmFy"},
        {std::string(56, '\xFF'), line.substr(2) + "8="},
        {std::string(57, '\xFF'), line + "\r\n"},
        {std::string(58, '\xFF'), line + "\r\n/w=="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), bytes);
    }
}

TEST(ExecArg, SkipsForeignCharactersAndEndsAtAZeroByte) {
    EXPECT_EQ(DecodeExecArg(L"Z m=9字v!Y"), L"foo");
    EXPECT_EQ(DecodeExecArg(L"YQBi"), L"a");
    EXPECT_EQ(DecodeExecArg(L"!?"), L"");
}

TEST(ExecArg, CrossesACommandLineInTheThreadsCodePage) {
    // The encoding depends on the thread's locale, which later tests on this thread share, so it
    // is put back at the end.
    const LCID before = ::GetThreadLocale();
    ::SetThreadLocale(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    // In the Chinese code page this is 16 + 100 = 116 bytes, more than two lines of 57, so the
    // encoded text holds two line breaks as well as slashes, and parsing must cut at neither.
    const std::wstring text = L"/path=\"D:\\照片\" " + std::wstring(100, L'?');
    const auto command = CCommandParser::Parse(L"/execarg=" + EncodeExecArg(text) + L" /g=1");
    EXPECT_EQ(DecodeExecArg(command.execArg), text);
    EXPECT_EQ(EncodeExecArg(L"中"), L"1tA=");
    ::SetThreadLocale(before);
}

}  // namespace
}  // namespace kitbay
