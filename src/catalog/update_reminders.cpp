#include "catalog/update_reminders.h"

#include "core/file_versions.h"
#include "core/suite_registry.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr wchar_t kAllOffValue[] = L"UpdateToolNoTip";
constexpr wchar_t kToolOffValue[] = L"%s_not_tip";
// Misspelt on every machine that has it.
constexpr wchar_t kLastDayValue[] = L"UpdateToolToady";
constexpr wchar_t kStartUpValue[] = L"UpdateToolHavrelRun";

std::wstring Today() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return win::Format(L"%d-%d-%d", now.wYear, now.wMonth, now.wDay);
}

bool NamesUpdate(const ToolInfo& tool) {
    return !tool.UpdateVer.empty() && !tool.UpdateFile.empty();
}

bool IsSwitchedOff(const win::RegKey& key, const ToolInfo& tool) {
    return key.ReadDword(kAllOffValue) == 1U ||
           key.ReadDword(win::Format(kToolOffValue, tool.IDS)) == 1U;
}

}  // namespace

bool ShouldShowUpdateTip(const ToolInfo& tool, UpdateOccasion occasion) {
    if (occasion == UpdateOccasion::Never || tool.UpdateType != static_cast<int>(occasion) ||
        !NamesUpdate(tool)) {
        return false;
    }
    const win::RegKey key = OpenModuleKey();
    if (IsSwitchedOff(key, tool)) {
        return false;
    }
    if (occasion != UpdateOccasion::Click && key.ReadString(kLastDayValue) == Today()) {
        return false;
    }
    if (const auto remindedOf = key.ReadString(tool.IDS); remindedOf && !remindedOf->empty()) {
        return CompareVersion(*remindedOf, tool.UpdateVer) < 0;
    }
    return IsUpdateAvailable(tool);
}

bool IsUpdateAvailable(const ToolInfo& tool) {
    return NamesUpdate(tool) && IsFileVersionOlder(tool.UpdateFile, tool.UpdateVer);
}

void RecordReminderVersion(const ToolInfo& tool) {
    OpenModuleKey(KeyAccess::Write)
        .WriteString(tool.IDS, tool.UpdateVer, win::RegKey::Terminator::Omitted);
}

void RecordReminderToday() {
    OpenModuleKey(KeyAccess::Write)
        .WriteString(kLastDayValue, Today(), win::RegKey::Terminator::Omitted);
}

void SwitchReminderOff(const ToolInfo& tool) {
    OpenModuleKey(KeyAccess::Write).WriteDword(win::Format(kToolOffValue, tool.IDS), 1);
}

void SetStartUpReminder(const ToolInfo& tool) {
    OpenModuleKey(KeyAccess::Write).WriteString(kStartUpValue, tool.IDS);
}

std::wstring TakeStartUpReminder() {
    const auto ids = OpenModuleKey().ReadString(kStartUpValue);
    if (ids) {
        OpenModuleKey(KeyAccess::Write).DeleteValue(kStartUpValue);
    }
    return ids.value_or(L"");
}

}  // namespace kitbay
