// The "new" marks of groups and tools. Both keep the last value seen under their numeric id.
#pragma once

namespace kitbay {

// `newValue` while the user has not seen it, else 0.
unsigned UnseenNewValue(int id, int newValue);
// False, and nothing written, when there was nothing unseen.
bool MarkNewValueSeen(int id, int newValue);

}  // namespace kitbay
