#include "catalog/recent_tools.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "catalog/ids_list.h"
#include "catalog/user_lists_lock.h"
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

// Another program may have cleared the list, and what it left is all there is.
void CRecentTools::Load() {
    const auto text = ReadValue();
    std::vector<std::wstring> stored = text ? SplitIdsList(*text) : std::vector<std::wstring>();
    KeepNewest(stored);
    const std::scoped_lock lock(mutex_);
    ids_ = std::move(stored);
}

// Another program may have started a tool since the list was read.
void CRecentTools::Add(const std::wstring& ids) {
    const UserListsLock turn;
    if (!turn.IsHeld()) {
        return;
    }
    Load();
    const std::scoped_lock lock(mutex_);
    std::erase_if(ids_, Is(ids));
    ids_.insert(ids_.begin(), ids);
    KeepNewest(ids_);
    Save();
}

bool CRecentTools::Contains(std::wstring_view ids) const {
    const std::scoped_lock lock(mutex_);
    return std::ranges::any_of(ids_, Is(ids));
}

void CRecentTools::Save() const {
    std::wstring text;
    for (const std::wstring& ids : ids_) {
        text += ids + L';';
    }
    OpenModuleKey(KeyAccess::Write).WriteString(kValueName, text);
}

}  // namespace kitbay
