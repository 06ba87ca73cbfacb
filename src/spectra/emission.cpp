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

    m_shapeDouble = shape;
    for (int k = 0; k < m_termCount; ++k) {
        m_wavelengthDouble[k] = double(m_terms[k].wavelength);
        m_numeratorDouble[k] = double(m_terms[k].numerator);
    }
    m_coefficientDouble = double(m_continuumCoefficient);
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
#if LDBL_MANT_DIG != 64
    if (single result; densityThroughDouble(lambda, result)) return result;
#endif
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

// With u = 2^-53, the unit roundoff of double (the extended type's is 2^-64, far below):
// - a line term q = float(N / (s + o^2)), o = lambda - lambda_k: N and s are exact in double, o is the
//   difference of two floats. The double quotient lies within 5u of the exact value, the extended one
//   within 5 * 2^-64, so within 6u of each other, relative: when every value within 16u of the double
//   quotient rounds to one float, the extended quotient rounds to it as well, and the two terms are the
//   same float;
// - the continuum, c r (1 - r) with r = lambda_min / lambda: the coefficient rounded once (u), r once,
//   1 - r once and carrying r's error absolutely, the products once each: double and extended lie
//   within 8u |c r| (|r| + |1 - r|) of each other (c / lambda^2: within 4u |c / lambda^2|);
// - the sum of the continuum and the seven floats, each addition within u of the sum of the magnitudes
//   S so far: 7u S in double, next to nothing in extended.
// So the two sums lie within 8u (S + |c r| (|r| + |1 - r|)) of each other, and a double sum whose
// float neighbourhood of 16u times that holds no midpoint rounds to the float the extended sum rounds to.
bool EmissionModel::densityThroughDouble(single lambda, single& result) const {
    const double l = lambda;
    double sum, scale;
    if (m_noShortWaveLimit) {
        sum = m_coefficientDouble / (l * l);  // lambda^2 is exact in double
        scale = std::fabs(sum);
    } else {
        const double r = double(m_shortWaveLimit) / l;
        const double cr = m_coefficientDouble * r;
        sum = cr * (1 - r);
        scale = std::fabs(sum) + std::fabs(cr) * (std::fabs(r) + std::fabs(1 - r));
    }
    for (int k = 0; k < m_termCount; ++k) {
        const double offset = l - m_wavelengthDouble[k];
        const double q = m_numeratorDouble[k] / (m_shapeDouble + offset * offset);
        const single term = single(q);
        if (!SoftExtended::clearOfMidpoints(q, term, std::fabs(q))) return false;
        sum += double(term);
        scale += double(term);  // a term is never negative
    }
    const single d = single(sum);
    if (!SoftExtended::clearOfMidpoints(sum, d, scale)) return false;
    result = d;
    return true;
}

single GetSpectralDensity(std::uint8_t AElements, std::uint32_t Voltage, single Lambda, single Width) {
    return EmissionModel(Elements[AElements], Voltage, Width).density(Lambda);
}

}  // namespace spectra
