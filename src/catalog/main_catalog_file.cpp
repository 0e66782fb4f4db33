#include "catalog/main_catalog_file.h"

#include "win/path.h"

namespace kitbay {

MainCatalogFile::MainCatalogFile(const std::wstring& catalogFolder)
    : document_(XmlDocument::FromFile(win::JoinPath(catalogFolder, L"OstraKitbays.xml"))) {}

std::vector<CKitbayGroup> MainCatalogFile::ReadGroups() const {
    std::vector<CKitbayGroup> groups;
    for (const XmlElement& element : document_.Select(L"GroupList/Group")) {
        CKitbayGroup& group = groups.emplace_back(GetXmlAttrInt(element, L"Id"));
        group.Name = GetXmlAttribute(element, L"Name");
        group.Show = GetXmlAttrInt(element, L"Show");
        group.New = GetXmlAttrInt(element, L"New");
        group.ParseIdsList(GetXmlNodeText(element));
    }
    return groups;
}

std::vector<ToolLink> MainCatalogFile::LoadHotLinks() const {
    std::vector<ToolLink> links;
    for (const XmlElement& element : document_.Select(L"KitbayLink/Link")) {
        links.push_back({
            .Ids = GetXmlAttribute(element, L"Ids"),
            .Name = GetXmlAttribute(element, L"Name"),
        });
    }
    return links;
}

std::vector<ToolEntry> MainCatalogFile::LoadDefaultEntries() const {
    std::vector<ToolEntry> entries;
    for (const XmlElement& element : document_.Select(L"DefaultEntry/Kitbay")) {
        entries.push_back({
            .Ids = GetXmlAttribute(element, L"Ids"),
            .Icon = GetXmlAttribute(element, L"BigIcon"),
            .SmallIcon = GetXmlAttribute(element, L"Icon"),
            .Name = GetXmlAttribute(element, L"Name"),
            .File = {},
        });
    }
    return entries;
}

}  // namespace kitbay
