#include "win/process.h"

#include <shellapi.h>

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(Process, AQuotedArgumentIsReadBackAsOneAndTheSame) {
    for (const wchar_t* text :
         {L"", L"a b", LR"(C:\a b\)", LR"(x" /evil "y)", LR"(\\")", L"\"\""}) {
        const std::wstring line = L"a.exe " + QuoteArgument(text) + L" next";
        int count = 0;
        const Unique<LPWSTR*, ::LocalFree> arguments(::CommandLineToArgvW(line.c_str(), &count));
        ASSERT_EQ(count, 3) << line;
        EXPECT_STREQ(arguments.get()[1], text);
    }
}

}  // namespace
}  // namespace win
