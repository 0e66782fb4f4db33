/*
 * Keeps decoded picture files with their scaled copies and paints pictures from them. Files and
 * pictures sit in tables that last as long as the process, so the references and raw pointers
 * handed out stay valid. A picture paints its box first and then asks its file for a bitmap of the
 * exact size, which is resized only if no kept copy matches.
 */
#include "picture.h"

#include <map>

#include "canvas.h"
#include "display.h"
#include "win/immortal.h"
#include "win/strings.h"

namespace tovi {
namespace {

// Files hold two pixels for each design pixel.
constexpr int kDensity = 2;
constexpr size_t kSizesKept = 6;

std::map<const void*, ComPtr<Picture>>& AllPictures() {
    static win::Immortal<std::map<const void*, ComPtr<Picture>>> pictures;
    return *pictures;
}

// Keeps the proportions of the shape. In a room of 100 by 100, a shape of 200 by 100 would need a
// width of 200, so the width limits it and the result is 100 by 50; a shape of 50 by 100 fits as
// it is.
SIZE LargestWithin(SIZE room, SIZE shape) {
    const int width = ::MulDiv(room.cy, shape.cx, shape.cy);
    // A pixel that only rounding has left over is better filled.
    if (std::abs(width - room.cx) <= 1) {
        return room;
    }
    return width < room.cx ? SIZE{width, room.cy}
                           : SIZE{room.cx, ::MulDiv(room.cx, shape.cy, shape.cx)};
}

std::map<std::wstring, PictureFile>& AllFiles() {
    static win::Immortal<std::map<std::wstring, PictureFile>> files;
    return *files;
}

size_t BytesOf(const Bitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(Argb);
}

}  // namespace

PictureFile& PictureFile::At(const std::wstring& path) {
    // Spellings that differ only in case share one entry, which keeps the path as first given. Map
    // entries do not move, so their addresses can be stored.
    return AllFiles().try_emplace(win::ToUpper(path), path).first->second;
}

void PictureFile::CountKept(KeptForReuse& kept) {
    for (const auto& [path, file] : AllFiles()) {
        ++kept.pictureFiles;
        if (file.source_) {
            ++kept.bitmaps;
            kept.bitmapBytes += BytesOf(*file.source_);
        }
        for (const Scaled& scaled : file.scaled_) {
            ++kept.bitmaps;
            kept.bitmapBytes += BytesOf(scaled.bitmap);
        }
    }
}

const Bitmap& PictureFile::Source() {
    if (!source_) {
        source_ = DecodeBitmap(path_);
    }
    return *source_;
}

SIZE PictureFile::NaturalSize() {
    // Adding one before halving rounds up: 33 scaled pixels give 17.
    return {(Scale(Source().width) + 1) / kDensity, (Scale(Source().height) + 1) / kDensity};
}

// The bitmap stays only until newer sizes push it out, so use the reference at once and do not
// store it.
const Bitmap& PictureFile::Sized(SIZE size, const RECT& slice) {
    for (const Scaled& scaled : scaled_) {
        if (scaled.size.cx == size.cx && scaled.size.cy == size.cy &&
            ::EqualRect(&scaled.slice, &slice)) {
            return scaled.bitmap;
        }
    }
    // The copy made first goes first, however recently it was used.
    if (scaled_.size() == kSizesKept) {
        scaled_.pop_front();
    }
    // The slice is given in design pixels. An edge of 8 covers 16 pixels in the file and, on a
    // display at 150 percent, 12 on the screen.
    const RECT inFile{slice.left * kDensity, slice.top * kDensity, slice.right * kDensity,
                      slice.bottom * kDensity};
    const RECT onScreen{Scale(slice.left), Scale(slice.top), Scale(slice.right),
                        Scale(slice.bottom)};
    scaled_.push_back({size, slice, Resize(Source(), size, inFile, onScreen)});
    return scaled_.back().bitmap;
}

Picture& Picture::Create(Parts parts) {
    const auto picture = Make<Picture>(std::move(parts));
    // The key is the interface pointer, which may differ from the object's own address. From
    // compares a pointer with these keys and does not dereference it.
    AllPictures()[static_cast<IToviPicture*>(picture.Get())] = picture;
    return *picture.Get();
}

Picture& Picture::OfFile(const std::wstring& path) {
    static win::Immortal<std::map<const PictureFile*, Picture*>> pictures;
    PictureFile* const file = &PictureFile::At(path);
    // Each file gets a single plain picture, made on first use and shared by later calls.
    Picture*& picture = (*pictures)[file];
    if (!picture) {
        Parts parts;
        parts.files.Set(0, file);
        picture = &Create(parts);
    }
    return *picture;
}

Picture* Picture::From(const void* pointer) {
    const auto found = AllPictures().find(pointer);
    return found == AllPictures().end() ? nullptr : found->second.Get();
}

std::wstring Picture::Path() const {
    const PictureFile* const file = parts_.files.For(0);
    return file ? file->Path() : std::wstring();
}

SIZE Picture::NaturalSize() const {
    PictureFile* const file = parts_.files.For(0);
    return file ? file->NaturalSize() : SIZE{};
}

void Picture::Paint(Canvas& canvas, const RECT& rect, DWORD states, Fit fit) const {
    parts_.box.Paint(canvas, rect, states);
    PictureFile* const file = parts_.files.For(states);
    // The box is already painted, so a picture without a file still shows its fill and border.
    if (!file || file->NaturalSize().cx == 0 || IsEmpty(rect)) {
        return;
    }
    const RECT& slice = parts_.slice;
    const bool sliced = slice.left || slice.top || slice.right || slice.bottom;
    SIZE size = SizeOf(rect);
    // A sliced picture fills the whole rectangle whatever the fit, since its edges keep their
    // width while the middle stretches.
    if (!sliced && fit != Fit::Stretch) {
        size = fit == Fit::Center ? file->NaturalSize() : LargestWithin(size, file->NaturalSize());
    }
    const RECT place = CenteredIn(rect, size);
    canvas.Draw(file->Sized(size, slice), {place.left, place.top});
}

}  // namespace tovi
