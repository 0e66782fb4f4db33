// Hands the host the theme files on which the layouts rely. Each function skips a file that does
// not exist, and gives up without a host or at the first file that the host refuses.
#pragma once

namespace kitbay {

void RegisterModuleTheme();
void RegisterDefaultTheme();

}  // namespace kitbay
