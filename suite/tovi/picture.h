#pragma once

#include <deque>
#include <optional>
#include <string>

#include <tovi/engine.h>

#include "com_object.h"
#include "look.h"

namespace tovi {

// A picture file, decoded when it is first needed and kept at the sizes last used.
class PictureFile {
public:
    static PictureFile& At(const std::wstring& path);
    static void CountKept(KeptForReuse& kept);
    explicit PictureFile(std::wstring path) : path_(std::move(path)) {}

    const std::wstring& Path() const { return path_; }
    // In screen pixels; 0 by 0 for a file that cannot be read.
    SIZE NaturalSize();
    // `slice` is in design pixels.
    const Bitmap& Sized(SIZE size, const RECT& slice);

private:
    struct Scaled {
        SIZE size;
        RECT slice;
        Bitmap bitmap;
    };

    const Bitmap& Source();

    std::wstring path_;
    std::optional<Bitmap> source_;
    std::deque<Scaled> scaled_;
};

// A shape, files or both, by state. Pictures last as long as the process, because the interfaces
// let callers keep them without a reference.
class Picture final : public ComObject<IToviPicture> {
public:
    struct Parts {
        Box box;
        PerState<PictureFile*> files;
        RECT slice{};
    };

    static Picture& Create(Parts parts);
    static Picture& OfFile(const std::wstring& path);
    // Null for anything but a picture of this engine, which makes any value safe to pass.
    static Picture* From(const void* pointer);

    explicit Picture(Parts parts) : parts_(std::move(parts)) {}

    // Empty for a plain shape.
    std::wstring Path() const;
    SIZE NaturalSize() const;
    void Paint(Canvas& canvas, const RECT& rect, DWORD states, Fit fit = Fit::Stretch) const;

private:
    Parts parts_;
};

}  // namespace tovi
