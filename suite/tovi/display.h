// What the engine knows about the screen.
#pragma once

#include <tovi/engine.h>

namespace tovi {

// Design pixels to screen pixels.
int Scale(int length);

IPerformanceEvaluation& PerformanceEvaluation();

}  // namespace tovi
