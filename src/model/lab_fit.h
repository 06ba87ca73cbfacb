// The laws the two works are about, worked up from the record by least squares, and their plot.
//
// The characteristic spectra (Moseley's law): the K edges recorded for named elements give the line
// √(1/λ) = a (Z − σ), its slope a and screening constant σ; the hidden sample's recorded K edge then gives
// the atomic number it implies, Z = √(1/λ) / a + σ, and the element of the nearest whole Z.
// The bremsstrahlung (the short-wave limit): the limits recorded at several voltages give λmin = k / U + b,
// and from k (V·Å) Planck's constant h = k · 1e-10 m/Å · e / c, and its deviation from the accepted value.
//
// No line is fitted through fewer than two distinct points: then `needed` says how many more of what.
//
//   const model::LawFit fit = model::lawFit(record, model::Law::Moseley);
//   model::drawLaw(fit, bitmap);      // the points and the fitted line
//   model::lawText(fit)               // the values, or what is still needed; also the plot's text alternative
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/lab_record.h"
#include "spectra/canvas.h"

namespace model {

enum class Law { Moseley, Planck };
// The law of a work: of the one that presets absorption Moseley's, otherwise the short-wave limit's.
Law lawOfWork(int work);
// The law of the bench's spectrum type: absorption Moseley's, emission the short-wave limit's.
Law lawOfSpectrum(int spectrumType);

struct LawPoint {
    double x = 0;  // Z, or 1/U in 1/V
    double y = 0;  // √(1/λ) in Å^-1/2, or λmin in Å
    friend bool operator==(const LawPoint&, const LawPoint&) = default;
};

struct LawFit {
    Law law = Law::Moseley;
    std::vector<LawPoint> points;
    int distinct = 0;  // points with distinct x
    // How many more distinct points the fit needs (0: none), and for Moseley whether the hidden sample's
    // K edge is still missing.
    int needed = 0;
    bool hiddenNeeded = false;
    // The least-squares line y = slope x + intercept, once there are two distinct points.
    std::optional<double> slope;
    std::optional<double> intercept;
    // Moseley: σ = −intercept / slope; the hidden sample's point and the Z it implies, and its element.
    std::optional<double> screening;
    std::optional<LawPoint> hidden;
    std::optional<double> impliedZ;
    std::string nearestElement;
    // Planck: h in J·s and its deviation from the accepted value in per cent.
    std::optional<double> planck;
    std::optional<double> deviationPercent;
};

inline constexpr double kAcceptedPlanck = 6.62607015e-34;  // J s, exact since 2019
inline constexpr double kElementaryCharge = 1.602176634e-19;  // C
inline constexpr double kSpeedOfLight = 299792458.0;  // m/s

LawFit lawFit(const LabRecord& record, Law law);
// The least-squares line through `points`; nullopt with fewer than two distinct x.
std::optional<std::pair<double, double>> leastSquares(const std::vector<LawPoint>& points);
// The symbol of the element of atomic number z (1..103); "" otherwise.
std::string elementSymbol(int z);

// The derived values in words, one per line, or what is still needed (catalogue texts); the points and the
// fitted values also make the plot's text alternative.
std::string lawText(const LawFit& fit, std::string_view separator);
std::string lawPlotText(const LawFit& fit, std::string_view separator);

// The law's plot: axes, each point a small cross, the fitted line over the points' span; nothing but the
// axes without points. The record window's plot pane.
inline constexpr int kLawPlotWidth = 260;
inline constexpr int kLawPlotHeight = 200;
void drawLaw(const LawFit& fit, spectra::Canvas& canvas);

}  // namespace model
