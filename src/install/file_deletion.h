#pragma once

#include <string>
#include <vector>

namespace kitbay {

// Deletes all of the files that exist, or none: each is backed up first, and put back when another
// cannot be deleted. A backup that cannot be put back is kept.
bool DeleteUninstallFiles(const std::wstring& suiteFolder,
                          const std::vector<std::wstring>& entries);

}  // namespace kitbay
