/*
 * Opens XML files and answers lookups in them for colours, strings and pictures. Open shares one
 * parsed object per path until the file on disk changes. Lookups by name go through Find, which
 * tries this file first and the theme's files after it. A picture is built by the file that holds
 * its node, so relative paths and names inside it resolve against that file. Bad input ends in
 * Reject, which throws.
 */
#include "markup_file.h"

#include <algorithm>
#include <tuple>

#include "attributes.h"
#include "markup_values.h"
#include "theme.h"
#include "win/immortal.h"
#include "win/path.h"
#include "win/strings.h"

namespace tovi {
namespace {

using FileStamp = std::tuple<DWORD, DWORD, DWORD>;

struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<MarkupFile> file;
};

// Write time and the low half of the size stand for the content: equal stamps mean that the file
// is not parsed again.
FileStamp RequireStamp(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        Reject(L"file", path);
    }
    return {data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime,
            data.nFileSizeLow};
}

RECT RequireSlice(std::wstring_view text) {
    // RequireNumbers has already insisted on four values, so the minimum is not taken of an empty
    // range.
    const std::vector<int> edges = RequireNumbers(text, 4);
    if (std::ranges::min(edges) < 0) {
        Reject(L"slice", text);
    }
    return {edges[0], edges[1], edges[2], edges[3]};
}

}  // namespace

std::shared_ptr<MarkupFile> MarkupFile::Open(const std::wstring& path) {
    static win::Immortal<std::map<std::wstring, CachedFile>> cache;
    const std::wstring fullPath = win::FullPath(path);
    const FileStamp stamp = RequireStamp(fullPath);
    // This creates the entry if it is new. If parsing then throws, the entry stays with a null
    // file, which makes the next call try again.
    CachedFile& cached = (*cache)[win::ToUpper(fullPath)];
    if (!cached.file || cached.stamp != stamp) {
        auto root = ParseXmlFile(fullPath);
        if (!root) {
            Reject(L"XML in", path);
        }
        // Only the cache's share of the earlier object is dropped. Whoever still holds that object
        // keeps its nodes and goes on with them.
        cached = {stamp, std::make_shared<MarkupFile>(fullPath, std::move(*root))};
    }
    return cached.file;
}

MarkupFile::MarkupFile(std::wstring path, XmlNode root)
    : path_(std::move(path)), root_(std::move(root)) {}

bool MarkupFile::IsResource(const XmlNode& node) {
    return node.name == L"color" || node.name == L"string" || node.name == L"picture";
}

const XmlNode* MarkupFile::FindOwn(std::wstring_view tag, std::wstring_view name) const {
    const auto found = std::ranges::find_if(root_.children, [&](const XmlNode& node) {
        return node.name == tag && node.Value(L"name") == name;
    });
    return found == root_.children.end() ? nullptr : &*found;
}

std::pair<MarkupFile*, const XmlNode*> MarkupFile::Find(std::wstring_view tag,
                                                        std::wstring_view name) {
    if (const XmlNode* node = FindOwn(tag, name)) {
        return {this, node};
    }
    for (const auto& file : Theme::Instance().Files()) {
        if (const XmlNode* node = file->FindOwn(tag, name)) {
            return {file.get(), node};
        }
    }
    return {};
}

const std::wstring* MarkupFile::FindString(std::wstring_view name) {
    const XmlNode* const node = Find(L"string", name).second;
    return node ? node->Find(L"value") : nullptr;
}

Picture* MarkupFile::FindPicture(std::wstring_view name) {
    const auto [file, node] = Find(L"picture", name);
    return node ? &file->PictureOf(*node) : nullptr;
}

Argb MarkupFile::RequireColor(std::wstring_view text) {
    const XmlNode* const named = Find(L"color", text).second;
    // A defined name wins over a literal value. If the named value cannot be parsed, the error
    // shows the name and not the value.
    const auto color = ParseColor(named ? named->Value(L"value") : text);
    if (!color) {
        Reject(L"colour", text);
    }
    return *color;
}

Picture* MarkupFile::RequirePicture(std::wstring_view text) {
    // A dot marks a file name, so a picture resource with a dot in its name cannot be reached from
    // here.
    if (text.find(L'.') != text.npos) {
        return &Picture::OfFile(PathOfPicture(text));
    }
    Picture* const picture = FindPicture(text);
    // The lookup comes first, so a resource that is itself called "none" would be used.
    if (!picture && text != L"none") {
        Reject(L"picture", text);
    }
    return picture;
}

std::wstring MarkupFile::PathOfPicture(std::wstring_view file) const {
    const std::wstring path = win::ReplaceAll(file, L"/", L"\\");
    return win::IsRelativePath(path) ? win::FullPath(win::JoinPath(win::ParentFolder(path_), path))
                                     : path;
}

Picture& MarkupFile::PictureOf(const XmlNode& node) {
    // Nodes can serve as keys by address because the tree is not changed after construction.
    if (const auto known = pictures_.find(&node); known != pictures_.end()) {
        return *known->second;
    }
    Picture::Parts parts;
    for (const auto& [attribute, value] : node.attributes) {
        const auto [name, state] = SplitState(attribute);
        if (name == L"file") {
            parts.files.Set(state, &PictureFile::At(PathOfPicture(value)));
        } else if (name == L"slice") {
            parts.slice = RequireSlice(value);
        } else if (name == L"image" || name == L"background") {
            // SplitState has already taken off the state, so the variants for single states are
            // refused as well.
            Reject(L"picture within a picture", value);
        }
    }
    Look look;
    // The remaining attributes land in a scratch look, of which only the box is kept.
    Apply(ParseAttributes(node, *this, {L"name", L"file", L"slice"}), look);
    parts.box = look.box;
    return *(pictures_[&node] = &Picture::Create(parts));
}

}  // namespace tovi
