// Turns a catalogue folder into groups of tools, on whatever thread asks.
#pragma once

#include <string>

#include "catalog/group_list.h"

namespace kitbay::CatalogLoader {

// Skips the tool files that cannot be read. Without its main file the catalogue is empty.
GroupList LoadFolder(const std::wstring& folder);

}  // namespace kitbay::CatalogLoader
