// The SVG export: read back, it holds every operation of the recording, in order, at the same integer
// coordinates; one segment per line-to call, in the colour the line takes on the white ground.
#include <gtest/gtest.h>

#include <functional>

#include "plot/svg_export.h"
#include "spectra/glyphs.h"
#include "spectra/plots.h"
#include "support/svg_reader.h"

using namespace spectra;
using namespace xrayplot;
using spectra::testing::readSvgItems;
using spectra::testing::segmentsOf;
using spectra::testing::SvgItem;

namespace {

Color onWhite(const CanvasOp& op) {
    if (op.mode == PenMode::Copy) return op.color;
    return {std::uint8_t(op.color.r ^ 255), std::uint8_t(op.color.g ^ 255), std::uint8_t(op.color.b ^ 255)};
}

// What the export promises, item by item: the white ground of a new bitmap, then each operation.
std::vector<SvgItem> promisedItems(const RecordingBitmap& b) {
    std::vector<SvgItem> items{{SvgItem::Kind::Rect, {0, 0}, {b.width(), b.height()}, kWhite}};
    for (const CanvasOp& op : b.ops()) {
        switch (op.kind) {
            case CanvasOp::Kind::MoveTo:
                break;
            case CanvasOp::Kind::FillRect:
                if (op.p2.x > op.p.x && op.p2.y > op.p.y)
                    items.push_back(
                        {SvgItem::Kind::Rect, op.p, {op.p2.x - op.p.x, op.p2.y - op.p.y}, op.color});
                break;
            case CanvasOp::Kind::LineTo:
                items.push_back({SvgItem::Kind::Segment, op.from, op.p, onWhite(op), true});
                break;
            case CanvasOp::Kind::TextOut:
                if (op.cellFilled)
                    items.push_back({SvgItem::Kind::Rect,
                                     op.p,
                                     {std::int32_t(op.text.size()) * kGlyphWidth, kGlyphHeight},
                                     op.cellColor});
                items.push_back({SvgItem::Kind::Text, op.p, {}, op.color, false, op.text});
                break;
        }
    }
    return items;
}

struct PlotCase {
    const char* name;
    int width, height;
    std::function<void(RecordingBitmap&)> draw;
    std::size_t lineTos;  // frame 6, ticks, curve, labels' ticks, cursor
};

const PlotCase kPlots[] = {
    {"U absorption with the cursor at 100", 384, 355,
     [](RecordingBitmap& b) {
         DrawAbsorptionGraphic(10, b);
         DrawCursor(b, 100);
     },
     6 + 2 + 9955 + 10 + 1},
    {"Kr zoomed absorption around 0.86 A", 181, 355,
     [](RecordingBitmap& b) { DrawZoomedAbsorptionGraphic(3, b, 0.86f); }, 6 + 2000},
    {"Fe emission at 11000 V", 384, 355, [](RecordingBitmap& b) { DrawEmissionGraphic(2, 11000, b); },
     6 + 8 + 5874 + 6},
    {"Hg zoomed emission around 0.05 A at 115000 V, far above the bitmap", 181, 355,
     [](RecordingBitmap& b) { DrawZoomedEmissionGraphic(15, 115000, b, 0.05f); }, 0},
};

}  // namespace

TEST(SvgExport, HoldsEveryOperationInOrderAtTheSameCoordinates) {
    for (const PlotCase& plot : kPlots) {
        SCOPED_TRACE(plot.name);
        RecordingBitmap b(plot.width, plot.height);
        plot.draw(b);
        const std::string svg = toSvg(b);
        const auto items = readSvgItems(svg);
        const auto promised = promisedItems(b);

        ASSERT_EQ(items.size(), promised.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            const SvgItem &got = items[i], &want = promised[i];
            ASSERT_EQ(int(got.kind), int(want.kind));
            EXPECT_EQ(got.color, want.color);
            if (got.kind == SvgItem::Kind::Text) {
                EXPECT_EQ(got.text, want.text);
                // The text stands inside its 7 x 13 cell, on a base line near the cell's foot.
                const double cellRight = want.a.x + double(want.text.size()) * kGlyphWidth;
                EXPECT_GT(got.textX, want.a.x);
                EXPECT_LT(got.textX, cellRight);
                EXPECT_GT(got.textY, want.a.y + kGlyphHeight / 2);
                EXPECT_LE(got.textY, want.a.y + kGlyphHeight);
            } else {
                ASSERT_EQ(got.a, want.a);
                ASSERT_EQ(got.b, want.b);
                EXPECT_EQ(got.centred, want.centred);
            }
        }
        if (plot.lineTos) {
            EXPECT_EQ(segmentsOf(items).size(), plot.lineTos);
        }
        EXPECT_EQ(svg.find("e+"), std::string::npos) << "coordinates are written as whole numbers";
    }
}

TEST(SvgExport, DocumentSizeXorColourFarCoordinatesAndEmptyFills) {
    RecordingBitmap b(20, 30);
    b.fillRect(5, 5, 5, 9);  // paints no pixel: no rectangle
    b.moveTo(3, 4);
    b.setPenColor(kGreen);
    b.setPenMode(PenMode::Xor);
    b.lineTo(3, -544322487);
    b.setPenMode(PenMode::Copy);
    b.lineTo(3, 2);

    const std::string svg = toSvg(b);
    EXPECT_NE(svg.find("width=\"20\" height=\"30\" viewBox=\"0 0 20 30\""), std::string::npos);
    EXPECT_NE(svg.find("-544322487"), std::string::npos);
    const auto items = readSvgItems(svg);
    ASSERT_EQ(items.size(), 3u);  // the white ground and two segments
    EXPECT_EQ(items[0].b, (Point{20, 30}));
    EXPECT_EQ(items[1].color, (Color{255, 127, 255}));  // green XOR white: what the cursor shows on white
    EXPECT_EQ(items[1].a, (Point{3, 4}));
    EXPECT_EQ(items[2].color, kGreen);
    EXPECT_EQ(items[2].a, (Point{3, -544322487}));
    EXPECT_EQ(items[2].b, (Point{3, 2}));
}

// Any text a caller passes gives well-formed XML: markup characters become entities, tab, line feed and
// carriage return character references, and what XML cannot hold at all (other control characters,
// bytes that are not UTF-8, U+FFFE and U+FFFF) the replacement character U+FFFD.
TEST(SvgExport, AnyTextGivesWellFormedXml) {
    const struct {
        const char* name;
        std::string text;
        std::string written;
    } cases[] = {
        {"markup", "<a & b>", "&lt;a &amp; b&gt;"},
        {"tab, line feed, carriage return", "1\t2\n3\r4", "1&#9;2&#10;3&#13;4"},
        {"other control characters", std::string("a\x01") + '\0' + "b\x1f\x7f", "a\uFFFD\uFFFDb\uFFFD\x7f"},
        {"bytes that are not UTF-8", "\xff\xfe.\xc3(\xe2\x82", "\uFFFD\uFFFD.\uFFFD(\uFFFD\uFFFD"},
        {"overlong form and surrogate", "\xc0\xaf\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"noncharacters XML forbids", "\xef\xbf\xbe\xef\xbf\xbf", "\uFFFD\uFFFD"},
        {"Cyrillic and the euro sign stay", "Å € Ж", "Å € Ж"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBitmap b(40, 20);
        b.textOut(1, 1, c.text);
        const std::string svg = toSvg(b);
        const auto open = svg.find("<text ");
        ASSERT_NE(open, std::string::npos);
        const auto start = svg.find('>', open) + 1;
        EXPECT_EQ(svg.substr(start, svg.find("</text>", start) - start), c.written);
    }
}
