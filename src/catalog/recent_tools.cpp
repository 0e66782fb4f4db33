#include "catalog/recent_tools.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "catalog/ids_list.h"
#include "catalog/lists_writer.h"
#include "core/suite_registry.h"
#include "win/immortal.h"
#include "win/strings.h"

namespace kitbay {
namespace {

constexpr wchar_t kValueName[] = L"recent";
constexpr size_t kMaxTools = 4;

// Only a terminated text of at most MAX_PATH characters is taken for one of ours.
std::optional<std::wstring> ReadValue() {
    const auto value = OpenModuleKey().Read(kValueName);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ) ||
        value->bytes.size() % sizeof(wchar_t) != 0) {
        return std::nullopt;
    }
    std::wstring text(value->bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value->bytes.data(), value->bytes.size());
    if (text.size() > MAX_PATH || (!text.empty() && text.back() != L'\0')) {
        return std::nullopt;
    }
    return std::wstring(win::TextOfField(text));
}

void KeepNewest(std::vector<std::wstring>& list) {
    list.resize(std::min(list.size(), kMaxTools));
}

auto Is(std::wstring_view ids) {
    return [ids](const std::wstring& other) { return win::EqualsNoCase(other, ids); };
}

}  // namespace

CRecentTools& CRecentTools::Instance() {
    static win::Immortal<CRecentTools> instance;
    return *instance;
}

// Another program may have cleared the list, and what it left is all there is, but for the tools
// that this process has started since and has yet to store.
void CRecentTools::Load() {
    const auto text = ReadValue();
    std::vector<std::wstring> stored = text ? SplitIdsList(*text) : std::vector<std::wstring>();
    const std::scoped_lock lock(mutex_);
    ids_ = std::move(stored);
    for (const std::wstring& ids : pending_) {
        PutFirst(ids);
    }
    KeepNewest(ids_);
}

// Shown at once, and stored in the turn over what another program may have stored meanwhile.
ListChange CRecentTools::Add(const std::wstring& ids) {
    {
        const std::scoped_lock lock(mutex_);
        pending_.push_back(ids);
        PutFirst(ids);
        KeepNewest(ids_);
    }
    ListChange change;
    const auto settle = [this, ids, change](bool inTurn) {
        // What is stored now, with this tool first.
        Load();
        {
            const std::scoped_lock lock(mutex_);
            pending_.erase(std::ranges::find(pending_, ids));
            if (!inTurn) {
                std::erase_if(ids_, Is(ids));
            }
        }
        change.Settle(inTurn && Save());
    };
    ListsWriter::Instance().Queue(
        {.inTurn = [settle] { settle(true); }, .refused = [settle] { settle(false); }});
    return change;
}

void CRecentTools::PutFirst(const std::wstring& ids) {
    std::erase_if(ids_, Is(ids));
    ids_.insert(ids_.begin(), ids);
}

bool CRecentTools::Contains(std::wstring_view ids) const {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(ids_, Is(ids));
}

bool CRecentTools::Save() const {
    std::wstring text;
    {
        const std::scoped_lock lock(mutex_);
        for (const std::wstring& ids : ids_) {
            text += ids + L';';
        }
    }
    return OpenModuleKey(KeyAccess::Write).WriteString(kValueName, text);
}

}  // namespace kitbay
