// A plot pane: the bitmap a plot is drawn into (counting what is painted, keeping where), the cursor that a
// scroll bar moves over the plot, the curve read from the plot and the scale it was drawn to. The bench
// holds two, the full-range plot and its zoom, and does the same to either.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/curve_reading.h"
#include "model/plot_kinds.h"
#include "spectra/canvas.h"
#include "spectra/glyphs.h"
#include "spectra/plots.h"

namespace model {

// The width and height of an image control in pixels.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// A rectangle of pixels: columns left..right - 1, rows top..bottom - 1; empty when either span is.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A plot bitmap that counts what is painted into it, so that one can tell a cursor move (two line-to
// calls) from a plot (a fill of the ground and thousands of lines), and whether it needs repainting; and
// that keeps the rectangle where it was painted, so that a face that copies the pixels elsewhere copies
// only what changed (a cursor move: two columns).
class PlotBitmap : public spectra::Bitmap {
public:
    PlotBitmap(int width, int height) : Bitmap(width, height), m_damage{0, 0, width, height} {}

    void lineTo(std::int32_t x, std::int32_t y) override {
        ++m_lineCount;
        Bitmap::lineTo(x, y);
    }
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
        ++m_fillCount;
        Bitmap::fillRect(left, top, right, bottom);
    }
    void textOut(std::int32_t x, std::int32_t y, std::string_view text) override {
        ++m_textCount;
        Bitmap::textOut(x, y, text);
    }

    long long lineCount() const { return m_lineCount; }
    long long fillCount() const { return m_fillCount; }
    // Grows whenever the pixels may have changed: a face repaints the image when it differs from the last.
    long long revision() const { return m_lineCount + m_fillCount + m_textCount + m_generation; }
    // A new bitmap of the given size, white; the revision still grows.
    void reset(int width, int height);

    // The rectangle, within the bitmap, that holds every pixel painted since the last call (a new or
    // reset bitmap counts as painted all over); the next call starts afresh. Bookkeeping for the one face
    // that copies the pixels, not a state of the picture: a const bitmap hands it out.
    PixelRect takeDamage() const {
        const PixelRect damage = m_damage;
        m_damage = {};
        return damage;
    }

protected:
    // A line's pixels lie in the box of its two ends, a fill's in its rectangle, a text's in its cells.
    void paintLine(spectra::Point from, spectra::Point to) override {
        touch(std::min(from.x, to.x), std::min(from.y, to.y), std::int64_t(std::max(from.x, to.x)) + 1,
              std::int64_t(std::max(from.y, to.y)) + 1);
        Bitmap::paintLine(from, to);
    }
    void paintRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   spectra::Color color) override {
        touch(left, top, right, bottom);
        Bitmap::paintRect(left, top, right, bottom, color);
    }
    void paintText(std::int32_t x, std::int32_t y, std::string_view text) override {
        touch(x, y, std::int64_t(x) + std::int64_t(text.size()) * spectra::kGlyphWidth,
              std::int64_t(y) + spectra::kGlyphHeight);
        Bitmap::paintText(x, y, text);
    }

private:
    // Adds [left, right) x [top, bottom), clipped to the bitmap, to the damage.
    void touch(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
        const auto clip = [](std::int64_t v, int limit) {
            return int(std::clamp<std::int64_t>(v, 0, limit));
        };
        const PixelRect r{clip(left, width()), clip(top, height()), clip(right, width()),
                          clip(bottom, height())};
        if (r.empty()) return;
        if (m_damage.empty())
            m_damage = r;
        else
            m_damage = {std::min(m_damage.left, r.left), std::min(m_damage.top, r.top),
                        std::max(m_damage.right, r.right), std::max(m_damage.bottom, r.bottom)};
    }

    mutable PixelRect m_damage;
    long long m_lineCount = 0;
    long long m_fillCount = 0;
    long long m_textCount = 0;
    long long m_generation = 0;
};

// One plot pane of the bench: the bitmap its plot is drawn into, the cursor that its scroll bar moves over
// the plot, the curve read from the plot's pixels and the scale the plot was drawn to, and the state of the
// bar. The bench holds two, the full-range plot and its zoom, and does the same to either.
class PlotPane {
public:
    // A white bitmap of the image's size, the bar's range from its width (its cursor runs from the y axis
    // to 20 pixels short of the right edge), the cursor at 0 and no curve.
    void create(ImageSize size);

    // Draws the plot of `kind`; on success keeps its scale, reads its curve, puts the cursor back where the
    // bar keeps it (the plot has wiped it) and enables the bar. None when the core refused the inputs:
    // then nothing changes.
    spectra::PlotResult plot(const PlotKind& kind, const PlotInputs& inputs);
    // Moves the cursor to `position`, held to the bar's range; the XOR line drawn again at the old offset
    // erases it, so no plot is redrawn. False, and nothing done, while the bar is disabled.
    bool scroll(int position);
    // Where the feature keys take the cursor: the next (previous) place where the curve jumps or peaks;
    // none when there is none that way or the bar is disabled.
    std::optional<int> nextPlace() const;
    std::optional<int> previousPlace() const;
    // The bar's position whose cursor stands nearest to column `column` of the bitmap.
    int cursorAt(int column) const;

    const PlotBitmap& bitmap() const { return m_bitmap; }
    const CurveReading& curve() const { return m_curve; }
    // The scale of the last plot that succeeded; none before it.
    const std::optional<spectra::PlotScale>& scale() const { return m_scale; }
    std::uint16_t cursor() const { return m_cursor; }
    int barMaximum() const { return m_barMaximum; }
    bool barEnabled() const { return m_barEnabled; }

private:
    PlotBitmap m_bitmap{0, 0};
    CurveReading m_curve;
    std::optional<spectra::PlotScale> m_scale;
    std::uint16_t m_cursor = 0;
    int m_barMaximum = 0;
    bool m_barEnabled = false;
};

}  // namespace model
