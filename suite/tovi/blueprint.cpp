#include "blueprint.h"

#include <algorithm>
#include <map>

#include "attributes.h"
#include "markup_values.h"
#include "theme.h"
#include "win/immortal.h"

namespace tovi {
namespace {

struct CachedPlan {
    std::shared_ptr<MarkupFile> file;
    int revision = 0;
    std::shared_ptr<const LayoutPlan> plan;
};

LayoutPlan ReadPlan(MarkupFile& file) {
    const XmlNode& layout = file.Root();
    const auto isElement = [](const XmlNode& node) { return !MarkupFile::IsResource(node); };
    if (layout.name != L"layout" || std::ranges::count_if(layout.children, isElement) != 1) {
        Reject(L"layout", file.Path());
    }
    LayoutPlan plan{{}, Blueprint::Read(*std::ranges::find_if(layout.children, isElement), file)};
    if (layout.Find(L"width") || layout.Find(L"height")) {
        plan.windowSize = {RequireLength(layout.Value(L"width")),
                           RequireLength(layout.Value(L"height"))};
    }
    return plan;
}

}  // namespace

Blueprint Blueprint::Of(Style& style, LookChanges own) {
    Look look;
    Apply(style.Resolve()->changes, look);
    Apply(own, look);
    return {&style,
            std::make_shared<const LookChanges>(std::move(own)),
            std::make_shared<const Look>(std::move(look)),
            {}};
}

Blueprint Blueprint::Read(const XmlNode& node, MarkupFile& file) {
    Style& style =
        Theme::Instance().RequireStyle(RequireControlType(node.name), node.Value(L"style"));
    Blueprint blueprint = Of(style, ParseAttributes(node, file, {L"style"}));
    for (const XmlNode& child : node.children) {
        blueprint.children.push_back(Read(child, file));
    }
    return blueprint;
}

std::shared_ptr<const LayoutPlan> LayoutPlan::Open(const std::wstring& path) {
    static win::Immortal<std::map<std::wstring, CachedPlan>> cache;
    const int revision = Theme::Instance().Revision();
    const auto file = MarkupFile::Open(path);
    CachedPlan& cached = (*cache)[file->Path()];
    if (cached.file != file || cached.revision != revision) {
        auto plan = std::make_shared<const LayoutPlan>(ReadPlan(*file));
        cached = {file, revision, std::move(plan)};
    }
    return cached.plan;
}

}  // namespace tovi
