#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "look.h"
#include "xml_parser.h"

namespace tovi {

class MarkupFile;
class Style;

// An element of a layout, worked out once so that it is cheap to build many times.
struct Blueprint {
    Style* style = nullptr;
    std::shared_ptr<const LookChanges> own;  // What the element states itself.
    std::shared_ptr<const Look> look;
    std::vector<Blueprint> children;

    // These throw MarkupError.
    static Blueprint Read(const XmlNode& node, MarkupFile& file);
    static Blueprint Of(Style& style, LookChanges own = {});
};

struct LayoutPlan {
    std::optional<SIZE> windowSize;
    Blueprint root;

    // Kept until the file or the theme changes. Throws MarkupError.
    static std::shared_ptr<const LayoutPlan> Open(const std::wstring& path);
};

}  // namespace tovi
