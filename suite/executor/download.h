#pragma once

#include <functional>
#include <string>

namespace executor {

// Is told how much has arrived, from 0 to 1, and answers whether to go on.
using DownloadObserver = std::function<bool(double fraction)>;

// Copies an http or https address, or a file, to the new file `target`. A relative path is taken
// against `folder`. False unless all of it arrived.
bool Download(const std::wstring& address, const std::wstring& folder, const std::wstring& target,
              const DownloadObserver& observer);

}  // namespace executor
