// Standard Base64, in which a tool's extra arguments cross a command line.
#pragma once

#include <string>
#include <string_view>

namespace kitbay {

// A CR LF follows every 57 bytes.
std::string EncodeBase64(std::string_view bytes);

// Skips whatever is not of the alphabet, so it never fails.
std::string DecodeBase64(std::string_view text);

}  // namespace kitbay
