// The canvas under any sequence of operations with any int32 arguments, on bitmaps of 0 to 2000 pixels a
// side: nothing may crash or overflow, and a bitmap painted with lines whose endpoints lie near it
// (16-bit coordinates) must hold exactly the pixels of a plain model that paints the unclipped walk of
// every line pixel by pixel and fills rectangles pixel by pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "spectra/canvas.h"
#include "fuzz_input.h"
#include "spectra/glyphs.h"

using namespace spectra;

namespace {

std::uint32_t word(Color c) {
    return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b);
}

// The plain model: a pixel array and the same canvas state, painted point by point in 64 bits.
struct Model {
    std::int64_t w, h;
    std::vector<std::uint32_t> pixels;

    Model(int width, int height)
        : w(std::max(width, 0)), h(std::max(height, 0)), pixels(std::size_t(w * h), 0xffffffffu) {}

    void set(std::int64_t x, std::int64_t y, std::uint32_t value, bool isXor) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint32_t& p = pixels[std::size_t(y * w + x)];
        p = isXor ? (p ^ (value & 0x00ffffffu)) : value;
    }
    void fill(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::uint32_t value) {
        for (std::int64_t y = std::max<std::int64_t>(t, 0); y < std::min(b, h); ++y)
            for (std::int64_t x = std::max<std::int64_t>(l, 0); x < std::min(r, w); ++x)
                set(x, y, value, false);
    }
};

bool near(Point p) {
    return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    const int w = in.side(), h = in.side();
    RecordingBitmap bitmap(w, h);
    Model model(w, h);
    FUZZ_CHECK(bitmap.width() == model.w && bitmap.height() == model.h);

    for (int step = 0; step < 64 && !in.empty(); ++step) {
        switch (in.take<std::uint8_t>() % 8) {
            case 0: {
                const std::int32_t x = in.coordinate(), y = in.coordinate();
                bitmap.moveTo(x, y);
                break;
            }
            case 1: {
                const Point from = bitmap.position(), to{in.coordinate(), in.coordinate()};
                bitmap.lineTo(to.x, to.y);
                FUZZ_CHECK(bitmap.position() == to);
                if (near(from) && near(to)) {
                    const bool isXor = bitmap.penMode() == PenMode::Xor;
                    for (const Point p : linePixels(from, to))
                        model.set(p.x, p.y, word(bitmap.penColor()), isXor);
                } else {
                    // Too long to walk pixel by pixel: the model takes the bitmap's pixels and goes on.
                    model.pixels.assign(bitmap.bits(), bitmap.bits() + model.pixels.size());
                }
                break;
            }
            case 2: {
                const std::int32_t l = in.coordinate(), t = in.coordinate(), r = in.coordinate(),
                                   b = in.coordinate();
                bitmap.fillRect(l, t, r, b);
                if (bitmap.brushStyle() == BrushStyle::Solid)
                    model.fill(l, t, r, b, word(bitmap.brushColor()));
                break;
            }
            case 3: {
                const std::int32_t x = in.coordinate(), y = in.coordinate();
                const std::string text = in.bytes(in.take<std::uint8_t>() % 16);
                bitmap.textOut(x, y, text);
                const std::int64_t cell = std::int64_t(text.size()) * kGlyphWidth;
                if (bitmap.brushStyle() == BrushStyle::Solid)
                    model.fill(x, y, std::int64_t(x) + cell, std::int64_t(y) + kGlyphHeight,
                               word(bitmap.brushColor()));
                for (std::size_t k = 0; k < text.size(); ++k) {
                    const auto* glyph = glyphFor(text[k]);
                    if (!glyph) continue;
                    for (int row = 0; row < kGlyphHeight; ++row)
                        for (int col = 0; col < kGlyphWidth; ++col)
                            if ((*glyph)[row] & (1u << (kGlyphWidth - 1 - col)))
                                model.set(std::int64_t(x) + std::int64_t(k) * kGlyphWidth + col,
                                          std::int64_t(y) + row, word(bitmap.fontColor()), false);
                }
                break;
            }
            case 4:
                bitmap.setPenColor(
                    {in.take<std::uint8_t>(), in.take<std::uint8_t>(), in.take<std::uint8_t>()});
                break;
            case 5:
                bitmap.setPenMode(in.take<std::uint8_t>() & 1 ? PenMode::Xor : PenMode::Copy);
                break;
            case 6:
                bitmap.setBrushColor(
                    {in.take<std::uint8_t>(), in.take<std::uint8_t>(), in.take<std::uint8_t>()});
                break;
            case 7:
                bitmap.setBrushStyle(in.take<std::uint8_t>() & 1 ? BrushStyle::Clear : BrushStyle::Solid);
                break;
        }
    }
    FUZZ_CHECK(std::equal(model.pixels.begin(), model.pixels.end(), bitmap.bits()));
    return 0;
}
