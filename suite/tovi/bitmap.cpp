#include "bitmap.h"

#include <wincodec.h>

#include <algorithm>

#include "win/com.h"

// Makes the factory without COM, which a host need not have started on its UI thread.
extern "C" HRESULT WINAPI WICCreateImagingFactory_Proxy(UINT version, IWICImagingFactory** factory);

namespace tovi {
namespace {

constexpr UINT kMaxSide = 4096;
constexpr int kWhole = 256;

// The source pixels that make one pixel of the result. The weights add up to kWhole.
struct Taps {
    int first;
    std::vector<int> weights;
};

// Averages the area that the pixel covers, which keeps a halved picture crisp.
Taps ShrinkTaps(int pixel, int from, int to) {
    const int begin = pixel * from;
    Taps taps{begin / to, {}};
    for (int source = taps.first, given = 0; given < kWhole; ++source) {
        const int covered = std::min((source + 1) * to - begin, from) * kWhole / from;
        taps.weights.push_back(covered - given);
        given = covered;
    }
    return taps;
}

Taps GrowTaps(int pixel, int from, int to) {
    const int centre = ::MulDiv(2 * pixel + 1, from * kWhole / 2, to) - kWhole / 2;
    const int place = std::clamp(centre, 0, (from - 1) * kWhole);
    const int rest = place % kWhole;
    return {place / kWhole, rest ? std::vector{kWhole - rest, rest} : std::vector{kWhole}};
}

void AppendTaps(std::vector<Taps>& all, int start, int from, int to) {
    for (int pixel = 0; pixel < to; ++pixel) {
        all.push_back(from >= to ? ShrinkTaps(pixel, from, to) : GrowTaps(pixel, from, to));
        all.back().first += start;
    }
}

std::vector<Taps> AxisTaps(int from, int fromHead, int fromTail, int to, int head, int tail) {
    if (fromHead + fromTail >= from || head + tail > to) {
        fromHead = fromTail = head = tail = 0;
    }
    std::vector<Taps> all;
    AppendTaps(all, 0, fromHead, head);
    AppendTaps(all, fromHead, from - fromHead - fromTail, to - head - tail);
    AppendTaps(all, from - fromTail, fromTail, tail);
    return all;
}

// Resizes each row and writes it as a column, so that two passes resize both ways.
Bitmap ResizeRowsAndTurn(const Bitmap& source, const std::vector<Taps>& taps) {
    Bitmap result{source.height, static_cast<int>(taps.size()), {}};
    result.pixels.resize(taps.size() * source.height);
    Argb* out = result.pixels.data();
    for (const Taps& tap : taps) {
        for (int y = 0; y < source.height; ++y) {
            const Argb* in = source.pixels.data() + y * source.width + tap.first;
            Argb redBlue = 0x00800080;
            Argb alphaGreen = 0x00800080;
            for (const int weight : tap.weights) {
                redBlue += (*in & 0x00FF00FF) * weight;
                alphaGreen += (*in++ >> 8 & 0x00FF00FF) * weight;
            }
            *out++ = (redBlue >> 8 & 0x00FF00FF) | (alphaGreen & 0xFF00FF00);
        }
    }
    return result;
}

}  // namespace

Bitmap DecodeBitmap(const std::wstring& path) {
    win::ComPtr<IWICImagingFactory> factory;
    win::ComPtr<IWICBitmapDecoder> decoder;
    win::ComPtr<IWICBitmapFrameDecode> frame;
    win::ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION, factory.GetAddressOf())) ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand,
                                                  decoder.GetAddressOf())) ||
        FAILED(decoder->GetFrame(0, frame.GetAddressOf())) ||
        FAILED(frame->GetSize(&width, &height)) || width > kMaxSide || height > kMaxSide ||
        FAILED(factory->CreateFormatConverter(converter.GetAddressOf())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom))) {
        return {};
    }
    Bitmap bitmap{static_cast<int>(width), static_cast<int>(height),
                  std::vector<Argb>(width * height)};
    const HRESULT copied =
        converter->CopyPixels(nullptr, width * sizeof(Argb), width * height * sizeof(Argb),
                              reinterpret_cast<BYTE*>(bitmap.pixels.data()));
    return SUCCEEDED(copied) ? bitmap : Bitmap();
}

Bitmap Resize(const Bitmap& source, SIZE size, const RECT& sourceEdges, const RECT& edges) {
    if (source.pixels.empty() || std::min(size.cx, size.cy) <= 0 ||
        std::max(size.cx, size.cy) > static_cast<LONG>(kMaxSide)) {
        return {};
    }
    const auto across = AxisTaps(source.width, sourceEdges.left, sourceEdges.right, size.cx,
                                 edges.left, edges.right);
    const auto down = AxisTaps(source.height, sourceEdges.top, sourceEdges.bottom, size.cy,
                               edges.top, edges.bottom);
    return ResizeRowsAndTurn(ResizeRowsAndTurn(source, across), down);
}

}  // namespace tovi
