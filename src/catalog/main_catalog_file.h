#pragma once

#include <string>
#include <vector>

#include "catalog/kitbay_group.h"
#include "catalog/tool_entry.h"
#include "core/xml.h"

namespace kitbay {

// The file that declares a catalogue's groups, hot links and default entries. One that cannot be
// read declares none.
class MainCatalogFile {
public:
    explicit MainCatalogFile(const std::wstring& catalogFolder);

    explicit operator bool() const { return static_cast<bool>(document_); }

    std::vector<CKitbayGroup> ReadGroups() const;
    std::vector<ToolLink> LoadHotLinks() const;
    std::vector<ToolEntry> LoadDefaultEntries() const;

private:
    XmlDocument document_;
};

}  // namespace kitbay
