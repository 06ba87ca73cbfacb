// The emission model of an X-ray tube: a bremsstrahlung continuum plus seven characteristic lines,
// with everything that depends only on element, voltage and line width worked out once.
#pragma once

#include <array>
#include <cstdint>

#include "spectra/plots.h"

namespace spectra {

namespace emission {
inline constexpr single kPhotonConstant = 12398.5f;  // eV angstrom: lambda = 12398.5 / E
inline constexpr int kLineCount = 7;
}  // namespace emission

// The spectral density of one element's tube at one voltage and line width, as a function of the
// wavelength. density() gives bit for bit the value of GetSpectralDensity with the same arguments: the
// constructor does the two powers and the seven line wavelengths, density() the line terms and the
// continuum, with the same roundings in the same order.
class EmissionModel {
public:
    EmissionModel(const TElements& element, std::uint32_t voltage, single width);

    single density(single lambda) const;
    // density(lambda) worked out in double, where the extended type is slow software: true with the
    // very float density() gives, or false when the double result lies too close to a midpoint between
    // two floats to tell (then only density()'s own arithmetic decides). Every bound is a proven one;
    // natively density() does not use it, and the tests hold the two to each other.
    bool densityThroughDouble(single lambda, single& result) const;
    // The bremsstrahlung part of density() alone, in extended.
    extended continuum(single lambda) const;

    // lambda_min = single(12398.5 / Voltage), angstrom: no bremsstrahlung photon is shorter.
    single shortWaveLimit() const { return m_shortWaveLimit; }
    // Line k (0..6, in the order of the line table) at its wavelength in angstrom and its peak height;
    // the height is 0 for a line that is absent at this voltage and width.
    single lineWavelength(int k) const { return m_lines[k].wavelength; }
    single lineHeight(int k) const { return m_lines[k].height; }

private:
    struct Line {
        single wavelength = 0;  // lambda_k, angstrom
        single height = 0;      // peak height h_k, 0 when absent
    };
    // What density() needs of a present line: an absent one adds exactly +0 to a sum that is never -0,
    // so leaving it out changes no bit.
    struct Term {
        extended wavelength;  // lambda_k
        extended numerator;   // h_k * s, exact in extended (the product of two singles)
    };

    single m_shortWaveLimit;
    extended m_shape;  // s = single((Width / 2)^2), angstrom^2
    std::array<Line, emission::kLineCount> m_lines{};
    std::array<Term, emission::kLineCount> m_terms{};  // the present lines, in table order
    int m_termCount = 0;
    bool m_noShortWaveLimit;          // the continuum of "Kr" and "Hg"
    extended m_continuumCoefficient;  // (c Z) / 45, or (0.0012 c) sqrt(Z) for "Kr" and "Hg"
    // The same in double for densityThroughDouble: the shape, the present lines' wavelengths and
    // numerators exactly (a float, a product of two floats); the coefficient rounded.
    double m_shapeDouble = 0;
    std::array<double, emission::kLineCount> m_wavelengthDouble{};
    std::array<double, emission::kLineCount> m_numeratorDouble{};
    double m_coefficientDouble = 0;
};

}  // namespace spectra
