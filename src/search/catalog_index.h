#pragma once

#include "search/search_index.h"

namespace kitbay {

// Adds the tools of the catalogue's named groups to an index that is still empty. An index that
// holds tools is never refreshed.
void IndexCatalogue(SearchIndex& index);

}  // namespace kitbay
