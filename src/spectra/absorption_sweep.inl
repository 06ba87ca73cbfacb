// The absorption sweep, shared by both absorption plots and by the benchmarks of its bare arithmetic.
// Included from plots.h.
#pragma once

#include <cmath>

namespace spectra {

namespace absorption {
inline constexpr single kFirstWavelength = 0.05f;  // angstrom
inline constexpr single kLastWavelength = 10.0f;   // angstrom, included
inline constexpr extended kEnergyTimesWavelength = 1.239e-6L;  // eV m
inline constexpr extended kMetresPerAngstrom = 1e-10L;
inline constexpr extended kJumpNumerator = 0.1L;  // edge i lowers k by 0.1 / i + Z / 2000
inline constexpr single kJumpZDivisor = 2000.0f;
inline constexpr single kHeightZDivisor = 50.0f;
inline constexpr int kEdgeCount = 9;  // K, L1..L3, M1..M5 act as edges; N never does
}  // namespace absorption

// lambda in angstrom steps from 0.05 to 10; at each absorption edge that the photon energy falls below,
// lambda moves back onto the edge and the jump factor k drops, so the curve falls almost vertically.
// The height value is v = sqrt(lambda) * (Z / 50 * k) * scaleY, as single. It is computed only for the
// wavelengths that `wanted` accepts: a zoomed plot draws one point in fifty, and v is most of the cost.
template <typename Wanted, typename PointAction>
void AbsorptionSweep(const TElements& element, extended step, extended scaleY, Wanted&& wanted,
                     PointAction&& point) {
    using namespace absorption;
    single lambda = kFirstWavelength;
    single k = 1.0f;
    int last = 0;
    while (lambda <= kLastWavelength) {
        const single energy = singleQuotientOfProduct(kEnergyTimesWavelength, kMetresPerAngstrom, lambda);
        // Every edge whose energy exceeds E is passed in this one step, in order; E is not recomputed.
        for (int i = last + 1; i <= kEdgeCount; ++i) {
            // E never equals an edge's energy for any element of the table at either step: "<=" draws the same.
            if (energy < element.Energy[i]) {
                lambda = single(kEnergyTimesWavelength / (kMetresPerAngstrom * extended(element.Energy[i])));
                last = i;
                k = single((extended(k) - kJumpNumerator / extended(i)) - extended(element.Z) / extended(kJumpZDivisor));
            }
        }
        if (wanted(lambda)) {
            const single v =
                single(sqrtl(extended(lambda)) * ((extended(element.Z) / extended(kHeightZDivisor)) * extended(k)) *
                       scaleY);
            point(lambda, v);
        }
        lambda = singleSum(extended(lambda), step);
    }
}

template <typename PointAction>
void AbsorptionSweep(const TElements& element, extended step, extended scaleY, PointAction&& point) {
    AbsorptionSweep(element, step, scaleY, [](single) { return true; }, point);
}

}  // namespace spectra
