// Everything that ties Kitbay to one suite: its registry keys, files, editions, hosts and tools.
// The trusted publishers are a build setting, which arrives as "core/publishers.h".
#pragma once

#include <string_view>

namespace kitbay::settings {

// Registry keys, under HKEY_LOCAL_MACHINE unless they say otherwise.
inline constexpr wchar_t kModuleKey[] = LR"(SOFTWARE\Havrel\Kitbays)";
inline constexpr wchar_t kThemeKey[] = LR"(SOFTWARE\Havrel\Theme)";
inline constexpr wchar_t kUpdaterRecordsKey[] = LR"(SOFTWARE\Havrel\Updrel\UpdateCfg)";
// Has a sub-key for each skin.
inline constexpr wchar_t kEnterpriseThemeKey[] = LR"(SOFTWARE\Havrel\Enterprise\Theme)";
inline constexpr wchar_t kEnterpriseSoftwareManagerKey[] = LR"(SOFTWARE\Havrel\Enterprise\Wareden)";
// Under HKEY_CURRENT_USER.
inline constexpr wchar_t kSpeedEditionKey[] = LR"(SOFTWARE\havrel)";
inline constexpr wchar_t kSpeedEditionValue[] = L"SpeedEdition";

// Every program of the suite that changes the user's lists in the module's key holds this
// meanwhile.
inline constexpr wchar_t kUserListsMutex[] = LR"(Global\HavrelKitbayUserLists)";

// Names that people read.
inline constexpr wchar_t kProductName[] = L"Havrel";
inline constexpr wchar_t kCloudEditionName[] = L"Havrel 云端版";
inline constexpr wchar_t kEnterpriseCloudEditionName[] = L"Havrel 企业云端版";
inline constexpr wchar_t kManagedEditionName[] = L"Havrel 企业管理版";
inline constexpr wchar_t kNetworkRepairName[] = L"网络修复";

// Files, relative to the suite folder.
inline constexpr wchar_t kMainProgram[] = L"Havrel.exe";
inline constexpr wchar_t kUpdaterRecordsFile[] = L"updatecfg.ini";
inline constexpr wchar_t kNetworkRepairProgram[] = LR"(netmon\NetRepair.exe)";
inline constexpr wchar_t kExecutorProgram[] = LR"(Utils\OstraKitbayExecutor.exe)";
inline constexpr wchar_t kUpdatePageProgram[] = LR"(Utils\OstraKitbayUpdate.exe)";
inline constexpr wchar_t kBackupFolder[] = LR"(Utils\Kitbays_Backup)";
inline constexpr wchar_t kModuleLoaderProgram[] = L"OstraAppLoader.exe";
inline constexpr wchar_t kModuleUpdateProgram[] = LR"(Utils\ModuleUpdate.exe)";
inline constexpr wchar_t kSupplementFile[] = LR"(Utils\SupKitbays.xml)";
inline constexpr wchar_t kInputMethodProgram[] = LR"(Utils\SimpleIME.exe)";
inline constexpr wchar_t kSoftwareManagerLibrary[] = LR"(quarn\Wareden.dll)";

// Under the user's roaming application data.
inline constexpr wchar_t kInputMethodCopyFolder[] = LR"(Havrel\Wareden)";

// Download addresses that begin like this are fetched over HTTPS instead.
inline constexpr std::wstring_view kDownloadPrefixes[] = {
    L"http://dl.havrel.example",
    L"http://tools.havrel.example",
    L"http://update.havrel.example",
};

// Tools that get special treatment. The browsers never start with the host's rights.
inline constexpr std::wstring_view kBrowserToolIds[] = {L"HavrelBrowser", L"HavrelBrowserLite"};
inline constexpr wchar_t kSoftwareManagerToolId[] = L"Wareden";
inline constexpr wchar_t kHotSearchToolId[] = L"HotSearch";
// A sample of these tools' appearances in the entry strip is reported, under this position.
inline constexpr std::wstring_view kSampledToolIds[] = {L"DriverCare", L"PasswordBox"};
inline constexpr wchar_t kCheckupPagePosition[] = L"Checkup";

// Tools that the module updater knows by another id than the catalogue does.
struct ModuleAlias {
    std::wstring_view toolId;
    std::wstring_view moduleId;
    bool onlyInZefaHost = false;
};
inline constexpr ModuleAlias kModuleAliases[] = {
    {L"Brindlequay", L"Tessavane"},
    {L"Corvabel", L"Mirrowen"},
    {L"Halvecrown", L"halvecrown"},
    {L"Norrowind", L"NorrowindSwift", true},
};
// The one module whose package has another id than its section.
inline constexpr wchar_t kRepackagedModuleId[] = L"Tamberlyn";
inline constexpr wchar_t kRepackagedModulePackage[] = L"Tamberlyn_pk";

// The programs under whose names Havrel's products register their folders in App Paths.
inline constexpr wchar_t kSuiteApp[] = L"havrel.exe";
inline constexpr wchar_t kExtensionHostApp[] = L"HavrelExtHost.exe";
inline constexpr wchar_t kSensorApp[] = L"HavrelSensor.exe";
inline constexpr wchar_t kScannerApp[] = L"HavrelScanner.exe";
inline constexpr wchar_t kAssetAgentApp[] = L"HavrelAsset.exe";
inline constexpr wchar_t kAntivirusApp[] = L"HavrelAntivirus.exe";

// The files by which editions are told apart, relative to a product's folder.
inline constexpr wchar_t kZellVersionLibrary[] = L"ZellVer.dll";
inline constexpr wchar_t kSuiteSiblingProgram[] = L"HavrelNotify.exe";
inline constexpr wchar_t kMonitorMarker[] = LR"(quarn\OstraWatch.dll)";
inline constexpr wchar_t kCloudMarker[] = LR"(quarn\OstraCloud.tpi)";
inline constexpr wchar_t kCloudVersionLibrary[] = LR"(quarn\CloudVer.dll)";
inline constexpr wchar_t kProtectionVersionLibrary[] = L"WardVer.dll";
inline constexpr wchar_t kProtectionMarker[] = LR"(quarn\WardManaged.dll)";
inline constexpr wchar_t kShieldMarker[] = LR"(quarn\OstraShield7.dll)";
inline constexpr wchar_t kEnterpriseMarker[] = LR"(quarn\OstraFleet.dll)";
inline constexpr wchar_t kAntivirusSkinManager[] = L"HavrelSkins.exe";

// A gate to the new interface opens when every file of its table is recent enough.
struct GateRow {
    const wchar_t* file;  // Relative to the suite folder.
    const wchar_t* minimumVersion;
    bool mustExist = false;  // The updater's record alone will not do.
};

inline constexpr GateRow kStrictGate[] = {
    {kCloudVersionLibrary, L"5.0.0.1141"},
    {LR"(Config\newui\themes\default\Checkup\Checkup_theme.ui)", L"13.0.0.1060"},
    {LR"(Config\newui\themes\default\Cleanup\Cleanup_theme.ui)", L"13.0.0.1061"},
    {LR"(Config\newui\themes\default\Hasten\Hasten_theme.ui)", L"13.0.0.1111"},
    {LR"(Config\newui\themes\default\Mend\Mend_theme.ui)", L"13.0.0.1081"},
    {LR"(Utils\OstraNetWardUI.dll)", L"15.0.0.1041"},
    {LR"(Utils\OstraChecker.dll)", L"13.0.0.1090"},
    {LR"(sweeper\OstraCleanup.dll)", L"13.0.0.1101"},
    {LR"(Wareden\OstraHasten.dll)", L"13.0.0.1550"},
    {LR"(Utils\OstraMendUI.dll)", L"13.0.0.1081"},
    {LR"(Utils\OstraExamUI.dll)", L"13.0.0.1120"},
    {LR"(quarn\OstraNetWatch.tpi)", L"12.0.0.6580"},
    {kMainProgram, L"14.0.1.1021"},
};

inline constexpr GateRow kNewUiGate[] = {
    {kCloudVersionLibrary, L"4.0.0.1001"},
    {kMainProgram, L"13.0.0.1141"},
    {LR"(quarn\TrayMenu\TrayMenuCloud.ui)", L"15.0.0.1011", true},
    {LR"(quarn\TrayMenu\TrayMenuCloudZefa.xml)", L"15.0.0.1001", true},
    {LR"(Config\newui\themes\default\theme.xml)", L"13.0.0.1041"},
    {LR"(Config\newui\themes\default\default_theme.ui)", L"13.0.0.1100"},
    {LR"(Config\newui\themes\default\Mend\Mend_theme.ui)", L"13.0.0.1051"},
    {LR"(Config\newui\themes\default\Checkup\Checkup_theme.ui)", L"13.0.0.1035"},
    {LR"(Config\newui\themes\default\Cleanup\Cleanup_theme.ui)", L"13.0.0.1051"},
    {LR"(Config\newui\themes\default\Hasten\Hasten_theme.ui)", L"13.0.0.1081"},
    {LR"(Config\newui\themes\default\NetWard\NetWard_theme.ui)", L"15.0.0.1021", true},
    {LR"(Config\newui\themes\default\cleanup_theme.xml)", L"13.0.0.1031"},
    {LR"(Config\newui\themes\default\hasten_theme.xml)", L"13.0.0.1021"},
    {LR"(Config\newui\themes\default\netward_theme.xml)", L"15.0.0.1011", true},
    {LR"(Config\BottomGroupCfg.xml)", L"15.0.0.1021", true},
    {LR"(Config\NetWardCfg.xml)", L"15.0.0.1011", true},
    {LR"(Config\newui\HavrelCloudZefa.xml)", L"15.0.0.1011", true},
    {LR"(Utils\OstraMendUI.dll)", L"13.0.0.1050"},
    {LR"(Utils\OstraChecker.dll)", L"13.0.0.1060"},
    {LR"(Utils\OstraAnalysis.dll)", L"15.0.0.1021"},
    {LR"(Utils\Kitbay.dll)", L"15.0.0.1060"},
    {LR"(Utils\OstraExamUI.dll)", L"13.0.0.1090"},
    {LR"(Utils\OstraNetWardUI.dll)", L"15.0.0.1021", true},
    {LR"(sweeper\OstraCleanup.dll)", L"13.0.0.1081"},
    {LR"(Wareden\OstraHasten.dll)", L"13.0.0.1091"},
    {LR"(quarn\OstraTrayMenu.dll)", L"12.0.0.1196"},
};

inline constexpr GateRow kZefaGate[] = {
    {kMainProgram, L"15.0.0.1001"},
    {LR"(Config\newui\themes\default\default_theme.ui)", L"15.0.0.1001"},
    {LR"(Config\newui\themes\default\theme.xml)", L"15.0.0.1001"},
    {LR"(Config\newui\HavrelZefa.xml)", L"15.0.0.1001"},
    {LR"(Utils\OstraExamUI.dll)", L"15.0.0.1001"},
};

// The default theme, and the versions from which it has a caption bar and the newer message box.
inline constexpr wchar_t kDefaultThemeFolder[] = LR"(Config\newui\themes\default)";
inline constexpr wchar_t kCaptionThemeVersion[] = L"12.0.0.1051";
inline constexpr GateRow kNewThemeFiles[] = {
    {LR"(Config\newui\themes\default\theme.xml)", L"12.0.0.1091"},
    {LR"(Config\newui\themes\default\default_theme.ui)", L"12.0.0.1211"},
};

}  // namespace kitbay::settings
