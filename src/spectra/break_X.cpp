// The element table, the lookups, the plot frame, the cursor and the two absorption plots.
#include "break_X.h"

#include <cmath>
#include <limits>
#include <string>

#include "error_box.h"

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

extended ScaleX = 0;
extended ScaleY = 0;
extended ZoomScaleX = 0;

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

bool elementIndexValid(std::uint8_t index, std::string_view routine) {
    if (index >= 1 && index <= kElementCount) return true;
    ShowErrorBox(std::string(routine) + " has wrong \"AElements\" argument");
    return false;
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

std::int32_t nearest(extended x) {
    // The default rounding mode rounds to nearest, ties to even. Far-out coordinates saturate; the canvas
    // clips them anyway.
    const extended r = std::nearbyintl(x);
    if (!(r > extended(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (r > extended(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(r);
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

void DrawCursor(Canvas& bitmap, std::uint16_t offset) {
    const int x = int(offset) + kOriginX;
    bitmap.moveTo(x, bitmap.height() - 10);
    bitmap.setPenColor(kGreen);
    bitmap.setPenMode(PenMode::Xor);
    bitmap.lineTo(x, 10);
    bitmap.setPenMode(PenMode::Copy);
}

bool DrawAbsorptionGraphic(std::uint8_t AElements, Canvas& bitmap) {
    if (!elementIndexValid(AElements, "DrawAbsorptionGraphic")) return false;
    const int W = bitmap.width(), H = bitmap.height();
    const int axisY = H - kOriginFromBottom;
    DrawPlotFrame(bitmap);
    ScaleX = extended(W - 25) / log10l(kRightEndOfLogAxis);
    ScaleY = extended(H - 20) / extended(kAbsorptionYUnits);

    for (int n : {5, 30}) {
        const int y = axisY - nearest(extended(n) * ScaleY);
        bitmap.moveTo(8, y);
        bitmap.lineTo(13, y);
    }

    // The first segment, from the axis to the first point, is white; every later one red.
    bitmap.setPenColor(kWhite);
    bitmap.moveTo(kOriginX + 1, axisY);
    AbsorptionSweep(Elements[AElements], kFullRangeStep, [&](single lambda, single v) {
        const int x = nearest(ScaleX * log10l(extended(lambda) + extended(kLogAxisOffset))) + kOriginX;
        bitmap.lineTo(x, axisY - nearest(ScaleY * extended(v)));
        bitmap.setPenColor(kRed);
    });

    // Label n stands at lambda = n angstrom; its white cell covers what lies beneath it.
    for (int n = 0; n <= 9; ++n) {
        bitmap.setPenColor(kBlue);
        const int x = nearest(ScaleX * log10l(extended(n + 1))) + kOriginX;
        bitmap.moveTo(x, H - 15);
        bitmap.lineTo(x, H - 6);
        bitmap.textOut(x, H - 30, std::to_string(n));
    }
    return true;
}

bool DrawZoomedAbsorptionGraphic(std::uint8_t AElements, Canvas& bitmap, single C) {
    if (!elementIndexValid(AElements, "DrawZoomedAbsorptionGraphic")) return false;
    const int W = bitmap.width(), H = bitmap.height();
    const int axisY = H - kOriginFromBottom;
    DrawPlotFrame(bitmap);
    ZoomScaleX = extended(W - 25) / kZoomWidth;
    ScaleY = extended(H - 20) / extended(kAbsorptionYUnits);

    // The current position stays where the frame left it, (W - 15, H - 7): the first point in the window
    // is joined from there by a white line. The sweep runs from 0.05 angstrom whatever the window, since
    // k and the wavelengths visited after each edge depend on every edge before it.
    bitmap.setPenColor(kWhite);
    const extended low = extended(C) - kZoomHalfWidth, high = extended(C) + kZoomHalfWidth;
    AbsorptionSweep(Elements[AElements], kZoomStep, [&](single lambda, single v) {
        if (!(low <= extended(lambda) && extended(lambda) <= high)) return;
        const int x = nearest(((extended(lambda) - extended(C)) + kZoomHalfWidth) * ZoomScaleX) + kOriginX;
        bitmap.lineTo(x, axisY - nearest(ScaleY * extended(v)));
        bitmap.setPenColor(kRed);
    });
    return true;
}

}  // namespace spectra
