// Least squares over the record's readings, the derived values and the law's plot.
#include "model/lab_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

#include "model/catalogue.h"
#include "model/works.h"
#include "spectra/plots.h"

namespace model {

namespace {

constexpr int kNeededPoints = 2;

// clang-format off
constexpr std::array<const char*, 103> kSymbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
    "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
    "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe",
    "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
    "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr"};
// clang-format on

// `value` with `decimals` decimals, or in E-form with `decimals` digits after the point when `scientific`.
std::string number(double value, int decimals, std::string_view separator, bool scientific = false) {
    char buf[48];
    std::snprintf(buf, sizeof buf, scientific ? "%.*e" : "%.*f", decimals, value);
    std::string out = buf;
    const std::size_t point = out.find('.');
    if (point != std::string::npos) out.replace(point, 1, separator);
    return out;
}

int distinctX(const std::vector<LawPoint>& points) {
    std::set<double> xs;
    for (const LawPoint& p : points) xs.insert(p.x);
    return int(xs.size());
}

}  // namespace

Law lawOfWork(int work) {
    if (isWork(work) && laboratoryWorks()[std::size_t(work)].spectrumType == 0) return Law::Moseley;
    return Law::Planck;
}

Law lawOfSpectrum(int spectrumType) {
    return spectrumType == 0 ? Law::Moseley : Law::Planck;
}

std::string elementSymbol(int z) {
    if (z < 1 || z > int(kSymbols.size())) return {};
    return kSymbols[std::size_t(z - 1)];
}

std::optional<std::pair<double, double>> leastSquares(const std::vector<LawPoint>& points) {
    if (distinctX(points) < kNeededPoints) return std::nullopt;
    const double n = double(points.size());
    double sx = 0, sy = 0;
    for (const LawPoint& p : points) {
        sx += p.x;
        sy += p.y;
    }
    const double mx = sx / n, my = sy / n;
    double sxx = 0, sxy = 0;
    for (const LawPoint& p : points) {
        sxx += (p.x - mx) * (p.x - mx);
        sxy += (p.x - mx) * (p.y - my);
    }
    const double slope = sxy / sxx;
    return std::pair{slope, my - slope * mx};
}

LawFit lawFit(const LabRecord& record, Law law) {
    LawFit fit;
    fit.law = law;
    for (const Reading& r : record.readings()) {
        const double lambda = wavelength(r);
        if (law == Law::Moseley && r.spectrumType == 0 && r.feature == Feature::KEdge && lambda > 0) {
            const LawPoint p{0, std::sqrt(1.0 / lambda)};
            if (r.element == 0)
                fit.hidden = p;  // the last one recorded
            else
                fit.points.push_back({double(spectra::Elements[std::size_t(r.element)].Z), p.y});
        }
        if (law == Law::Planck && r.spectrumType == 1 && r.feature == Feature::ShortWaveLimit)
            fit.points.push_back({1.0 / voltageAt(r.voltagePosition), lambda});
    }
    fit.distinct = distinctX(fit.points);
    fit.needed = std::max(0, kNeededPoints - fit.distinct);
    fit.hiddenNeeded = law == Law::Moseley && !fit.hidden;
    const auto line = leastSquares(fit.points);
    if (!line) return fit;
    fit.slope = line->first;
    fit.intercept = line->second;
    if (law == Law::Moseley) {
        if (fit.slope == 0.0) return fit;
        fit.screening = -*fit.intercept / *fit.slope;
        if (fit.hidden) {
            fit.impliedZ = fit.hidden->y / *fit.slope + *fit.screening;
            fit.hidden->x = *fit.impliedZ;
            fit.nearestElement = elementSymbol(int(std::lround(*fit.impliedZ)));
        }
    } else {
        fit.planck = *fit.slope * 1e-10 * kElementaryCharge / kSpeedOfLight;
        fit.deviationPercent = (*fit.planck - kAcceptedPlanck) / kAcceptedPlanck * 100.0;
    }
    return fit;
}

std::string lawText(const LawFit& fit, std::string_view separator) {
    std::string out;
    const auto add = [&out](std::string line) {
        if (!out.empty()) out += '\n';
        out += line;
    };
    if (fit.law == Law::Moseley) {
        if (fit.needed > 0)
            add(format("record.moseley.needed", {{"count", std::to_string(fit.needed)}}));
        if (fit.slope && fit.screening) {
            add(format("record.moseley.slope", {{"value", number(*fit.slope, 5, separator)}}));
            add(format("record.moseley.screening", {{"value", number(*fit.screening, 2, separator)}}));
        }
        if (fit.hiddenNeeded)
            add(text("record.moseley.hidden_needed"));
        else if (fit.impliedZ)
            add(format("record.moseley.implied",
                       {{"z", number(*fit.impliedZ, 1, separator)}, {"element", fit.nearestElement}}));
    } else {
        if (fit.needed > 0) add(format("record.planck.needed", {{"count", std::to_string(fit.needed)}}));
        if (fit.slope && fit.planck && fit.deviationPercent) {
            add(format("record.planck.slope", {{"value", number(*fit.slope, 1, separator)}}));
            add(format("record.planck.value", {{"value", number(*fit.planck, 4, separator, true)}}));
            add(format("record.planck.deviation", {{"value", number(*fit.deviationPercent, 2, separator)}}));
        }
    }
    return out;
}

std::string lawPlotText(const LawFit& fit, std::string_view separator) {
    const bool moseley = fit.law == Law::Moseley;
    std::string points;
    for (const LawPoint& p : fit.points) {
        if (!points.empty()) points += "; ";
        points += moseley ? format("record.moseley.point", {{"z", number(p.x, 0, separator)},
                                                             {"value", number(p.y, 4, separator)}})
                          : format("record.planck.point", {{"voltage", number(1.0 / p.x, 0, separator)},
                                                            {"value", number(p.y, 3, separator)}});
    }
    std::string out = format(moseley ? "record.moseley.plot" : "record.planck.plot",
                             {{"points", points.empty() ? text("record.plot.no_points") : points}});
    if (fit.slope && fit.intercept) {
        out += ' ';
        out += moseley ? format("record.moseley.line", {{"slope", number(*fit.slope, 5, separator)},
                                                         {"intercept", number(*fit.intercept, 4, separator)}})
                       : format("record.planck.line", {{"slope", number(*fit.slope, 1, separator)},
                                                        {"intercept", number(*fit.intercept, 4, separator)}});
    }
    return out;
}

void drawLaw(const LawFit& fit, spectra::Canvas& canvas) {
    spectra::DrawPlotFrame(canvas);
    std::vector<LawPoint> all = fit.points;
    if (fit.hidden && fit.impliedZ) all.push_back(*fit.hidden);
    if (all.empty()) return;
    const int W = canvas.width(), H = canvas.height();
    // The points' span, with a tenth of it spare on every side; the plot's room lies inside the axes.
    double x0 = all[0].x, x1 = all[0].x, y0 = all[0].y, y1 = all[0].y;
    for (const LawPoint& p : all) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const double dx = x1 > x0 ? x1 - x0 : std::max(std::fabs(x0), 1.0);
    const double dy = y1 > y0 ? y1 - y0 : std::max(std::fabs(y0), 1.0);
    const double left = x0 - dx / 10, right = x1 + dx / 10, bottom = y0 - dy / 10, top = y1 + dy / 10;
    const int px0 = 14, px1 = W - 18, py0 = H - 15, py1 = 18;
    const auto column = [&](double x) { return int(std::lround(px0 + (x - left) / (right - left) * (px1 - px0))); };
    const auto row = [&](double y) { return int(std::lround(py0 - (y - bottom) / (top - bottom) * (py0 - py1))); };

    if (fit.slope && fit.intercept) {
        canvas.setPenColor(spectra::kRed);
        canvas.moveTo(column(left), row(*fit.slope * left + *fit.intercept));
        canvas.lineTo(column(right), row(*fit.slope * right + *fit.intercept));
    }
    const auto cross = [&](const LawPoint& p) {
        const int x = column(p.x), y = row(p.y);
        canvas.moveTo(x - 3, y);
        canvas.lineTo(x + 4, y);
        canvas.moveTo(x, y - 3);
        canvas.lineTo(x, y + 4);
    };
    canvas.setPenColor(spectra::kBlack);
    for (const LawPoint& p : fit.points) cross(p);
    if (fit.hidden && fit.impliedZ) {
        // The hidden sample's point, a square on the line.
        canvas.setPenColor(spectra::kGreen);
        const int x = column(fit.hidden->x), y = row(fit.hidden->y);
        canvas.moveTo(x - 3, y - 3);
        canvas.lineTo(x + 3, y - 3);
        canvas.lineTo(x + 3, y + 3);
        canvas.lineTo(x - 3, y + 3);
        canvas.lineTo(x - 3, y - 3);
    }
}

}  // namespace model
