// Pixels in memory, and how they are read and resized.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tovi {

using Argb = std::uint32_t;

// Rows run downwards, and colours are premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;
};

// Empty when the file is missing, broken or absurdly large.
Bitmap DecodeBitmap(const std::wstring& path);

// The edges of the source go to the edges of the result, and the middle fills the rest.
Bitmap Resize(const Bitmap& source, SIZE size, const RECT& sourceEdges, const RECT& edges);

}  // namespace tovi
