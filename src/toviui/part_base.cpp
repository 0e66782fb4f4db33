#include "toviui/part_base.h"

#include "toviui/element_geometry.h"
#include "toviui/element_look.h"
#include "toviui/layout.h"
#include "toviui/res_loader.h"

namespace kitbay {
namespace {

// The numbers above are requests, which AdjustState may turn into states.
constexpr int kFirstState = 1;
constexpr int kLastState = 98;

}  // namespace

void CPartBase::SetParent(ElementRef parent) {
    parent_ = parent.Get();
}

int CPartBase::GetWidth() const {
    return GetElementWidth(root_);
}

void CPartBase::Show(bool show) {
    SetElementVisible(root_, show);
}

void CPartBase::RemoveRoot() {
    adviser_.UnadviseAll();
    RemoveFromParent(root_);
    root_.Reset();
}

void CPartBase::SetState(int requested) {
    if (!AdjustState(requested) || requested == state_ || requested < kFirstState ||
        requested > kLastState) {
        return;
    }
    OnStateChanged(requested);
    state_ = requested;
}

bool CPartBase::AdjustState(int&) {
    return true;
}

void CPartBase::OnStateChanged(int) {}

bool CPartBase::BuildRoot(const std::wstring& layoutPath) {
    RemoveRoot();
    root_ = LoadLayoutUnder(layoutPath, parent_);
    return root_.Get() != nullptr;
}

bool CPartBase::OpenResources(const std::wstring& layoutPath) {
    return EnsureResLoader(layoutPath, resources_);
}

}  // namespace kitbay
