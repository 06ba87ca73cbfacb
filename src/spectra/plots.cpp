// The element table, the lookups, the cursor readings, the plot frame, the cursor and the four plot
// routines (the emission model they draw is in emission.cpp).
#include "spectra/plots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "spectra/emission.h"
#include "spectra/error_hook.h"

namespace spectra {

// clang-format off
const std::array<TElements, kElementCount + 1> Elements = {{
    {"",   0,  {}},
    //          K        L1      L2      L3      M1     M2     M3     M4    M5    N
    {"Ca", 20, {0, 4048,   441,   360,   357,    48,   34.7f, 34.3f,    0,    0,    0}},
    {"Fe", 26, {0, 7117,     0,   726,   713,     0,     0,    59,     0,    0,    0}},
    {"Kr", 36, {0, 14327,  1923,  1731,  1678,     0,     0,   215,     0,    0,    0}},
    {"Pd", 46, {0, 24357,  3611,  3337,  3180,   677,     0,   537,   347,  342,    0}},
    {"Sn", 50, {0, 29204,  4469,  4160,  3933,   888,   761,   719,   497,  489,   29}},
    {"Ba", 56, {0, 37442,  5991,  5626,  5249,  1293,  1138,  1063,   797,  782,  101}},
    {"Er", 68, {0, 57489,  9754,  9267,  8361,  2220,  2008,  1815,  1456, 1412,  181}},
    {"Pt", 78, {0, 78399, 13883, 13277, 11567,  3300,  3030,  2649,  2206, 2126,  335}},
    {"Ra", 88, {0, 103920, 19240, 18490, 15450, 4825,  4490,  3790,  3253, 3110,  640}},
    {"U",  92, {0, 115005, 21763, 20953, 17170, 5553,  5185,  4308,  3730, 3555,  785}},
    // The hidden samples behind "Неизвестный", never listed by name.
    {"Zn", 30, {0, 9663,   1198,  1052,  1029,   141,    99,    96,     0,    0,    0}},
    {"Zr", 40, {0, 18002,  2536,  2311,  2227,   434,   348,   335,   187,  185,    0}},
    {"Nd", 60, {0, 43575,  7132,  6727,  6213,  1580,  1408,  1303,  1005,  983,  126}},
    {"Yb", 70, {0, 61335, 10490,  9981,  8946,  2401,  2178,  1956,  1580, 1531,  200}},
    {"Hg", 80, {0, 83108, 14845, 14214, 12288,  3567,  3283,  2852,  2390, 2300,  385}},
    {"Th", 90, {0, 109655, 20475, 19700, 16305, 5187,  4835,  4050,  3495, 3337,  718}},
}};
// clang-format on

namespace {

constexpr extended kFullRangeStep = 0.001L;  // angstrom
// The zoom step is one unit in the last place below the extended value nearest to 0.0001 angstrom.
constexpr extended kZoomStep = 0xD1B71758E219652Bp-77L;
constexpr extended kZoomHalfWidth = 0.1L;        // angstrom
constexpr extended kZoomWidth = 0.2L;            // angstrom
constexpr extended kRightEndOfLogAxis = 10.95L;  // lambda + 1 at x = W - 15
constexpr single kLogAxisOffset = 1.0f;          // the x axis shows log10(lambda + 1)
constexpr single kAbsorptionYUnits = 40.0f;      // y units spanned by H - 20 pixels

// The plot's origin, where the axes meet, is (10, H - 11).
constexpr int kOriginX = 10;
constexpr int kOriginFromBottom = 11;

// The emission plots: 0 to 7 angstrom across W - 25 pixels, and a density of 0.7 across the whole
// height H (not H - 20 as in the absorption plots).
constexpr single kEmissionRange = 7.0f;  // angstrom, also the last wavelength of the full-range sweep
constexpr extended kEmissionDensitySpan = 0.7L;
constexpr single kEmissionTickDivisor = 10.0f;  // y tick n marks the density n / 10
constexpr single kFullRangeLineWidth = 0.01f;   // angstrom
constexpr single kZoomedLineWidth = 0.002f;     // angstrom
// A zoom window reaching down to 0 or below starts here: the density is not defined at 0.
constexpr single kZoomFirstWavelength = 0.0001f;  // angstrom
constexpr single kNoDensity = 0.0f;

bool elementIndexValid(std::uint8_t index, std::string_view routine) {
    if (index >= 1 && index <= kElementCount) return true;
    ShowErrorBox(std::string(routine) + " has wrong \"AElements\" argument");
    return false;
}

// A tube at 0 V emits nothing and has no short-wave limit (12398.5 / 0 is infinite): there is no curve
// to start, so the routines refuse it as they refuse a wrong element. The bench never goes below its
// first voltage step; the core is public and says so rather than drawing from infinity.
bool voltageValid(std::uint32_t voltage, std::string_view routine) {
    if (voltage != 0) return true;
    ShowErrorBox(std::string(routine) + " has wrong \"Voltage\" argument");
    return false;
}

// nearest(x) without the 32-bit limit, held to +-2^62 so that adding a bitmap coordinate to it cannot
// overflow either; a NaN gives -2^62. Every plotted point passes here twice, so the common case, a
// coordinate well inside 64 bits, costs one rounding and integer tests only.
#if LDBL_MANT_DIG == 64
std::int64_t nearestWide(extended x) {
    constexpr std::int64_t kLimit = std::int64_t(1) << 62;
    std::int64_t r;
#if defined(__x86_64__) || defined(__i386__)
    // FISTP rounds under the default control word, to nearest with ties to even, straight to 64 bits.
    // Beyond them (and for a NaN) it stores the integer indefinite, INT64_MIN.
    asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
#else
    r = std::llrintl(x);
#endif
    if (r == std::numeric_limits<std::int64_t>::min()) return x > 0 ? kLimit : -kLimit;
    return std::clamp(r, -kLimit, kLimit);
}
#else
std::int64_t nearestWide(const extended& x) {
    return SoftExtended::nearestHeld62(x);
}
#endif

std::int32_t saturate(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// The column `kOriginX + nearest(x)` and the row `axisY - nearest(y)` of a plot point, worked out in 64
// bits and then saturated: a point far beyond the bitmap lands on the far edge of 32 bits on its own
// side, instead of wrapping round to the other side and painting a line across the plot.
std::int32_t columnOf(const extended& x) {
    return saturate(std::int64_t(kOriginX) + nearestWide(x));
}
std::int32_t rowOf(std::int32_t axisY, const extended& y) {
    return saturate(std::int64_t(axisY) - nearestWide(y));
}

// Ticks n = 1..8 at the densities n / 10; with scaleY = H / 0.7 the last two lie above the bitmap and
// are clipped.
void drawEmissionYTicks(Canvas& bitmap, extended scaleY) {
    const int axisY = bitmap.height() - kOriginFromBottom;
    for (int n = 1; n <= 8; ++n) {
        const int y = rowOf(axisY, (extended(n) * scaleY) / extended(kEmissionTickDivisor));
        bitmap.moveTo(8, y);
        bitmap.lineTo(13, y);
    }
}

// The column of wavelength lambda in a zoomed plot: x = 10 is C - 0.1 angstrom, whatever part of the
// window the sweep reaches.
std::int32_t zoomColumn(single lambda, single C, extended scaleX) {
    return columnOf(((extended(lambda) - extended(C)) + kZoomHalfWidth) * scaleX);
}

}  // namespace

std::string GetElementNames() {
    std::string text;
    for (int i = 1; i <= kNamedElementCount; ++i) {
        text += Elements[i].Name;
        text += "\r\n";
    }
    return text;
}

std::uint8_t FindElement(std::string_view symbol) {
    std::uint8_t result = 0;
    for (int i = 1; i <= kElementCount; ++i)
        if (Elements[i].Name == symbol) result = std::uint8_t(i);  // the last match wins
    return result;
}

extended AbsorptionCursorWavelength(extended offset, const PlotScale& scale) {
    return powl(10.0L, offset / scale.x) - 1.0L;
}

extended EmissionCursorWavelength(extended offset, const PlotScale& scale) {
    return offset / scale.x;
}

extended ZoomCursorWavelength(extended centre, extended zoomOffset, extended zoomRange) {
    if (!(zoomRange > 0)) return centre - kZoomHalfWidth;
    return centre + (kZoomWidth / zoomRange) * zoomOffset - kZoomHalfWidth;
}

std::int32_t nearest(extended x) {
    // The default rounding mode rounds to nearest, ties to even. rintl is one x87 instruction, where
    // nearbyintl saves and restores the whole floating-point environment around it: that cost more than
    // the rest of an emission plot. Far-out coordinates saturate; the canvas clips them anyway.
    const extended r = rintl(x);
    if (!(r > extended(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (r > extended(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    // r is whole and within 32 bits, so double holds it exactly; converting from double is one SSE
    // instruction, where converting from extended switches the x87 rounding mode twice.
    return std::int32_t(double(r));
}

void DrawPlotFrame(Canvas& bitmap) {
    const int W = bitmap.width(), H = bitmap.height();
    bitmap.setBrushColor(kWhite);
    bitmap.setBrushStyle(BrushStyle::Solid);
    bitmap.fillRect(0, 0, W - 1, H - 1);  // every pixel but the last column and row
    bitmap.setPenColor(kBlue);
    bitmap.moveTo(10, 10);
    bitmap.lineTo(10, H - 11);      // y axis
    bitmap.lineTo(W - 11, H - 11);  // x axis
    bitmap.moveTo(7, 13);
    bitmap.lineTo(10, 10);
    bitmap.lineTo(14, 14);
    bitmap.moveTo(W - 14, H - 14);
    bitmap.lineTo(W - 11, H - 11);
    bitmap.lineTo(W - 15, H - 7);
}

int CursorOriginX() {
    return kOriginX;
}

void DrawCursor(Canvas& bitmap, std::uint16_t offset) {
    const int x = int(offset) + kOriginX;
    bitmap.moveTo(x, bitmap.height() - 10);
    bitmap.setPenColor(kGreen);
    bitmap.setPenMode(PenMode::Xor);
    bitmap.lineTo(x, 10);
    bitmap.setPenMode(PenMode::Copy);
}

PlotResult DrawAbsorptionGraphic(std::uint8_t AElements, Canvas& bitmap) {
    if (!elementIndexValid(AElements, "DrawAbsorptionGraphic")) return std::nullopt;
    const int W = bitmap.width(), H = bitmap.height();
    const int axisY = H - kOriginFromBottom;
    DrawPlotFrame(bitmap);
    const PlotScale scale{.x = extended(W - 25) / log10l(kRightEndOfLogAxis),
                          .y = extended(H - 20) / extended(kAbsorptionYUnits)};

    for (int n : {5, 30}) {
        const int y = rowOf(axisY, extended(n) * scale.y);
        bitmap.moveTo(8, y);
        bitmap.lineTo(13, y);
    }

    // The first segment, from the axis to the first point, is white; every later one red.
    bitmap.setPenColor(kWhite);
    bitmap.moveTo(kOriginX + 1, axisY);
    AbsorptionSweep(Elements[AElements], kFullRangeStep, scale.y, [&](single lambda, single v) {
        const int x = columnOf(scale.x * log10l(extended(lambda) + extended(kLogAxisOffset)));
        bitmap.lineTo(x, rowOf(axisY, scale.y * extended(v)));
        bitmap.setPenColor(kRed);
    });

    // Label n stands at lambda = n angstrom; its white cell covers what lies beneath it.
    for (int n = 0; n <= 9; ++n) {
        bitmap.setPenColor(kBlue);
        const int x = columnOf(scale.x * log10l(extended(n + 1)));
        bitmap.moveTo(x, H - 15);
        bitmap.lineTo(x, H - 6);
        bitmap.textOut(x, H - 30, std::to_string(n));
    }
    return scale;
}

PlotResult DrawZoomedAbsorptionGraphic(std::uint8_t AElements, Canvas& bitmap, single C) {
    if (!elementIndexValid(AElements, "DrawZoomedAbsorptionGraphic")) return std::nullopt;
    const int W = bitmap.width(), H = bitmap.height();
    const int axisY = H - kOriginFromBottom;
    DrawPlotFrame(bitmap);
    const PlotScale scale{.x = extended(W - 25) / kZoomWidth,
                          .y = extended(H - 20) / extended(kAbsorptionYUnits)};

    // The current position stays where the frame left it, (W - 15, H - 7): the first point in the window
    // is joined from there by a white line. The sweep runs from 0.05 angstrom whatever the window, since
    // k and the wavelengths visited after each edge depend on every edge before it.
    bitmap.setPenColor(kWhite);
    const extended low = extended(C) - kZoomHalfWidth, high = extended(C) + kZoomHalfWidth;
    const auto inWindow = [&](single lambda) { return low <= extended(lambda) && extended(lambda) <= high; };
    AbsorptionSweep(Elements[AElements], kZoomStep, scale.y, inWindow, [&](single lambda, single v) {
        bitmap.lineTo(zoomColumn(lambda, C, scale.x), rowOf(axisY, scale.y * extended(v)));
        bitmap.setPenColor(kRed);
    });
    return scale;
}

PlotResult DrawEmissionGraphic(std::uint8_t AElements, std::uint32_t Voltage, Canvas& bitmap) {
    if (!elementIndexValid(AElements, "DrawEmissionGraphic") || !voltageValid(Voltage, "DrawEmissionGraphic"))
        return std::nullopt;
    const int W = bitmap.width(), H = bitmap.height();
    const int axisY = H - kOriginFromBottom;
    DrawPlotFrame(bitmap);
    const PlotScale scale{.x = extended(W - 25) / extended(kEmissionRange),
                          .y = extended(H) / kEmissionDensitySpan};
    drawEmissionYTicks(bitmap, scale.y);

    // The sweep starts at the short-wave limit, formed as the model forms it, where the continuum of an
    // ordinary element is exactly 0: the curve rises from one row below the x axis.
    const EmissionModel model(Elements[AElements], Voltage, kFullRangeLineWidth);
    single lambda = model.shortWaveLimit();
    bitmap.setPenColor(kRed);
    bitmap.moveTo(columnOf(scale.x * extended(lambda)), axisY + 1);
    while (lambda <= kEmissionRange) {
        const single d = model.density(lambda);
        if (d >= kNoDensity)
            bitmap.lineTo(columnOf(scale.x * extended(lambda)), rowOf(axisY, scale.y * extended(d)));
        lambda = singleSum(extended(lambda), kFullRangeStep);
    }

    // Label n stands at n angstrom; its white cell covers the curve beneath it.
    for (int n = 1; n <= 6; ++n) {
        bitmap.setPenColor(kBlue);
        const int x = columnOf(extended(n) * scale.x);
        bitmap.moveTo(x, H - 13);
        bitmap.lineTo(x, H - 8);
        bitmap.textOut(x, H - 30, std::to_string(n));
    }
    return scale;
}

PlotResult DrawZoomedEmissionGraphic(std::uint8_t AElements, std::uint32_t Voltage, Canvas& bitmap,
                                     single C) {
    if (!elementIndexValid(AElements, "DrawZoomedEmissionGraphic") ||
        !voltageValid(Voltage, "DrawZoomedEmissionGraphic"))
        return std::nullopt;
    const int W = bitmap.width(), H = bitmap.height();
    const int axisY = H - kOriginFromBottom;
    DrawPlotFrame(bitmap);
    const extended low = extended(C) - kZoomHalfWidth, high = extended(C) + kZoomHalfWidth;
    single lambda = low > 0 ? single(low) : kZoomFirstWavelength;
    const PlotScale scale{.x = extended(W - 25) / kZoomWidth, .y = extended(H) / kEmissionDensitySpan};
    drawEmissionYTicks(bitmap, scale.y);

    const EmissionModel model(Elements[AElements], Voltage, kZoomedLineWidth);
    // From 2048 angstrom on, a step of 0.0001 is less than half a unit in the last place of a single
    // lambda, and adding it leaves lambda where it was: both passes end there instead of hanging.
    const auto advance = [&lambda] {
        const single next = singleSum(extended(lambda), kZoomStep);
        if (next == lambda) return false;
        lambda = next;
        return true;
    };
    // x counts from C - 0.1 even when the window was cut at 0.0001 angstrom (zoomColumn).
    // The skip pass carries the start of the curve past the negative continuum below the short-wave
    // limit; the draw pass then leaves out every point at 0 or below, joining its neighbours directly.
    while (high >= extended(lambda) && model.density(lambda) < kNoDensity)
        if (!advance()) break;
    bitmap.setPenColor(kRed);
    bitmap.moveTo(zoomColumn(lambda, C, scale.x), axisY);
    while (high >= extended(lambda)) {
        const single d = model.density(lambda);
        if (d > kNoDensity)
            bitmap.lineTo(zoomColumn(lambda, C, scale.x), rowOf(axisY, scale.y * extended(d)));
        if (!advance()) break;
    }
    return scale;
}

}  // namespace spectra
