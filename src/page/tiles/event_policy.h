#pragma once

#include <memory>

#include "page/reminder/update_handler.h"

namespace kitbay {

class CToolTile;

enum class TileEvent { Click = 1, Delete = 3 };

// Decides what a click on a tile, or a request to delete its tool, means.
class IToolsUIEventPolicy : public IUpdateHandler {
public:
    virtual ~IToolsUIEventPolicy() = default;

    // A flow that outlasts its tile goes on without it.
    virtual void SetOwner(std::weak_ptr<CToolTile> owner) = 0;
    virtual void OnEvent(const ToolInfo& tool, TileEvent event) = 0;
};

}  // namespace kitbay
