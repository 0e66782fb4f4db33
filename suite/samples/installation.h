#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace samples {

inline constexpr wchar_t kToolWindowClass[] = L"HavrelSampleTool";

// All that one sample tool leaves in a suite and in the registry.
class Installation {
public:
    // Nothing unless `ids` is letters, digits and underscores: it becomes a file and a key name.
    static std::optional<Installation> Of(std::wstring suiteFolder, std::wstring ids);

    std::wstring File(std::wstring_view extension) const;

    // Puts the program and its version file in place, and tells the suite's updater of them.
    bool Install(const std::wstring& version) const;
    // Records the tool's folder and uninstall command, which may be made to tell the page.
    bool Register(bool notifiesPage) const;

    void CloseRunningCopies() const;
    bool Unregister() const;
    bool Uninstall() const;

private:
    Installation(std::wstring suiteFolder, std::wstring ids);

    std::wstring Folder() const;
    std::wstring Payload() const;

    std::wstring suiteFolder_;
    std::wstring ids_;
};

}  // namespace samples
