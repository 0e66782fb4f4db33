#pragma once

#include <string>
#include <string_view>

#include <ostra/common.h>

#include "core/cached_text.h"
#include "core/library_loader.h"

namespace kitbay {

// Hands usage events to the suite's common library, from any thread. Each report answers what the
// library does, or -1 without it. Values are escaped, so they may come from outside.
class CStatReporter {
public:
    static CStatReporter& Instance();

    int ReportEvent(std::wstring_view stype, std::wstring_view type);
    // `type` is a tool's id, `extra` what happened to it and `position` where it was met.
    int ReportFunction(std::wstring_view type, std::wstring_view extra, std::wstring_view position);
    int ReportPosition(std::wstring_view stype, std::wstring_view type, std::wstring_view position);

private:
    struct Values {
        std::wstring_view stype{};
        std::wstring_view type{};
        std::wstring_view extra{};
        std::wstring_view position{};
    };

    int Report(std::wstring_view pattern, const Values& values);
    ostra::CheckUpdateProc* Bind();
    std::wstring GetModuleVersion();

    LazyExport<ostra::CheckUpdateProc> checkUpdate_{"CheckUpdate"};
    CachedText moduleVersion_;
};

}  // namespace kitbay
