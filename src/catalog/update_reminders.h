// When a tool's update reminder is due, and what the registry remembers of past reminders.
#pragma once

#include <string>

#include "catalog/tool_info.h"

namespace kitbay {

// The values of a tool's UpdateType.
enum class UpdateOccasion { Never = 0, Click = 1, StartUp = 2, Export = 3 };

bool ShouldShowUpdateTip(const ToolInfo& tool, UpdateOccasion occasion);
// Whether the installed UpdateFile is older than UpdateVer, whatever has been shown or refused.
bool IsUpdateAvailable(const ToolInfo& tool);

// No further reminder is due until the tool's UpdateVer grows.
void RecordReminderVersion(const ToolInfo& tool);
// No further reminder is due today, except on a click.
void RecordReminderToday();
void SwitchReminderOff(const ToolInfo& tool);

// The tool whose reminder waits for the end of start-up. Taking it clears it; empty for none.
void SetStartUpReminder(const ToolInfo& tool);
std::wstring TakeStartUpReminder();

}  // namespace kitbay
