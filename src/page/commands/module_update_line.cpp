#include "page/commands/module_update_line.h"

#include "core/settings.h"
#include "win/process.h"
#include "win/strings.h"

namespace kitbay {
namespace {

std::wstring ModuleIdOf(const std::wstring& ids, bool zefaHost) {
    for (const settings::ModuleAlias& alias : settings::kModuleAliases) {
        if (win::EqualsNoCase(ids, alias.toolId) && (zefaHost || !alias.onlyInZefaHost)) {
            return std::wstring(alias.moduleId);
        }
    }
    return ids;
}

std::wstring IdOptions(std::wstring_view updateId, std::wstring_view sectionId) {
    return win::Format(L"/updateid=%s /sectionid=%s", win::QuoteArgumentIfNeeded(updateId),
                       win::QuoteArgumentIfNeeded(sectionId));
}

// Anyone can write this text, and a quote in it must not add options.
std::wstring ExecArgOption(std::wstring_view text) {
    return L" /execarg=" + win::QuoteArgument(text);
}

}  // namespace

std::wstring BuildModuleUpdateArguments(const std::wstring& ids, const CCommandParser& command,
                                        bool zefaHost, const SupplementLookup& findSupplement) {
    const std::wstring id = ModuleIdOf(ids, zefaHost);
    const bool repackaged = win::EqualsNoCase(id, settings::kRepackagedModuleId);
    std::wstring arguments = IdOptions(repackaged ? settings::kRepackagedModulePackage : id, id);

    if (!command.execArg.empty()) {
        if (const std::wstring text = DecodeExecArg(command.execArg); !text.empty()) {
            arguments += ExecArgOption(text);
        }
    } else if (const auto record = command.searchTool == L"1" ? findSupplement(id) : std::nullopt) {
        if (!record->replaceids.empty()) {
            arguments = IdOptions(record->replaceids, record->replaceids);
        }
        if (!record->execarg.empty()) {
            arguments += ExecArgOption(record->execarg);
        }
    }
    return arguments;
}

}  // namespace kitbay
