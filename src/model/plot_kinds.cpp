// The plot kinds' table: each kind's routine and cursor formula from the core, its texts by id.
#include "model/plot_kinds.h"

namespace model {

namespace {

using spectra::SpectrumType;

const std::array<PlotKind, kPlotKindCount> kKinds = {{
    {"absorption", SpectrumKind::Absorption, PlotRange::Full, false,
     [](const PlotInputs& in, spectra::Canvas& canvas) {
         return spectra::DrawAbsorptionGraphic(in.element, canvas);
     },
     [](const CursorPlace& at) { return spectra::CursorWavelength(SpectrumType::Absorption, at.offset); },
     "spectrum.absorption.title", "spectrum.absorption.hint", "imY", "spectrum.absorption.description"},
    {"absorption-zoom", SpectrumKind::Absorption, PlotRange::Zoom, false,
     [](const PlotInputs& in, spectra::Canvas& canvas) {
         return spectra::DrawZoomedAbsorptionGraphic(in.element, canvas, in.centre);
     },
     [](const CursorPlace& at) {
         return spectra::ZoomCursorWavelength(SpectrumType::Absorption, at.offset, at.zoomOffset,
                                              at.zoomRange);
     },
     "", "", "", "spectrum.absorption.description.zoom"},
    {"emission", SpectrumKind::Emission, PlotRange::Full, true,
     [](const PlotInputs& in, spectra::Canvas& canvas) {
         return spectra::DrawEmissionGraphic(in.element, in.voltage, canvas);
     },
     [](const CursorPlace& at) { return spectra::CursorWavelength(SpectrumType::Emission, at.offset); },
     "spectrum.emission.title", "spectrum.emission.hint", "imY2", "spectrum.emission.description"},
    {"emission-zoom", SpectrumKind::Emission, PlotRange::Zoom, true,
     [](const PlotInputs& in, spectra::Canvas& canvas) {
         return spectra::DrawZoomedEmissionGraphic(in.element, in.voltage, canvas, in.centre);
     },
     [](const CursorPlace& at) {
         return spectra::ZoomCursorWavelength(SpectrumType::Emission, at.offset, at.zoomOffset, at.zoomRange);
     },
     "", "", "", "spectrum.emission.description"},
}};

}  // namespace

const std::array<PlotKind, kPlotKindCount>& plotKinds() {
    return kKinds;
}

const PlotKind& plotKind(SpectrumKind spectrum, PlotRange range) {
    for (const PlotKind& kind : kKinds)
        if (kind.spectrum == spectrum && kind.range == range) return kind;
    return kKinds.front();  // every pair is in the table
}

const PlotKind* findPlotKind(std::string_view name) {
    for (const PlotKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace model
