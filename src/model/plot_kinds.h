// The plot kinds as one table: for each its name, the spectrum it shows and whether it is the zoom of
// that spectrum, its draw routine, the formula that turns a cursor into a wavelength, the catalogue ids of
// its title template and hint, the caption picture of its y axis, the description of its axes and its
// spectrum's item in the type selector. The bench model, xray-plot and the page's bindings read this table
// instead of telling the kinds apart themselves; the number of kinds, the number of spectra (the bench's
// types) and the list of kind names in the texts all come from it.
//
//   const model::PlotKind& kind = model::plotKind(model::SpectrumKind::Emission, model::PlotRange::Full);
//   const spectra::PlotResult scale = kind.draw({.element = 3, .voltage = 11000}, bitmap);
//   if (scale) kind.cursorWavelength({.offset = 100, .scale = *scale});
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spectra/canvas.h"
#include "spectra/plots.h"

namespace model {

// The spectrum a kind shows; its number is the bench's type selector's index (0 absorption, 1 emission,
// and so on for each further spectrum of the table).
enum class SpectrumKind { Absorption = 0, Emission = 1 };
// The whole range, or the 0.2 angstrom around a centre.
enum class PlotRange { Full, Zoom };

// What a draw routine takes: the element (1..16), the tube voltage in V (emission only) and a zoom's
// centre in angstrom (zooms only).
struct PlotInputs {
    std::uint8_t element = 0;
    std::uint32_t voltage = 0;
    spectra::single centre = 0;
};

// Where the cursors stand: the main cursor `offset` pixels right of the y axis of a full-range plot of
// scale `scale`, and for a zoom the zoom cursor at `zoomOffset` of a bar whose range is 0..`zoomRange`.
struct CursorPlace {
    spectra::extended offset = 0;
    spectra::extended zoomOffset = 0;
    spectra::extended zoomRange = 0;
    spectra::PlotScale scale;
};

struct PlotKind {
    std::string_view name;  // xray-plot's word for it: "absorption", "absorption-zoom", ...
    SpectrumKind spectrum;
    PlotRange range;
    bool usesVoltage;  // the emission kinds: a tube voltage is one of their inputs
    // Draws the plot and returns its scale; none (after the error box) when the core refused the inputs,
    // and then nothing was drawn.
    spectra::PlotResult (*draw)(const PlotInputs& inputs, spectra::Canvas& canvas);
    // The wavelength in angstrom under the cursor, on the full-range plot of the place's scale (whichever
    // spectrum that plot showed).
    spectra::extended (*cursorWavelength)(const CursorPlace& place);
    std::string_view title;  // catalogue id of the title template ({element}, {voltage}); empty: none
    std::string_view hint;   // catalogue id of the plot's hint ("short|long"); empty: none
    std::string_view captionPicture;  // the y axis's caption picture shown beside the plot; empty: none
    std::string_view description;     // catalogue id of what a screen reader says of its axes ({from}, {to})
    std::string_view typeItem;        // catalogue id of its spectrum's item in the bench's type selector
                                      // (full-range kinds); empty: none
};

// The kinds in the order absorption, absorption zoom, emission, emission zoom: each spectrum's full range
// and then its zoom.
const std::vector<PlotKind>& plotKinds();
// The kind of a spectrum and range; throws std::out_of_range when the table has none.
const PlotKind& plotKind(SpectrumKind spectrum, PlotRange range);
// The kind of the given name; nullptr when none has it.
const PlotKind* findPlotKind(std::string_view name);

// The number of spectra: of the kinds with the full range, one for each.
int spectrumCount();
// The name of a spectrum: the name of its full-range kind ("absorption", "emission").
std::string_view spectrumName(SpectrumKind spectrum);
// The caption pictures of the kinds, each once, in the table's order ("imY", "imY2").
std::vector<std::string_view> captionPictures();
// The kinds' names as the texts list them: "absorption, absorption-zoom, emission, emission-zoom".
std::string plotKindNames();

// The type selector's items: the typeItem of each spectrum's full-range kind, in the table's order.
std::vector<std::string_view> spectrumTypeItems();

// Puts `kinds` in place of the table (a test's fixture of a further spectrum) and returns the table it
// replaced. What is described from the table (the bench's type selector) is made anew from then on.
std::vector<PlotKind> usePlotKinds(std::vector<PlotKind> kinds);
// Grows with each usePlotKinds, so that what is built from the table knows when to build again.
int plotKindsRevision();

}  // namespace model
