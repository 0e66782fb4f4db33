#include "core/engine_library.h"

#include <mutex>

#include <tovi/engine.h>

#include "core/library_loader.h"
#include "core/module_state.h"
#include "win/immortal.h"

namespace kitbay {

bool LoadEngineLibrary() {
    return ::GetModuleHandleW(tovi::kLibraryName) ||
           KeepLoaded(LoadTrustedLibrary(Locator().GetToviLibraryPath()));
}

void LoadMainThreadClub() {
    if (!LoadEngineLibrary()) {
        return;
    }
    static LazyExport<tovi::GetMainThreadClubProc> getDispatcher("GetMainThreadClub");
    auto* const get = getDispatcher.FindIn(tovi::kLibraryName);

    static const win::Immortal<std::mutex> mutex;
    const std::lock_guard lock(*mutex);
    ModuleState& state = ModuleState::Instance();
    if (!get || state.Dispatcher()) {
        return;
    }
    if (IMainThreadClub* const dispatcher = get()) {
        dispatcher->Start();
        state.SetDispatcher(dispatcher);
    }
}

bool IsAnimationAllowed() {
    static LazyExport<tovi::GetPerformanceEvaluationProc> getEvaluation("GetPerformanceEvaluation");
    // The engine's object lasts as long as the engine, which stays loaded once it is found.
    static IPerformanceEvaluation* evaluation = nullptr;
    if (!evaluation) {
        auto* const get = getEvaluation.FindIn(tovi::kLibraryName);
        evaluation = get ? get() : nullptr;
    }
    return !evaluation || !evaluation->IsLowPerformance();
}

}  // namespace kitbay
