#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "picture.h"
#include "xml_parser.h"

namespace tovi {

// A parsed layout or theme file. A name that it does not define is looked up in the theme.
class MarkupFile {
public:
    // Parses a file again only when it has changed. Throws MarkupError.
    static std::shared_ptr<MarkupFile> Open(const std::wstring& path);

    MarkupFile(std::wstring path, XmlNode root);

    const std::wstring& Path() const { return path_; }
    const XmlNode& Root() const { return root_; }
    static bool IsResource(const XmlNode& node);
    // This file's own child of the root with that tag and name, or null.
    const XmlNode* FindOwn(std::wstring_view tag, std::wstring_view name) const;

    const std::wstring* FindString(std::wstring_view name);
    Picture* FindPicture(std::wstring_view name);
    // A colour's name or value.
    Argb RequireColor(std::wstring_view text);
    // A picture's name or file; null for "none".
    Picture* RequirePicture(std::wstring_view text);

private:
    std::pair<MarkupFile*, const XmlNode*> Find(std::wstring_view tag, std::wstring_view name);
    std::wstring PathOfPicture(std::wstring_view file) const;
    Picture& PictureOf(const XmlNode& node);

    std::wstring path_;
    XmlNode root_;
    std::map<const XmlNode*, Picture*> pictures_;
};

}  // namespace tovi
