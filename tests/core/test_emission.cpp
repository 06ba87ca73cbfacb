// The emission model and the emission plots, checked against the worked densities and plot figures of
// the bench.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "spectra/emission.h"
#include "spectra/plots.h"
#include "support/plot_test_support.h"

using namespace spectra;
using spectra::testing::curvePoints;
using spectra::testing::yTickRows;

namespace {

constexpr std::uint8_t kCa = 1, kFe = 2, kKr = 3, kPd = 4, kPt = 8, kU = 10, kNd = 13, kHg = 15;
constexpr single kFullWidth = 0.01f, kZoomWidth = 0.002f;
constexpr extended kZoomStep = 0xD1B71758E219652Bp-77L;
// The x scale of a full-range emission plot 384 pixels wide: (384 - 25) / 7 pixels per angstrom.
constexpr extended kEmissionScaleX = 359.0L / 7;

// |actual - expected| within half a unit of the sixth significant digit of expected.
::testing::AssertionResult sixDigits(double actual, double expected) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    if (std::fabs(actual - expected) <= 0.5 * unit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " to six digits";
}

single shortWaveLimit(std::uint32_t voltage) {
    return single(extended(12398.5f) / extended(voltage));
}

// Where the curve's pen starts: the last move-to before the first red line-to, or the last of all when
// there is no curve.
std::optional<Point> penStart(const RecordingBitmap& b) {
    std::optional<Point> p;
    for (const auto& op : b.ops()) {
        if (op.kind == CanvasOp::Kind::LineTo && op.color == kRed) break;
        if (op.kind == CanvasOp::Kind::MoveTo) p = op.p;
    }
    return p;
}

}  // namespace

// ---- The model -----------------------------------------------------------------------------------------

TEST(SpectralDensity, WorkedValues) {
    struct Case {
        const char* name;
        std::uint8_t element;
        std::uint32_t voltage;
        single lambda, width;
        double expected;
    };
    const Case cases[] = {
        {"Fe, K-L2 and K-L3 overlapping", kFe, 11000, 1.94f, kFullWidth, 0.0830041},
        {"Hg, continuum without limit", kHg, 115000, 1.0f, kFullWidth, 0.0126844},
        {"Kr, K lines absent", kKr, 11000, 1.5f, kFullWidth, 0.000242167},
        {"Fe below the short-wave limit", kFe, 21400, 0.5f, kFullWidth, -0.0167127},
        {"U near the continuum maximum", kU, 115000, 0.2f, kFullWidth, 0.510378},
        {"U, top of the K-L2 line", kU, 115000, 0.131813f, kFullWidth, 0.602264},
        {"Pt, L2-M4 present", kPt, 11000, 1.12f, kFullWidth, 0.0392340},
        {"Pt, L2-M4 absent with the narrow width", kPt, 11000, 1.12f, kZoomWidth, -0.000837203},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sixDigits(GetSpectralDensity(c.element, c.voltage, c.lambda, c.width), c.expected))
            << c.name;

    // The parts of the first rows.
    const EmissionModel fe(Elements[kFe], 11000, kFullWidth);
    EXPECT_TRUE(sixDigits(double(fe.continuum(1.94f)), 0.0106394));
    EXPECT_TRUE(
        sixDigits(double(EmissionModel(Elements[kHg], 115000, kFullWidth).continuum(1.0f)), 0.0107331));
    EXPECT_TRUE(
        sixDigits(double(EmissionModel(Elements[kFe], 21400, kFullWidth).continuum(0.5f)), -0.0167154));
    EXPECT_TRUE(sixDigits(double(EmissionModel(Elements[kU], 115000, kFullWidth).continuum(0.2f)), 0.507991));
}

TEST(SpectralDensity, ContinuumIsZeroAtTheShortWaveLimit) {
    // There the density is the sum of the line terms alone.
    for (std::uint8_t e = 1; e <= kElementCount; ++e) {
        if (e == kKr || e == kHg) continue;
        for (std::uint32_t voltage : {11000u, 21400u, 63000u, 115000u}) {
            for (single width : {kFullWidth, kZoomWidth}) {
                const EmissionModel model(Elements[e], voltage, width);
                const single lambdaMin = model.shortWaveLimit();
                ASSERT_EQ(lambdaMin, shortWaveLimit(voltage));
                EXPECT_EQ(model.continuum(lambdaMin), 0.0L) << Elements[e].Name << " at " << voltage << " V";
                double lines = 0;
                for (int k = 0; k < emission::kLineCount; ++k) {
                    const double s = double(width) * width / 4, offset = lambdaMin - model.lineWavelength(k);
                    lines += model.lineHeight(k) * s / (s + offset * offset);
                }
                // Exactly 0 when no line is present (U and Th at 11000 V).
                const single d = GetSpectralDensity(e, voltage, lambdaMin, width);
                EXPECT_NEAR(d, lines, 1e-6 * lines) << Elements[e].Name << " at " << voltage << " V";
            }
        }
    }
}

TEST(SpectralDensity, LineHeightsAndVoltageFactors) {
    const single factors[emission::kLineCount] = {0.05f, 0.02f, 0.06f, 0.04f, 0.03f, 0.05f, 0.03f};
    // U at the lowest and the highest voltage: at 115000 V every line is present.
    const EmissionModel low(Elements[kU], 11000, kFullWidth), high(Elements[kU], 115000, kFullWidth);
    for (int k = 0; k < emission::kLineCount; ++k) {
        if (low.lineHeight(k) != 0) {
            EXPECT_EQ(low.lineHeight(k), factors[k]) << "line " << k + 1;
        }
        EXPECT_TRUE(sixDigits(high.lineHeight(k) / factors[k], 4.08868)) << "line " << k + 1;
    }
    // The continuum voltage factor is exactly 1 at 115000 V: the maximum at 2 lambda_min is Z / 180.
    const single lambdaMin = shortWaveLimit(115000);
    EXPECT_DOUBLE_EQ(double(EmissionModel(Elements[kCa], 115000, kFullWidth).continuum(2 * lambdaMin)),
                     20.0 / 180);
    EXPECT_DOUBLE_EQ(double(EmissionModel(Elements[kKr], 115000, kFullWidth).continuum(1.0f)), 0.0012 * 6);
}

TEST(SpectralDensity, KryptonAndMercuryArePositiveEverywhereOthersNotBelowTheLimit) {
    for (std::uint8_t e = 1; e <= kElementCount; ++e) {
        for (std::uint32_t voltage : {11000u, 63000u, 115000u}) {
            const single lambdaMin = shortWaveLimit(voltage);
            bool negative = false;
            for (single lambda = 0.0001f; lambda < 7.1f; lambda = single(lambda * 1.01f)) {
                const single d = GetSpectralDensity(e, voltage, lambda, kFullWidth);
                if (e == kKr || e == kHg) {
                    ASSERT_GT(d, 0.0f) << Elements[e].Name << " at " << voltage << " V, " << lambda;
                }
                negative |= d < 0;
                if (lambda > lambdaMin && e != kKr && e != kHg) {
                    ASSERT_GE(d, 0.0f) << Elements[e].Name << " at " << voltage << " V, " << lambda;
                }
            }
            EXPECT_EQ(negative, e != kKr && e != kHg) << Elements[e].Name << " at " << voltage << " V";
        }
    }
}

TEST(SpectralDensity, LineWavelengthsAndPresence) {
    enum Line { KM3, KL3, KL2, L2M4, L2M1, L3M5, L3M1 };
    struct Case {
        const char* name;
        std::uint8_t element;
        std::uint32_t voltage;
        single width;
        Line line;
        double wavelength;
        bool present;
    };
    const Case cases[] = {
        {"Kr at 11000 V: no K lines", kKr, 11000, kFullWidth, KM3, 0.878579, false},
        {"Kr at 11000 V: no K lines", kKr, 11000, kFullWidth, KL3, 0.980196, false},
        {"Kr at 11000 V: no K lines", kKr, 11000, kFullWidth, KL2, 0.984320, false},
        {"Kr at 21400 V: all K lines", kKr, 21400, kFullWidth, KM3, 0.878579, true},
        {"Kr at 21400 V: all K lines", kKr, 21400, kFullWidth, KL3, 0.980196, true},
        {"Kr at 21400 V: all K lines", kKr, 21400, kFullWidth, KL2, 0.984320, true},
        {"Kr, L lines on zero levels", kKr, 11000, kFullWidth, L2M4, 7.16262, true},
        {"Kr, L lines on zero levels", kKr, 11000, kFullWidth, L3M1, 7.38886, true},
        {"Pd at 21400 V: K-L3 below the K energy", kPd, 21400, kFullWidth, KL3, 0.585470, true},
        {"Pd at 21400 V: K-L2 below the K energy", kPd, 21400, kFullWidth, KL2, 0.589843, true},
        {"Pd at 21400 V: K-M3 too short", kPd, 21400, kFullWidth, KM3, 0.520508, false},
        {"Pt at 11000 V, wide: L2-M4 in the margin", kPt, 11000, kFullWidth, L2M4, 1.11991, true},
        {"Pt at 11000 V, narrow: L2-M4 out", kPt, 11000, kZoomWidth, L2M4, 1.11991, false},
        {"Nd at 42200 V, wide: K-M3 in the margin", kNd, 42200, kFullWidth, KM3, 0.293303, true},
        {"Nd at 42200 V, narrow: K-M3 in the margin", kNd, 42200, kZoomWidth, KM3, 0.293303, true},
        {"Fe, L2-M4 on zero levels", kFe, 11000, kFullWidth, L2M4, 17.0778, true},
        {"Fe, L2-M1 on zero levels", kFe, 11000, kFullWidth, L2M1, 17.0778, true},
        {"Fe, L3-M5 on zero levels", kFe, 11000, kFullWidth, L3M5, 17.3892, true},
        {"Fe, L3-M1 on zero levels", kFe, 11000, kFullWidth, L3M1, 17.3892, true},
    };
    for (const Case& c : cases) {
        const EmissionModel model(Elements[c.element], c.voltage, c.width);
        EXPECT_TRUE(sixDigits(model.lineWavelength(c.line), c.wavelength)) << c.name;
        EXPECT_EQ(model.lineHeight(c.line) > 0, c.present) << c.name;
    }
    EXPECT_TRUE(sixDigits(shortWaveLimit(11000), 1.12714));
    EXPECT_TRUE(sixDigits(shortWaveLimit(21400), 0.579369));
}

// The density term by term as the formula reads, all seven lines included and nothing prepared ahead:
// the model must give every bit of it.
single plainDensity(const TElements& e, std::uint32_t voltage, single lambda, single width) {
    static const int levels[7][2] = {{1, 7}, {1, 4}, {1, 3}, {3, 8}, {3, 5}, {4, 9}, {4, 5}};
    static const extended factors[7] = {0.05L, 0.02L, 0.06L, 0.04L, 0.03L, 0.05L, 0.03L};
    const single v = single(powl(extended(voltage) / 11000, 0.6L));
    const single s = single((extended(width) / 2) * (extended(width) / 2));
    const single lambdaMin = single(12398.5L / extended(voltage));
    single terms[7];
    for (int k = 0; k < 7; ++k) {
        const single lk =
            single(12398.5L / (extended(e.Energy[levels[k][0]]) - extended(e.Energy[levels[k][1]])));
        const single h =
            (2 * extended(width) + extended(lk)) > extended(lambdaMin) ? single(factors[k] * v) : 0;
        const extended offset = extended(lambda) - extended(lk);
        terms[k] = single(extended(h) * extended(s) / (extended(s) + offset * offset));
    }
    const extended c = powl(extended(voltage) / 115000, 1.1L);
    extended b;
    if (e.Name == "Kr" || e.Name == "Hg")
        b = ((0.0012L * c) * sqrtl(extended(e.Z))) / (extended(lambda) * extended(lambda));
    else
        b = (((c * extended(e.Z)) / 45) * (extended(lambdaMin) / extended(lambda))) *
            (1 - extended(lambdaMin) / extended(lambda));
    extended sum = b;
    for (single t : terms) sum = sum + extended(t);
    return single(sum);
}

TEST(SpectralDensity, ModelGivesThePlainValueBitForBit) {
    for (std::uint8_t e = 1; e <= kElementCount; ++e) {
        for (std::uint32_t voltage : {11000u, 42200u, 115000u}) {
            for (single width : {kFullWidth, kZoomWidth}) {
                const EmissionModel model(Elements[e], voltage, width);
                // The full-range sweep, and a zoomed one across the short-wave limit.
                const single lambdaMin = shortWaveLimit(voltage);
                std::vector<single> lambdas;
                for (single l = lambdaMin; l <= 7.0f; l = single(extended(l) + 0.001L)) lambdas.push_back(l);
                for (single l = std::max(single(lambdaMin - 0.1L), 0.0001f); l <= lambdaMin + 0.1L;
                     l = single(extended(l) + kZoomStep))
                    lambdas.push_back(l);
                int mismatches = 0, throughDouble = 0;
                for (single l : lambdas) {
                    const std::uint32_t plain = std::bit_cast<std::uint32_t>(plainDensity(Elements[e], voltage, l, width));
                    mismatches += std::bit_cast<std::uint32_t>(model.density(l)) != plain;
                    // The double route, where it decides, gives the same float.
                    if (single d; model.densityThroughDouble(l, d)) {
                        ++throughDouble;
                        mismatches += std::bit_cast<std::uint32_t>(d) != plain;
                    }
                }
                EXPECT_EQ(mismatches, 0) << Elements[e].Name << " at " << voltage << " V, width " << width;
                // It decides nearly every point (it gives up near a midpoint, and at a density of 0).
                EXPECT_GT(throughDouble, int(lambdas.size()) * 9 / 10) << Elements[e].Name << " at " << voltage;
            }
        }
    }
}

// ---- The plots -----------------------------------------------------------------------------------------

TEST(EmissionPlot, FullRangeScalesTicksAndLabels) {
    RecordingBitmap b(384, 355);
    const PlotResult scale = DrawEmissionGraphic(kFe, 11000, b);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->x, kEmissionScaleX);
    EXPECT_NEAR(double(scale->x), 51.2857142857143, 1e-12);
    EXPECT_NEAR(double(scale->y), 507.142857142857, 1e-12);
    EXPECT_EQ(yTickRows(b), (std::vector<int>{293, 243, 192, 141, 90, 40, -11, -62}));
    std::vector<int> tickColumns, labelColumns;
    std::vector<std::string> texts;
    const auto& ops = b.ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == CanvasOp::Kind::TextOut) {
            labelColumns.push_back(ops[i].p.x);
            texts.push_back(ops[i].text);
            EXPECT_EQ(ops[i].p.y, 325);
        }
        if (ops[i].kind == CanvasOp::Kind::LineTo && ops[i].from.y == 342 && ops[i].p.y == 347) {
            EXPECT_EQ(ops[i].from.x, ops[i].p.x);
            EXPECT_EQ(ops[i].color, kBlue);
            tickColumns.push_back(ops[i].p.x);
        }
    }
    const std::vector<int> columns = {61, 113, 164, 215, 266, 318};
    EXPECT_EQ(tickColumns, columns);
    EXPECT_EQ(labelColumns, columns);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(b.penColor(), kBlue);
}

TEST(EmissionPlot, WorkedFigures) {
    // Each row gives what it knows; a figure left out is not checked.
    struct Case {
        const char* name = "";
        std::uint8_t element = 0;
        std::uint32_t voltage = 0;
        std::optional<int> centreColumn = {};  // zoomed, C = single(column / x scale of the full range)
        std::optional<int> skipped = {};       // wavelengths the skip pass passes
        Point moveTo = {};
        std::optional<std::size_t> lineTos = {};
        std::optional<Point> first = {};
        std::optional<Point> last = {};
        std::optional<Point> highest = {};     // the first point on the top row of the curve
        std::vector<int> highestColumns = {};  // every column that reaches that row, when given
    };
    // clang-format off
    const Case cases[] = {
        {.name = "Fe, full range", .element = kFe, .voltage = 11000, .moveTo = {68, 345}, .lineTos = 5874,
         .first = Point{68, 344}, .last = Point{369, 341}, .highest = Point{109, 302}},
        {.name = "U at 115000 V, full range", .element = kU, .voltage = 115000, .moveTo = {16, 345},
         .lineTos = 6893, .first = Point{16, 275}, .last = Point{369, 328}, .highest = Point{17, 39}},
        {.name = "Hg at 115000 V: first point above the bitmap", .element = kHg, .voltage = 115000,
         .moveTo = {16, 345}, .first = Point{16, -126}},
        {.name = "Fe zoomed on K-L2", .element = kFe, .voltage = 11000, .centreColumn = 99, .skipped = 0,
         .moveTo = {10, 344}, .lineTos = 2001, .first = Point{10, 339}, .last = Point{166, 339},
         .highest = Point{95, 308}, .highestColumns = {95, 96}},
        {.name = "Fe at 21400 V zoomed across the limit", .element = kFe, .voltage = 21400,
         .centreColumn = 31, .skipped = 749, .moveTo = {68, 344}, .lineTos = 1251, .first = Point{68, 344},
         .last = Point{166, 337}},
        {.name = "Kr at 21400 V zoomed below the limit", .element = kKr, .voltage = 21400, .centreColumn = 30,
         .skipped = 0, .moveTo = {10, 344}, .lineTos = 2000, .first = Point{10, 342}},
        {.name = "Pt zoomed: L2-M4 absent", .element = kPt, .voltage = 11000, .centreColumn = 58,
         .skipped = 962, .moveTo = {85, 344}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBitmap b(c.centreColumn ? 181 : 384, 355);
        const single C = c.centreColumn ? single(extended(*c.centreColumn) / kEmissionScaleX) : 0;
        const PlotResult scale = c.centreColumn ? DrawZoomedEmissionGraphic(c.element, c.voltage, b, C)
                                                : DrawEmissionGraphic(c.element, c.voltage, b);
        ASSERT_TRUE(scale);
        if (c.centreColumn) {
            EXPECT_EQ(scale->x, 780.0L);
            EXPECT_EQ(yTickRows(b), (std::vector<int>{293, 243, 192, 141, 90, 40, -11, -62}));
            EXPECT_EQ(b.penColor(), kRed);
        }
        if (c.skipped) {
            // The skip pass stops on the first wavelength of the window whose density is 0 or more.
            single lambda = single(extended(C) - 0.1L), before = 0;
            for (int i = 0; i < *c.skipped; ++i)
                before = lambda, lambda = single(extended(lambda) + kZoomStep);
            EXPECT_GE(GetSpectralDensity(c.element, c.voltage, lambda, kZoomWidth), 0.0f);
            if (*c.skipped > 0) {
                EXPECT_LT(GetSpectralDensity(c.element, c.voltage, before, kZoomWidth), 0.0f);
            }
            EXPECT_EQ(c.moveTo.x, nearest(((extended(lambda) - extended(C)) + 0.1L) * 780) + 10);
            if (c.element == kPt) {
                EXPECT_NEAR(lambda, 1.127135, 5e-7);
                EXPECT_LT(lambda, shortWaveLimit(c.voltage));
            }
        }
        EXPECT_EQ(penStart(b), c.moveTo);
        const auto curve = curvePoints(b);
        ASSERT_FALSE(curve.empty());
        for (const auto& op : curve) ASSERT_EQ(op.color, kRed);
        if (c.lineTos) {
            EXPECT_EQ(curve.size(), *c.lineTos);
        }
        if (c.first) {
            EXPECT_EQ(curve.front().p, *c.first);
        }
        if (c.last) {
            EXPECT_EQ(curve.back().p, *c.last);
        }
        if (c.highest) {
            const auto top =
                std::min_element(curve.begin(), curve.end(),
                                 [](const CanvasOp& a, const CanvasOp& b) { return a.p.y < b.p.y; });
            EXPECT_EQ(top->p, *c.highest);
            std::vector<int> columns;
            for (const auto& op : curve)
                if (op.p.y == top->p.y && std::find(columns.begin(), columns.end(), op.p.x) == columns.end())
                    columns.push_back(op.p.x);
            if (!c.highestColumns.empty()) {
                EXPECT_EQ(columns, c.highestColumns);
            }
        }
    }
}

TEST(EmissionPlot, ZoomAtTheYAxisIsCutAtTheSmallestWavelength) {
    struct Case {
        const char* name;
        std::uint8_t element;
        std::uint32_t voltage;
        std::optional<std::pair<double, double>> firstRows;  // no curve when absent
    };
    const Case cases[] = {
        {"Fe: every density negative", kFe, 11000, {}},
        {"Hg at 11000 V", kHg, 11000, std::pair{-42e6, -40e6}},
        {"Hg at 115000 V: the farthest point", kHg, 115000, std::pair{-545e6, -543e6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBitmap b(181, 355);
        ASSERT_TRUE(DrawZoomedEmissionGraphic(c.element, c.voltage, b, 0.0f));
        const auto curve = curvePoints(b);
        if (!c.firstRows) {
            EXPECT_TRUE(curve.empty());
            EXPECT_EQ(b.position(), (Point{166, 344}));
            Bitmap frame(181, 355);
            DrawPlotFrame(frame);
            for (int y = 0; y < 355; ++y)
                for (int x = 15; x < 181; ++x) ASSERT_EQ(b.pixel(x, y), frame.pixel(x, y)) << x << ", " << y;
            continue;
        }
        ASSERT_FALSE(curve.empty());
        EXPECT_EQ(penStart(b), (Point{88, 344}));  // 0.0001 A counted from C - 0.1 = -0.1 A
        EXPECT_EQ(curve.front().p.x, 88);
        EXPECT_GT(curve.front().p.y, c.firstRows->first);
        EXPECT_LT(curve.front().p.y, c.firstRows->second);
        EXPECT_EQ(curve.back().p.x, 166);
        // The steep rise is clipped to the column it climbs in: the pixels left of it stay white.
        EXPECT_EQ(b.pixel(50, 100), kWhite);
        EXPECT_EQ(b.pixel(88, 100), kRed);
    }
}

TEST(EmissionPlot, ZoomEndsWhereTheWavelengthStopsAdvancing) {
    // From 2048 A on, lambda + 0.0001 rounds back to lambda in single precision; the sweep ends there.
    struct Case {
        const char* name;
        std::uint8_t element;
        single C;
        int lastColumn;
    };
    const Case cases[] = {
        {"Fe, window across 2048 A", kFe, 2047.95f, 127},
        {"Hg, window across 2048 A", kHg, 2047.95f, 127},
        {"Fe, window beyond 2048 A", kFe, 3000.0f, 10},
        {"Hg, window beyond 2048 A", kHg, 3000.0f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBitmap b(181, 355);
        ASSERT_TRUE(DrawZoomedEmissionGraphic(c.element, 11000, b, c.C));
        const auto curve = curvePoints(b);
        ASSERT_FALSE(curve.empty());
        EXPECT_EQ(curve.back().p, (Point{c.lastColumn, 344}));  // the density there is a few 1e-5
        for (const auto& op : curve) EXPECT_EQ(op.p.y, 344);
    }
}

TEST(Nearest, TiesGoToTheEvenNeighbourAndFarCoordinatesSaturate) {
    struct Case {
        extended x;
        std::int32_t expected;
    };
    const Case cases[] = {
        {42.5L, 42},
        {43.5L, 44},
        {-2.5L, -2},
        {-3.5L, -4},
        {0.4999999999999999999L, 0},
        {-544'000'000.7L, -544'000'001},
        {1e12L, std::numeric_limits<std::int32_t>::max()},
        {-1e12L, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(nearest(c.x), c.expected) << double(c.x);
}
