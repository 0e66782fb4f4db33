// Puts a tool that the page is about to install on the user's list.
#pragma once

#include <functional>
#include <string>

namespace kitbay {

struct ToolInfo;
class ListChange;

// As the exports do, a tool that cannot join the list is not installed. The listing is put in line
// first, so that what `show` shows of the install counts as listed; `install` then runs on the UI
// thread once the listing has been stored, or at once for a tool that is listed. A refused listing
// tells the user, and the tool's tiles leave the look of the install and the list.
void ListThenInstall(const ToolInfo& tool, const std::function<void()>& show,
                     std::function<void()> install);
// The end of that for a caller that lists the tool its own way: `install` runs on the UI thread
// once `listing` has been stored, unless the tool's removal has begun meanwhile; otherwise the
// tool's tiles leave the look of the install, and, for a refused listing, `tell` gives the user
// NotListedText.
void InstallOnceListed(const ToolInfo& tool, const ListChange& listing,
                       std::function<void()> install, void (*tell)(const std::wstring& text));
std::wstring NotListedText(const ToolInfo& tool);

// A change of the lists that the page shows already tells the user if it is finally refused; the
// parts then show what is stored.
void SayIfNotStored(const ListChange& change);

}  // namespace kitbay
