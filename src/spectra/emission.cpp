// The emission model: a bremsstrahlung continuum with its short-wave limit plus seven Lorentzian
// characteristic lines, in arbitrary units (the plots map a density of 0.7 to the bitmap height).
#include "spectra/emission.h"

#include <cmath>

namespace spectra {
namespace {

using emission::kPhotonConstant;

// A characteristic line joins the inner level i and the outer level j (indices into Energy, K = 1,
// L2 = 3, L3 = 4, M1 = 5, M3 = 7, M4 = 8, M5 = 9); its photon energy is Energy[i] - Energy[j] eV and its
// peak height at 11000 V is the factor. The order is also the order of summation.
struct CharacteristicLine {
    int inner, outer;
    extended factor;
};
constexpr std::array<CharacteristicLine, emission::kLineCount> kLineTable = {{
    {1, 7, 0.05L},  // K-M3
    {1, 4, 0.02L},  // K-L3
    {1, 3, 0.06L},  // K-L2
    {3, 8, 0.04L},  // L2-M4
    {3, 5, 0.03L},  // L2-M1
    {4, 9, 0.05L},  // L3-M5
    {4, 5, 0.03L},  // L3-M1
}};

// Line heights scale as (U / 11000 V)^0.6, so at the lowest tube voltage they equal the factors.
constexpr extended kLineReferenceVoltage = 11000;  // V
constexpr extended kLineVoltageExponent = 0.6L;
// The continuum scales as (U / 115000 V)^1.1, so at the highest tube voltage its factor is 1.
constexpr extended kContinuumReferenceVoltage = 115000;  // V
constexpr extended kContinuumVoltageExponent = 1.1L;
constexpr extended kContinuumZDivisor = 45;
// "Kr" and "Hg" have a continuum without short-wave limit: 0.0012 c sqrt(Z) / lambda^2.
constexpr extended kUnlimitedContinuumCoefficient = 0.0012L;
// A line up to 2 Width below lambda_min still counts as present.
constexpr extended kPresenceMarginWidths = 2;

bool hasUnlimitedContinuum(const TElements& element) {
    return element.Name == "Kr" || element.Name == "Hg";
}

}  // namespace

EmissionModel::EmissionModel(const TElements& element, std::uint32_t voltage, single width) {
    const extended u = voltage;
    const single v = single(powl(u / kLineReferenceVoltage, kLineVoltageExponent));
    const extended halfWidth = extended(width) / 2;
    const single shape = single(halfWidth * halfWidth);
    m_shape = shape;
    m_shortWaveLimit = single(extended(kPhotonConstant) / u);

    // A level missing from the table (0 eV) is used as it is: the line then lies at the inner level's
    // own wavelength.
    for (int k = 0; k < emission::kLineCount; ++k) {
        const CharacteristicLine& table = kLineTable[k];
        Line& line = m_lines[k];
        line.wavelength = single(extended(kPhotonConstant) / (extended(element.Energy[table.inner]) -
                                                              extended(element.Energy[table.outer])));
        // Presence asks only where the line lies, not whether the voltage reaches the inner level.
        const bool present = (kPresenceMarginWidths * extended(width) + extended(line.wavelength)) >
                             extended(m_shortWaveLimit);
        line.height = present ? single(table.factor * extended(v)) : 0.0f;
        if (present)
            m_terms[m_termCount++] = {extended(line.wavelength), extended(line.height) * extended(shape)};
    }

    const extended c = powl(u / kContinuumReferenceVoltage, kContinuumVoltageExponent);
    m_noShortWaveLimit = hasUnlimitedContinuum(element);
    m_continuumCoefficient = m_noShortWaveLimit
                                 ? (kUnlimitedContinuumCoefficient * c) * sqrtl(extended(element.Z))
                                 : (c * extended(element.Z)) / kContinuumZDivisor;
}

extended EmissionModel::continuum(single lambda) const {
    const extended l = lambda;
    if (m_noShortWaveLimit) return m_continuumCoefficient / (l * l);
    // c Z / 45 * r (1 - r), r = lambda_min / lambda: 0 at lambda_min, maximal at 2 lambda_min, negative
    // below lambda_min.
    const extended r = extended(m_shortWaveLimit) / l;
    return (m_continuumCoefficient * r) * (1 - r);
}

single EmissionModel::density(single lambda) const {
    const extended l = lambda;
    extended sum = continuum(lambda);
    // Lorentzian of peak h_k and full width at half maximum Width: h_k s / (s + (lambda - lambda_k)^2).
    for (int k = 0; k < m_termCount; ++k) {
        const Term& term = m_terms[k];
        const extended offset = l - term.wavelength;
        sum += extended(singleQuotient(term.numerator, m_shape + offset * offset));
    }
    return single(sum);
}

single GetSpectralDensity(std::uint8_t AElements, std::uint32_t Voltage, single Lambda, single Width) {
    return EmissionModel(Elements[AElements], Voltage, Width).density(Lambda);
}

}  // namespace spectra
