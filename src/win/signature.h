// Authenticode signatures of files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "win/handle.h"

namespace win {

// Opens a file so that nobody can change, rename or delete it while the handle is held; it can
// still be loaded and started. Empty when it is missing or is being written.
UniqueHandle HoldFile(const std::wstring& path);

// The SHA-256 of the signer's certificate in lower-case hexadecimal, if the file is as it was
// signed. The certificate's root need not be trusted, so the answer means something only when it is
// compared with known certificates. The network is never used.
std::optional<std::string> VerifiedSigner(const std::wstring& path);

// Whether VerifiedSigner is one of `thumbprints`.
bool IsSignedByOneOf(const std::wstring& path, std::span<const std::string_view> thumbprints);

}  // namespace win
