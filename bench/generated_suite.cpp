/*
 * Builds a suite on disk for the measurements: it copies the test suite into a temporary folder,
 * removes the catalogue's XML files except one, and writes one file for each invented tool. The
 * words come from a generator with a fixed seed, so each run measures the same texts. The tools
 * are also kept in memory, where the measurements look up the ids and names that they expect to
 * find.
 */
#include "generated_suite.h"

#include <random>

#include "measure.h"
#include "win/path.h"
#include "win/strings.h"

namespace bench {
namespace {

constexpr int kGroupCount = 6;
// Tools 0 to 11 are written with MyTool="1", the later ones with MyTool="0".
constexpr int kMyToolCount = 12;
constexpr int kWordsInName = 2;
constexpr int kWordsInDescription = 6;

constexpr std::wstring_view kWords[] = {
    L"系统", L"清理", L"垃圾", L"文件", L"恢复", L"网络", L"修复", L"加速", L"游戏", L"驱动",
    L"磁盘", L"检测", L"安全", L"隐私", L"保护", L"备份", L"还原", L"桌面", L"整理", L"截图",
    L"压缩", L"密码", L"管理", L"流量", L"监控", L"弹窗", L"拦截", L"硬件", L"温度", L"电池",
    L"重装", L"启动", L"优化", L"照片", L"视频", L"转换", L"便签", L"日历", L"粉碎", L"漏洞",
};
constexpr std::wstring_view kEndings[] = {L"", L"工具", L"大师", L"助手", L"卫士", L"Pro"};

// As much as a sample tool's file says.
constexpr std::wstring_view kToolFile =
    LR"(<?xml version="1.0" encoding="utf-8"?>
<Kitbay>
  <ToolsList>
    <ToolsInfo
      id="%d" IDS="{ids}" Show="1" GroupID="%d" Order="%d" MyTool="%d"
      Name="%s" Description="%s"
      IconPath="icons\ZipTool.png" IconPath_32="icons\ZipTool.png"
      AppPath="Tools\{ids}.exe" Param="/title={ids}"
      CHKFile="Tools\{ids}.exe" CHKDataFile="Tools\{ids}.ver"
      InstallType="0" Pdown32="Packages\SampleSetup.exe" InstallSilentParam="/time=2000"
      UninstallType="2" RuningKillMode="1" UninstDelCfgSect="{ids}"
      UninstallFile="Tools\{ids}.exe;Tools\{ids}.ver"/>
  </ToolsList>
</Kitbay>
)";

std::wstring Words(std::mt19937& random, int count) {
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        // The remainder is taken straight from the generator, whose sequence the C++ standard
        // fixes; the results of the standard distributions may differ between libraries.
        text += kWords[random() % std::size(kWords)];
    }
    return text;
}

// Draws eight numbers for each tool, two for the name and six for the description, in that order
// since a braced list is evaluated from left to right. Tool n thus starts at draw 8n however many
// tools follow, which makes a smaller catalogue the beginning of a larger one. Number 7 gives the
// ids Tool7 and the ending 7 % 6 = 1.
GeneratedTool InventTool(std::mt19937& random, int number) {
    return {win::Format(L"Tool%d", number),
            Words(random, kWordsInName).append(kEndings[number % std::size(kEndings)]),
            Words(random, kWordsInDescription)};
}

std::string FileOf(const GeneratedTool& tool, int number) {
    // Groups count from 1: tool 5 goes to group 6, and tool 6 to group 1 again.
    const int group = 1 + number % kGroupCount;
    const std::wstring text = win::Format(kToolFile, number, group, number, number < kMyToolCount,
                                          tool.name, tool.description);
    // The ids are put in after formatting, so the many places that repeat them need no arguments
    // of their own.
    return win::Narrow(win::ReplaceAll(text, L"{ids}", tool.ids));
}

// Copies the tree file by file and makes no folder itself, so an empty folder leaves nothing in
// the copy.
void CopyFolder(const std::wstring& from, const std::wstring& to) {
    for (const std::wstring& name : win::ListFolder(from)) {
        const std::wstring source = win::JoinPath(from, name);
        if (win::IsFolder(source)) {
            CopyFolder(source, win::JoinPath(to, name));
        } else {
            test::CopyFileTo(source, win::JoinPath(to, name));
        }
    }
}

}  // namespace

GeneratedSuite::GeneratedSuite(int toolCount) {
    CopyFolder(test::SuiteFolder(), folder_.Path());
    for (const std::wstring& name : win::ListFolder(CatalogFolder(), L"*.xml")) {
        // The catalogue measurement requires exactly the invented tools, so sample tools left here
        // would fail it.
        if (name != L"OstraKitbays.xml") {
            test::RemovePath(win::JoinPath(CatalogFolder(), name));
        }
    }
    std::mt19937 random;
    for (int number = 0; number < toolCount; ++number) {
        const GeneratedTool& tool = tools_.emplace_back(InventTool(random, number));
        test::WriteBytes(win::JoinPath(CatalogFolder(), tool.ids + L".xml"), FileOf(tool, number));
    }
}

HMODULE GeneratedSuite::Library() const {
    // Loading the same path again gives the same handle, by which a page's notify window can be
    // told from that of the other suite.
    const HMODULE library = ::LoadLibraryW(LibraryPath().c_str());
    Require(library != nullptr, "the library does not load");
    return library;
}

}  // namespace bench
