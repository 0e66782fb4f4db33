/*
 * Takes the groups from the main catalogue file, then adds the tools read from the folder's XML
 * files one by one.
 */
#include "catalog/catalog_loader.h"

#include "catalog/main_catalog_file.h"
#include "catalog/tool_file.h"
#include "win/path.h"

namespace kitbay::CatalogLoader {
namespace {

// A longer one leaves no room for a file's name within MAX_PATH.
constexpr size_t kLongestFolder = 255;

void AddToolFile(const std::wstring& path, GroupList& groups) {
    if (auto tool = ReadToolFile(path)) {
        groups.AddTool(std::move(*tool));
    }
}

void ScanToolFiles(const std::wstring& folder, GroupList& groups) {
    // A path of 255 characters is still scanned; one of 256 adds no tools and reports nothing.
    if (folder.size() > kLongestFolder) {
        return;
    }
    for (const std::wstring& name : win::ListFolder(folder, L"*.xml")) {
        AddToolFile(win::JoinPath(folder, name), groups);
    }
}

}  // namespace

GroupList LoadFolder(const std::wstring& folder) {
    const MainCatalogFile mainFile(folder);
    GroupList groups(mainFile.ReadGroups());
    if (mainFile) {
        ScanToolFiles(folder, groups);
        // Follows the scan, so that the tools it added are already in the groups.
        groups.ApplyIdsOrder();
    }
    return groups;
}

}  // namespace kitbay::CatalogLoader
