// The plot routines given what no bench passes them but the public routines accept: bitmaps with no
// pixels, a centre ten million angstrom away, the largest voltage, a voltage of 0, a wrong element index. Nothing may
// overflow (the sanitizer build turns any overflow into a failure), and coordinates beyond 32 bits
// saturate, so that a point far above the bitmap never wraps round to one below it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "spectra/plots.h"
#include "support/plot_test_support.h"

using namespace spectra;
using spectra::testing::curvePoints;
using spectra::testing::ErrorBoxCatcher;

namespace {

constexpr std::uint8_t kFe = 2, kKr = 3, kU = 10, kHg = 15;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct Routine {
    const char* name;
    std::function<bool(Canvas&)> draw;
};

const std::vector<Routine>& routines() {
    static const std::vector<Routine> all = {
        {"absorption", [](Canvas& b) { return DrawAbsorptionGraphic(kU, b).has_value(); }},
        {"zoomed absorption",
         [](Canvas& b) { return DrawZoomedAbsorptionGraphic(kKr, b, 0.86f).has_value(); }},
        {"emission", [](Canvas& b) { return DrawEmissionGraphic(kU, 115000, b).has_value(); }},
        {"zoomed emission",
         [](Canvas& b) { return DrawZoomedEmissionGraphic(kFe, 11000, b, 1.93f).has_value(); }},
        {"cursor",
         [](Canvas& b) {
             DrawCursor(b, 65535);
             return true;
         }},
    };
    return all;
}

}  // namespace

TEST(ExtremeInputs, EveryRoutineDrawsOnBitmapsWithoutPixels) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {0, 355}, {384, 0}, {1, 1}, {5, 5}}) {
        for (const Routine& r : routines()) {
            SCOPED_TRACE(std::string(r.name) + " on " + std::to_string(w) + " x " + std::to_string(h));
            RecordingBitmap b(w, h);
            EXPECT_TRUE(r.draw(b));
            EXPECT_FALSE(b.ops().empty());
        }
    }
}

// Each case names where its curve's points must lie: the saturated value of the 64-bit coordinate, on
// the side of the bitmap the point truly lies on.
TEST(ExtremeInputs, FarCoordinatesSaturateOnTheirOwnSide) {
    struct Case {
        const char* name;
        int w, h;
        std::function<PlotResult(Canvas&)> draw;
        std::function<bool(Point)>
            holds;  // for every point of the curve (an emission pen starts one row below the axis)
    };
    const Case cases[] = {
        {"Fe zoomed emission 10^7 angstrom left of the window: every column far right", 181, 355,
         [](Canvas& b) { return DrawZoomedEmissionGraphic(kFe, 11000, b, -1e7f); },
         [](Point p) { return p.x == kMax; }},
        {"Hg emission at 4294967295 V on 384 x 5: every row above the axis", 384, 5,
         [](Canvas& b) { return DrawEmissionGraphic(kHg, 4294967295u, b); },
         [](Point p) { return p.y <= 5 - 11 + 1; }},
        {"Kr zoomed emission at 4294967295 V on 100 x 5: every row above the axis", 100, 5,
         [](Canvas& b) { return DrawZoomedEmissionGraphic(kKr, 4294967295u, b, 0.0f); },
         [](Point p) { return p.y <= 5 - 11 + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBitmap b(c.w, c.h);
        ASSERT_TRUE(c.draw(b));
        // The curve: its line-to calls and the move-to that places its pen, both in red.
        std::vector<CanvasOp> points = curvePoints(b);
        for (const CanvasOp& op : b.ops())
            if (op.kind == CanvasOp::Kind::MoveTo && op.color == kRed) points.push_back(op);
        ASSERT_FALSE(points.empty());
        int saturated = 0;
        for (const CanvasOp& op : points) {
            ASSERT_TRUE(c.holds(op.p)) << "(" << op.p.x << ", " << op.p.y << ")";
            saturated += op.p.x == kMax || op.p.y == std::numeric_limits<std::int32_t>::min();
        }
        EXPECT_GT(saturated, 0);
    }
}

// What a routine cannot draw it refuses with its own message in the error box, returning no scale, and
// leaves the bitmap as it was: an element index outside 1..16, and a tube at 0 V, which has no
// short-wave limit to start from (12398.5 / 0).
TEST(PlotRoutines, RefuseWhatTheyCannotDrawAndChangeNothing) {
    struct Case {
        std::function<PlotResult(Canvas&)> draw;
        const char* text;
    };
    const char* const absorption = "DrawAbsorptionGraphic has wrong \"AElements\" argument";
    const char* const zoomedAbsorption = "DrawZoomedAbsorptionGraphic has wrong \"AElements\" argument";
    const char* const emission = "DrawEmissionGraphic has wrong \"AElements\" argument";
    const char* const zoomedEmission = "DrawZoomedEmissionGraphic has wrong \"AElements\" argument";
    const Case cases[] = {
        {[](Canvas& b) { return DrawAbsorptionGraphic(0, b); }, absorption},
        {[](Canvas& b) { return DrawAbsorptionGraphic(17, b); }, absorption},
        {[](Canvas& b) { return DrawZoomedAbsorptionGraphic(0, b, 1.0f); }, zoomedAbsorption},
        {[](Canvas& b) { return DrawZoomedAbsorptionGraphic(17, b, 1.0f); }, zoomedAbsorption},
        {[](Canvas& b) { return DrawEmissionGraphic(0, 11000, b); }, emission},
        {[](Canvas& b) { return DrawEmissionGraphic(17, 11000, b); }, emission},
        {[](Canvas& b) { return DrawZoomedEmissionGraphic(0, 11000, b, 1.0f); }, zoomedEmission},
        {[](Canvas& b) { return DrawZoomedEmissionGraphic(17, 11000, b, 1.0f); }, zoomedEmission},
        {[](Canvas& b) { return DrawEmissionGraphic(1, 0, b); },
         "DrawEmissionGraphic has wrong \"Voltage\" argument"},
        {[](Canvas& b) { return DrawZoomedEmissionGraphic(1, 0, b, 1.0f); },
         "DrawZoomedEmissionGraphic has wrong \"Voltage\" argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ErrorBoxCatcher errors;
        RecordingBitmap b(384, 355);
        const Bitmap untouched(384, 355);
        EXPECT_FALSE(c.draw(b));
        EXPECT_EQ(errors.texts, std::vector<std::string>{c.text});
        EXPECT_TRUE(b.ops().empty());
        EXPECT_TRUE(static_cast<const Bitmap&>(b) == untouched);
    }
}
