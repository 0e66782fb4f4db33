#pragma once

#include <string>
#include <string_view>

#include "core/cached_text.h"

namespace kitbay {

// Knows where the module's files lie. Each base folder is worked out when it is first needed and
// kept once it is known. Serves any thread.
class CPathLocator {
public:
    // The folder above this library's own, without a trailing backslash.
    std::wstring GetSuiteFolder();
    // The host's theme folder, which ends in a backslash. Empty while there is no host.
    std::wstring GetThemeDir();
    // The catalogue's folder: the one that a customised suite names, else the suite's own.
    std::wstring GetConfigDir();

    // These two leave an absolute path as it is.
    std::wstring ResolveThemePath(const std::wstring& path);
    std::wstring ResolveSuitePath(const std::wstring& path);
    // `text` begins with a backslash.
    std::wstring JoinSuiteDir(std::wstring_view text) { return GetSuiteFolder().append(text); }

    std::wstring GetToviLibraryPath() { return JoinSuiteDir(LR"(\Tovis.dll)"); }
    std::wstring GetDefaultThemeDir() { return JoinSuiteDir(LR"(\Config\newui\themes\default)"); }
    std::wstring GetDefaultThemeXml() { return GetDefaultThemeDir() + LR"(\theme.xml)"; }
    std::wstring GetDefaultThemeUi() { return GetDefaultThemeDir() + LR"(\default_theme.ui)"; }

    std::wstring GetKitbayThemeXml() { return InTheme(LR"(Kitbay\kitbay_theme.xml)"); }
    std::wstring GetMainLayout() { return InTheme(LR"(\Kitbay\Xml\MainV13.xml)"); }
    std::wstring GetMainWndLayout() { return InTheme(LR"(Kitbay\Xml\MainWnd.xml)"); }
    std::wstring GetMyToolsLayout() { return InTheme(LR"(\Kitbay\Xml\MyKitbayV13.xml)"); }
    std::wstring GetAllToolsLayout() { return InTheme(LR"(\Kitbay\Xml\AllKitbayV13.xml)"); }
    std::wstring GetHotSpotLayout() { return InTheme(LR"(\Kitbay\Xml\HotSpotV13.xml)"); }
    std::wstring GetToolItemLayout() { return InTheme(LR"(\Kitbay\Xml\KitbayItemV13.xml)"); }
    std::wstring GetShortCutItemLayout() { return InTheme(LR"(Kitbay\Xml\ShortCutItemV13.xml)"); }
    std::wstring GetGroupTitleLayout() { return InTheme(LR"(\Kitbay\Xml\GroupTitleV13.xml)"); }
    std::wstring GetGroupToolItemLayout() {
        return InTheme(LR"(\Kitbay\Xml\GroupToolItemV13.xml)");
    }
    std::wstring GetEntryLayout() { return InTheme(LR"(Kitbay\Xml\Entry.xml)"); }
    std::wstring GetEntryItemLayout() { return InTheme(LR"(Kitbay\Xml\KitbayEntryItem.xml)"); }
    std::wstring GetEntryTipLayout() { return InTheme(LR"(Kitbay\Xml\EntryTip.xml)"); }
    std::wstring GetInstallerLayout() { return InTheme(LR"(\Kitbay\Xml\KitbaysInstaller.xml)"); }

private:
    std::wstring InTheme(std::wstring_view text) { return GetThemeDir().append(text); }

    CachedText suiteDir_;
    CachedText themeDir_;
    CachedText configDir_;
};

}  // namespace kitbay
