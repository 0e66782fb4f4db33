#include "catalog/tool_file.h"

#include <algorithm>

#include "core/common_library.h"
#include "core/editions.h"
#include "core/settings.h"
#include "core/suite_registry.h"
#include "core/system_info.h"
#include "core/text_lists.h"
#include "core/xml.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

// The engine would take a name that begins like this for rich text.
constexpr std::wstring_view kMarkupOpener = L"[.]";

template <class Value>
struct Attribute {
    const wchar_t* name;
    Value ToolInfo::*field;
};

constexpr Attribute<std::wstring> kTexts[] = {
    {L"IDS", &ToolInfo::IDS},
    {L"Name", &ToolInfo::Name},
    {L"Description", &ToolInfo::Description},
    {L"IconPath", &ToolInfo::IconPath},
    {L"IconPath_32", &ToolInfo::IconPath_32},
    {L"BigImgPath", &ToolInfo::BigImgPath},
    {L"AppPath", &ToolInfo::AppPath},
    {L"Param", &ToolInfo::Param},
    {L"RegAppPathRoot", &ToolInfo::RegAppPathRoot},
    {L"RegAppPathKey", &ToolInfo::RegAppPathKey},
    {L"RegAppPathName", &ToolInfo::RegAppPathName},
    {L"RegAppName", &ToolInfo::RegAppName},
    {L"Pdown32", &ToolInfo::Pdown32},
    {L"Pdown64", &ToolInfo::Pdown64},
    {L"InstallSilentParam", &ToolInfo::InstallSilentParam},
    {L"UninstallExe", &ToolInfo::UninstallExe},
    {L"UninstallArg", &ToolInfo::UninstallArg},
    {L"UninstallRegRoot", &ToolInfo::UninstallRegRoot},
    {L"UninstallRegPath", &ToolInfo::UninstallRegPath},
    {L"UninstallRegName", &ToolInfo::UninstallRegName},
    {L"UpdateVer", &ToolInfo::UpdateVer},
    {L"UpdateFile", &ToolInfo::UpdateFile},
    {L"UpdateTip", &ToolInfo::UpdateTip},
    {L"UpdateExe", &ToolInfo::UpdateExe},
    {L"UpdateArg", &ToolInfo::UpdateArg},
};

constexpr Attribute<int> kNumbers[] = {
    {L"id", &ToolInfo::id},
    {L"Show", &ToolInfo::Show},
    {L"GroupID", &ToolInfo::GroupID},
    {L"Order", &ToolInfo::Order},
    {L"New", &ToolInfo::New},
    {L"MyTool", &ToolInfo::MyTool},
    {L"RecommandOrder", &ToolInfo::RecommandOrder},
    {L"InstallType", &ToolInfo::InstallType},
    {L"UninstallType", &ToolInfo::UninstallType},
    {L"RuningKillMode", &ToolInfo::RuningKillMode},
    {L"UpdateType", &ToolInfo::UpdateType},
};

constexpr Attribute<std::vector<std::wstring>> kLists[] = {
    {L"CHKFile", &ToolInfo::CHKFile},
    {L"CHKDataFile", &ToolInfo::CHKDataFile},
    {L"UninstallFile", &ToolInfo::UninstallFile},
    {L"UninstDelCfgSect", &ToolInfo::UninstDelCfgSect},
};

bool SuitsThisMachine(const XmlElement& element) {
    return !MatchExcludeSystem(GetXmlAttribute(element, L"ExcludeSystem")) &&
           MatchArchitecture(GetXmlAttribute(element, L"Architecture"));
}

ToolInfo ReadAttributes(const XmlElement& element) {
    ToolInfo tool;
    for (const auto& [name, field] : kTexts) {
        tool.*field = GetXmlAttribute(element, name);
    }
    for (const auto& [name, field] : kNumbers) {
        tool.*field = GetXmlAttrInt(element, name);
    }
    for (const auto& [name, field] : kLists) {
        tool.*field = SplitString(GetXmlAttribute(element, name), L';');
    }
    tool.Recommand = GetXmlAttrInt(element, L"Recommand") == 1 ? 1 : 0;
    tool.WaitExeExecute = GetXmlAttrInt(element, L"WaitExeExecute", 1);
    if (!GetXmlAttribute(element, L"LowExecute").empty()) {
        tool.LowExecute = GetXmlAttrInt(element, L"LowExecute");
    }
    return tool;
}

bool IsListed(const ToolInfo& tool) {
    return tool.Show != 0 && !tool.Name.starts_with(kMarkupOpener) &&
           !IsHiddenByAdministrator(tool.IDS);
}

void MakePicturesAbsolute(ToolInfo& tool) {
    const std::wstring_view folder(tool.File.data(), tool.File.rfind(L'\\') + 1);
    const auto makeAbsolute = [&](std::wstring& path) {
        if (win::IsRelativePath(path)) {
            path.insert(0, folder);
        }
    };
    makeAbsolute(tool.IconPath);
    makeAbsolute(tool.IconPath_32);
    if (!tool.BigImgPath.empty()) {
        makeAbsolute(tool.BigImgPath);
    }
}

}  // namespace

std::optional<ToolInfo> ReadToolFile(const std::wstring& path) {
    const XmlDocument document = XmlDocument::FromFile(path);
    const XmlElement element = document.SelectFirst(L"ToolsList/ToolsInfo");
    if (!element || !SuitsThisMachine(element)) {
        return std::nullopt;
    }
    ToolInfo tool = ReadAttributes(element);
    if (!IsListed(tool)) {
        return std::nullopt;
    }
    tool.File = path;
    MakePicturesAbsolute(tool);
    UpgradeDownloadUrl(tool.Pdown32);
    UpgradeDownloadUrl(tool.Pdown64);
    return tool;
}

void UpgradeDownloadUrl(std::wstring& address) {
    constexpr std::wstring_view kPlainScheme = L"http://";
    if (std::ranges::any_of(settings::kDownloadPrefixes, [&](std::wstring_view prefix) {
            return win::StartsWithNoCase(address, prefix);
        })) {
        address.replace(0, kPlainScheme.size(), L"https://");
    }
}

bool IsHiddenByAdministrator(std::wstring_view ids) {
    return ids == settings::kSoftwareManagerToolId &&
           (GetHostProductTypeCached() & kProductCloud) != 0 && GetHideWaredenFlag();
}

}  // namespace kitbay
