#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "page/tiles/tool_tile.h"

namespace kitbay {

using Tiles = std::vector<std::shared_ptr<CToolTile>>;

// The tiles that a view owns, in the order of their arrival. Where they are on screen is the
// business of their container.
template <class Tile>
class TileList {
public:
    // A new tile under `parent`, yet to be created.
    template <class... Arguments>
    std::shared_ptr<Tile> Add(ElementRef parent, Arguments&&... arguments) {
        auto tile = std::make_shared<Tile>(std::forward<Arguments>(arguments)...);
        tile->SetParent(parent);
        tiles_.push_back(tile);
        return tile;
    }

    // These two leave the elements where they are.
    void Forget(const CToolTile& tile) {
        std::erase_if(tiles_, [gone = &tile](const auto& held) { return held.get() == gone; });
    }
    void Clear() { tiles_.clear(); }

    // Ignores case.
    std::shared_ptr<Tile> FindById(std::wstring_view ids) const {
        return FindIf([&](const Tile& tile) { return tile.HasIds(ids); });
    }
    // The way from an element to its tool. Null for a placeholder, or a tile that has left.
    std::shared_ptr<Tile> FindByRoot(ElementRef element) const {
        const auto root = win::Query<IToviContainer>(element);
        return FindIf([&](const Tile& tile) { return root && tile.GetRoot().Get() == root.Get(); });
    }

    void SetStateAll(TileState request) const {
        for (const auto& tile : Snapshot()) {
            tile->RequestState(request);
        }
    }

    // For a loop during which the list may change.
    Tiles Snapshot() const { return {tiles_.begin(), tiles_.end()}; }

    auto begin() const { return tiles_.begin(); }
    auto end() const { return tiles_.end(); }
    int Count() const { return static_cast<int>(tiles_.size()); }
    bool IsEmpty() const { return tiles_.empty(); }

private:
    template <class Test>
    std::shared_ptr<Tile> FindIf(Test test) const {
        const auto found = std::ranges::find_if(tiles_, [&](auto& tile) { return test(*tile); });
        return found != tiles_.end() ? *found : nullptr;
    }

    std::vector<std::shared_ptr<Tile>> tiles_;
};

}  // namespace kitbay
