#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "markup_file.h"
#include "style.h"

namespace tovi {

// The theme folder, the registered theme files and the styles of the process.
class Theme {
public:
    static Theme& Instance();
    Theme();

    const std::wstring& Folder() const { return folder_; }
    void SetFolder(std::wstring_view folder);
    // A relative path starts at the theme folder.
    std::wstring Resolve(std::wstring_view path) const;

    // Throws MarkupError. The names that the file uses are looked up only when they are needed.
    void Register(const std::wstring& path);
    // Where two files define a name, the earlier one in this list holds.
    const std::vector<std::shared_ptr<MarkupFile>>& Files() const { return files_; }

    // The empty name gives a style that states nothing.
    Style* FindStyle(ToviControlType type, std::wstring_view name);
    Style& RequireStyle(ToviControlType type, std::wstring_view name);
    Style& CreateOrFindStyle(ToviControlType type, std::wstring_view name);
    std::pair<MarkupFile*, const XmlNode*> FindDefinition(ToviControlType type,
                                                          std::wstring_view name) const;

    // Grows with every change, so that what was worked out from the theme can be kept till then.
    int Revision() const { return revision_; }
    void Touch() { ++revision_; }

private:
    std::wstring folder_;
    std::vector<std::shared_ptr<MarkupFile>> files_;
    std::map<std::pair<ToviControlType, std::wstring>, ComPtr<Style>> styles_;
    int revision_ = 1;
};

}  // namespace tovi
