// The plot kinds' table: every kind wired to its own routine and cursor formula (a swap would draw or read
// another spectrum), one full-range kind and one zoom per spectrum, the texts and pictures it names
// present, and a refused input drawing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "model/catalogue.h"
#include "model/plot_kinds.h"
#include "spectra/error_hook.h"
#include "spectra/plots.h"

namespace {

using model::PlotKind;
using model::PlotRange;
using model::SpectrumKind;
using spectra::Bitmap;

constexpr std::uint8_t kFe = 2;
constexpr std::uint32_t kVoltage = 21400;
constexpr spectra::single kCentre = 1.5f;

// Each kind by name, with the core's routine it must draw with and the cursor formula it must read with.
struct Row {
    const char* name;
    std::function<spectra::PlotResult(Bitmap&)> core;
    spectra::extended (*formula)(spectra::extended offset, const spectra::PlotScale& scale);
    int width;
};

const Row kRows[] = {
    {"absorption", [](Bitmap& b) { return spectra::DrawAbsorptionGraphic(kFe, b); },
     spectra::AbsorptionCursorWavelength, 384},
    {"absorption-zoom", [](Bitmap& b) { return spectra::DrawZoomedAbsorptionGraphic(kFe, b, kCentre); },
     spectra::AbsorptionCursorWavelength, 181},
    {"emission", [](Bitmap& b) { return spectra::DrawEmissionGraphic(kFe, kVoltage, b); },
     spectra::EmissionCursorWavelength, 384},
    {"emission-zoom", [](Bitmap& b) { return spectra::DrawZoomedEmissionGraphic(kFe, kVoltage, b, kCentre); },
     spectra::EmissionCursorWavelength, 181},
};

TEST(PlotKinds, EachKindDrawsWithItsOwnRoutineAndReadsWithItsOwnFormula) {
    ASSERT_EQ(std::size(kRows), model::plotKinds().size());
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const PlotKind* kind = model::findPlotKind(row.name);
        ASSERT_NE(kind, nullptr);
        Bitmap byTable(row.width, 355), byCore(row.width, 355);
        const spectra::PlotResult scale =
            kind->draw({.element = kFe, .voltage = kVoltage, .centre = kCentre}, byTable);
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale, row.core(byCore));
        EXPECT_TRUE(byTable == byCore);
        // On the scale of the full-range plot of the same spectrum.
        Bitmap full(384, 355);
        const spectra::PlotResult fullScale = model::plotKind(kind->spectrum, PlotRange::Full)
                                                  .draw({.element = kFe, .voltage = kVoltage}, full);
        ASSERT_TRUE(fullScale);
        for (const int offset : {0, 100, 364}) {
            const model::CursorPlace at{
                .offset = spectra::extended(offset), .zoomOffset = 40, .zoomRange = 161, .scale = *fullScale};
            const spectra::extended expected =
                kind->range == PlotRange::Full
                    ? row.formula(at.offset, at.scale)
                    : spectra::ZoomCursorWavelength(row.formula(at.offset, at.scale), at.zoomOffset,
                                                    at.zoomRange);
            EXPECT_TRUE(kind->cursorWavelength(at) == expected) << "offset " << offset;
        }
    }
}

TEST(PlotKinds, EachSpectrumHasOneFullRangeKindAndOneZoom) {
    std::set<std::string_view> names;
    for (const PlotKind& kind : model::plotKinds()) {
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
        EXPECT_EQ(&model::plotKind(kind.spectrum, kind.range), &kind) << kind.name;
        EXPECT_EQ(model::findPlotKind(kind.name), &kind);
        // Both kinds of a spectrum take the same inputs.
        const PlotRange other = kind.range == PlotRange::Full ? PlotRange::Zoom : PlotRange::Full;
        EXPECT_EQ(model::plotKind(kind.spectrum, other).usesVoltage, kind.usesVoltage) << kind.name;
    }
    EXPECT_TRUE(model::plotKind(SpectrumKind::Emission, PlotRange::Full).usesVoltage);
    EXPECT_FALSE(model::plotKind(SpectrumKind::Absorption, PlotRange::Full).usesVoltage);
    EXPECT_EQ(model::findPlotKind("atlas"), nullptr);
    EXPECT_EQ(model::findPlotKind(""), nullptr);
}

// What is counted or listed from the table: the spectra (the bench's types), their names, the caption
// pictures and the kinds' names as the texts list them.
TEST(PlotKinds, CountsAndListsComeFromTheTable) {
    EXPECT_EQ(model::spectrumCount(), 2);
    EXPECT_EQ(model::spectrumName(SpectrumKind::Absorption), "absorption");
    EXPECT_EQ(model::spectrumName(SpectrumKind::Emission), "emission");
    EXPECT_EQ(model::captionPictures(), (std::vector<std::string_view>{"imY", "imY2"}));
    EXPECT_EQ(model::plotKindNames(), "absorption, absorption-zoom, emission, emission-zoom");
    EXPECT_THROW(model::plotKind(SpectrumKind(2), PlotRange::Full), std::out_of_range);
}

// A full-range kind names a title template with the element (and the voltage where it takes one), a hint
// and a caption picture that the program has; a zoom names none (the zoomed pane has no title).
TEST(PlotKinds, TheTextsAndPicturesAKindNamesExist) {
    const model::Catalogue& source = model::Catalogue::of(model::Catalogue::kSourceLanguage);
    for (const PlotKind& kind : model::plotKinds()) {
        SCOPED_TRACE(std::string(kind.name));
        if (kind.range == PlotRange::Zoom) {
            EXPECT_TRUE(kind.title.empty() && kind.hint.empty() && kind.captionPicture.empty());
            continue;
        }
        ASSERT_TRUE(source.has(kind.title));
        EXPECT_NE(source.text(kind.title).find("{element}"), std::string::npos);
        EXPECT_EQ(source.text(kind.title).find("{voltage}") != std::string::npos, kind.usesVoltage);
        ASSERT_TRUE(source.has(kind.hint));
        EXPECT_NE(source.text(kind.hint).find('|'), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(XRAY_RESOURCES_DIR) /
                                                     (std::string(kind.captionPicture) + ".png")));
    }
}

TEST(PlotKinds, ARefusedInputDrawsNothing) {
    std::vector<std::string> refusals;
    spectra::SetErrorBoxHandler([&](std::string_view text) { refusals.emplace_back(text); });
    for (const PlotKind& kind : model::plotKinds()) {
        SCOPED_TRACE(std::string(kind.name));
        Bitmap bitmap(181, 355);
        EXPECT_FALSE(kind.draw({.element = 17, .voltage = kVoltage, .centre = kCentre}, bitmap));
        EXPECT_TRUE(bitmap == Bitmap(181, 355));
        if (kind.usesVoltage) {
            EXPECT_FALSE(kind.draw({.element = kFe, .voltage = 0, .centre = kCentre}, bitmap));
            EXPECT_TRUE(bitmap == Bitmap(181, 355));
        }
    }
    spectra::SetErrorBoxHandler(nullptr);
    EXPECT_EQ(refusals.size(), 6u);
}

}  // namespace
