// The bench without a window: creation, both spectrum types, the cursors and their readouts, the hidden
// sample, the enabling of the controls, the command-line preset, failures and odd arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/bench_model.h"
#include "model/startup.h"
#include "spectra/plots.h"
#include "spectra/readout.h"
#include "support/plot_test_support.h"
#include "support/scripted_random.h"

using model::BenchModel;
using spectra::testing::ErrorBoxCatcher;
using spectra::testing::SpectrumType;

namespace {

constexpr model::ImageSize kGraphics{384, 355};
constexpr model::ImageSize kZoom{181, 355};

std::uint8_t element(const char* symbol) {
    return spectra::FindElement(symbol);
}

// Reference plots drawn straight by the core, with the cursor where the bench should have put it.
spectra::Bitmap mainPlot(SpectrumType type, std::uint8_t index, std::uint32_t voltage, int cursor) {
    spectra::Bitmap b(kGraphics.width, kGraphics.height);
    if (type == SpectrumType::Emission)
        spectra::DrawEmissionGraphic(index, voltage, b);
    else
        spectra::DrawAbsorptionGraphic(index, b);
    spectra::DrawCursor(b, std::uint16_t(cursor));
    return b;
}

spectra::Bitmap zoomedPlot(SpectrumType type, std::uint8_t index, std::uint32_t voltage,
                           spectra::single centre, int cursor) {
    spectra::Bitmap b(kZoom.width, kZoom.height);
    if (type == SpectrumType::Emission)
        spectra::DrawZoomedEmissionGraphic(index, voltage, b, centre);
    else
        spectra::DrawZoomedAbsorptionGraphic(index, b, centre);
    spectra::DrawCursor(b, std::uint16_t(cursor));
    return b;
}

bool isWhite(const spectra::Bitmap& b) {
    return std::all_of(b.bits(), b.bits() + b.width() * b.height(),
                       [](std::uint32_t p) { return (p & 0xffffffu) == 0xffffffu; });
}

const std::string kAbsorptionTitle = "Зависимость коэффициента поглощения от длины волны для ";
const std::string kEmissionTitle = "Зависимость спектральной плотности интенсивности от длины волны для ";

// A freshly created bench with a scripted random source, as the start-up sequence has it before showing it.
class Bench : public ::testing::Test {
protected:
    Bench() { bench.FormCreate(kGraphics, kZoom); }

    int entryOf(std::string_view text) const {
        const auto& entries = bench.view().entries;
        const auto it = std::find(entries.begin(), entries.end(), text);
        EXPECT_NE(it, entries.end()) << text;
        return int(it - entries.begin());
    }
    // The user picks an entry from the list.
    void choose(std::string_view text) { bench.cbElementsChange(entryOf(text)); }

    support::ScriptedRandomSource source;
    model::ScopedRandomSource scopedSource{source};
    BenchModel bench;
};

}  // namespace

TEST_F(Bench, StartsAsCreated) {
    const model::BenchView& v = bench.view();
    EXPECT_EQ(source.reseeds(), 1);
    EXPECT_TRUE(source.asked().empty());
    EXPECT_EQ(v.entries, (std::vector<std::string>{"Ba", "Ca", "Er", "Fe", "Kr", "Pd", "Pt", "Ra", "Sn", "U",
                                                   "Неизвестный"}));
    EXPECT_EQ(v.entry, 0);
    EXPECT_EQ(v.mainBarMaximum, 364);
    EXPECT_EQ(v.zoomBarMaximum, 161);
    EXPECT_EQ(bench.graphics().width(), 384);
    EXPECT_EQ(bench.graphics().height(), 355);
    EXPECT_EQ(bench.zoom().width(), 181);
    EXPECT_EQ(bench.zoom().height(), 355);
    EXPECT_TRUE(isWhite(bench.graphics()));
    EXPECT_TRUE(isWhite(bench.zoom()));
    EXPECT_EQ(bench.Voltage(), 11000);
    EXPECT_EQ(bench.CursorX(), 0);
    EXPECT_EQ(bench.ZoomCursorX(), 0);
    EXPECT_EQ(bench.UnknownElement(), 0);

    EXPECT_EQ(v.typeIndex, 0);
    EXPECT_TRUE(v.typeSelectorVisible);
    EXPECT_FALSE(v.zoomEnabled);
    EXPECT_FALSE(v.voltageGroupVisible);
    EXPECT_EQ(v.voltagePosition, 0);
    EXPECT_EQ(v.voltageLabel, "V = 11000 В");
    EXPECT_EQ(v.readout, "0");
    EXPECT_EQ(v.title, "");
    EXPECT_EQ(v.plotHint, "Спектр | Зависимость коэффициента поглощения от длины волны");
    EXPECT_FALSE(v.mainBarEnabled);
    EXPECT_FALSE(v.zoomBarEnabled);
    EXPECT_EQ(v.mainBarPosition, 0);
    EXPECT_EQ(v.zoomBarPosition, 0);
    EXPECT_FALSE(v.xCaptionVisible);
    EXPECT_EQ(v.yCaption, "");
}

// The cursors' ranges and the bitmaps follow the image controls as they are at creation.
TEST(BenchCreation, RangesAndBitmapsFollowTheImages) {
    struct Case {
        model::ImageSize graphics, zoom;
        int mainMaximum, zoomMaximum;
    };
    const Case cases[] = {
        {{384, 355}, {181, 355}, 364, 161},
        {{768, 710}, {362, 710}, 748, 342},  // twice the pixel density
        {{20, 10}, {5, 10}, 0, 0},           // too narrow for a cursor: the bar has only position 0
    };
    for (const Case& c : cases) {
        BenchModel bench;
        bench.FormCreate(c.graphics, c.zoom);
        EXPECT_EQ(bench.view().mainBarMaximum, c.mainMaximum);
        EXPECT_EQ(bench.view().zoomBarMaximum, c.zoomMaximum);
        EXPECT_EQ(bench.graphics().width(), c.graphics.width);
        EXPECT_EQ(bench.graphics().height(), c.graphics.height);
        EXPECT_EQ(bench.zoom().width(), c.zoom.width);
        EXPECT_TRUE(isWhite(bench.graphics()));
    }
}

// "Получить" at once plots barium with the cursor at the origin.
TEST_F(Bench, GettingBariumAtOnce) {
    bench.bbGoClick();
    const model::BenchView& v = bench.view();
    EXPECT_TRUE(bench.graphics() == mainPlot(SpectrumType::Absorption, element("Ba"), 0, 0));
    EXPECT_EQ(v.readout, "0.000");
    EXPECT_EQ(v.title, "Зависимость коэффициента поглощения от длины волны для Ba");
    EXPECT_EQ(v.yCaption, "imY");
    EXPECT_TRUE(v.xCaptionVisible);
    EXPECT_TRUE(v.mainBarEnabled);
    EXPECT_TRUE(v.zoomEnabled);
    EXPECT_FALSE(v.zoomBarEnabled);
    EXPECT_TRUE(isWhite(bench.zoom()));
    EXPECT_EQ(bench.zoom().fillCount(), 0);
}

// The worked readouts of both types: the main cursor at `offset`, then the zoom cursor at 0, 80 and 161,
// under both decimal separators.
struct ReadoutCase {
    SpectrumType type;
    int offset;
    const char *main, *zoom0, *zoom80, *zoom161;
};

class Readouts : public ::testing::TestWithParam<std::tuple<ReadoutCase, const char*>> {};

std::string withSeparator(std::string text, const std::string& separator) {
    const auto point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

TEST_P(Readouts, MainAndZoomReadouts) {
    const auto& [c, separator] = GetParam();
    support::ScriptedRandomSource source;
    model::ScopedRandomSource scoped(source);
    BenchModel bench;
    bench.setDecimalSeparator(separator);
    bench.FormCreate(kGraphics, kZoom);
    bench.setTypeIndex(c.type == SpectrumType::Emission ? 1 : 0);
    bench.bbGoClick();
    bench.scbMainScroll(c.offset);
    EXPECT_EQ(bench.view().readout, withSeparator(c.main, separator));

    bench.bbZoomClick();
    // The zoomed plot is centred on the wavelength under the cursor, held as a single.
    const auto centre = spectra::single(
        spectra::testing::CursorWavelength(c.type, c.offset, spectra::testing::FullRangeScale(c.type)));
    EXPECT_TRUE(bench.zoom() == zoomedPlot(c.type, element("Ba"), 11000, centre, 0));
    EXPECT_TRUE(bench.view().zoomBarEnabled);
    EXPECT_EQ(bench.view().readout, withSeparator(c.main, separator));  // a zoom leaves the readout
    bench.scbZoomScroll(80);
    EXPECT_EQ(bench.view().readout, withSeparator(c.zoom80, separator));
    bench.scbZoomScroll(161);
    EXPECT_EQ(bench.view().readout, withSeparator(c.zoom161, separator));
    bench.scbZoomScroll(0);
    EXPECT_EQ(bench.view().readout, withSeparator(c.zoom0, separator));
}

constexpr SpectrumType kAbs = SpectrumType::Absorption, kEm = SpectrumType::Emission;
const ReadoutCase kReadoutCases[] = {
    {kAbs, 0, "0.000", "-0.100", "-0.001", "0.100"},     {kAbs, 1, "0.007", "-0.093", "0.006", "0.107"},
    {kAbs, 100, "0.948", "0.848", "0.947", "1.048"},     {kAbs, 200, "2.790", "2.694", "2.793", "2.894"},
    {kAbs, 364, "10.300", "10.221", "10.321", "10.421"}, {kEm, 0, "0.000", "-0.100", "-0.001", "0.100"},
    {kEm, 10, "0.195", "0.095", "0.194", "0.295"},       {kEm, 100, "1.950", "1.850", "1.949", "2.050"},
    {kEm, 200, "3.900", "3.800", "3.899", "4.000"},      {kEm, 364, "7.100", "6.997", "7.097", "7.197"},
};

INSTANTIATE_TEST_SUITE_P(WorkedFigures, Readouts,
                         ::testing::Combine(::testing::ValuesIn(kReadoutCases), ::testing::Values(".", ",")));

// The main cursor: two line draws per notification, never a fill, the zoom untouched; the position is
// held to the bar's range, and a notification of the current position leaves the line where it was.
// A tap on the plot's column places the cursor whose green line is drawn in that very column; off either
// end of the bar's range, at that end.
// The zoomed plot's cursor at a column of that plot: the same origin, held to the zoom bar's range.
TEST_F(Bench, TheZoomCursorAtAColumnOfTheZoomedPlot) {
    bench.bbGoClick();
    bench.bbZoomClick();
    const int maximum = bench.view().zoomBarMaximum;
    ASSERT_EQ(maximum, 161);
    for (const auto& [column, position] : std::vector<std::pair<int, int>>{
             {-3, 0}, {0, 0}, {10, 0}, {11, 1}, {57, 47}, {171, 161}, {172, 161}, {180, 161}, {5000, 161}})
        EXPECT_EQ(bench.zoomCursorAt(column), position) << column;
}

TEST_F(Bench, TheCursorAtAColumnOfThePlotIsDrawnInThatColumn) {
    bench.bbGoClick();
    const int maximum = bench.view().mainBarMaximum;
    for (const int column : {0, 9, 10, 11, 57, maximum + 10, maximum + 11, 383, 5000, -3}) {
        const int position = bench.mainCursorAt(column);
        EXPECT_GE(position, 0) << column;
        EXPECT_LE(position, maximum) << column;
        // The cursor's line at that position is the plot's pixels changed by drawing it.
        spectra::Bitmap plain = bench.graphics();
        spectra::DrawCursor(plain, 0);
        spectra::Bitmap drawn = plain;
        spectra::DrawCursor(drawn, std::uint16_t(position));
        int changed = -1;
        for (int x = 0; x < drawn.width() && changed < 0; ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (drawn.pixel(x, y) != plain.pixel(x, y)) {
                    changed = x;
                    break;
                }
        EXPECT_EQ(changed, std::clamp(column, spectra::CursorOriginX(), spectra::CursorOriginX() + maximum))
            << column;
    }
}

TEST_F(Bench, MainCursorMovesWithoutRedrawingThePlot) {
    bench.bbGoClick();
    bench.bbZoomClick();
    const spectra::Bitmap plot = mainPlot(SpectrumType::Absorption, element("Ba"), 0, 0);
    ASSERT_TRUE(bench.graphics() == plot);
    const spectra::Bitmap zoomBefore = bench.zoom();
    const long long zoomRevision = bench.zoom().revision();
    struct Step {
        int position, cursor;
    };
    const Step steps[] = {{20, 20}, {21, 21}, {364, 364}, {400, 364}, {100, 100},
                          {-5, 0},  {0, 0},   {200, 200}, {200, 200}};
    for (const Step& s : steps) {
        const long long lines = bench.graphics().lineCount(), fills = bench.graphics().fillCount();
        const long long revision = bench.graphics().revision();
        bench.scbMainScroll(s.position);
        EXPECT_EQ(bench.CursorX(), s.cursor) << s.position;
        EXPECT_EQ(bench.view().mainBarPosition, s.cursor) << s.position;
        EXPECT_EQ(bench.graphics().lineCount() - lines, 2) << s.position;
        EXPECT_EQ(bench.graphics().fillCount(), fills) << s.position;
        EXPECT_GT(bench.graphics().revision(), revision) << s.position;
        // The plot as drawn, its cursor line moved from the origin to the new offset.
        spectra::Bitmap expected = plot;
        spectra::DrawCursor(expected, 0);
        spectra::DrawCursor(expected, std::uint16_t(s.cursor));
        EXPECT_TRUE(bench.graphics() == expected) << s.position;
    }
    EXPECT_TRUE(bench.zoom() == zoomBefore);
    EXPECT_EQ(bench.zoom().revision(), zoomRevision);
    EXPECT_EQ(bench.view().readout, "2.790");
}

// The rectangle a bitmap reports as painted holds every pixel that changed, through a user's session;
// a cursor move reports the columns of its two lines, a plot the whole bitmap, and nothing else painted
// reports an empty rectangle.
TEST_F(Bench, PaintedRectangleHoldsEveryChangedPixel) {
    // The smallest rectangle around the pixels in which two bitmaps differ.
    const auto changed = [](const spectra::Bitmap& before, const spectra::Bitmap& after) {
        model::PixelRect r{after.width(), after.height(), 0, 0};
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.bits()[y * after.width() + x] != after.bits()[y * after.width() + x])
                    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                         std::max(r.bottom, y + 1)};
        return r;
    };
    const auto inside = [](const model::PixelRect& inner, const model::PixelRect& outer) {
        return inner.empty() || (outer.left <= inner.left && outer.top <= inner.top &&
                                 inner.right <= outer.right && inner.bottom <= outer.bottom);
    };
    const model::PixelRect wholeGraphics{0, 0, kGraphics.width, kGraphics.height};
    EXPECT_EQ(bench.graphics().takeDamage(), wholeGraphics);  // new: painted all over
    bench.zoom().takeDamage();
    const std::pair<std::string, std::function<void()>> steps[] = {
        {"Получить", [&] { bench.bbGoClick(); }},
        {"cursor 20", [&] { bench.scbMainScroll(20); }},
        {"cursor 21", [&] { bench.scbMainScroll(21); }},
        {"cursor 300", [&] { bench.scbMainScroll(300); }},
        {"Увеличить", [&] { bench.bbZoomClick(); }},
        {"zoom cursor 50", [&] { bench.scbZoomScroll(50); }},
        {"another element", [&] { choose("Fe"); }},
        {"emission", [&] { bench.setTypeIndex(1); }},
        {"voltage", [&] { bench.Voltage_TrackChange(6); }},
        {"Получить again", [&] { bench.bbGoClick(); }},
        {"cursor 0", [&] { bench.scbMainScroll(0); }},
        {"cursor 364", [&] { bench.scbMainScroll(364); }},
    };
    for (const auto& [name, step] : steps) {
        const spectra::Bitmap graphics = bench.graphics(), zoom = bench.zoom();
        const int cursor = bench.CursorX();
        step();
        const model::PixelRect g = bench.graphics().takeDamage(), z = bench.zoom().takeDamage();
        EXPECT_TRUE(inside(changed(graphics, bench.graphics()), g)) << name;
        EXPECT_TRUE(inside(changed(zoom, bench.zoom()), z)) << name;
        if (name.starts_with("cursor")) {
            // The old line erased and the new one drawn: their columns, from y = 10 to H - 10.
            const int now = bench.CursorX(), left = 10 + std::min(cursor, now),
                      right = 10 + std::max(cursor, now);
            EXPECT_EQ(g, (model::PixelRect{left, 10, right + 1, kGraphics.height - 9})) << name;
            EXPECT_TRUE(z.empty()) << name;
        }
    }
    EXPECT_TRUE(bench.graphics().takeDamage().empty());
}

TEST_F(Bench, ZoomCursorMovesWithoutRedrawingThePlots) {
    bench.bbGoClick();
    bench.scbMainScroll(100);
    bench.bbZoomClick();
    const spectra::Bitmap zoom = bench.zoom(), plot = bench.graphics();
    const long long mainRevision = bench.graphics().revision();
    for (int position : {1, 50, 161, 200, -1}) {
        const long long lines = bench.zoom().lineCount(), fills = bench.zoom().fillCount();
        bench.scbZoomScroll(position);
        const int expectedCursor = std::clamp(position, 0, 161);
        EXPECT_EQ(bench.ZoomCursorX(), expectedCursor);
        EXPECT_EQ(bench.zoom().lineCount() - lines, 2);
        EXPECT_EQ(bench.zoom().fillCount(), fills);
        spectra::Bitmap expected = zoom;
        spectra::DrawCursor(expected, 0);
        spectra::DrawCursor(expected, std::uint16_t(expectedCursor));
        EXPECT_TRUE(bench.zoom() == expected);
    }
    EXPECT_TRUE(bench.graphics() == plot);
    EXPECT_EQ(bench.graphics().revision(), mainRevision);
}

// A zoom stays as drawn while the main cursor moves, but the zoom readout follows the main cursor.
TEST_F(Bench, ZoomReadoutFollowsTheMainCursor) {
    bench.bbGoClick();
    bench.scbMainScroll(100);
    bench.bbZoomClick();
    bench.scbZoomScroll(20);
    const spectra::Bitmap zoom = bench.zoom();
    bench.scbMainScroll(200);
    EXPECT_EQ(bench.view().readout, "2.790");
    EXPECT_TRUE(bench.zoom() == zoom);
    bench.scbZoomScroll(80);
    EXPECT_EQ(bench.view().readout, "2.793");
}

// Both cursors keep their offsets from plot to plot; the readout is computed anew.
TEST_F(Bench, CursorsKeepTheirOffsetsAcrossPlots) {
    bench.bbGoClick();
    bench.scbMainScroll(200);
    bench.bbZoomClick();
    bench.scbZoomScroll(80);
    choose("Fe");
    bench.bbGoClick();
    EXPECT_TRUE(bench.graphics() == mainPlot(kAbs, element("Fe"), 0, 200));
    EXPECT_EQ(bench.view().readout, "2.790");
    EXPECT_EQ(bench.view().title, kAbsorptionTitle + "Fe");
    bench.bbZoomClick();
    const auto centre = spectra::single(
        spectra::testing::CursorWavelength(kAbs, 200, spectra::testing::FullRangeScale(kAbs)));
    EXPECT_TRUE(bench.zoom() == zoomedPlot(kAbs, element("Fe"), 0, centre, 80));
}

TEST_F(Bench, HiddenSampleStaysUntilSelectedAgain) {
    source.script = {3, 3, 0};
    // A selection from code runs no handler and draws nothing.
    bench.selectEntry(entryOf("Неизвестный"));
    EXPECT_TRUE(source.asked().empty());
    bench.selectEntry(0);

    choose("Неизвестный");
    EXPECT_EQ(source.asked(), std::vector<std::uint32_t>({6}));
    EXPECT_EQ(bench.UnknownElement(), 14);
    for (int press = 0; press < 3; ++press) {
        bench.bbGoClick();
        EXPECT_TRUE(bench.graphics() == mainPlot(kAbs, 14, 0, 0));
        EXPECT_EQ(bench.view().title, kAbsorptionTitle + "Неизвестный");
    }
    EXPECT_EQ(source.asked().size(), 1u);

    choose("Ba");
    EXPECT_EQ(bench.UnknownElement(), 14);
    choose("Неизвестный");  // a new draw, which may give the same sample
    EXPECT_EQ(bench.UnknownElement(), 14);
    choose("Неизвестный");  // choosing it once more is a new selection too
    EXPECT_EQ(bench.UnknownElement(), 11);
    EXPECT_EQ(source.asked(), std::vector<std::uint32_t>({6, 6, 6}));
    bench.bbGoClick();
    EXPECT_TRUE(bench.graphics() == mainPlot(kAbs, 11, 0, 0));
}

// Every draw of the hidden sample is one of the six elements after the named ones.
TEST_F(Bench, HiddenSampleIsOneOfTheSix) {
    source.script = {0, 1, 2, 3, 4, 5};
    for (int expected = 11; expected <= 16; ++expected) {
        choose("Неизвестный");
        EXPECT_EQ(bench.UnknownElement(), expected);
    }
}

TEST_F(Bench, ChoosingAnElementOnlyDisablesZoom) {
    source.script = {5};
    bench.bbGoClick();
    bench.scbMainScroll(100);
    bench.bbZoomClick();
    bench.scbZoomScroll(50);
    bench.bbGoClick();
    const spectra::Bitmap plot = bench.graphics(), zoom = bench.zoom();
    const model::BenchView before = bench.view();
    for (const char* entry : {"Kr", "Неизвестный", "Ba"}) {
        choose(entry);
        const model::BenchView& v = bench.view();
        EXPECT_FALSE(v.zoomEnabled) << entry;
        EXPECT_TRUE(v.mainBarEnabled);
        EXPECT_TRUE(v.zoomBarEnabled);
        EXPECT_EQ(bench.CursorX(), 100);
        EXPECT_EQ(bench.ZoomCursorX(), 50);
        EXPECT_TRUE(bench.graphics() == plot);
        EXPECT_TRUE(bench.zoom() == zoom);
        EXPECT_EQ(v.title, before.title);
        EXPECT_EQ(v.readout, before.readout);
        EXPECT_TRUE(v.xCaptionVisible);
        EXPECT_EQ(v.yCaption, "imY");
    }
}

// Who enables and shows what, along one session through both types.
TEST_F(Bench, EnablingAndVisibility) {
    struct Step {
        const char* name;
        std::function<void()> act;
        bool zoom, mainBar, zoomBar, x, y, y2, voltageGroup;
    };
    const Step steps[] = {
        {"start", [] {}, false, false, false, false, false, false, false},
        {"plot", [&] { bench.bbGoClick(); }, true, true, false, true, true, false, false},
        {"zoom", [&] { bench.bbZoomClick(); }, true, true, true, true, true, false, false},
        {"element", [&] { choose("Sn"); }, false, true, true, true, true, false, false},
        {"plot again", [&] { bench.bbGoClick(); }, true, true, true, true, true, false, false},
        {"emission type", [&] { bench.setTypeIndex(1); }, false, true, true, true, true, false, true},
        {"emission plot", [&] { bench.bbGoClick(); }, true, true, true, true, false, true, true},
        {"voltage", [&] { bench.Voltage_TrackChange(4); }, true, true, true, true, false, true, true},
        {"emission zoom", [&] { bench.bbZoomClick(); }, true, true, true, true, false, true, true},
        {"same type again", [&] { bench.setTypeIndex(1); }, true, true, true, true, false, true, true},
        {"absorption type", [&] { bench.setTypeIndex(0); }, false, true, true, true, false, true, false},
        {"absorption plot", [&] { bench.bbGoClick(); }, true, true, true, true, true, false, false},
    };
    for (const Step& s : steps) {
        s.act();
        const model::BenchView& v = bench.view();
        EXPECT_EQ(v.zoomEnabled, s.zoom) << s.name;
        EXPECT_EQ(v.mainBarEnabled, s.mainBar) << s.name;
        EXPECT_EQ(v.zoomBarEnabled, s.zoomBar) << s.name;
        EXPECT_EQ(v.xCaptionVisible, s.x) << s.name;
        EXPECT_EQ(v.yCaption == "imY", s.y) << s.name;
        EXPECT_EQ(v.yCaption == "imY2", s.y2) << s.name;
        EXPECT_EQ(v.voltageGroupVisible, s.voltageGroup) << s.name;
    }
}

// A plot routine given no element (the hidden entry set from code, never drawn) reports and stops.
TEST_F(Bench, FailedPlotsChangeNothingButTheZoomButton) {
    ErrorBoxCatcher errors;
    bench.selectEntry(entryOf("Неизвестный"));
    bench.bbGoClick();
    EXPECT_EQ(errors.texts,
              std::vector<std::string>({"DrawAbsorptionGraphic has wrong \"AElements\" argument"}));
    const model::BenchView& v = bench.view();
    EXPECT_TRUE(v.zoomEnabled);
    EXPECT_FALSE(v.mainBarEnabled);
    EXPECT_FALSE(v.xCaptionVisible);
    EXPECT_EQ(v.yCaption, "");
    EXPECT_EQ(v.title, "");
    EXPECT_EQ(v.readout, "0");
    EXPECT_TRUE(isWhite(bench.graphics()));

    // No full-range plot has set a scale yet: there is nothing to enlarge, and nothing is tried.
    bench.selectEntry(0);
    bench.bbZoomClick();
    EXPECT_EQ(errors.texts.size(), 1u);
    EXPECT_TRUE(isWhite(bench.zoom()));

    bench.bbGoClick();
    const spectra::Bitmap plot = bench.graphics();
    bench.selectEntry(entryOf("Неизвестный"));
    bench.bbZoomClick();
    ASSERT_EQ(errors.texts.size(), 2u);
    EXPECT_EQ(errors.texts.back(), "DrawZoomedAbsorptionGraphic has wrong \"AElements\" argument");
    EXPECT_TRUE(isWhite(bench.zoom()));
    EXPECT_FALSE(v.zoomBarEnabled);
    EXPECT_TRUE(bench.graphics() == plot);
    EXPECT_EQ(v.readout, "0.000");

    bench.setTypeIndex(1);
    bench.bbGoClick();
    EXPECT_EQ(errors.texts.back(), "DrawEmissionGraphic has wrong \"AElements\" argument");
    EXPECT_EQ(v.title, kAbsorptionTitle + "Ba");
    EXPECT_EQ(v.yCaption, "imY");
    bench.bbZoomClick();
    EXPECT_EQ(errors.texts.back(), "DrawZoomedEmissionGraphic has wrong \"AElements\" argument");
    EXPECT_FALSE(v.zoomBarEnabled);
}

// What a window could never deliver changes nothing: a disabled control, an entry or a type that does
// not exist.
TEST_F(Bench, OddArgumentsAreIgnored) {
    const std::string hint = bench.view().plotHint;
    bench.cbElementsChange(-1);
    bench.cbElementsChange(11);
    bench.selectEntry(99);
    bench.setTypeIndex(2);
    bench.setTypeIndex(-1);
    bench.chooseType(7);
    const model::BenchView& v = bench.view();
    EXPECT_EQ(v.entry, 0);
    EXPECT_EQ(v.typeIndex, 0);
    EXPECT_EQ(v.plotHint, hint);
    EXPECT_TRUE(source.asked().empty());
}

// A control that is disabled or hidden does nothing, whatever else the bench's state would allow: each row
// brings the bench to a state where the control cannot be used, then uses it anyway.
TEST_F(Bench, DisabledAndHiddenControlsDoNothing) {
    struct Case {
        const char* name;
        std::function<void(BenchModel&)> setUp;
        std::function<void(BenchModel&)> use;
    };
    const auto plotted = [](BenchModel& b) {
        b.bbGoClick();
        b.scbMainScroll(120);
    };
    const Case cases[] = {
        {"main cursor before a plot", [](BenchModel&) {}, [](BenchModel& b) { b.scbMainScroll(100); }},
        {"zoom cursor before a zoom", plotted, [](BenchModel& b) { b.scbZoomScroll(100); }},
        {"zoom before a plot", [](BenchModel&) {}, [](BenchModel& b) { b.bbZoomClick(); }},
        // The scale of the last plot would still centre a zoom, but on an element no longer selected.
        {"zoom after another element is chosen",
         [&](BenchModel& b) {
             plotted(b);
             b.cbElementsChange(3);
         },
         [](BenchModel& b) { b.bbZoomClick(); }},
        {"zoom after the type changed",
         [&](BenchModel& b) {
             plotted(b);
             b.chooseType(1);
         },
         [](BenchModel& b) { b.bbZoomClick(); }},
        {"voltage while absorption hides it", plotted, [](BenchModel& b) { b.Voltage_TrackChange(7); }},
        {"type selector hidden by the command line",
         [](BenchModel& b) { b.FormShow("-1"); },
         [](BenchModel& b) { b.chooseType(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BenchModel b;
        b.FormCreate(kGraphics, kZoom);
        c.setUp(b);
        const std::vector<std::uint32_t> graphics(b.graphics().bits(),
                                                  b.graphics().bits() + kGraphics.width * kGraphics.height);
        const std::vector<std::uint32_t> zoom(b.zoom().bits(), b.zoom().bits() + kZoom.width * kZoom.height);
        const long long revisions = b.graphics().revision() + b.zoom().revision();
        const model::BenchView before = b.view();
        const int cursors = b.CursorX() * 1000 + b.ZoomCursorX();
        const int voltage = b.Voltage();

        c.use(b);

        const model::BenchView& after = b.view();
        EXPECT_EQ(b.graphics().revision() + b.zoom().revision(), revisions);
        EXPECT_TRUE(std::equal(graphics.begin(), graphics.end(), b.graphics().bits()));
        EXPECT_TRUE(std::equal(zoom.begin(), zoom.end(), b.zoom().bits()));
        EXPECT_EQ(after.readout, before.readout);
        EXPECT_EQ(after.typeIndex, before.typeIndex);
        EXPECT_EQ(after.zoomEnabled, before.zoomEnabled);
        EXPECT_EQ(after.zoomBarEnabled, before.zoomBarEnabled);
        EXPECT_EQ(after.voltageLabel, before.voltageLabel);
        EXPECT_EQ(after.voltagePosition, before.voltagePosition);
        EXPECT_EQ(after.plotHint, before.plotHint);
        EXPECT_EQ(b.CursorX() * 1000 + b.ZoomCursorX(), cursors);
        EXPECT_EQ(b.Voltage(), voltage);
    }
}

TEST(BenchVoltage, FollowsTheTrackBar) {
    struct Case {
        int position, voltage;
        const char* label;
    };
    const Case cases[] = {
        {0, 11000, "V = 11000 В"},
        {1, 21400, "V = 21400 В"},
        {2, 31800, "V = 31800 В"},
        {3, 42200, "V = 42200 В"},
        {4, 52600, "V = 52600 В"},
        {5, 63000, "V = 63000 В"},
        {6, 73400, "V = 73400 В"},
        {7, 83800, "V = 83800 В"},
        {8, 94200, "V = 94200 В"},
        {9, 104600, "V = 104600 В"},
        {10, 115000, "V = 115000 В"},
        // Beyond the track bar's ends: held to them.
        {11, 115000, "V = 115000 В"},
        {-1, 11000, "V = 11000 В"},
    };
    BenchModel bench;
    bench.FormCreate(kGraphics, kZoom);
    bench.setTypeIndex(1);  // the track bar shows with the emission spectrum only
    for (const Case& c : cases) {
        bench.Voltage_TrackChange(c.position);
        EXPECT_EQ(bench.Voltage(), c.voltage) << c.position;
        EXPECT_EQ(bench.view().voltageLabel, c.label) << c.position;
        EXPECT_EQ(bench.view().voltagePosition, std::clamp(c.position, 0, 10));
    }
}

// Barium at 21400 V: the title has no blank before "В", the label has one.
TEST_F(Bench, EmissionPlotOfBariumAt21400) {
    bench.setTypeIndex(1);
    bench.Voltage_TrackChange(1);
    bench.bbGoClick();
    EXPECT_TRUE(bench.graphics() == mainPlot(kEm, element("Ba"), 21400, 0));
    EXPECT_EQ(bench.view().title, kEmissionTitle + "Ba при напряжении 21400В");
    EXPECT_EQ(bench.view().voltageLabel, "V = 21400 В");
    EXPECT_EQ(bench.view().yCaption, "imY2");

    // Moving the track bar changes the label at once, the plot and its title only with the next plot;
    // a zoom then uses the new voltage around the old plot's cursor.
    bench.scbMainScroll(100);
    const spectra::Bitmap plot = bench.graphics();
    bench.Voltage_TrackChange(6);
    EXPECT_EQ(bench.view().voltageLabel, "V = 73400 В");
    EXPECT_TRUE(bench.graphics() == plot);
    EXPECT_EQ(bench.view().title, kEmissionTitle + "Ba при напряжении 21400В");
    EXPECT_TRUE(bench.view().zoomEnabled);
    bench.bbZoomClick();
    const auto centre =
        spectra::single(spectra::testing::CursorWavelength(kEm, 100, spectra::testing::FullRangeScale(kEm)));
    EXPECT_TRUE(bench.zoom() == zoomedPlot(kEm, element("Ba"), 73400, centre, 0));
    EXPECT_TRUE(bench.graphics() == plot);

    // The longest title: the hidden sample at 115000 V.
    source.script = {0};
    choose("Неизвестный");
    bench.Voltage_TrackChange(10);
    bench.bbGoClick();
    EXPECT_EQ(bench.view().title, kEmissionTitle + "Неизвестный при напряжении 115000В");
}

// Switching the type keeps the plot, its title and caption; the cursor then reads by the new type's
// formula on the old plot's scale.
TEST_F(Bench, SwitchingTheTypeKeepsThePlot) {
    struct Case {
        int plotType, readType, offset;
        const char* readout;
    };
    const Case cases[] = {
        {1, 0, 100, "88.100"},
        {1, 0, 364, "1.25E007"},
        {0, 1, 364, "1.050"},
    };
    for (const Case& c : cases) {
        bench.setTypeIndex(c.plotType);
        bench.bbGoClick();
        bench.bbZoomClick();
        const spectra::Bitmap plot = bench.graphics(), zoom = bench.zoom();
        const model::BenchView before = bench.view();
        bench.setTypeIndex(c.readType);
        const model::BenchView& v = bench.view();
        EXPECT_EQ(v.voltageGroupVisible, c.readType == 1);
        EXPECT_EQ(v.plotHint, c.readType == 1 ? BenchModel::emissionHint() : BenchModel::absorptionHint());
        EXPECT_FALSE(v.zoomEnabled);
        EXPECT_TRUE(bench.graphics() == plot);
        EXPECT_TRUE(bench.zoom() == zoom);
        EXPECT_EQ(v.title, before.title);
        EXPECT_EQ(v.readout, before.readout);
        EXPECT_EQ(v.yCaption, before.yCaption);
        bench.scbMainScroll(c.offset);
        EXPECT_EQ(v.readout, c.readout) << c.offset;
        bench.scbMainScroll(0);
    }
    // The widest reading the window can show: the zoom readout of that crossing.
    bench.setTypeIndex(1);
    bench.bbGoClick();
    bench.scbMainScroll(364);
    bench.bbZoomClick();
    bench.setTypeIndex(0);
    bench.scbZoomScroll(80);
    EXPECT_EQ(bench.view().readout, "1.2517E007");
}

// Two benches in one process, side by side: each reads its cursors and centres its zoom by the scale of its
// own last plot, whatever the other plots in between (also the crossing readout after a type switch).
TEST(TwoBenches, EachReadsByItsOwnPlots) {
    support::ScriptedRandomSource source;
    model::ScopedRandomSource scoped(source);
    BenchModel emission, absorption;
    emission.FormCreate(kGraphics, kZoom);
    absorption.FormCreate({300, 200}, {150, 200});  // other sizes, so other scales
    emission.setTypeIndex(1);
    emission.bbGoClick();
    absorption.bbGoClick();
    emission.scbMainScroll(100);
    absorption.scbMainScroll(100);
    EXPECT_EQ(emission.view().readout, "1.950");
    // The second bench reads as it would alone.
    BenchModel alone;
    alone.FormCreate({300, 200}, {150, 200});
    alone.bbGoClick();
    alone.scbMainScroll(100);
    EXPECT_EQ(absorption.view().readout, alone.view().readout);
    EXPECT_NE(absorption.view().readout, emission.view().readout);

    // A zoom is centred by the bench's own full-range plot, though the other bench plotted last.
    absorption.bbGoClick();
    emission.bbZoomClick();
    const auto centre =
        spectra::single(spectra::EmissionCursorWavelength(100, *emission.scale(model::PlotRange::Full)));
    EXPECT_TRUE(emission.zoom() == zoomedPlot(SpectrumType::Emission, element("Ba"), 11000, centre, 0));
    EXPECT_EQ(emission.scale(model::PlotRange::Full),
              spectra::testing::FullRangeScale(SpectrumType::Emission));
    EXPECT_EQ(emission.scale(model::PlotRange::Zoom)->x, 780.0L);
    EXPECT_FALSE(absorption.scale(model::PlotRange::Zoom));

    // After a type switch, each reads its own plot with the new type's formula.
    emission.setTypeIndex(0);
    absorption.setTypeIndex(1);
    emission.scbMainScroll(100);
    absorption.scbMainScroll(200);
    EXPECT_EQ(emission.view().readout, "88.100");
    EXPECT_EQ(absorption.view().readout,
              spectra::FormatReadout(200 / absorption.scale(model::PlotRange::Full)->x, 3, "."));
}

// The start states that the chosen work and the first command-line argument give. Before the window is
// shown "Получить" is pressed once, so that a run of rg_TypeClick inside FormShow shows as a disabled
// "Увеличить".
TEST(BenchStart, ChosenWorkAndCommandLine) {
    struct Case {
        int work;
        const char* argument;
        int type;
        bool selectorVisible, typeClickInFormShow;
    };
    const Case cases[] = {
        {0, "", 0, true, false},
        {0, "-1", 1, false, true},
        {0, "-12", 0, true, false},
        {1, "", 1, false, false},
        {1, "-1", 1, false, false},
        {1, "-12", 0, false, true},
        // Only an exact match counts.
        {0, "-01", 0, true, false},
        {0, "-1 ", 0, true, false},
        {0, "-12x", 0, true, false},
        {0, "-zxdpd", 0, true, false},
        {1, "-2", 1, false, false},
    };
    for (const Case& c : cases) {
        support::ScriptedRandomSource source;
        model::ScopedRandomSource scoped(source);
        BenchModel bench;
        bench.FormCreate(kGraphics, kZoom);
        // What choosing the work writes.
        bench.writeChoice(model::chooseWork(c.work));
        bench.bbGoClick();
        bench.FormShow(c.argument);
        const model::BenchView& v = bench.view();
        const std::string name = std::to_string(c.work) + " '" + c.argument + "'";
        EXPECT_EQ(v.typeIndex, c.type) << name;
        EXPECT_EQ(v.typeSelectorVisible, c.selectorVisible) << name;
        EXPECT_EQ(v.voltageGroupVisible, c.type == 1) << name;
        EXPECT_EQ(v.plotHint, c.type == 1 ? BenchModel::emissionHint() : BenchModel::absorptionHint())
            << name;
        EXPECT_EQ(v.zoomEnabled, !c.typeClickInFormShow) << name;
    }
}

// ---- What a screen reader and a listener get of the cursors ----

// The cursors' texts: the reading the readout shows (its digits and separator) and the curve under the
// cursor; the feature keys move the cursor as its bar does, and the readout follows.
TEST_F(Bench, CursorTextsAndFeatureKeys) {
    bench.setDecimalSeparator(",");
    EXPECT_EQ(bench.view().mainCursorText, "");
    bench.nextPlace(model::PlotRange::Full);  // the bar is disabled before a plot
    EXPECT_EQ(bench.CursorX(), 0);

    choose("U");
    bench.bbGoClick();
    // Nothing of the curve at the y axis: uranium's curve begins at column 17.
    EXPECT_EQ(bench.view().mainCursorText, "λ = 0,000 Å, кривой нет");
    bench.nextPlace(model::PlotRange::Full);
    // The K edge: from (25, 302) down to (25, 308), 42 of the plot's 334 pixels high.
    EXPECT_EQ(bench.CursorX(), 15);
    EXPECT_EQ(bench.view().mainBarPosition, 15);
    // The cursor at 15 reads 0.105 (the edge itself, 0.107734 angstrom, rounds to this column).
    EXPECT_EQ(bench.view().readout, "0,105");
    EXPECT_EQ(bench.view().mainCursorText, "λ = 0,105 Å, кривая на 13 % высоты, крутой спад");
    EXPECT_TRUE(bench.graphics() == mainPlot(kAbs, element("U"), 0, 15));
    // Uranium's nine edges one after the other, and back.
    std::vector<int> stops{15};
    for (int i = 0; i < 12; ++i) {
        bench.nextPlace(model::PlotRange::Full);
        if (bench.CursorX() != stops.back()) stops.push_back(bench.CursorX());
    }
    EXPECT_EQ(stops.size(), 9u);
    for (int stop : stops) EXPECT_EQ(bench.curve(model::PlotRange::Full).featureAt(stop), model::CurveFeature::SteepFall);
    for (auto it = stops.rbegin() + 1; it != stops.rend(); ++it) {
        bench.previousPlace(model::PlotRange::Full);
        EXPECT_EQ(bench.CursorX(), *it);
    }
    bench.previousPlace(model::PlotRange::Full);  // none left of the first
    EXPECT_EQ(bench.CursorX(), 15);
    // A worked readout with the curve under it, away from any edge.
    bench.scbMainScroll(200);
    EXPECT_EQ(bench.view().readout, "2,790");
    EXPECT_EQ(bench.view().mainCursorText.rfind("λ = 2,790 Å, кривая на ", 0), 0u) << bench.view().mainCursorText;
    EXPECT_EQ(bench.view().mainCursorText.find("крут"), std::string::npos);

    // The zoom cursor: five digits, the zoomed plot's own curve.
    bench.bbZoomClick();
    EXPECT_EQ(bench.view().zoomName, "Увеличенный спектр U около 2,790 Å");
    EXPECT_EQ(bench.view().zoomDescription,
              "Ось абсцисс: длина волны λ от 2,690 до 2,890 Å. Ось ординат: коэффициент поглощения k.");
    EXPECT_EQ(bench.view().plotDescription,
              "Ось абсцисс: длина волны λ от 0,000 до 9,950 Å, логарифмическая шкала. Ось ординат: "
              "коэффициент поглощения k.");
    bench.scbZoomScroll(80);
    EXPECT_EQ(bench.view().readout, "2,793");
    EXPECT_EQ(bench.view().zoomCursorText.rfind("λ = 2,793 Å, кривая на ", 0), 0u) << bench.view().zoomCursorText;
}

// The worked zoom of the emission plot: iron at 11000 V around the cursor at 99, where the K-L2 peak
// reaches row 308 at x = 95.
TEST_F(Bench, ZoomCursorFindsTheLine) {
    choose("Fe");
    bench.setTypeIndex(1);
    bench.bbGoClick();
    bench.scbMainScroll(90);
    bench.nextPlace(model::PlotRange::Full);
    EXPECT_EQ(bench.CursorX(), 99);
    EXPECT_EQ(bench.view().mainCursorText, "λ = 1.930 Å, кривая на 13 % высоты, пик");
    bench.bbZoomClick();
    EXPECT_TRUE(bench.zoom() == zoomedPlot(kEm, element("Fe"), 11000, 1.93036f, 0));
    EXPECT_EQ(bench.view().zoomName, "Увеличенный спектр Fe около 1.930 Å");
    bench.scbZoomScroll(83);
    bench.nextPlace(model::PlotRange::Zoom);
    EXPECT_EQ(bench.ZoomCursorX(), 85);
    EXPECT_EQ(bench.view().zoomCursorText, "λ = " + bench.view().readout + " Å, кривая на 11 % высоты, пик");
    EXPECT_EQ(bench.CursorX(), 99);  // the zoom's keys leave the main cursor
}

// The emission spectrum's short-wave limit is the first stop of `]` and the last of `[`, named as the
// limit: barium at 42200 V, where the curve rises into the L lines right at the limit.
TEST_F(Bench, ShortWaveLimitIsAStop) {
    choose("Ba");
    bench.setTypeIndex(1);
    bench.Voltage_TrackChange(3);
    bench.bbGoClick();
    bench.nextPlace(model::PlotRange::Full);
    EXPECT_EQ(bench.CursorX(), 15);
    EXPECT_EQ(bench.view().mainCursorText.rfind("λ = ", 0), 0u);
    EXPECT_EQ(bench.view().mainCursorText.substr(bench.view().mainCursorText.rfind(", ")),
              ", коротковолновая граница");
    bench.nextPlace(model::PlotRange::Full);
    EXPECT_GT(bench.CursorX(), 15);
    bench.previousPlace(model::PlotRange::Full);
    EXPECT_EQ(bench.CursorX(), 15);
}

// The hidden samples: whatever the cursor stands on, nothing the screen reader hears names the element.
TEST_F(Bench, HiddenSamplesStayHidden) {
    source.script = {0, 1, 2, 3, 4, 5};
    for (int type : {0, 1}) {
        bench.setTypeIndex(type);
        for (int hidden = 11; hidden <= 16; ++hidden) {
            choose("Неизвестный");
            ASSERT_EQ(bench.UnknownElement(), hidden);
            bench.bbGoClick();
            bench.scbMainScroll(0);
            std::vector<std::string> heard{bench.view().plotName, bench.view().plotDescription};
            for (int i = 0; i < 20; ++i) {
                bench.nextPlace(model::PlotRange::Full);
                heard.push_back(bench.view().mainCursorText);
            }
            bench.bbZoomClick();
            heard.push_back(bench.view().zoomName);
            heard.push_back(bench.view().zoomDescription);
            for (int i = 0; i < 10; ++i) {
                bench.nextPlace(model::PlotRange::Zoom);
                heard.push_back(bench.view().zoomCursorText);
            }
            EXPECT_NE(bench.view().zoomName.find("Неизвестный"), std::string::npos);
            for (int e = 1; e <= spectra::kElementCount; ++e)
                for (const std::string& text : heard)
                    EXPECT_EQ(text.find(spectra::Elements[std::size_t(e)].Name), std::string::npos)
                        << text << " names " << spectra::Elements[std::size_t(e)].Name;
        }
        source.script.insert(source.script.end(), {0, 1, 2, 3, 4, 5});
    }
}

// The sound: off at start and then nothing is due; on, one tone per cursor move whose pitch is the
// curve's height at the new place, none where no curve shows; the whole plot in three seconds.
TEST_F(Bench, TonesFollowTheCurve) {
    choose("U");
    bench.bbGoClick();
    bench.scbMainScroll(100);
    bench.playSpectrum(model::PlotRange::Full);
    EXPECT_TRUE(bench.takeTones().empty());
    EXPECT_FALSE(bench.view().soundOn);

    bench.setSoundOption("yes");
    EXPECT_FALSE(bench.view().soundOn);
    bench.setSoundOption("on");
    EXPECT_TRUE(bench.view().soundOn);
    const model::CurveReading& curve = bench.curve(model::PlotRange::Full);
    for (int offset : {100, 150, 15, 0, 364}) {
        bench.scbMainScroll(offset);
        const std::vector<model::Tone> tones = bench.takeTones();
        if (!curve.heightPercent(offset)) {
            EXPECT_TRUE(tones.empty()) << offset;
            continue;
        }
        ASSERT_EQ(tones.size(), 1u) << offset;
        EXPECT_DOUBLE_EQ(tones[0].frequency, model::toneFrequency(*curve.heightPercent(offset)));
        EXPECT_DOUBLE_EQ(tones[0].seconds, BenchModel::kMoveToneSeconds);
    }
    // Higher on the curve, higher in pitch: uranium's curve climbs from 100 to 150 (no edge between).
    bench.scbMainScroll(100);
    bench.scbMainScroll(150);
    const std::vector<model::Tone> climb = bench.takeTones();
    ASSERT_EQ(climb.size(), 2u);
    EXPECT_GT(*curve.height(150), *curve.height(100));
    EXPECT_GT(climb[1].frequency, climb[0].frequency);
    // The feature keys are moves like any other.
    bench.nextPlace(model::PlotRange::Full);
    EXPECT_EQ(bench.takeTones().size(), 1u);

    bench.playSpectrum(model::PlotRange::Full);
    const std::vector<model::Tone> sweep = bench.takeTones();
    ASSERT_EQ(sweep.size(), 365u);
    double total = 0;
    for (std::size_t o = 0; o < sweep.size(); ++o) {
        total += sweep[o].seconds;
        const std::optional<int> percent = curve.heightPercent(int(o));
        EXPECT_DOUBLE_EQ(sweep[o].frequency, percent ? model::toneFrequency(*percent) : 0.0) << o;
    }
    EXPECT_NEAR(total, BenchModel::kSweepSeconds, 1e-9);
    bench.playSpectrum(model::PlotRange::Zoom);  // no zoomed plot yet
    EXPECT_TRUE(bench.takeTones().empty());

    bench.playSpectrum(model::PlotRange::Full);
    bench.toggleSound();  // switching off drops what was due
    EXPECT_FALSE(bench.view().soundOn);
    EXPECT_TRUE(bench.takeTones().empty());
    bench.scbMainScroll(120);
    EXPECT_TRUE(bench.takeTones().empty());
}
