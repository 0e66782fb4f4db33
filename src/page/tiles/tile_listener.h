#pragma once

#include <string>

#include "catalog/state_broadcaster.h"
#include "install/async_notify.h"
#include "page/tiles/tile_list.h"

namespace kitbay {

// The base of a view whose tiles follow the installs and the state broadcasts. A report reaches
// every tile of its tool.
class TileListener : public IKitbayAsyncNotify, public IStateNotify {
public:
    TileListener(const TileListener&) = delete;
    TileListener& operator=(const TileListener&) = delete;

    void OnProgress(const std::wstring& id, int percent) override;
    void OnState(const std::wstring& id, InstallState state) override;
    void OnExecutorExit(const ExecutorEnd& end) override;
    void OnStateNotify(const std::wstring& ids, StateCode code) override;
    void OnRemovalChanged(const std::wstring& ids) override;

protected:
    TileListener() = default;
    ~TileListener();

    // Lasts until the view is destroyed. A second call changes nothing.
    void StartListening();

    virtual Tiles GetTiles() const = 0;
    // Searches GetTiles; a view with many tiles knows a shorter way.
    virtual Tiles GetTilesOf(std::wstring_view ids) const;
};

}  // namespace kitbay
