// What the suite's module updater is told about a tool.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "page/commands/command_parser.h"
#include "search/supplement_record.h"

namespace kitbay {

using SupplementLookup = std::function<std::optional<SupplementRecord>(const std::wstring& id)>;

// `findSupplement` is asked only when the command wants the supplement file's word.
std::wstring BuildModuleUpdateArguments(const std::wstring& ids, const CCommandParser& command,
                                        bool zefaHost, const SupplementLookup& findSupplement);

}  // namespace kitbay
