/*
 * Gives access to the one dispatcher that all callers share.
 */
#pragma once

#include <tovi/dispatcher.h>

namespace tovi {

IMainThreadClub& MainThreadClub();

}  // namespace tovi
