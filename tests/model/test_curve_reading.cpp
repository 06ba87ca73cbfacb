// The curve read from the plotted pixels: for every element and both spectra (and zooms of them), the
// places the feature keys stop at are where the bitmap's curve jumps or peaks, checked on the bitmap by a
// reading of this test's own with the model's one threshold; the worked figures of the plots; the pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/curve_reading.h"
#include "spectra/plots.h"
#include "support/plot_test_support.h"

using model::CurveFeature;
using model::CurvePlace;
using model::CurveReading;
using model::CurveStart;
using model::kSteepPixels;

namespace {

constexpr int kGraphicsWidth = 384, kZoomWidth = 181, kHeight = 355;
constexpr int kMainOffsets = 364, kZoomOffsets = 161;

// The bitmap as this test reads it: per column of the cursor offsets, the rows of the red pixels.
struct Column {
    std::optional<int> top;  // the highest red pixel's height above the x axis
    int bottom = 0;          // the lowest one's
};

std::vector<Column> columns(const spectra::Bitmap& b, int maxOffset) {
    std::vector<Column> c(std::size_t(maxOffset) + 1);
    for (int offset = 0; offset <= maxOffset; ++offset)
        for (int y = b.height() - 1; y >= 0; --y)
            if (b.pixel(offset + 10, y) == spectra::kRed) {
                const int h = b.height() - 11 - y;
                if (!c[std::size_t(offset)].top) c[std::size_t(offset)].bottom = h;
                c[std::size_t(offset)].top = h;
            }
    return c;
}

// A steep step of the curve as the eye sees it: between neighbouring columns, or a column's own vertical
// stroke where the curve begins or ends. `from`..`to` are the offsets it touches.
struct Step {
    int from, to;
    int sign;
};

std::vector<Step> steepSteps(const std::vector<Column>& c) {
    std::vector<Step> steps;
    const int n = int(c.size());
    for (int o = 0; o < n; ++o) {
        if (!c[std::size_t(o)].top) continue;
        const int stroke = *c[std::size_t(o)].top - c[std::size_t(o)].bottom;
        const bool before = o > 0 && c[std::size_t(o - 1)].top, after = o + 1 < n && c[std::size_t(o + 1)].top;
        if ((!before || !after) && stroke >= kSteepPixels) steps.push_back({o, o, 0});
        if (after) {
            const int d = *c[std::size_t(o + 1)].top - *c[std::size_t(o)].top;
            if (std::abs(d) >= kSteepPixels) steps.push_back({o, o + 1, d > 0 ? 1 : -1});
        }
    }
    return steps;
}

// Holds the reading's places to the bitmap: in order; each stop where the picture jumps (an end of a
// steep step of the place's direction) or peaks (the highest column between a steep rise and a steep
// fall fewer than kSteepPixels columns from it); and every steep step of the picture within some place.
// With the curve's start at the short-wave limit, the first column of a curve that begins right of the y
// axis is the first place, the limit.
void expectPlacesOnTheBitmap(const spectra::Bitmap& b, int maxOffset, const std::string& what,
                             CurveStart start = CurveStart::Open) {
    SCOPED_TRACE(what);
    const CurveReading reading(b, maxOffset, start);
    const std::vector<Column> c = columns(b, maxOffset);
    int firstDrawn = 0;
    while (firstDrawn <= maxOffset && !c[std::size_t(firstDrawn)].top) ++firstDrawn;
    const bool limit = start == CurveStart::AtLimit && firstDrawn > 0 && firstDrawn <= maxOffset;
    if (limit) {
        EXPECT_FALSE(reading.places().empty());
        if (!reading.places().empty()) {
            EXPECT_EQ(reading.places().front().stop, firstDrawn);
            EXPECT_EQ(reading.places().front().kind, CurveFeature::Limit);
        }
    }
    const std::vector<Step> steps = steepSteps(c);
    int last = -1;
    for (const CurvePlace& p : reading.places()) {
        SCOPED_TRACE("stop " + std::to_string(p.stop));
        EXPECT_GT(p.stop, last);
        last = p.stop;
        ASSERT_TRUE(c[std::size_t(p.stop)].top);
        EXPECT_TRUE(p.first <= p.stop && p.stop <= p.last);
        const auto touches = [&](int sign) {
            return std::any_of(steps.begin(), steps.end(), [&](const Step& s) {
                return (s.sign == sign || s.sign == 0) && (s.from == p.stop || s.to == p.stop);
            });
        };
        switch (p.kind) {
            case CurveFeature::SteepRise: EXPECT_TRUE(touches(1)); break;
            case CurveFeature::SteepFall: EXPECT_TRUE(touches(-1)); break;
            case CurveFeature::Peak: {
                for (int o = p.first; o <= p.last; ++o)
                    if (c[std::size_t(o)].top) {
                        EXPECT_LE(*c[std::size_t(o)].top, *c[std::size_t(p.stop)].top);
                    }
                const bool riseBefore = std::any_of(steps.begin(), steps.end(), [&](const Step& s) {
                    return s.sign >= 0 && s.to <= p.stop && p.stop - s.to < kSteepPixels;
                });
                const bool fallAfter = std::any_of(steps.begin(), steps.end(), [&](const Step& s) {
                    return s.sign <= 0 && s.from >= p.stop && s.from - p.stop < kSteepPixels;
                });
                EXPECT_TRUE(riseBefore && fallAfter);
                break;
            }
            case CurveFeature::Limit: EXPECT_TRUE(limit && p.stop == firstDrawn); break;
            case CurveFeature::None: ADD_FAILURE() << "a place of no feature"; break;
        }
        EXPECT_EQ(reading.featureAt(p.stop), p.kind);
    }
    for (const Step& s : steps) {
        const bool found = std::any_of(reading.places().begin(), reading.places().end(), [&](const CurvePlace& p) {
            return p.first <= s.to && s.from <= p.last;
        });
        EXPECT_TRUE(found) << "a steep step at offsets " << s.from << ".." << s.to << " belongs to no place";
    }
    // The keys walk the places in order, both ways.
    std::vector<int> forward, backward;
    for (std::optional<int> at = reading.next(-1); at; at = reading.next(*at)) forward.push_back(*at);
    for (std::optional<int> at = reading.previous(maxOffset + 1); at; at = reading.previous(*at)) backward.push_back(*at);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward.size(), reading.places().size());
}

// Zooms around the first, middle and last place of a full-range plot.
std::vector<spectra::single> zoomCentres(const CurveReading& full, spectra::testing::SpectrumType type) {
    std::vector<spectra::single> centres;
    const auto& places = full.places();
    const spectra::PlotScale scale = spectra::testing::FullRangeScale(type);
    if (places.empty()) return {spectra::single(spectra::testing::CursorWavelength(type, 100, scale))};
    for (std::size_t i : {std::size_t(0), places.size() / 2, places.size() - 1})
        centres.push_back(spectra::single(spectra::testing::CursorWavelength(type, places[i].stop, scale)));
    return centres;
}

}  // namespace

TEST(CurveReading, AbsorptionPlacesAreOnTheBitmap) {
    spectra::testing::ErrorBoxCatcher quiet;
    for (int e = 1; e <= spectra::kElementCount; ++e) {
        spectra::Bitmap full(kGraphicsWidth, kHeight);
        ASSERT_TRUE(spectra::DrawAbsorptionGraphic(std::uint8_t(e), full));
        const std::string name(spectra::Elements[std::size_t(e)].Name);
        expectPlacesOnTheBitmap(full, kMainOffsets, name + " absorption");
        // Every edge of the plot is a steep fall: as many falls as edges lie within the sweep.
        const CurveReading reading(full, kMainOffsets);
        EXPECT_FALSE(reading.places().empty()) << name;
        for (const CurvePlace& p : reading.places()) EXPECT_EQ(p.kind, CurveFeature::SteepFall) << name;
        for (spectra::single centre : zoomCentres(reading, spectra::testing::SpectrumType::Absorption)) {
            spectra::Bitmap zoom(kZoomWidth, kHeight);
            ASSERT_TRUE(spectra::DrawZoomedAbsorptionGraphic(std::uint8_t(e), zoom, centre));
            expectPlacesOnTheBitmap(zoom, kZoomOffsets, name + " absorption zoom at " + std::to_string(centre));
        }
    }
}

TEST(CurveReading, EmissionPlacesAreOnTheBitmap) {
    spectra::testing::ErrorBoxCatcher quiet;
    for (int e = 1; e <= spectra::kElementCount; ++e) {
        for (std::uint32_t voltage = 11000; voltage <= 115000; voltage += 10400) {
            spectra::Bitmap full(kGraphicsWidth, kHeight);
            ASSERT_TRUE(spectra::DrawEmissionGraphic(std::uint8_t(e), voltage, full));
            const std::string name =
                std::string(spectra::Elements[std::size_t(e)].Name) + " emission at " + std::to_string(voltage);
            expectPlacesOnTheBitmap(full, kMainOffsets, name, CurveStart::AtLimit);
            if (voltage != 11000 && voltage != 115000) continue;
            for (spectra::single centre : zoomCentres(CurveReading(full, kMainOffsets, CurveStart::AtLimit),
                                                      spectra::testing::SpectrumType::Emission)) {
                spectra::Bitmap zoom(kZoomWidth, kHeight);
                ASSERT_TRUE(spectra::DrawZoomedEmissionGraphic(std::uint8_t(e), voltage, zoom, centre));
                expectPlacesOnTheBitmap(zoom, kZoomOffsets, name + " zoom at " + std::to_string(centre),
                                        CurveStart::AtLimit);
            }
        }
    }
}

// The short-wave limit is the first stop of the feature keys at every voltage step of the bench for every
// element, whatever the curve does there (a gentle climb, a line at the limit, a fall); `[` comes back
// to it from the next stop. A zoom around the limit finds it; a zoom past it, whose curve comes in at the
// y axis, has none.
TEST(CurveReading, ShortWaveLimitIsAStopAtEveryVoltage) {
    spectra::testing::ErrorBoxCatcher quiet;
    for (int e = 1; e <= spectra::kElementCount; ++e) {
        for (std::uint32_t voltage = 11000; voltage <= 115000; voltage += 10400) {
            const std::string name =
                std::string(spectra::Elements[std::size_t(e)].Name) + " emission at " + std::to_string(voltage);
            SCOPED_TRACE(name);
            spectra::Bitmap full(kGraphicsWidth, kHeight);
            const spectra::PlotResult scale = spectra::DrawEmissionGraphic(std::uint8_t(e), voltage, full);
            ASSERT_TRUE(scale);
            const CurveReading r(full, kMainOffsets, CurveStart::AtLimit);
            // The limit 12398.5 / V angstrom lies in the column of the first curve pixel.
            const double limit = 12398.5 / voltage;
            const std::optional<int> first = r.next(-1);
            ASSERT_TRUE(first);
            EXPECT_LT(std::abs(*first - limit * double(scale->x)), 1.0);
            EXPECT_TRUE(r.height(*first));
            EXPECT_FALSE(r.height(*first - 1));
            EXPECT_EQ(r.featureAt(*first), CurveFeature::Limit);
            EXPECT_EQ(r.previous(r.next(*first).value_or(kMainOffsets + 1)), first);
            EXPECT_EQ(r.previous(*first), std::nullopt);
            EXPECT_EQ(std::count_if(r.places().begin(), r.places().end(),
                                    [](const CurvePlace& p) { return p.kind == CurveFeature::Limit; }),
                      1);
            // Read as an open curve, the same plot has no limit.
            const CurveReading open(full, kMainOffsets);
            EXPECT_TRUE(std::none_of(open.places().begin(), open.places().end(),
                                     [](const CurvePlace& p) { return p.kind == CurveFeature::Limit; }));

            spectra::Bitmap around(kZoomWidth, kHeight);
            ASSERT_TRUE(spectra::DrawZoomedEmissionGraphic(std::uint8_t(e), voltage, around, spectra::single(limit)));
            expectPlacesOnTheBitmap(around, kZoomOffsets, name + " zoomed around the limit", CurveStart::AtLimit);
            // Krypton and mercury, whose continuum has no limit, go on left of it in a zoom (the full
            // range's curve begins at it all the same).
            const CurveReading z(around, kZoomOffsets, CurveStart::AtLimit);
            const std::string symbol(spectra::Elements[std::size_t(e)].Name);
            if (symbol != "Kr" && symbol != "Hg") {
                ASSERT_TRUE(z.next(-1));
                EXPECT_GT(*z.next(-1), 0);
                EXPECT_EQ(z.featureAt(*z.next(-1)), CurveFeature::Limit);
            }
            spectra::Bitmap past(kZoomWidth, kHeight);
            ASSERT_TRUE(
                spectra::DrawZoomedEmissionGraphic(std::uint8_t(e), voltage, past, spectra::single(limit + 0.5)));
            const CurveReading p(past, kZoomOffsets, CurveStart::AtLimit);
            EXPECT_TRUE(p.height(0));
            EXPECT_TRUE(std::none_of(p.places().begin(), p.places().end(),
                                     [](const CurvePlace& q) { return q.kind == CurveFeature::Limit; }));
        }
    }
    // Barium, where the limit used to be passed over: at 11000 V a gentle climb from the axis, at 42200 V
    // the rise into the L lines right at the limit, at 73400 V a steep rise.
    for (const auto& [voltage, stop] : std::vector<std::pair<std::uint32_t, int>>{{11000, 58}, {42200, 15}, {73400, 9}}) {
        spectra::Bitmap b(kGraphicsWidth, kHeight);
        spectra::DrawEmissionGraphic(spectra::FindElement("Ba"), voltage, b);
        const CurveReading r(b, kMainOffsets, CurveStart::AtLimit);
        EXPECT_EQ(r.next(0), stop) << voltage;
        EXPECT_EQ(r.featureAt(stop), CurveFeature::Limit) << voltage;
    }
}

// A feature in the last column of the curve or of the cursor's range is a stop like any other: krypton's
// K edge where the zoom's curve ends, and a drawn curve that jumps into the cursor's last offset or ends
// there with a fall.
TEST(CurveReading, FeatureInTheLastColumn) {
    {
        spectra::Bitmap b(kZoomWidth, kHeight);
        spectra::DrawZoomedAbsorptionGraphic(3, b, 0.764831f);
        expectPlacesOnTheBitmap(b, kZoomOffsets, "krypton zoomed to end on its K edge");
        const CurveReading r(b, kZoomOffsets);
        ASSERT_FALSE(r.places().empty());
        EXPECT_EQ(r.places().back().stop, 156);
        EXPECT_EQ(r.places().back().kind, CurveFeature::SteepFall);
        EXPECT_FALSE(r.height(157));
    }
    constexpr int kLast = 40;  // offsets 0..40: columns 10..50
    {
        spectra::Bitmap b(60, 100);
        b.setPenColor(spectra::kRed);
        b.moveTo(20, 80);
        b.lineTo(49, 80);
        b.lineTo(50, 50);
        b.lineTo(59, 50);
        const CurveReading r(b, kLast);
        ASSERT_EQ(r.places().size(), 1u);
        EXPECT_EQ(r.next(10), kLast);
        expectPlacesOnTheBitmap(b, kLast, "a jump into the last offset");
    }
    {
        spectra::Bitmap b(60, 100);
        b.setPenColor(spectra::kRed);
        b.moveTo(20, 50);
        b.lineTo(50, 50);
        b.lineTo(50, 88);
        const CurveReading r(b, kLast);
        ASSERT_EQ(r.places().size(), 1u);
        EXPECT_EQ(r.places()[0].stop, kLast);
        EXPECT_EQ(r.places()[0].kind, CurveFeature::SteepFall);
        expectPlacesOnTheBitmap(b, kLast, "a fall in the last offset");
    }
}

// The worked figures of the plots, read back: the edge or line each names, where it names it.
TEST(CurveReading, WorkedFigures) {
    {
        // Uranium: at the K edge the curve goes from (25, 302) down to (25, 308).
        spectra::Bitmap b(kGraphicsWidth, kHeight);
        spectra::DrawAbsorptionGraphic(10, b);
        const CurveReading r(b, kMainOffsets);
        EXPECT_EQ(r.next(0), 15);
        EXPECT_EQ(r.featureAt(15), CurveFeature::SteepFall);
        EXPECT_EQ(r.height(15), 344 - 302);
        EXPECT_EQ(r.heightPercent(15), 13);  // 42 of the 334 pixels from the axis to the top of the y axis
        EXPECT_EQ(r.places().size(), 9u);    // uranium passes all nine edges
        // The first point lies at column 17: nothing of the curve at the y axis.
        EXPECT_EQ(r.height(0), std::nullopt);
        EXPECT_EQ(r.heightPercent(6), std::nullopt);
        EXPECT_EQ(r.height(7), 344 - 315);
    }
    {
        // Krypton zoomed around 0.86: the K edge drops at x = 92 from row 297 to row 303.
        spectra::Bitmap b(kZoomWidth, kHeight);
        spectra::DrawZoomedAbsorptionGraphic(3, b, 0.86f);
        const CurveReading r(b, kZoomOffsets);
        ASSERT_EQ(r.places().size(), 1u);
        EXPECT_EQ(r.places()[0].stop, 82);
        EXPECT_EQ(r.places()[0].kind, CurveFeature::SteepFall);
        EXPECT_EQ(r.height(82), 344 - 297);
        EXPECT_EQ(r.heightPercent(82), 14);
        EXPECT_EQ(r.next(82), std::nullopt);
        EXPECT_EQ(r.previous(82), std::nullopt);
        EXPECT_EQ(r.previous(100), 82);
    }
    {
        // Iron at 11000 V: the highest point (109, 302), where the K-L3 and K-L2 lines overlap, is a peak.
        spectra::Bitmap b(kGraphicsWidth, kHeight);
        spectra::DrawEmissionGraphic(2, 11000, b);
        const CurveReading r(b, kMainOffsets);
        EXPECT_EQ(r.next(90), 99);
        EXPECT_EQ(r.featureAt(99), CurveFeature::Peak);
        EXPECT_EQ(r.height(99), 344 - 302);
    }
    {
        // Iron zoomed around 1.93036: the K-L2 peak reaches row 308 at x = 95 and 96; the first is the stop.
        spectra::Bitmap b(kZoomWidth, kHeight);
        spectra::DrawZoomedEmissionGraphic(2, 11000, b, 1.93036f);
        const CurveReading r(b, kZoomOffsets);
        EXPECT_EQ(r.next(83), 85);
        EXPECT_EQ(r.featureAt(85), CurveFeature::Peak);
        EXPECT_EQ(r.height(85), 344 - 308);
        EXPECT_EQ(r.height(86), 344 - 308);
    }
    {
        // A white bitmap, and one with the frame only: no curve, no places.
        spectra::Bitmap white(kGraphicsWidth, kHeight);
        const CurveReading r(white, kMainOffsets);
        EXPECT_TRUE(r.places().empty());
        EXPECT_EQ(r.heightPercent(100), std::nullopt);
        EXPECT_EQ(r.next(0), std::nullopt);
        EXPECT_EQ(CurveReading().offsets(), 0);
        EXPECT_EQ(CurveReading().height(0), std::nullopt);
    }
}

// A curve drawn off the picture and back: heights are held to the plot's height, a curve entering from
// the top falls, and odd offsets are no curve.
TEST(CurveReading, OddCurves) {
    spectra::Bitmap b(60, 100);
    b.setPenColor(spectra::kRed);
    // Up from the axis at column 15 (offset 5) to row 40, along, then off the top and back at column 35.
    b.moveTo(15, 89);
    b.lineTo(15, 40);
    b.lineTo(30, 40);
    b.lineTo(31, -500);
    b.moveTo(35, 0);
    b.lineTo(35, 60);
    b.lineTo(45, 60);
    const CurveReading r(b, 40);
    EXPECT_EQ(r.plotHeight(), 100 - 21);
    EXPECT_EQ(r.height(5), 89 - 40);
    EXPECT_EQ(r.heightPercent(20), 100);  // clipped at the top row: above the plot's top, held to 100 %
    EXPECT_EQ(r.featureAt(5), CurveFeature::SteepRise);
    EXPECT_EQ(r.featureAt(25), CurveFeature::SteepFall);
    EXPECT_EQ(r.height(-1), std::nullopt);
    EXPECT_EQ(r.height(41), std::nullopt);
    EXPECT_EQ(r.featureAt(12), CurveFeature::None);
}

TEST(CurveReading, PitchRisesWithTheHeightOverTwoOctaves) {
    EXPECT_DOUBLE_EQ(model::toneFrequency(0), model::kLowestTone);
    EXPECT_DOUBLE_EQ(model::toneFrequency(100), model::kHighestTone);
    EXPECT_DOUBLE_EQ(model::kHighestTone / model::kLowestTone, 4.0);
    EXPECT_NEAR(model::toneFrequency(50), 2 * model::kLowestTone, 1e-9);  // one octave at half the height
    for (int p = 1; p <= 100; ++p) EXPECT_GT(model::toneFrequency(p), model::toneFrequency(p - 1)) << p;
    EXPECT_DOUBLE_EQ(model::toneFrequency(-5), model::kLowestTone);
    EXPECT_DOUBLE_EQ(model::toneFrequency(250), model::kHighestTone);
}

// The samples of a tone: as many as its length asks, silent at both ends and in a rest, and as many
// crossings of zero as its pitch gives.
TEST(CurveReading, ToneSamples) {
    const std::vector<std::int16_t> s = model::toneSamples({{440, 0.5}, {0, 0.25}, {880, 0.25}}, 8000);
    ASSERT_EQ(s.size(), 8000u);
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s[3999], 0);
    EXPECT_TRUE(std::all_of(s.begin() + 4000, s.begin() + 6000, [](std::int16_t v) { return v == 0; }));
    const auto crossings = [&](int from, int to) {
        int n = 0;
        for (int i = from + 1; i < to; ++i) n += (s[std::size_t(i - 1)] < 0) != (s[std::size_t(i)] < 0);
        return n;
    };
    EXPECT_NEAR(crossings(0, 4000), 440, 4);   // 220 periods in half a second, two crossings each
    EXPECT_NEAR(crossings(6000, 8000), 440, 4);
    const auto loudest = *std::max_element(s.begin(), s.end());
    EXPECT_GT(loudest, 6000);
    EXPECT_LT(loudest, 7000);
    EXPECT_TRUE(model::toneSamples({{440, 1}}, 0).empty());
    EXPECT_TRUE(model::toneSamples({}, 44100).empty());
}
