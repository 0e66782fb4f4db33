#pragma once

#include <functional>

#include <tovi/element.h>

namespace havrel {

// Tells the id of whatever is clicked in `element`, for as long as that element lives.
void ListenForClicks(IToviElement& element, std::function<void(WORD id)> onClick);

}  // namespace havrel
