// The raster canvas: pixel rules, XOR, text cells, and clipping that paints exactly what the unclipped
// line paints while costing only what lies inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "spectra/canvas.h"
#include "spectra/glyphs.h"

using namespace spectra;

namespace {

// Paints the reference walk pixel by pixel, unclipped, then keeps what falls inside.
Bitmap referenceLine(int w, int h, Point from, Point to, Color c) {
    Bitmap ref(w, h);
    for (Point p : linePixels(from, to)) {
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
        ref.setPenColor(c);
        ref.moveTo(p.x, p.y);
        ref.lineTo(p.x + 1, p.y);  // a one-pixel line paints exactly its start pixel
    }
    return ref;
}

int countNonWhite(const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) != kWhite;
    return n;
}

}  // namespace

TEST(Canvas, NewBitmapIsWhite) {
    Bitmap b(5, 4);
    EXPECT_EQ(countNonWhite(b), 0);
    EXPECT_EQ(b.bits()[0], 0xffffffffu);
}

TEST(Canvas, LineToPaintsStartNotEnd) {
    Bitmap b(10, 10);
    b.setPenColor(kRed);
    b.moveTo(2, 3);
    b.lineTo(6, 3);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(b.pixel(x, 3) == kRed, x >= 2 && x < 6) << "x " << x;
    EXPECT_EQ(b.position(), (Point{6, 3}));
    b.lineTo(6, 3);  // zero length paints nothing
    EXPECT_EQ(b.pixel(6, 3), kWhite);
}

TEST(Canvas, LinePixelsTable) {
    struct Case {
        const char* name;
        Point from, to;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {"vertical up", {3, 5}, {3, 2}, {{3, 5}, {3, 4}, {3, 3}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"shallow, half goes away from start", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"steep backwards", {0, 0}, {-1, -4}, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}}},
        {"arrowhead (7,13) to (10,10)", {7, 13}, {10, 10}, {{7, 13}, {8, 12}, {9, 11}}},
        {"point", {4, 4}, {4, 4}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(linePixels(c.from, c.to), c.expected) << c.name;
}

TEST(Canvas, FillRectPaintsHalfOpenRange) {
    Bitmap b(6, 6);
    b.setBrushColor(kBlue);
    b.fillRect(1, 2, 4, 5);
    EXPECT_EQ(countNonWhite(b), 3 * 3);
    EXPECT_EQ(b.pixel(1, 2), kBlue);
    EXPECT_EQ(b.pixel(3, 4), kBlue);
    EXPECT_EQ(b.pixel(4, 4), kWhite);
    EXPECT_EQ(b.pixel(3, 5), kWhite);
    b.setBrushStyle(BrushStyle::Clear);
    b.setBrushColor(kRed);
    b.fillRect(0, 0, 6, 6);
    EXPECT_EQ(b.pixel(0, 0), kWhite);
}

TEST(Canvas, XorIsChannelByChannelAndUndoesItself) {
    Bitmap b(4, 4);
    b.setBrushColor(kBlue);
    b.fillRect(0, 0, 4, 2);
    const Bitmap before = b;
    b.setPenColor(kGreen);
    b.setPenMode(PenMode::Xor);
    b.moveTo(1, 3);
    b.lineTo(1, -1);
    EXPECT_EQ(b.pixel(1, 3), (Color{255, 127, 255}));  // green on white
    EXPECT_EQ(b.pixel(1, 0), (Color{0, 128, 255}));    // green on blue
    b.moveTo(1, 3);
    b.lineTo(1, -1);
    EXPECT_EQ(b, before);
}

TEST(Canvas, TextOutPaintsCellThenGlyph) {
    Bitmap b(30, 20);
    b.setBrushColor(kBlue);
    b.fillRect(0, 0, 30, 20);
    b.setBrushColor(kWhite);
    b.textOut(2, 3, "10");
    int ink = 0, white = 0;
    for (int y = 3; y < 3 + kGlyphHeight; ++y)
        for (int x = 2; x < 2 + 2 * kGlyphWidth; ++x) {
            ink += b.pixel(x, y) == kBlack;
            white += b.pixel(x, y) == kWhite;
        }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(ink + white, 2 * kGlyphWidth * kGlyphHeight);
    EXPECT_EQ(b.pixel(1, 3), kBlue);
    EXPECT_EQ(b.pixel(2 + 2 * kGlyphWidth, 3), kBlue);
    EXPECT_EQ(b.pixel(2, 3 + kGlyphHeight), kBlue);
    for (char d = '0'; d <= '9'; ++d) EXPECT_NE(glyphFor(d), nullptr) << d;
}

// A cell reaching over the right and bottom edges paints inside exactly what it paints on a larger
// bitmap there, and nothing wraps round into the next row or past the last one.
TEST(Canvas, TextOverTheEdgeIsClipped) {
    const auto blueWithNine = [](int w, int h) {
        Bitmap b(w, h);
        b.setBrushColor(kBlue);
        b.fillRect(0, 0, w, h);
        b.setBrushColor(kWhite);
        b.textOut(25, 15, "9");
        return b;
    };
    const Bitmap clipped = blueWithNine(30, 20);
    const Bitmap whole = blueWithNine(60, 40);
    int cell = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            ASSERT_EQ(clipped.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
            cell += clipped.pixel(x, y) != kBlue;
        }
    EXPECT_EQ(cell, 5 * 5);  // the visible corner of the cell, 5 x 5 pixels, all painted
}

// Lines that reach moderately outside, in every direction, paint inside exactly what the plain unclipped
// walk paints there.
TEST(Canvas, ClippedLinesPaintWhatTheUnclippedWalkPaints) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> coord(-300, 340);
    const int w = 41, h = 37;
    for (int k = 0; k < 3000; ++k) {
        const Point from{coord(rng), coord(rng)}, to{coord(rng), coord(rng)};
        Bitmap b(w, h);
        b.setPenColor(kRed);
        b.moveTo(from.x, from.y);
        b.lineTo(to.x, to.y);
        ASSERT_EQ(b, referenceLine(w, h, from, to, kRed))
            << "line (" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ")";
    }
}

TEST(Canvas, FarLinesAreClippedNotWalked) {
    struct Case {
        const char* name;
        Point from, to;
        int painted;
    };
    const Case cases[] = {
        {"far above straight down", {16, -544000000}, {16, 344}, 344},
        {"far above to far below", {16, INT32_MIN}, {16, INT32_MAX}, 355},
        {"far left to far right", {INT32_MIN, 5}, {INT32_MAX, 5}, 384},
        {"corner to corner, outside", {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, 355},
        {"entirely outside", {-5, -600000000}, {-5, 600000000}, 0},
    };
    for (const Case& c : cases) {
        Bitmap b(384, 355);
        b.setPenColor(kRed);
        b.moveTo(c.from.x, c.from.y);
        b.lineTo(c.to.x, c.to.y);
        EXPECT_EQ(countNonWhite(b), c.painted) << c.name;
    }
    // A steep far line: its pixels inside agree with the closed form of the walk, checked at both ends.
    Bitmap b(384, 355);
    b.setPenColor(kRed);
    b.moveTo(100, -600000000);
    b.lineTo(17, 300);
    EXPECT_EQ(countNonWhite(b), 300);
    EXPECT_EQ(b.pixel(17, 299), kRed);
}

// Every canvas operation is safe for any int32 arguments on a bitmap of any size, 0 x 0 included: a fill
// paints exactly the part of l <= x < r, t <= y < b that lies inside, worked out without overflow, and
// touches no pixel when that part is empty.
TEST(Canvas, FillRectAnyArgumentsAnySize) {
    struct Case {
        const char* name;
        int w, h;
        std::int32_t l, t, r, b;
    };
    const Case cases[] = {
        {"right far left of left", 100, 100, 100, 0, INT32_MIN, 1},
        {"everything", 100, 100, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
        {"inverted extremes", 100, 100, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
        {"bottom far above", 100, 100, 0, 50, 10, INT32_MIN},
        {"starts at the right edge, last row", 10, 10, 10, 9, 20, 10},
        {"starts below the bitmap", 10, 10, 0, 10, 10, 20},
        {"zero width bitmap", 0, 5, 0, 0, 1, 1},
        {"zero height bitmap", 5, 0, 0, 0, 5, 5},
        {"empty bitmap, everything", 0, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
        {"negative size asked, empty bitmap", -3, -7, 0, 0, 1, 1},
        {"one pixel", 1, 1, 0, 0, 1, 1},
        {"frame of a 0 x H plot", 0, 355, 0, 0, -1, 354},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b(c.w, c.h);
        b.setBrushColor(kBlue);
        b.fillRect(c.l, c.t, c.r, c.b);
        const auto span = [](std::int64_t lo, std::int64_t hi, std::int64_t size) {
            return std::max<std::int64_t>(0, std::min(hi, size) - std::max<std::int64_t>(lo, 0));
        };
        EXPECT_EQ(countNonWhite(b), span(c.l, c.r, b.width()) * span(c.t, c.b, b.height()));
    }
}

TEST(Canvas, EveryOperationOnEmptyBitmapsPaintsNothing) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {0, 5}, {5, 0}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Bitmap b(w, h);
        for (const std::int32_t v : {INT32_MIN, -1, 0, 1, 4, 5, INT32_MAX}) {
            b.moveTo(v, 0);
            b.lineTo(0, v);
            b.lineTo(v, v);
            b.fillRect(v, v, -(v / 2), 3);
            b.fillRect(0, 0, v, v);
            b.textOut(v, 0, "0123");
            b.setPenMode(PenMode::Xor);
            b.lineTo(-(v / 2), INT32_MIN);
            b.setPenMode(PenMode::Copy);
        }
        EXPECT_EQ(b.width(), w);
        EXPECT_EQ(b.height(), h);
    }
}
