#pragma once

#include <string>

namespace test {

// What the sample tools and the module updater have logged in this process's copy of the suite: a
// line of UTF-8 for each start, such as "ZipTool.exe /title=解压缩\n".
std::string ReadToolsLog();

// Whether that log comes to hold the text.
[[nodiscard]] bool WaitForToolsLog(const std::string& text);

}  // namespace test
