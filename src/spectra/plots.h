// The spectrum model and its plots: the element table, the absorption and emission models, the four
// plot routines with the measurement cursor, and the pixel scales they leave behind.
//
// Number formats decide which wavelengths a sweep visits and so which pixels are painted: "single" is
// float, "extended" is the 80-bit long double; all arithmetic is done in extended and rounded to single
// where a quantity is held as single.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "spectra/canvas.h"
#include "spectra/soft_extended.h"

namespace spectra {

using single = float;
// "Extended" is the x87 80-bit format. Where long double is that format (x86-64), it is long double
// itself; elsewhere (WebAssembly, whose long double is IEEE binary128) the same format in software.
#if LDBL_MANT_DIG == 64
using extended = long double;
#else
using extended = SoftExtended;
#endif

// single(a / b), single(a / (b * c)) and single(a + b) for the hot loops: with SoftExtended they are
// mostly decided in double, with the same result.
#if LDBL_MANT_DIG == 64
inline single singleQuotient(extended a, extended b) { return single(a / b); }
inline single singleQuotientOfProduct(extended a, extended b, single c) { return single(a / (b * extended(c))); }
inline single singleSum(extended a, extended b) { return single(a + b); }
#else
inline single singleQuotient(const extended& a, const extended& b) { return SoftExtended::quotientToFloat(a, b); }
inline single singleQuotientOfProduct(const extended& a, const extended& b, single c) {
    return SoftExtended::quotientOfProductToFloat(a, b, c);
}
inline single singleSum(const extended& a, const extended& b) { return SoftExtended::sumToFloat(a, b); }
#endif

// One element: its symbol, atomic number and level energies in eV, indexed 1..10 in the order
// K, L1, L2, L3, M1, M2, M3, M4, M5, N (index 0 unused); 0 means the level is not given.
struct TElements {
    std::string_view Name;
    std::uint8_t Z;
    std::array<single, 11> Energy;
};

inline constexpr int kElementCount = 16;
inline constexpr int kNamedElementCount = 10;  // rows 1..10 are offered by name, 11..16 are hidden samples

// Indexed 1..16 like the element index that the plot routines take; row 0 is an empty placeholder.
extern const std::array<TElements, kElementCount + 1> Elements;

// The symbols of rows 1..10, each line ended by CR LF, ready to become a list's items.
std::string GetElementNames();

// Index 1..16 of the last row whose symbol equals `symbol` exactly (case matters), 0 when none does.
std::uint8_t FindElement(std::string_view symbol);

// ---- The scale of a plot -------------------------------------------------------------------------------

// How many pixels one unit of each axis spans on a plot, as the routine that drew it worked it out. x:
// per unit of log10(lambda + 1) on a full-range absorption plot, per angstrom on every other plot; y: per
// unit of the plotted height (the absorption's height value, the emission's density).
struct PlotScale {
    extended x = 0;
    extended y = 0;
    friend bool operator==(const PlotScale&, const PlotScale&) = default;
};

// What a plot routine returns: the scale of the plot it drew, or none (after the error box) when it
// refused its arguments and drew nothing. Each caller keeps the scale of a plot as long as it needs it.
using PlotResult = std::optional<PlotScale>;

// The wavelength in angstrom under a cursor `offset` pixels right of the y axis of a full-range plot of
// scale `scale`: 10^(offset / scale.x) - 1 on the log10(lambda + 1) axis of an absorption plot,
// offset / scale.x on the linear axis of an emission plot. The reader chooses the formula (the plot
// kinds' table gives each kind its own); it need not be the one of the plot that gave the scale.
extended AbsorptionCursorWavelength(extended offset, const PlotScale& scale);
extended EmissionCursorWavelength(extended offset, const PlotScale& scale);

// The wavelength in angstrom under the zoom cursor: the zoom bar's range 0..zoomRange maps linearly onto
// the 0.2 angstrom of a zoomed plot, centred on `centre`, the wavelength that the main cursor reads now
// (by its kind's formula). The zoomed plot's own scale plays no part: position zoomRange reads centre + 0.1
// even though the plot's axis is a few pixels shorter. A range of 0 or less has only position 0.
extended ZoomCursorWavelength(extended centre, extended zoomOffset, extended zoomRange);

// nearest(x): x rounded to a whole pixel coordinate, a tie going to the even neighbour (42.5 -> 42).
std::int32_t nearest(extended x);

// ---- Plot primitives ---------------------------------------------------------------------------------

// White ground and the two blue axes with arrowheads. Leaves the brush white and solid, the pen blue and
// the current position at (W - 15, H - 7).
void DrawPlotFrame(Canvas& bitmap);

// The measurement cursor: a green vertical line at `offset` pixels right of the y axis, drawn in XOR
// mode, so a second identical call on an unchanged bitmap erases it.
void DrawCursor(Canvas& bitmap, std::uint16_t offset);
// The bitmap column of the cursor at offset 0: DrawCursor draws at this column plus the offset.
int CursorOriginX();

// ---- Absorption plots --------------------------------------------------------------------------------

// Full range, 0.05 to 10 angstrom on a log10(lambda + 1) axis with ticks and labels. None (after the
// error box) when AElements is not 1..16; then nothing is drawn.
PlotResult DrawAbsorptionGraphic(std::uint8_t AElements, Canvas& bitmap);

// The 0.2 angstrom around the centre C, on a linear axis, without ticks.
PlotResult DrawZoomedAbsorptionGraphic(std::uint8_t AElements, Canvas& bitmap, single C);

// ---- Emission model and plots ------------------------------------------------------------------------

// The spectral density of the emission of element AElements (1..16, not checked) in a tube at Voltage V,
// at the wavelength Lambda in angstrom, every line having the full width at half maximum Width angstrom.
// Arbitrary units; below the short-wave limit 12398.5 / Voltage it is negative (except for "Kr" and
// "Hg", whose continuum has no limit). A pure function: see EmissionModel for evaluating many points.
single GetSpectralDensity(std::uint8_t AElements, std::uint32_t Voltage, single Lambda, single Width);

// Full range, 0 to 7 angstrom on a linear axis, with y ticks, x ticks and labels. None (after the error
// box) when AElements is not 1..16 or Voltage is 0; then nothing is drawn.
PlotResult DrawEmissionGraphic(std::uint8_t AElements, std::uint32_t Voltage, Canvas& bitmap);

// The 0.2 angstrom around the centre C (cut at 0.0001 angstrom), with y ticks only.
PlotResult DrawZoomedEmissionGraphic(std::uint8_t AElements, std::uint32_t Voltage, Canvas& bitmap, single C);

// The absorption sweep on its own, with no drawing: visits every wavelength the plots visit and calls
// `point(lambda, v)` with the height value v of each, or of each that `wanted(lambda)` accepts, on a plot
// of `scaleY` pixels per unit of height. For tests and benchmarks of the bare arithmetic.
template <typename PointAction>
void AbsorptionSweep(const TElements& element, extended step, extended scaleY, PointAction&& point);
template <typename Wanted, typename PointAction>
void AbsorptionSweep(const TElements& element, extended step, extended scaleY, Wanted&& wanted,
                     PointAction&& point);

}  // namespace spectra

#include "spectra/absorption_sweep.inl"
