// The drawing surface of the plot routines: an abstract Canvas with pen, brush and current position,
// and Bitmap, the raster canvas with exact pixel rules and analytic clipping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spectra {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 128, 0};

enum class PenMode { Copy, Xor };
enum class BrushStyle { Solid, Clear };

struct Point {
    std::int32_t x = 0, y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// Pen (1 pixel wide, solid), brush, font colour and current position live here; the painting itself is
// the subclass's. Pixel rules: line to paints its start pixel and not its end pixel; fill rectangle paints
// l <= x < r, t <= y < b; text out paints the cell background first when the brush is solid.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void moveTo(std::int32_t x, std::int32_t y);
    virtual void lineTo(std::int32_t x, std::int32_t y);
    virtual void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    virtual void textOut(std::int32_t x, std::int32_t y, std::string_view text);

    Color penColor() const { return m_penColor; }
    void setPenColor(Color c) { m_penColor = c; }
    PenMode penMode() const { return m_penMode; }
    void setPenMode(PenMode m) { m_penMode = m; }
    Color brushColor() const { return m_brushColor; }
    void setBrushColor(Color c) { m_brushColor = c; }
    BrushStyle brushStyle() const { return m_brushStyle; }
    void setBrushStyle(BrushStyle s) { m_brushStyle = s; }
    Color fontColor() const { return m_fontColor; }
    Point position() const { return m_position; }

protected:
    // Paints the pixels of the segment from..to, from included, to excluded, with the current pen.
    virtual void paintLine(Point from, Point to) = 0;
    virtual void paintRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           Color color) = 0;
    virtual void paintText(std::int32_t x, std::int32_t y, std::string_view text) = 0;

private:
    Color m_penColor = kBlack;
    PenMode m_penMode = PenMode::Copy;
    Color m_brushColor = kWhite;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    Color m_fontColor = kBlack;
    Point m_position;
};

// The raster canvas. Pixels are 0xffRRGGBB words, row by row, so a QImage of format RGB32 can wrap the
// buffer as it is. New bitmaps are white.
class Bitmap : public Canvas {
public:
    Bitmap(int width, int height);

    int width() const override { return m_width; }
    int height() const override { return m_height; }

    Color pixel(int x, int y) const;
    std::uint32_t* bits() { return m_pixels.data(); }
    const std::uint32_t* bits() const { return m_pixels.data(); }
    int bytesPerLine() const { return m_width * 4; }

    friend bool operator==(const Bitmap& a, const Bitmap& b) {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_pixels == b.m_pixels;
    }

protected:
    void paintLine(Point from, Point to) override;
    void paintRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   Color color) override;
    void paintText(std::int32_t x, std::int32_t y, std::string_view text) override;

private:
    void plot(int x, int y, std::uint32_t word, bool isXor);

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// The pixels a line from..to paints on an unbounded plane (from included, to excluded), in the order it
// paints them. Bitmap paints exactly these pixels, clipped; this walk is the reference it is held to.
std::vector<Point> linePixels(Point from, Point to);

// One operation as a RecordingBitmap saw it: the plot routines' drawing, step by step.
struct CanvasOp {
    enum class Kind { MoveTo, LineTo, FillRect, TextOut };
    Kind kind;
    Point p;      // the target (move to, line to, text out) or the top-left corner (fill rectangle)
    Point p2;     // fill rectangle: the bottom-right corner (exclusive)
    Color color;  // pen colour (line to), brush colour (fill rectangle), font colour (text out)
    PenMode mode = PenMode::Copy;
    std::string text;
    Point from;               // line to: the position it started from
    bool cellFilled = false;  // text out: the brush painted the cell first
    Color cellColor;
};

// A Bitmap that also logs every operation, so a test or an exporter can say "9,955 line-to calls, the
// first to (17, 315)" and draw the same picture once more as vector graphics.
class RecordingBitmap : public Bitmap {
public:
    using Bitmap::Bitmap;

    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    void textOut(std::int32_t x, std::int32_t y, std::string_view text) override;

    const std::vector<CanvasOp>& ops() const { return m_ops; }
    void clearOps() { m_ops.clear(); }
    std::vector<CanvasOp> lineTos() const;

private:
    std::vector<CanvasOp> m_ops;
};

}  // namespace spectra
