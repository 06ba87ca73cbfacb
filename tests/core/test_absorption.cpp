// The absorption plots, the frame and the cursor, checked against the worked figures of the bench.
#include <gtest/gtest.h>

#include <cmath>

#include "spectra/plots.h"
#include "support/plot_test_support.h"

using namespace spectra;
using spectra::testing::CursorWavelength;
using spectra::testing::curvePoints;
using spectra::testing::SpectrumType;
using spectra::testing::yTickRows;
using spectra::testing::ZoomCursorWavelength;

namespace {

constexpr std::uint8_t kCa = 1, kKr = 3, kU = 10;

std::vector<int> labelColumns(const RecordingBitmap& b, std::vector<std::string>* texts = nullptr) {
    std::vector<int> xs;
    for (const auto& op : b.ops())
        if (op.kind == CanvasOp::Kind::TextOut) {
            xs.push_back(op.p.x);
            if (texts) texts->push_back(op.text);
        }
    return xs;
}

}  // namespace

TEST(PlotFrame, AxesArrowheadsAndState) {
    RecordingBitmap b(384, 355);
    b.setBrushColor(kRed);
    DrawPlotFrame(b);
    EXPECT_EQ(b.pixel(0, 0), kWhite);
    EXPECT_EQ(b.pixel(383, 354), kWhite);  // the last column and row are left alone (new bitmaps are white)
    for (int y = 10; y < 344; ++y) ASSERT_EQ(b.pixel(10, y), kBlue) << "y axis row " << y;
    for (int x = 10; x < 373; ++x) ASSERT_EQ(b.pixel(x, 344), kBlue) << "x axis column " << x;
    EXPECT_EQ(b.pixel(7, 13), kBlue);
    EXPECT_EQ(b.pixel(13, 13), kBlue);
    EXPECT_EQ(b.pixel(370, 341), kBlue);
    EXPECT_EQ(b.pixel(372, 345), kBlue);
    EXPECT_EQ(b.position(), (Point{369, 348}));
    EXPECT_EQ(b.penColor(), kBlue);
    EXPECT_EQ(b.brushColor(), kWhite);
    EXPECT_EQ(b.brushStyle(), BrushStyle::Solid);
}

TEST(PlotFrame, FillLeavesLastColumnAndRow) {
    Bitmap b(20, 20);
    b.setBrushColor(kRed);
    b.fillRect(0, 0, 20, 20);
    DrawPlotFrame(b);
    EXPECT_EQ(b.pixel(19, 5), kRed);
    EXPECT_EQ(b.pixel(5, 19), kRed);
    EXPECT_EQ(b.pixel(18, 18), kWhite);
}

TEST(AbsorptionPlot, UraniumFullRange) {
    RecordingBitmap b(384, 355);
    const PlotResult scale = DrawAbsorptionGraphic(kU, b);
    ASSERT_TRUE(scale);
    EXPECT_NEAR(double(scale->x), 345.386880336541, 1e-12);
    EXPECT_EQ(scale->y, 8.375L);
    EXPECT_EQ(yTickRows(b), (std::vector<int>{302, 93}));

    std::vector<std::string> texts;
    EXPECT_EQ(labelColumns(b, &texts), (std::vector<int>{10, 114, 175, 218, 251, 279, 302, 322, 340, 355}));
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));

    const auto curve = curvePoints(b);
    ASSERT_EQ(curve.size(), 9955u);
    EXPECT_EQ(curve.front().color, kWhite);
    EXPECT_EQ(curve.front().from, (Point{11, 344}));
    EXPECT_EQ(curve.front().p, (Point{17, 315}));
    EXPECT_EQ(curve[1].color, kRed);
    EXPECT_EQ(curve.back().p, (Point{370, 220}));

    // The K edge: from (25, 302) at 0.107 straight down to (25, 308) on the edge.
    bool drop = false;
    for (std::size_t i = 1; i < curve.size(); ++i)
        drop |= curve[i - 1].p == Point{25, 302} && curve[i].p == Point{25, 308};
    EXPECT_TRUE(drop);
    // The start pixel of the white segment is lost from the x axis; the rest is blue.
    EXPECT_EQ(b.pixel(11, 344), kWhite);
    EXPECT_EQ(b.pixel(12, 344), kBlue);
}

TEST(AbsorptionPlot, UraniumPassesAllNineEdges) {
    struct Edge {
        double lambda, k;
    };
    const Edge expected[] = {{0.107734, 0.854},    {0.569315, 0.758},    {0.591323, 0.678667},
                             {0.721607, 0.607667}, {2.231226, 0.541667}, {2.389585, 0.479},
                             {2.876045, 0.418714}, {3.321716, 0.360214}, {3.485232, 0.303103}};
    // An edge shows in the sweep as a step whose wavelength is less than one step past the previous one.
    std::vector<std::pair<single, single>> points;
    AbsorptionSweep(Elements[kU], 0.001L, 8.375L,
                    [&](single lambda, single v) { points.emplace_back(lambda, v); });
    std::vector<Edge> edges;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].first - points[i - 1].first < 0.0009f) {
            const double k = points[i].second / (std::sqrt(double(points[i].first)) * (92.0 / 50) * 8.375);
            edges.push_back({points[i].first, k});
        }
    }
    ASSERT_EQ(edges.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(edges[i].lambda, expected[i].lambda, 5e-7) << "edge " << i + 1;
        EXPECT_NEAR(edges[i].k, expected[i].k, 5e-6) << "edge " << i + 1;
    }
    // After K the sweep continues one step on from the edge.
    const auto after = std::find_if(points.begin(), points.end(), [](auto p) { return p.first > 0.1077f; });
    EXPECT_NEAR(after->first, 0.107734, 5e-7);
    EXPECT_NEAR((after + 1)->first, 0.108734, 5e-7);
}

TEST(AbsorptionPlot, CalciumOnlyKEdgeWithinRange) {
    RecordingBitmap b(384, 355);
    ASSERT_TRUE(DrawAbsorptionGraphic(kCa, b));
    const auto curve = curvePoints(b);
    ASSERT_EQ(curve.size(), 9950u);
    EXPECT_EQ(curve.front().p, (Point{17, 338}));
}

TEST(AbsorptionPlot, TickRoundsHalfToEven) {
    RecordingBitmap b(384, 360);
    const PlotResult scale = DrawAbsorptionGraphic(kU, b);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->y, 8.5L);
    EXPECT_EQ(yTickRows(b).front(), 307);  // 42.5 pixels above the axis goes to 42
}

TEST(ZoomedAbsorptionPlot, KryptonAroundItsKEdge) {
    RecordingBitmap b(181, 355);
    const PlotResult scale = DrawZoomedAbsorptionGraphic(kKr, b, 0.86f);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->x, 780.0L);
    const auto curve = curvePoints(b);
    ASSERT_EQ(curve.size(), 2000u);
    EXPECT_EQ(curve.front().color, kWhite);
    EXPECT_EQ(curve.front().from, (Point{166, 348}));
    EXPECT_EQ(curve.front().p, (Point{10, 300}));
    EXPECT_EQ(curve.back().p, (Point{166, 300}));
    bool drop = false;
    for (std::size_t i = 1; i < curve.size(); ++i)
        drop |= curve[i - 1].p == Point{92, 297} && curve[i].p == Point{92, 303};
    EXPECT_TRUE(drop);
    for (const auto& op : b.ops()) EXPECT_NE(op.kind, CanvasOp::Kind::TextOut);

    int visited = 0;
    AbsorptionSweep(Elements[kKr], 0xD1B71758E219652Bp-77L, 8.375L, [&](single, single) { ++visited; });
    EXPECT_EQ(visited, 99439);
}

TEST(ZoomedAbsorptionPlot, CentreBeyondTheSweepDrawsTheFrameOnly) {
    RecordingBitmap b(181, 355);
    ASSERT_TRUE(DrawZoomedAbsorptionGraphic(kKr, b, 20.0f));
    EXPECT_TRUE(curvePoints(b).empty());
    Bitmap frame(181, 355);
    DrawPlotFrame(frame);
    EXPECT_EQ(static_cast<Bitmap&>(b), frame);
}

TEST(Cursor, XorLineThatASecondCallErases) {
    Bitmap b(384, 355);
    ASSERT_TRUE(DrawAbsorptionGraphic(kU, b));
    const Bitmap plot = b;
    DrawCursor(b, 0);                                   // over the y axis
    EXPECT_EQ(b.pixel(10, 100), (Color{0, 128, 255}));  // green XOR blue
    EXPECT_EQ(b.pixel(10, 344), (Color{0, 128, 255}));  // crosses the x axis
    EXPECT_EQ(b.pixel(10, 345), (Color{0, 128, 255}));  // one row below it, on the blue tick of label 0
    EXPECT_EQ(b.pixel(10, 10), kBlue);                  // the end pixel is not painted
    EXPECT_EQ(b.pixel(10, 11), (Color{0, 128, 255}));
    EXPECT_EQ(b.penMode(), PenMode::Copy);
    EXPECT_EQ(b.penColor(), kGreen);
    DrawCursor(b, 0);
    EXPECT_EQ(b, plot);

    DrawCursor(b, 200);
    EXPECT_EQ(b.pixel(210, 20), (Color{255, 127, 255}));  // green XOR white
    int changed = 0;
    for (int y = 0; y < 355; ++y) changed += b.pixel(210, y) != plot.pixel(210, y);
    EXPECT_EQ(changed, 335);  // rows 11 .. H - 10
    DrawCursor(b, 200);
    EXPECT_EQ(b, plot);
}

TEST(CursorWavelength, EachTypeReadsAFullRangeScaleWithItsOwnFormula) {
    struct Case {
        SpectrumType plotted, read;
        int offset;
        double lambda;
    };
    const Case cases[] = {
        {SpectrumType::Absorption, SpectrumType::Absorption, 0, 0.0},
        {SpectrumType::Absorption, SpectrumType::Absorption, 1, 0.006689},
        {SpectrumType::Absorption, SpectrumType::Absorption, 200, 2.793681},
        {SpectrumType::Absorption, SpectrumType::Absorption, 364, 10.321152},
        {SpectrumType::Emission, SpectrumType::Emission, 100, 1.949861},
        {SpectrumType::Emission, SpectrumType::Emission, 364, 7.097493},
        {SpectrumType::Absorption, SpectrumType::Emission, 364, 1.053890},  // 364 / 345.387
        {SpectrumType::Emission, SpectrumType::Absorption, 100,
         88.0965},  // 10^(100 / 51.2857) - 1, read 88.100
    };
    for (const Case& c : cases) {
        Bitmap b(384, 355);
        const PlotResult scale = c.plotted == SpectrumType::Absorption ? DrawAbsorptionGraphic(kU, b)
                                                                       : DrawEmissionGraphic(kU, 11000, b);
        ASSERT_TRUE(scale);
        EXPECT_NEAR(double(CursorWavelength(c.read, c.offset, *scale)), c.lambda,
                    5e-4 * std::max(1.0, c.lambda / 10))
            << "offset " << c.offset;
    }
}

// The zoom bar's range spans the 0.2 angstrom around the main cursor's wavelength, whatever the zoomed
// plot's scale: position 0 reads centre - 0.1, the maximum centre + 0.1.
TEST(ZoomCursorWavelength, TheBarsRangeSpansTheZoomWindowAroundTheMainCursor) {
    struct Case {
        SpectrumType type;
        int offset, zoomOffset, zoomRange;
        double lambda;
    };
    const Case cases[] = {
        {SpectrumType::Absorption, 0, 0, 161, -0.1},
        {SpectrumType::Absorption, 0, 161, 161, 0.1},
        {SpectrumType::Absorption, 0, 80, 161, -0.1 + 0.2 * 80 / 161},
        {SpectrumType::Absorption, 200, 80, 161, 2.793681 - 0.1 + 0.2 * 80 / 161},
        {SpectrumType::Emission, 364, 161, 161, 7.097493 + 0.1},
        {SpectrumType::Emission, 100, 40, 80, 1.949861},  // a narrower bar: its middle is the centre
        {SpectrumType::Emission, 100, 0, 0, 1.849861},    // a bar with no room has only position 0
    };
    for (const Case& c : cases) {
        const PlotScale scale = spectra::testing::FullRangeScale(c.type);
        const extended centre = CursorWavelength(c.type, c.offset, scale);
        const extended lambda = ZoomCursorWavelength(c.type, c.offset, c.zoomOffset, c.zoomRange, scale);
        EXPECT_NEAR(double(lambda), c.lambda, 1e-6) << "offset " << c.offset << ", zoom " << c.zoomOffset;
        if (c.zoomRange > 0) {
            EXPECT_EQ(lambda, centre + (0.2L / c.zoomRange) * c.zoomOffset - 0.1L);
        }
    }
}
