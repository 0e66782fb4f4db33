#pragma once

#include <functional>
#include <list>
#include <memory>

#include "core/dispatch.h"
#include "page/tiles/tool_tile.h"

namespace kitbay {

// Takes a tile out of its container: a placeholder stands in for it and narrows, while the tile
// shrinks and fades inside. Destroying the animation stops it where it is.
class CDeleteAnimation {
public:
    CDeleteAnimation(ElementRef container, std::shared_ptr<CToolTile> tile);

    // False, and nothing changed, when it cannot start. `onEnd` runs when the tile has left the
    // container, and may destroy the animation.
    bool Start(std::function<void()> onEnd);

private:
    void Step();
    void Finish();
    void AdjustNeighbour(int pixels);

    ComPtr<IToviElement> container_;
    std::shared_ptr<CToolTile> tile_;
    ComPtr<IToviContainer> placeholder_;
    ComPtr<IToviElement> neighbour_;
    std::function<void()> onEnd_;
    DispatcherTimer timer_;
};

class IOnDeleteComplete {
public:
    // A tile has left its container, which has closed the gap.
    virtual void OnDeleteComplete() = 0;

protected:
    ~IOnDeleteComplete() = default;
};

// The removals that a view has under way.
class TileRemovals {
public:
    explicit TileRemovals(IOnDeleteComplete& listener) : listener_(listener) {}

    // Animated where that is allowed and can start, else at once. The view forgets the tile first,
    // so that nothing finds it on its way out.
    void Remove(ElementRef container, const std::shared_ptr<CToolTile>& tile);
    // For a view that empties its container. The listener hears nothing.
    void Abandon() { running_.clear(); }

private:
    IOnDeleteComplete& listener_;
    std::list<CDeleteAnimation> running_;
};

}  // namespace kitbay
