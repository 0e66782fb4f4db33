// XML as a plain tree. DTDs are refused, and size and depth are bounded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovi {

struct XmlNode {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::wstring text;  // The node's own, without that of its children.
    std::vector<XmlNode> children;

    // Null when it is missing.
    const std::wstring* Find(std::wstring_view attribute) const;
    // Empty when it is missing.
    std::wstring_view Value(std::wstring_view attribute) const;
};

// Both answer the root element. A file is UTF-8 or UTF-16, whatever it declares.
std::optional<XmlNode> ParseXmlText(std::wstring_view text);
std::optional<XmlNode> ParseXmlFile(const std::wstring& path);

}  // namespace tovi
