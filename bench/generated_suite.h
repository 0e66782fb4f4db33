#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "win/library.h"

namespace bench {

struct GeneratedTool {
    std::wstring ids;
    std::wstring name;
    std::wstring description;
};

// A copy of the suite whose catalogue holds invented tools. It has a Kitbay.dll of its own, so that
// one process can measure two catalogues in turns.
class GeneratedSuite {
public:
    explicit GeneratedSuite(int toolCount);

    // A smaller catalogue is the beginning of a larger one.
    const std::vector<GeneratedTool>& Tools() const { return tools_; }
    std::wstring CatalogFolder() const { return folder_.Path(LR"(Config\kitbays)"); }
    std::wstring LibraryPath() const { return folder_.Path(LR"(Utils\Kitbay.dll)"); }
    HMODULE Library() const;

    template <class Proc>
    Proc* Export(const char* name) const {
        return win::FindExport<Proc>(Library(), name);
    }

private:
    test::TempFolder folder_;
    std::vector<GeneratedTool> tools_;
};

}  // namespace bench
