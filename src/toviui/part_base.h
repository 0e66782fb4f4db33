#pragma once

#include <string>
#include <string_view>

#include <tovi/loader.h>

#include "toviui/adviser.h"

namespace kitbay {

// A piece of a page that owns a subtree of elements: a view, a section or a tile. Its owner gives
// it a parent, creates it, and then shows it and sets its state.
class CPartBase {
public:
    CPartBase() = default;
    CPartBase(const CPartBase&) = delete;
    CPartBase& operator=(const CPartBase&) = delete;
    // Disconnects the part, and leaves its elements where they are.
    virtual ~CPartBase() = default;

    virtual void SetParent(ElementRef parent);
    ComPtr<IToviElement> GetParent() const { return parent_; }
    ComPtr<IToviContainer> GetRoot() const { return root_; }
    int GetWidth() const;

    virtual void Create() {}
    // Does not redraw.
    virtual void Show(bool show);
    // Disconnects the part, takes its root out of the parent and lets go of it. The parent is not
    // laid out again.
    void RemoveRoot();

    // Drops a request that AdjustState refuses, that changes nothing, or that is not in 1..98.
    virtual void SetState(int requested);
    int GetState() const { return state_; }

protected:
    // May rewrite the request; false refuses it.
    virtual bool AdjustState(int& requested);
    // GetState still answers the old state during this call.
    virtual void OnStateChanged(int newState);

    // Builds the layout under the parent as the root, in place of an earlier one.
    bool BuildRoot(const std::wstring& layoutPath);
    // For a root that does not come from a layout file.
    void SetRoot(win::ComRef<IToviContainer> root) { root_ = root.Get(); }

    template <class T = IToviElement>
    ComPtr<T> Find(AnyElementId id) const {
        return FindChildElement<T>(root_, id);
    }

    CAtlAdviser& Adviser() { return adviser_; }

    // The first layout that opens stays the source of the part's pictures and strings.
    bool OpenResources(const std::wstring& layoutPath);
    win::ComRef<IToviResLoader> Resources() const { return resources_; }

private:
    ComPtr<IToviContainer> root_;
    ComPtr<IToviElement> parent_;
    ComPtr<IToviResLoader> resources_;
    CAtlAdviser adviser_;
    int state_ = 1;
};

}  // namespace kitbay
