#include "core/file_trust.h"

#include "core/publishers.h"
#include "win/path.h"
#include "win/signature.h"

namespace kitbay {

bool IsFileTrusted(const std::wstring& path) {
    return win::IsSignedByOneOf(path, kPublisherThumbprints);
}

TrustedFile::TrustedFile(const std::wstring& path)
    : path_(win::FullPath(path)), hold_(win::HoldFile(path_)) {
    if (hold_ && !IsFileTrusted(path_)) {
        hold_.reset();
    }
}

}  // namespace kitbay
