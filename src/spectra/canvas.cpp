// Canvas state and the raster Bitmap: exact line pixels with analytic clipping, rectangles, glyph text.
#include "spectra/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "spectra/glyphs.h"

namespace spectra {
namespace {

using Wide = __int128;

constexpr std::uint32_t toWord(Color c) {
    return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b);
}

// floor(a / b) and ceil(a / b) for b > 0.
Wide floorDiv(Wide a, Wide b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
Wide ceilDiv(Wide a, Wide b) {
    return -floorDiv(-a, b);
}

// A line from..to walks its major axis one pixel per step, n = max(|dx|, |dy|) steps, the end excluded.
// At step i the minor axis has moved f(i) = floor((2 i m + n) / 2n) pixels, m = min(|dx|, |dy|): the
// pixel nearest the ideal line, a half going away from the start. Both the reference walk and the
// clipped Bitmap use this rule, so they paint the same pixels.
struct LineGeometry {
    bool xMajor;
    std::int64_t n, m;   // steps along the major axis, total movement along the minor axis
    int sMajor, sMinor;  // directions, +1 or -1
    std::int64_t major0, minor0;

    explicit LineGeometry(Point from, Point to) {
        const std::int64_t dx = std::int64_t(to.x) - from.x, dy = std::int64_t(to.y) - from.y;
        const std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
        xMajor = adx >= ady;
        n = xMajor ? adx : ady;
        m = xMajor ? ady : adx;
        sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
        sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
        major0 = xMajor ? from.x : from.y;
        minor0 = xMajor ? from.y : from.x;
    }

    Point at(std::int64_t major, std::int64_t minor) const {
        return xMajor ? Point{std::int32_t(major), std::int32_t(minor)}
                      : Point{std::int32_t(minor), std::int32_t(major)};
    }
};

}  // namespace

// ---- Canvas -------------------------------------------------------------------------------------------

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    m_position = {x, y};
}

void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    paintLine(m_position, {x, y});
    m_position = {x, y};
}

void Canvas::fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (m_brushStyle == BrushStyle::Solid) paintRect(left, top, right, bottom, m_brushColor);
}

void Canvas::textOut(std::int32_t x, std::int32_t y, std::string_view text) {
    paintText(x, y, text);
}

// ---- Reference walk -----------------------------------------------------------------------------------

std::vector<Point> linePixels(Point from, Point to) {
    const LineGeometry g(from, to);
    std::vector<Point> pixels;
    pixels.reserve(std::size_t(g.n));
    std::int64_t minor = 0, err = g.n;  // err = (2 i m + n) mod 2n
    for (std::int64_t i = 0; i < g.n; ++i) {
        pixels.push_back(g.at(g.major0 + g.sMajor * i, g.minor0 + g.sMinor * minor));
        err += 2 * g.m;
        if (err >= 2 * g.n) {
            err -= 2 * g.n;
            ++minor;
        }
    }
    return pixels;
}

// ---- Bitmap -------------------------------------------------------------------------------------------

Bitmap::Bitmap(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(std::size_t(m_width) * std::size_t(m_height), toWord(kWhite)) {}

Color Bitmap::pixel(int x, int y) const {
    const std::uint32_t w = m_pixels[std::size_t(y) * m_width + x];
    return {std::uint8_t(w >> 16), std::uint8_t(w >> 8), std::uint8_t(w)};
}

void Bitmap::plot(int x, int y, std::uint32_t word, bool isXor) {
    std::uint32_t& p = m_pixels[std::size_t(y) * m_width + x];
    p = isXor ? (p ^ (word & 0x00ffffffu)) : word;
}

// Clips analytically: the steps i whose pixel lies inside form one interval, found from the major axis
// bounds and, since f(i) never decreases, from the minor axis bounds; only that interval is walked.
// A line hundreds of millions of pixels long costs what it paints.
void Bitmap::paintLine(Point from, Point to) {
    const LineGeometry g(from, to);
    if (g.n == 0 || m_width == 0 || m_height == 0) return;
    const std::int64_t majorSize = g.xMajor ? m_width : m_height;
    const std::int64_t minorSize = g.xMajor ? m_height : m_width;

    // Steps whose major coordinate major0 + sMajor * i lies in [0, majorSize).
    Wide lo = 0, hi = g.n - 1;
    if (g.sMajor > 0) {
        lo = std::max<Wide>(lo, -g.major0);
        hi = std::min<Wide>(hi, majorSize - 1 - g.major0);
    } else {
        lo = std::max<Wide>(lo, g.major0 - (majorSize - 1));
        hi = std::min<Wide>(hi, g.major0);
    }
    // Minor offsets f(i) that keep minor0 + sMinor * f(i) in [0, minorSize).
    const Wide fLo = g.sMinor > 0 ? -g.minor0 : g.minor0 - (minorSize - 1);
    const Wide fHi = g.sMinor > 0 ? minorSize - 1 - g.minor0 : g.minor0;
    const Wide n = g.n, m = g.m;
    if (m == 0) {
        if (fLo > 0 || fHi < 0) return;
    } else {
        // f(i) >= t  <=>  i >= ceil((2nt - n) / 2m);   f(i) <= t  <=>  i < ceil((2n(t+1) - n) / 2m).
        lo = std::max(lo, ceilDiv(2 * n * fLo - n, 2 * m));
        hi = std::min(hi, ceilDiv(2 * n * (fHi + 1) - n, 2 * m) - 1);
    }
    if (lo > hi) return;

    const std::uint32_t word = toWord(penColor());
    const bool isXor = penMode() == PenMode::Xor;
    const Wide start = 2 * lo * m + n;
    std::int64_t minor = std::int64_t(start / (2 * n));
    std::int64_t err = std::int64_t(start % (2 * n));
    for (Wide i = lo; i <= hi; ++i) {
        const Point p = g.at(g.major0 + g.sMajor * std::int64_t(i), g.minor0 + g.sMinor * minor);
        plot(p.x, p.y, word, isXor);
        err += 2 * g.m;
        if (err >= 2 * g.n) {
            err -= 2 * g.n;
            ++minor;
        }
    }
}

void Bitmap::paintRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       Color color) {
    // Clamped to the bitmap first, so that no difference of two far-apart arguments is ever formed, and
    // left alone when nothing remains: an empty part indexes no pixel, not even one past the end.
    const int l = std::clamp<std::int32_t>(left, 0, m_width), r = std::clamp<std::int32_t>(right, 0, m_width);
    const int t = std::clamp<std::int32_t>(top, 0, m_height),
              b = std::clamp<std::int32_t>(bottom, 0, m_height);
    if (l >= r || t >= b) return;
    const std::uint32_t word = toWord(color);
    for (int y = t; y < b; ++y) std::fill_n(m_pixels.begin() + std::ptrdiff_t(y) * m_width + l, r - l, word);
}

void Bitmap::paintText(std::int32_t x, std::int32_t y, std::string_view text) {
    const std::int64_t cellRight = std::int64_t(x) + std::int64_t(text.size()) * kGlyphWidth;
    if (brushStyle() == BrushStyle::Solid) {
        paintRect(x, y, std::int32_t(std::min<std::int64_t>(cellRight, INT32_MAX)),
                  std::int32_t(std::min<std::int64_t>(std::int64_t(y) + kGlyphHeight, INT32_MAX)),
                  brushColor());
    }
    const std::uint32_t ink = toWord(fontColor());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto* glyph = glyphFor(text[k]);
        if (!glyph) continue;
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (!((*glyph)[row] & (1u << (kGlyphWidth - 1 - col)))) continue;
                const std::int64_t px = std::int64_t(x) + std::int64_t(k) * kGlyphWidth + col;
                const std::int64_t py = std::int64_t(y) + row;
                if (px >= 0 && px < m_width && py >= 0 && py < m_height) plot(int(px), int(py), ink, false);
            }
        }
    }
}

// ---- RecordingBitmap ----------------------------------------------------------------------------------

void RecordingBitmap::moveTo(std::int32_t x, std::int32_t y) {
    m_ops.push_back({CanvasOp::Kind::MoveTo, {x, y}, {}, penColor(), penMode(), {}, position(), false, {}});
    Bitmap::moveTo(x, y);
}

void RecordingBitmap::lineTo(std::int32_t x, std::int32_t y) {
    m_ops.push_back({CanvasOp::Kind::LineTo, {x, y}, {}, penColor(), penMode(), {}, position(), false, {}});
    Bitmap::lineTo(x, y);
}

void RecordingBitmap::fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (brushStyle() == BrushStyle::Solid)
        m_ops.push_back({CanvasOp::Kind::FillRect,
                         {left, top},
                         {right, bottom},
                         brushColor(),
                         PenMode::Copy,
                         {},
                         {},
                         false,
                         {}});
    Bitmap::fillRect(left, top, right, bottom);
}

void RecordingBitmap::textOut(std::int32_t x, std::int32_t y, std::string_view text) {
    m_ops.push_back({CanvasOp::Kind::TextOut,
                     {x, y},
                     {},
                     fontColor(),
                     PenMode::Copy,
                     std::string(text),
                     position(),
                     brushStyle() == BrushStyle::Solid,
                     brushColor()});
    Bitmap::textOut(x, y, text);
}

std::vector<CanvasOp> RecordingBitmap::lineTos() const {
    std::vector<CanvasOp> result;
    for (const auto& op : m_ops)
        if (op.kind == CanvasOp::Kind::LineTo) result.push_back(op);
    return result;
}

}  // namespace spectra
