#include "attributes.h"

#include <algorithm>

#include "display.h"
#include "markup_file.h"
#include "markup_values.h"

namespace tovi {
namespace {

template <class T>
using Named = std::pair<std::wstring_view, T>;

template <class T, size_t Count>
T Choose(const Named<T> (&table)[Count], std::wstring_view name, std::wstring_view what) {
    const auto* const found = std::ranges::find(table, name, &Named<T>::first);
    if (found == std::end(table)) {
        Reject(what, name);
    }
    return found->second;
}

constexpr Named<DWORD> kStates[] = {{L"hover", kStateHover},
                                    {L"pressed", kStatePressed},
                                    {L"selected", kStateSelected},
                                    {L"disabled", kStateDisabled}};
constexpr Named<ToviControlType> kControlTypes[] = {
    {L"container", ToviControlType::Container}, {L"list", ToviControlType::List},
    {L"text", ToviControlType::Text},           {L"image", ToviControlType::Image},
    {L"button", ToviControlType::Button},       {L"progress", ToviControlType::Progress},
    {L"checkbox", ToviControlType::Element7},   {L"radio", ToviControlType::Element8}};
constexpr Named<Arrangement> kArrangements[] = {{L"absolute", Arrangement::Absolute},
                                                {L"stack", Arrangement::Stack},
                                                {L"flow", Arrangement::Flow}};
constexpr Named<Align> kAligns[] = {
    {L"left", Align::Start}, {L"center", Align::Center}, {L"right", Align::End}};
constexpr Named<Align> kVerticalAligns[] = {
    {L"top", Align::Start}, {L"middle", Align::Center}, {L"bottom", Align::End}};
constexpr Named<Fit> kFits[] = {
    {L"contain", Fit::Contain}, {L"stretch", Fit::Stretch}, {L"center", Fit::Center}};
constexpr Named<bool> kCursors[] = {{L"arrow", false}, {L"hand", true}};

struct Input {
    std::wstring_view text;
    DWORD state;
    MarkupFile& file;
};

template <auto Parse>
auto Plain(const Input& input) {
    return Parse(input.text);
}

template <const auto& Table>
auto OneOf(const Input& input) {
    return Choose(Table, input.text, L"choice");
}

constexpr auto kNumber = Plain<RequireNumber>;
constexpr auto kLength = Plain<RequireLength>;
constexpr auto kFlag = Plain<RequireFlag>;
constexpr auto kEdges = Plain<RequireEdges>;

std::wstring Words(const Input& input) {
    return std::wstring(input.text);
}

Argb Color(const Input& input) {
    return input.file.RequireColor(input.text);
}

Picture* NamedPicture(const Input& input) {
    return input.file.RequirePicture(input.text);
}

SIZE Gap(const Input& input) {
    const std::vector<int> gap = RequireNumbers(input.text, 2);
    return {Scale(gap[0]), Scale(gap[1])};
}

// `Path` leads from a look to the field that takes what `Parse` answers.
template <auto Parse, auto... Path>
LookChange Set(const Input& input) {
    if (input.state != 0) {
        Reject(L"value for a state", input.text);
    }
    return [value = Parse(input)](Look& look) { (look.*....*Path) = value; };
}

template <auto Parse, auto... Path>
LookChange SetForState(const Input& input) {
    return [value = Parse(input), state = input.state](Look& look) {
        (look.*....*Path).Set(state, value);
    };
}

LookChange SetRect(const Input& input) {
    return [values = RequireEdges(input.text)](Look& look) {
        look.across = {values.left, std::nullopt, values.right};
        look.down = {values.top, std::nullopt, values.bottom};
    };
}

constexpr Named<LookChange (*)(const Input&)> kAttributes[] = {
    {L"id", Set<kNumber, &Look::id>},
    {L"text", Set<Words, &Look::text>},
    {L"value", Set<kNumber, &Look::value>},
    {L"visible", Set<kFlag, &Look::visible>},
    {L"enabled", Set<kFlag, &Look::enabled>},
    {L"scroll", Set<kFlag, &Look::scroll>},
    {L"sizeToText", Set<kFlag, &Look::sizeToText>},
    {L"rect", SetRect},
    {L"left", Set<kLength, &Look::across, &Span::before>},
    {L"right", Set<kLength, &Look::across, &Span::after>},
    {L"width", Set<kLength, &Look::across, &Span::length>},
    {L"top", Set<kLength, &Look::down, &Span::before>},
    {L"bottom", Set<kLength, &Look::down, &Span::after>},
    {L"height", Set<kLength, &Look::down, &Span::length>},
    {L"arrange", Set<OneOf<kArrangements>, &Look::arrangement>},
    {L"gap", Set<Gap, &Look::gap>},
    {L"indent", Set<kLength, &Look::indent>},
    {L"margin", Set<kEdges, &Look::margin>},
    {L"fill", SetForState<Color, &Look::box, &Box::fill>},
    {L"border", SetForState<Color, &Look::box, &Box::border>},
    {L"borderWidth", Set<kLength, &Look::box, &Box::borderWidth>},
    {L"radius", Set<kLength, &Look::box, &Box::radius>},
    {L"sides", Set<kEdges, &Look::box, &Box::sides>},
    {L"background", SetForState<NamedPicture, &Look::background>},
    {L"image", SetForState<NamedPicture, &Look::image>},
    {L"fit", Set<OneOf<kFits>, &Look::fit>},
    {L"barColor", Set<Color, &Look::barColor>},
    {L"trackColor", Set<Color, &Look::trackColor>},
    {L"color", SetForState<Color, &Look::color>},
    {L"font", Set<Words, &Look::font, &FontRequest::faces>},
    {L"fontSize", Set<kLength, &Look::font, &FontRequest::pixels>},
    {L"bold", Set<kFlag, &Look::font, &FontRequest::bold>},
    {L"underline", Set<kFlag, &Look::font, &FontRequest::underline>},
    {L"align", Set<OneOf<kAligns>, &Look::align>},
    {L"valign", Set<OneOf<kVerticalAligns>, &Look::verticalAlign>},
    {L"padding", Set<kEdges, &Look::padding>},
    {L"wrap", Set<kFlag, &Look::wrap>},
    {L"ellipsis", Set<kFlag, &Look::ellipsis>},
    {L"lineSpacing", Set<kLength, &Look::lineSpacing>},
    {L"cursor", Set<OneOf<kCursors>, &Look::hand>},
    {L"caption", Set<kFlag, &Look::caption>},
    {L"followParent", Set<kFlag, &Look::followParent>},
    {L"command", Set<kFlag, &Look::command>},
};

}  // namespace

std::pair<std::wstring_view, DWORD> SplitState(std::wstring_view attribute) {
    const size_t dot = attribute.find(L'.');
    return {attribute.substr(0, dot),
            dot == attribute.npos ? 0 : Choose(kStates, attribute.substr(dot + 1), L"state")};
}

LookChanges ParseAttributes(const XmlNode& node, MarkupFile& file,
                            std::initializer_list<std::wstring_view> others) {
    LookChanges changes;
    for (const auto& [attribute, value] : node.attributes) {
        const auto [name, state] = SplitState(attribute);
        if (std::ranges::find(others, name) == others.end()) {
            changes.push_back(Choose(kAttributes, name, L"attribute")({value, state, file}));
        }
    }
    return changes;
}

ToviControlType RequireControlType(std::wstring_view name) {
    return Choose(kControlTypes, name, L"element");
}

}  // namespace tovi
