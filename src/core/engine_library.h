// The UI engine's library, which the host has usually loaded already.
#pragma once

namespace kitbay {

// Loads the suite's engine for good unless the process has one. False when it is missing or not
// trusted.
bool LoadEngineLibrary();

// Loads the engine and obtains its dispatcher, once. The caller becomes the UI thread unless the
// engine has one.
void LoadMainThreadClub();

// True unless the engine finds the machine too slow.
bool IsAnimationAllowed();

}  // namespace kitbay
