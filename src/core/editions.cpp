#include "core/editions.h"

#include <algorithm>
#include <utility>

#include <ostra/version.h>

#include "core/file_versions.h"
#include "core/library_loader.h"
#include "core/suite_paths.h"
#include "core/suite_registry.h"
#include "win/library.h"
#include "win/path.h"
#include "win/strings.h"

namespace kitbay {
namespace {

// The folder that a product has registered in App Paths.
class ProductFolder {
public:
    explicit ProductFolder(const std::wstring& app) : path_(ReadAppFolder(app)) {}

    bool Holds(const std::wstring& program) const {
        return !path_.empty() && win::StartsWithNoCase(program, path_ + L'\\');
    }
    bool Has(const wchar_t* file) const {
        return !path_.empty() && win::PathExists(win::JoinPath(path_, file));
    }

private:
    std::wstring path_;
};

ProductType ProtectionEdition(const ProductFolder& suite) {
    if (!suite.Has(settings::kProtectionMarker)) {
        return kProductProtectionOnly;
    }
    const bool antivirus =
        ProductFolder(settings::kAntivirusApp).Has(settings::kAntivirusSkinManager);
    return kProductManagedProtection |
           (antivirus ? kProductWithAntivirus : kProductEnterpriseManagement);
}

ProductType ProbeSuite(const std::wstring& program) {
    const ProductFolder suite(settings::kSuiteApp);
    if (!suite.Holds(program)) {
        return 0;
    }
    if (suite.Has(settings::kZellVersionLibrary)) {
        return kProductZell;
    }
    if (suite.Has(settings::kSuiteSiblingProgram)) {
        const bool cloud =
            suite.Has(settings::kCloudMarker) && suite.Has(settings::kCloudVersionLibrary);
        return (cloud ? kProductCloud : kProductStandard) |
               (suite.Has(settings::kMonitorMarker) ? kProductMonitored : 0);
    }
    return suite.Has(settings::kProtectionVersionLibrary) ? ProtectionEdition(suite) : 0;
}

ProductType ProbeExtensionHost(const std::wstring& program) {
    const ProductFolder host(settings::kExtensionHostApp);
    if (!host.Holds(program)) {
        return 0;
    }
    return kProductExtensionHost | (host.Has(settings::kShieldMarker) ? kProductShield : 0) |
           (host.Has(settings::kCloudVersionLibrary) ? kProductCloudExtension : 0);
}

ProductType ProbeEnterpriseAgents(const std::wstring& program) {
    constexpr std::pair<const wchar_t*, ProductType> kAgents[] = {
        {settings::kSensorApp, kProductSensor | kProductExtensionHost},
        {settings::kScannerApp, kProductScanner},
        {settings::kAssetAgentApp, kProductAssetAgent},
    };
    for (const auto& [app, type] : kAgents) {
        if (ProductFolder(app).Holds(program)) {
            return type;
        }
    }
    return 0;
}

ProductType ProbeOwnRegistration(const std::wstring& program) {
    const ProductFolder own(win::FileName(program));
    const bool enterprise = own.Holds(program) && own.Has(settings::kEnterpriseMarker);
    return enterprise ? kProductSensor | kProductExtensionHost : 0;
}

ProductType ProbeAntivirus(const std::wstring& program) {
    const ProductFolder antivirus(settings::kAntivirusApp);
    const bool found = antivirus.Holds(program) && antivirus.Has(settings::kAntivirusSkinManager);
    return found ? kProductAntivirus : 0;
}

bool PassesRow(const settings::GateRow& row) {
    const std::wstring path = GetSuiteRootPath(row.file);
    const std::wstring version = GetVersionOfFile(path);
    return !version.empty() && CompareVersion(version, row.minimumVersion) >= 0 &&
           (!row.mustExist || win::PathExists(path));
}

bool IsCloudEdition() {
    return (GetHostProductTypeCached() & kProductCloud) != 0;
}

}  // namespace

ProductType GetHostProductType(const std::wstring& program) {
    for (const auto probe : {ProbeSuite, ProbeExtensionHost, ProbeEnterpriseAgents,
                             ProbeOwnRegistration, ProbeAntivirus}) {
        if (const ProductType type = probe(program)) {
            return type;
        }
    }
    return 0;
}

ProductType GetHostProductTypeCached() {
    static const ProductType type = GetHostProductType(win::ModulePath(nullptr));
    return type;
}

bool PassesGate(std::span<const settings::GateRow> rows) {
    return std::ranges::all_of(rows, PassesRow);
}

bool IsCompatHostStrict() {
    static const bool open = IsCloudEdition() && PassesGate(settings::kStrictGate);
    return open;
}

bool IsCompatHostNewUi() {
    static const bool open =
        IsCompatHostStrict() || (IsCloudEdition() && PassesGate(settings::kNewUiGate));
    return open;
}

bool IsZefaHost() {
    static const bool open = PassesGate(settings::kZefaGate);
    return open;
}

bool IsLiteEdition() {
    static LazyExport<ostra::IsLiteVersionProc> query("IsHavrelLiteVersion");
    auto* const isLite =
        query.Find([] { return LoadSiblingLibrary(GetSuiteRootPath(ostra::kVersionLibraryName)); });
    return isLite && isLite();
}

}  // namespace kitbay
