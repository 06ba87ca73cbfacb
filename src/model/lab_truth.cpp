// The truth of each feature as the bench's cursors read it, the judge and the answer key.
#include "model/lab_truth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "model/bench_model.h"
#include "model/curve_reading.h"
#include "model/lab_fit.h"
#include "model/plot_kinds.h"
#include "model/windows.h"
#include "spectra/emission.h"
#include "spectra/plots.h"
#include "spectra/readout.h"

namespace model {

namespace {

// The bench's panes and cursor ranges: a cursor runs from the y axis to 20 pixels short of the right edge.
constexpr int kCursorMargin = 20;
constexpr int kMainRange = kPlotPaneWidth - kCursorMargin;
constexpr int kZoomRange = kZoomPaneWidth - kCursorMargin;
// A place where the curve jumps or peaks stands for the feature when it lies this close to the cursor
// offset nearest the feature's exact wavelength.
constexpr int kPlaceReach = 2;
constexpr int kMainDigits = 3;
constexpr int kZoomDigits = 5;

// The names of the edges (rows of the element table's levels) and of the emission model's lines.
constexpr std::array<const char*, 10> kEdgeNames = {"", "K", "L1", "L2", "L3", "M1", "M2", "M3", "M4", "M5"};
constexpr std::array<const char*, spectra::emission::kLineCount> kLineNames = {"K-M3", "K-L3", "K-L2", "L2-M4",
                                                                               "L2-M1", "L3-M5", "L3-M1"};
constexpr std::array<Feature, spectra::emission::kLineCount> kLineFeatures = {
    Feature::KBeta, Feature::KAlpha, Feature::KAlpha, Feature::LBeta, Feature::LEta, Feature::LAlpha, Feature::LL};

std::int32_t readoutMilli(spectra::extended wavelength, int digits) {
    const std::optional<std::int32_t> milli =
        parseReadout(spectra::FormatReadout(static_cast<long double>(wavelength), digits, "."));
    return milli.value_or(0);
}

// The offset nearest `exact` among 0..range whose wavelength `at(offset)` gives, the place the curve's
// reading puts there if one lies near, and one step there; nullopt when `exact` lies beyond the range.
template <typename At>
std::optional<std::pair<int, double>> cursorPlace(At&& at, int range, double exact, const CurveReading& curve) {
    int best = 0;
    for (int o = 1; o <= range; ++o)
        if (std::fabs(double(at(o)) - exact) < std::fabs(double(at(best)) - exact)) best = o;
    const double step = (double(at(std::min(range, best + 1))) - double(at(std::max(0, best - 1)))) /
                        (std::min(range, best + 1) - std::max(0, best - 1));
    if (std::fabs(double(at(best)) - exact) > std::fabs(step)) return std::nullopt;
    int place = best, distance = kPlaceReach + 1;
    for (const CurvePlace& p : curve.places())
        if (std::abs(p.stop - best) < distance) {
            distance = std::abs(p.stop - best);
            place = p.stop;
        }
    return std::pair{place, std::fabs(step)};
}

struct Plots {
    spectra::Bitmap bitmap{kPlotPaneWidth, kPlotPaneHeight};
    CurveReading curve;
};

}  // namespace

double readoutHalfUnit(std::int32_t milliAngstrom, Cursor cursor) {
    const double value = std::fabs(milliAngstrom / 1000.0);
    const int digits = cursor == Cursor::Zoom ? kZoomDigits : kMainDigits;
    const int exponent = value > 0 ? int(std::floor(std::log10(value))) : -3;
    return 0.5 * std::max(std::pow(10.0, exponent - digits + 1), 0.001);
}

std::vector<FeatureTruth> featureTruths(int element, int spectrumType, int voltagePosition) {
    std::vector<FeatureTruth> truths;
    if (element < 1 || element > spectra::kElementCount || spectrumType < 0 || spectrumType > 1) return truths;
    const spectra::TElements& row = spectra::Elements[std::size_t(element)];
    const std::uint32_t voltage = std::uint32_t(voltageAt(voltagePosition));

    if (spectrumType == 0) {
        for (int i = 1; i < int(kEdgeNames.size()); ++i) {
            if (!(row.Energy[std::size_t(i)] > 0)) continue;
            const Feature f = i == 1 ? Feature::KEdge : i <= 4 ? Feature::LEdge : Feature::MEdge;
            // Where the sweep puts the edge.
            const spectra::single at = spectra::single(spectra::absorption::kEnergyTimesWavelength /
                                                       (spectra::absorption::kMetresPerAngstrom *
                                                        spectra::extended(row.Energy[std::size_t(i)])));
            truths.push_back({f, i, kEdgeNames[std::size_t(i)], double(at), {}, {}});
        }
    } else {
        const spectra::EmissionModel emission(row, voltage, 0.01f);
        truths.push_back({Feature::ShortWaveLimit, -1, "λmin", double(emission.shortWaveLimit()), {}, {}});
        for (int k = 0; k < spectra::emission::kLineCount; ++k)
            if (emission.lineHeight(k) > 0)
                truths.push_back({kLineFeatures[std::size_t(k)], k, kLineNames[std::size_t(k)],
                                  double(emission.lineWavelength(k)), {}, {}});
    }

    const PlotKind& full = plotKind(SpectrumKind(spectrumType), PlotRange::Full);
    const PlotKind& zoomed = plotKind(SpectrumKind(spectrumType), PlotRange::Zoom);
    spectra::Bitmap plot(kPlotPaneWidth, kPlotPaneHeight);
    const spectra::PlotResult scale = full.draw({.element = std::uint8_t(element), .voltage = voltage}, plot);
    if (!scale) return truths;
    const CurveReading curve(plot, kMainRange);
    const auto mainAt = [&](int o) {
        return full.cursorWavelength({.offset = spectra::extended(o), .scale = *scale});
    };
    for (FeatureTruth& t : truths) {
        const auto main = cursorPlace(mainAt, kMainRange, t.exact, curve);
        if (!main) continue;
        const spectra::extended centre = mainAt(main->first);
        t.main = CursorTruth{readoutMilli(centre, kMainDigits), main->second};
        // The zoom as "Увеличить" draws it with the main cursor on the feature.
        spectra::Bitmap zoomPlot(kZoomPaneWidth, kPlotPaneHeight);
        if (!zoomed.draw({.element = std::uint8_t(element), .voltage = voltage, .centre = spectra::single(centre)},
                         zoomPlot))
            continue;
        const CurveReading zoomCurve(zoomPlot, kZoomRange);
        const auto zoomAt = [&](int o) {
            return zoomed.cursorWavelength({.offset = spectra::extended(main->first),
                                            .zoomOffset = spectra::extended(o),
                                            .zoomRange = spectra::extended(kZoomRange),
                                            .scale = *scale});
        };
        if (const auto z = cursorPlace(zoomAt, kZoomRange, t.exact, zoomCurve))
            t.zoom = CursorTruth{readoutMilli(zoomAt(z->first), kZoomDigits), z->second};
    }
    return truths;
}

Judgement judge(const Reading& reading, int hiddenElement) {
    if (reading.feature == Feature::Other) return Judgement::NotJudged;
    const int element = reading.element == 0 ? hiddenElement : reading.element;
    if (element == 0) return Judgement::NotJudged;
    for (const FeatureTruth& t : featureTruths(element, reading.spectrumType, reading.voltagePosition)) {
        if (t.feature != reading.feature) continue;
        const std::optional<CursorTruth>& at = reading.cursor == Cursor::Zoom ? t.zoom : t.main;
        if (!at) continue;
        const double tolerance = at->step + readoutHalfUnit(at->milliAngstrom, reading.cursor) + 1e-9;
        if (std::fabs(reading.milliAngstrom - at->milliAngstrom) / 1000.0 <= tolerance) return Judgement::Right;
    }
    return Judgement::Wrong;
}

std::string answerKeyCsv() {
    std::string out = "element,Z,hidden,spectrum,voltage,feature,exact,main,main_step,zoom,zoom_step\r\n";
    const auto number = [](double v, const char* form) {
        char buf[32];
        std::snprintf(buf, sizeof buf, form, v);
        return std::string(buf);
    };
    const auto cursor = [&](const std::optional<CursorTruth>& c) {
        if (!c) return std::string(",");
        return wavelengthText(c->milliAngstrom, ".") + "," + number(c->step, "%.5f");
    };
    for (int element = 1; element <= spectra::kElementCount; ++element) {
        const spectra::TElements& row = spectra::Elements[std::size_t(element)];
        const std::string head = std::string(row.Name) + "," + std::to_string(row.Z) + "," +
                                 (BenchModel::isHiddenSample(element) ? "yes" : "no") + ",";
        for (int type = 0; type <= 1; ++type) {
            const int positions = type == 0 ? 1 : BenchModel::kVoltagePositions;
            for (int position = 0; position < positions; ++position) {
                for (const FeatureTruth& t : featureTruths(element, type, position)) {
                    out += head + (type == 0 ? "absorption," : "emission,") +
                           (type == 0 ? std::string() : std::to_string(voltageAt(position))) + "," + t.name + "," +
                           number(t.exact, "%.5f") + "," + cursor(t.main) + "," + cursor(t.zoom) + "\r\n";
                }
            }
        }
    }
    return out;
}

}  // namespace model

namespace model {

namespace {

constexpr std::array<const char*, kFeatureCount> kFeatureIds = {"other", "K",  "L",  "M",    "lmin", "Ka",
                                                                 "Kb",    "La", "Lb", "Leta", "Ll"};

std::string decimal(double value, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

}  // namespace

std::vector<RecordInteraction> recordInteractions(const LabRecord& record, int work, int hiddenElement) {
    const std::string workId = "work" + std::to_string(work + 1);
    std::vector<RecordInteraction> out;
    int number = 0;
    for (const Reading& r : record.readings()) {
        RecordInteraction i;
        i.id = workId + "_reading" + std::to_string(++number) + "_" +
               (r.element == 0 ? std::string("unknown")
                               : elementSymbol(spectra::Elements[std::size_t(r.element)].Z));
        if (r.spectrumType == 1) i.id += "_" + decimal(voltageAt(r.voltagePosition) / 1000.0, 0) + "kV";
        i.id += std::string("_") + kFeatureIds[std::size_t(r.feature)];
        i.response = wavelengthText(r.milliAngstrom, ".");
        const Judgement j = judge(r, hiddenElement);
        i.result = j == Judgement::Right ? "correct" : j == Judgement::Wrong ? "wrong" : "neutral";
        const int element = r.element == 0 ? hiddenElement : r.element;
        if (r.feature != Feature::Other && element != 0) {
            std::optional<std::int32_t> nearest;
            for (const FeatureTruth& t : featureTruths(element, r.spectrumType, r.voltagePosition)) {
                const std::optional<CursorTruth>& at = r.cursor == Cursor::Zoom ? t.zoom : t.main;
                if (t.feature != r.feature || !at) continue;
                if (!nearest || std::abs(at->milliAngstrom - r.milliAngstrom) < std::abs(*nearest - r.milliAngstrom))
                    nearest = at->milliAngstrom;
            }
            if (nearest) i.right = wavelengthText(*nearest, ".");
        }
        out.push_back(std::move(i));
    }
    const LawFit fit = lawFit(record, lawOfWork(work));
    if (fit.law == Law::Moseley) {
        if (fit.slope) out.push_back({workId + "_law_slope", decimal(*fit.slope, 6), "", "neutral"});
        if (fit.screening) out.push_back({workId + "_law_screening", decimal(*fit.screening, 3), "", "neutral"});
        if (fit.impliedZ) {
            const int z = hiddenElement != 0 ? int(spectra::Elements[std::size_t(hiddenElement)].Z) : 0;
            out.push_back({workId + "_law_Z", decimal(*fit.impliedZ, 2), z != 0 ? std::to_string(z) : "",
                           z == 0 ? "neutral" : std::lround(*fit.impliedZ) == z ? "correct" : "wrong"});
        }
    } else if (fit.planck) {
        out.push_back({workId + "_law_planck_e-34", decimal(*fit.planck / 1e-34, 4),
                       decimal(kAcceptedPlanck / 1e-34, 4), "neutral"});
    }
    return out;
}

}  // namespace model
