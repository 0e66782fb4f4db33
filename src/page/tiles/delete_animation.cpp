#include "page/tiles/delete_animation.h"

#include "core/engine_library.h"
#include "toviui/elements.h"

namespace kitbay {
namespace {

enum class ElementId : WORD { TileTitle = 2072 };

constexpr UINT kTickMs = 50;
constexpr int kNarrowPixels = 20;
constexpr int kShrinkDesignPixels = 10;
constexpr int kFadeStep = 50;

constexpr int kTilesPerRow = 8;
constexpr int kNeighbourDesignPixels = 10;

}  // namespace

CDeleteAnimation::CDeleteAnimation(ElementRef container, std::shared_ptr<CToolTile> tile)
    : container_(container.Get()), tile_(std::move(tile)) {}

bool CDeleteAnimation::Start(std::function<void()> onEnd) {
    const ComPtr<IToviContainer> item = tile_->GetRoot();
    const int position = GetElementIndex(item);
    placeholder_ = CreateContainerElement(L"DeletedItem");
    if (!container_ || position < 0 || !placeholder_ ||
        !timer_.Start(kTickMs, [this] { Step(); })) {
        return false;
    }
    onEnd_ = std::move(onEnd);
    const RECT rect = GetElementRect(item);

    // The first tile of a row would hop to the end of the row above once it is narrow enough.
    if (position > 0 && position % kTilesPerRow == 0) {
        neighbour_ = GetChildAt(container_, position - 1);
        AdjustNeighbour(ScaleForDpi(kNeighbourDesignPixels));
    }

    RemoveFromParent(item);
    InsertChild(container_, placeholder_, position);
    SetElementRect(placeholder_, rect);
    AppendChild(placeholder_, item);
    item->SetAnchors(tovi::kAnchorAll);
    SetElementRect(item, rect);
    item->SetAnchors(0);
    item->SetBlending(TRUE);
    return true;
}

void CDeleteAnimation::Step() {
    const RECT room = GetElementRect(placeholder_);
    const int width = win::Width(room) - kNarrowPixels;
    if (width <= kNarrowPixels) {
        Finish();
        return;
    }
    const ComPtr<IToviContainer> item = tile_->GetRoot();
    RECT shrunk = GetElementRect(item);
    ::InflateRect(&shrunk, 0, -ScaleForDpi(kShrinkDesignPixels));
    SetElementRect(item, shrunk);
    SetElementRect(placeholder_, win::WithWidth(room, width));
    item->SetOpacity(item->GetOpacity() - kFadeStep);
    LayoutAndRedraw(container_);
}

void CDeleteAnimation::Finish() {
    timer_.Stop();
    AdjustNeighbour(-ScaleForDpi(kNeighbourDesignPixels));
    RemoveFromParent(placeholder_);
    LayoutAndRedraw(container_);
    std::exchange(onEnd_, nullptr)();
}

void CDeleteAnimation::AdjustNeighbour(int pixels) {
    const auto title = FindChildElement<IToviText>(neighbour_, ElementId::TileTitle);
    if (!title) {
        return;
    }
    const RECT titleRect = GetElementRect(title);
    const RECT rect = GetElementRect(neighbour_);
    SetElementRect(neighbour_, win::WithWidth(rect, win::Width(rect) + pixels),
                   ToviRectMode::Quiet);
    SetElementRect(title, titleRect);
}

void TileRemovals::Remove(ElementRef container, const std::shared_ptr<CToolTile>& tile) {
    tile->Disconnect();
    const auto animation = running_.emplace(running_.end(), container, tile);
    const auto onEnd = [this, animation] {
        running_.erase(animation);
        listener_.OnDeleteComplete();
    };
    if (!IsAnimationAllowed() || !animation->Start(onEnd)) {
        tile->RemoveRoot();
        LayoutAndRedraw(container);
        onEnd();
    }
}

}  // namespace kitbay
