#include "install/installer/inst_base_view.h"

#include <utility>

#include "toviui/element_geometry.h"

namespace kitbay {

void CInstBaseView::SetContainer(ComPtr<IToviContainer> container) {
    container_ = std::move(container);
    FillContainer();
}

void CInstBaseView::Refresh() const {
    RedrawElement(root_);
}

void CInstBaseView::FillContainer() const {
    if (container_) {
        SetElementRect(root_, GetElementRect(container_));
    }
}

}  // namespace kitbay
