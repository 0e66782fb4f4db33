#include "core/editions.h"

#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "support/editions.h"
#include "support/files.h"
#include "support/registry.h"
#include "win/path.h"
#include "win/registry.h"

namespace kitbay {
namespace {

using namespace settings;
using test::Gate;

// A product's folder with some files in it, registered for as long as the object lives.
class Product {
public:
    Product(const wchar_t* app, const std::vector<const wchar_t*>& files)
        : key_(win::JoinPath(win::ParentFolder(test::kAppPathsKey), app)) {
        win::RegKey::Create(HKEY_LOCAL_MACHINE, key_).WriteString(L"Path", folder_.Path());
        for (const wchar_t* file : files) {
            test::WriteBytes(folder_.Path(file), "");
        }
    }
    ~Product() { ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, key_.c_str()); }

    const std::wstring& Folder() const { return folder_.Path(); }
    ProductType Type() const { return GetHostProductType(folder_.Path(L"bin\\own.exe")); }

private:
    test::TempFolder folder_;
    std::wstring key_;
};

class Editions : public test::CleanRegistryTest {};

TEST_F(Editions, AreToldByTheFilesInTheRegisteredFolder) {
    const std::tuple<const wchar_t*, std::vector<const wchar_t*>, ProductType> cases[] = {
        {kSuiteApp, {}, 0},
        {kSuiteApp, {kSuiteSiblingProgram, kCloudMarker}, 0x1},
        {kSuiteApp, {kSuiteSiblingProgram, kCloudMarker, kCloudVersionLibrary}, 0x20},
        {kSuiteApp, {kSuiteSiblingProgram, kMonitorMarker, kProtectionVersionLibrary}, 0x81},
        {kSuiteApp, {kSuiteSiblingProgram, kZellVersionLibrary}, 0x2000},
        {kSuiteApp, {kProtectionVersionLibrary}, 0x10},
        {kSuiteApp, {kProtectionVersionLibrary, kProtectionMarker}, 0x6},
        {kExtensionHostApp, {}, 0x40},
        {kExtensionHostApp, {kShieldMarker, kCloudVersionLibrary}, 0x4140},
        {kSensorApp, {}, 0x240},
        {kScannerApp, {}, 0x400},
        {kAssetAgentApp, {}, 0x800},
        {L"own.exe", {}, 0},
        {L"own.exe", {kEnterpriseMarker}, 0x240},
        {kAntivirusApp, {}, 0},
        {kAntivirusApp, {kAntivirusSkinManager}, 0x1000},
    };
    for (const auto& [app, files, type] : cases) {
        EXPECT_EQ(Product(app, files).Type(), type) << app << " with " << files.size() << " files";
    }

    const Product antivirus(kAntivirusApp, {kAntivirusSkinManager});
    EXPECT_EQ(Product(kSuiteApp, {kProtectionVersionLibrary, kProtectionMarker}).Type(), 0xAu);
}

TEST_F(Editions, AProgramInAFolderOfASimilarNameBelongsToNoProduct) {
    const Product scanner(kScannerApp, {});
    EXPECT_EQ(GetHostProductType(scanner.Folder() + L"2\\own.exe"), 0u);
}

TEST_F(Editions, AGateRowNeedsItsVersionAndSometimesItsFile) {
    constexpr GateRow kRows[] = {{L"a.dll", L"15.0.0.1001"}, {L"b.dll", L"1.0", true}};
    test::RecordVersion(L"a.dll", L"15.0.0.1001");
    test::RecordVersion(L"b.dll", L"1.0");
    EXPECT_FALSE(PassesGate(kRows));

    test::WriteBytes(test::SuitePath(L"b.dll"), "");
    EXPECT_TRUE(PassesGate(kRows));

    test::RecordVersion(L"a.dll", L"15.0.0.1000");
    EXPECT_FALSE(PassesGate(kRows));
}

void ExpectGates(bool strict, bool newUi, bool zefa) {
    EXPECT_EQ(IsCompatHostStrict(), strict);
    EXPECT_EQ(IsCompatHostNewUi(), newUi);
    EXPECT_EQ(IsZefaHost(), zefa);
}

TEST(GatesIsolated, TheStrictGateOpensTheNewInterfaceToo) {
    test::OpenGate(Gate::Strict);
    ExpectGates(true, true, false);
}

TEST(GatesIsolated, KeepTheirFirstAnswer) {
    test::OpenGate(Gate::NewUi);
    ExpectGates(false, true, false);

    test::ClearSuiteRegistry();
    test::OpenGate(Gate::Zefa);
    ExpectGates(false, true, false);
}

TEST(GatesIsolated, OnlyTheZefaGateOpensOutsideTheCloudEdition) {
    for (const Gate gate : {Gate::NewUi, Gate::Strict, Gate::Zefa}) {
        test::OpenGate(gate);
    }
    test::RemovePath(test::SuitePath(kCloudMarker));
    ExpectGates(false, false, true);
}

}  // namespace
}  // namespace kitbay
