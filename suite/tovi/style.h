#pragma once

#include <map>
#include <memory>
#include <string>

#include "blueprint.h"
#include "com_object.h"

namespace tovi {

// A named look, which the theme keeps for the process. A change reaches the elements that are
// given the style afterwards.
class Style final : public ComObject<IToviTextStyle> {
public:
    // What the style states, with what it inherits.
    struct Content {
        LookChanges changes;
        std::vector<Blueprint> children;
    };

    // Null for a style that is not this engine's.
    static Style* From(IToviStyle* style);

    Style(ToviControlType type, std::wstring name) : type_(type), name_(std::move(name)) {}

    ToviControlType Type() const { return type_; }
    // Throws MarkupError.
    std::shared_ptr<const Content> Resolve();

    STDMETHODIMP GetName(BSTR* name) override;
    STDMETHODIMP SetTextColor(COLORREF color) override;
    STDMETHODIMP SetColorPair(COLORREF halo, DWORD strength) override;
    STDMETHODIMP SetStateColors(COLORREF hover, COLORREF disabled, COLORREF pressed) override;
    STDMETHODIMP SetFont(BSTR faces, int points, BOOL bold, BOOL italic, BOOL underline) override;

private:
    enum class Setting { Color, StateColors, Font };

    void* FindInterface(REFIID iid) override;
    Content ReadDefinition() const;
    void Override(Setting setting, LookChange change);

    ToviControlType type_;
    std::wstring name_;
    std::map<Setting, LookChange> overrides_;
    std::shared_ptr<const Content> content_;
    int revision_ = 0;
    bool resolving_ = false;
};

}  // namespace tovi
