// The plot kinds' table: each kind's routine and cursor formula from the core, its texts by id.
#include "model/plot_kinds.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace model {

namespace {

std::vector<PlotKind> builtInKinds() {
    return {
        {"absorption", SpectrumKind::Absorption, PlotRange::Full, false,
         [](const PlotInputs& in, spectra::Canvas& canvas) {
             return spectra::DrawAbsorptionGraphic(in.element, canvas);
         },
         [](const CursorPlace& at) { return spectra::AbsorptionCursorWavelength(at.offset, at.scale); },
         "spectrum.absorption.title", "spectrum.absorption.hint", "imY", "spectrum.absorption.description",
         "bench.type.absorption"},
        {"absorption-zoom", SpectrumKind::Absorption, PlotRange::Zoom, false,
         [](const PlotInputs& in, spectra::Canvas& canvas) {
             return spectra::DrawZoomedAbsorptionGraphic(in.element, canvas, in.centre);
         },
         [](const CursorPlace& at) {
             return spectra::ZoomCursorWavelength(spectra::AbsorptionCursorWavelength(at.offset, at.scale),
                                                  at.zoomOffset, at.zoomRange);
         },
         "", "", "", "spectrum.absorption.description.zoom", ""},
        {"emission", SpectrumKind::Emission, PlotRange::Full, true,
         [](const PlotInputs& in, spectra::Canvas& canvas) {
             return spectra::DrawEmissionGraphic(in.element, in.voltage, canvas);
         },
         [](const CursorPlace& at) { return spectra::EmissionCursorWavelength(at.offset, at.scale); },
         "spectrum.emission.title", "spectrum.emission.hint", "imY2", "spectrum.emission.description",
         "bench.type.emission"},
        {"emission-zoom", SpectrumKind::Emission, PlotRange::Zoom, true,
         [](const PlotInputs& in, spectra::Canvas& canvas) {
             return spectra::DrawZoomedEmissionGraphic(in.element, in.voltage, canvas, in.centre);
         },
         [](const CursorPlace& at) {
             return spectra::ZoomCursorWavelength(spectra::EmissionCursorWavelength(at.offset, at.scale),
                                                  at.zoomOffset, at.zoomRange);
         },
         "", "", "", "spectrum.emission.description", ""},
    };
}

struct Table {
    std::vector<PlotKind> kinds = builtInKinds();
    int revision = 0;
};

Table& tableState() {
    static Table t;
    return t;
}

std::vector<PlotKind>& table() {
    return tableState().kinds;
}

}  // namespace

const std::vector<PlotKind>& plotKinds() {
    return table();
}

const PlotKind& plotKind(SpectrumKind spectrum, PlotRange range) {
    for (const PlotKind& kind : table())
        if (kind.spectrum == spectrum && kind.range == range) return kind;
    throw std::out_of_range("no plot kind for spectrum " + std::to_string(int(spectrum)));
}

const PlotKind* findPlotKind(std::string_view name) {
    for (const PlotKind& kind : table())
        if (kind.name == name) return &kind;
    return nullptr;
}

int spectrumCount() {
    return int(std::count_if(table().begin(), table().end(),
                             [](const PlotKind& kind) { return kind.range == PlotRange::Full; }));
}

std::string_view spectrumName(SpectrumKind spectrum) {
    return plotKind(spectrum, PlotRange::Full).name;
}

std::vector<std::string_view> captionPictures() {
    std::vector<std::string_view> pictures;
    for (const PlotKind& kind : table())
        if (!kind.captionPicture.empty() &&
            std::find(pictures.begin(), pictures.end(), kind.captionPicture) == pictures.end())
            pictures.push_back(kind.captionPicture);
    return pictures;
}

std::string plotKindNames() {
    std::string names;
    for (const PlotKind& kind : table()) {
        if (!names.empty()) names += ", ";
        names += kind.name;
    }
    return names;
}

std::vector<std::string_view> spectrumTypeItems() {
    std::vector<std::string_view> items;
    for (const PlotKind& kind : table())
        if (kind.range == PlotRange::Full) items.push_back(kind.typeItem);
    return items;
}

std::vector<PlotKind> usePlotKinds(std::vector<PlotKind> kinds) {
    std::swap(table(), kinds);
    ++tableState().revision;
    return kinds;
}

int plotKindsRevision() {
    return tableState().revision;
}

}  // namespace model
