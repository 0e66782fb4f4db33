/*
 * Keeps the registered theme files and one style object for each control type and name asked for.
 * Register puts a file at the front of the list and FindDefinition walks it from the front, so
 * what was registered last wins. Style objects are made on demand and stay in the map.
 */
#include "theme.h"

#include <algorithm>

#include "attributes.h"
#include "markup_values.h"
#include "win/immortal.h"
#include "win/library.h"
#include "win/path.h"
#include "win/strings.h"

namespace tovi {
namespace {

constexpr std::wstring_view kDefaultFolder = L"Config\\newui\\themes\\default";
constexpr std::wstring_view kSharedFiles[] = {L"default_theme.ui", L"theme.xml"};

// Runs before Register changes its list, so a file refused here leaves the theme as it was.
void CheckThemeFile(const MarkupFile& file) {
    if (file.Root().name != L"theme") {
        Reject(L"theme file", file.Path());
    }
    for (const XmlNode& node : file.Root().children) {
        if (node.name == L"style") {
            RequireControlType(node.Value(L"type"));
        } else if (!MarkupFile::IsResource(node)) {
            Reject(L"element", node.name);
        }
    }
}

}  // namespace

Theme& Theme::Instance() {
    static win::Immortal<Theme> theme;
    return *theme;
}

Theme::Theme() {
    SetFolder(win::JoinPath(win::ParentFolder(win::ModulePath(win::ThisModule())), kDefaultFolder));
}

void Theme::SetFolder(std::wstring_view folder) {
    folder_ = folder;
    // Resolve joins by plain concatenation, so the folder has to end in a backslash.
    if (!folder_.ends_with(L'\\')) {
        folder_ += L'\\';
    }
    // Each goes in at the front, so names in theme.xml hold over those in default_theme.ui.
    for (const std::wstring_view name : kSharedFiles) {
        // A folder without them goes on with the shared files of the one before.
        Guarded([&] { Register(Resolve(name)); });
    }
}

std::wstring Theme::Resolve(std::wstring_view path) const {
    const std::wstring given = win::ReplaceAll(path, L"/", L"\\");
    return win::IsRelativePath(given) ? folder_ + given : given;
}

void Theme::Register(const std::wstring& path) {
    const auto file = MarkupFile::Open(path);
    CheckThemeFile(*file);
    // Registering a path again, in whatever case, replaces the earlier copy and moves it to the
    // front: with A, B listed, registering b gives b, A.
    std::erase_if(
        files_, [&](const auto& known) { return win::EqualsNoCase(known->Path(), file->Path()); });
    files_.insert(files_.begin(), file);
    Touch();
}

// A name also counts as existing once a style object was made for it, even where no file defines
// it.
Style* Theme::FindStyle(ToviControlType type, std::wstring_view name) {
    const bool exists = name.empty() || styles_.contains({type, std::wstring(name)}) ||
                        FindDefinition(type, name).second;
    return exists ? &CreateOrFindStyle(type, name) : nullptr;
}

Style& Theme::RequireStyle(ToviControlType type, std::wstring_view name) {
    Style* const style = FindStyle(type, name);
    if (!style) {
        Reject(L"style", name);
    }
    return *style;
}

// The map holds a reference, so the pointers and references handed out stay valid as long as the
// theme.
Style& Theme::CreateOrFindStyle(ToviControlType type, std::wstring_view name) {
    ComPtr<Style>& style = styles_[{type, std::wstring(name)}];
    if (!style) {
        style = Make<Style>(type, std::wstring(name));
    }
    return *style.Get();
}

std::pair<MarkupFile*, const XmlNode*> Theme::FindDefinition(ToviControlType type,
                                                             std::wstring_view name) const {
    for (const auto& file : files_) {
        for (const XmlNode& node : file->Root().children) {
            if (node.name == L"style" && node.Value(L"name") == name &&
                RequireControlType(node.Value(L"type")) == type) {
                return {file.get(), &node};
            }
        }
    }
    return {};
}

}  // namespace tovi
