#include "catalog/stored_tool_list.h"

#include <algorithm>

#include "core/suite_registry.h"
#include "core/xml.h"
#include "win/strings.h"

namespace kitbay {
namespace {

struct Attribute {
    const wchar_t* name;
    std::wstring ToolEntry::*field;
};

// In the order in which they are stored.
constexpr Attribute kAttributes[] = {
    {L"Ids", &ToolEntry::Ids},   {L"Name", &ToolEntry::Name},
    {L"Icon", &ToolEntry::Icon}, {L"SmallIcon", &ToolEntry::SmallIcon},
    {L"File", &ToolEntry::File},
};

// The ampersand comes first, because the others bring new ones.
constexpr std::pair<std::wstring_view, std::wstring_view> kEntities[] = {
    {L"&", L"&amp;"},
    {L"<", L"&lt;"},
    {L">", L"&gt;"},
    {L"\"", L"&quot;"},
};

std::wstring Escape(std::wstring value) {
    for (const auto& [character, entity] : kEntities) {
        value = win::ReplaceAll(value, character, entity);
    }
    return value;
}

std::wstring ToXml(const std::vector<ToolEntry>& entries) {
    std::wstring text = LR"(<?xml version="1.0" encoding="utf-16"?><Tools>)";
    for (const ToolEntry& entry : entries) {
        text += L"<Tool";
        for (const auto& [name, field] : kAttributes) {
            text += win::Format(LR"( %s="%s")", name, Escape(entry.*field));
        }
        text += L"></Tool>";
    }
    return text + L"</Tools>";
}

StoredToolList::State StateOf(const XmlDocument& document) {
    if (document.GetStatus() == XmlDocument::Status::NoReader) {
        return StoredToolList::State::Unknown;
    }
    return document ? StoredToolList::State::Read : StoredToolList::State::Missing;
}

auto HasIds(std::wstring_view ids) {
    return [ids](const ToolEntry& entry) { return win::EqualsNoCase(entry.Ids, ids); };
}

}  // namespace

void StoredToolList::Load() {
    // A load that ends half-way must not lead to half a list being saved.
    state_ = State::Unknown;
    const XmlDocument document =
        XmlDocument::FromText(OpenModuleKey().ReadString(valueName_).value_or(L""));
    const State state = StateOf(document);
    if (state == State::Unknown) {
        // Nothing is known but what was read or stored before.
        entries = stored_;
        return;
    }
    // What another program took away must not come back from an older read.
    std::vector<ToolEntry> read;
    if (state == State::Read) {
        for (const XmlElement& element : document.Select(L"Tool")) {
            ToolEntry& entry = read.emplace_back();
            for (const auto& [name, field] : kAttributes) {
                entry.*field = GetXmlAttribute(element, name);
            }
        }
    }
    entries = read;
    stored_ = std::move(read);
    state_ = state;
}

bool StoredToolList::Save() {
    // A change that changed nothing needs no write, also where this process may not write.
    if (state_ == State::Read && entries == stored_) {
        return true;
    }
    const bool written =
        state_ != State::Unknown &&
        OpenModuleKey(KeyAccess::Write)
            .WriteString(valueName_, ToXml(entries), win::RegKey::Terminator::Omitted);
    if (written) {
        state_ = State::Read;
        stored_ = entries;
    }
    return written;
}

bool StoredToolList::CanSave() const {
    return state_ != State::Unknown && OpenModuleKey(KeyAccess::Write);
}

bool StoredToolList::Contains(std::wstring_view ids) const {
    return std::ranges::any_of(entries, HasIds(ids));
}

}  // namespace kitbay
