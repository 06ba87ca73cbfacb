// Shared by the plot tests: catching the error box, and reading a recorded drawing.
#pragma once

#include <string>
#include <vector>

#include "spectra/error_hook.h"
#include "spectra/plots.h"

namespace spectra::testing {

// Replaces the error box for the lifetime of the object and keeps every text it was given.
class ErrorBoxCatcher {
public:
    ErrorBoxCatcher() {
        m_previous = SetErrorBoxHandler([this](std::string_view text) { texts.emplace_back(text); });
    }
    ~ErrorBoxCatcher() { SetErrorBoxHandler(m_previous); }
    std::vector<std::string> texts;

private:
    ErrorBoxHandler m_previous;
};

// The line-to calls of a recording that belong to the curve: those in red, plus the first white one.
inline std::vector<CanvasOp> curvePoints(const RecordingBitmap& b) {
    std::vector<CanvasOp> points;
    for (const CanvasOp& op : b.ops()) {
        if (op.kind != CanvasOp::Kind::LineTo) continue;
        if (op.color == kRed || op.color == kWhite) points.push_back(op);
    }
    return points;
}

// The rows of a recording's y ticks: each a move-to at x = 8 followed by a line-to at x = 13 in the same row.
inline std::vector<int> yTickRows(const RecordingBitmap& b) {
    std::vector<int> rows;
    const auto& ops = b.ops();
    for (std::size_t i = 0; i + 1 < ops.size(); ++i)
        if (ops[i].kind == CanvasOp::Kind::MoveTo && ops[i].p.x == 8 && ops[i + 1].p == Point{13, ops[i].p.y})
            rows.push_back(ops[i].p.y);
    return rows;
}

// The two spectra's cursor formulas by their type, for the tests that read a plot with either formula,
// on the scale of a full-range plot.
enum class SpectrumType { Absorption, Emission };
inline extended CursorWavelength(SpectrumType type, extended offset, const PlotScale& scale) {
    return type == SpectrumType::Emission ? EmissionCursorWavelength(offset, scale)
                                          : AbsorptionCursorWavelength(offset, scale);
}
inline extended ZoomCursorWavelength(SpectrumType type, extended offset, extended zoomOffset,
                                     extended zoomRange, const PlotScale& scale) {
    return spectra::ZoomCursorWavelength(CursorWavelength(type, offset, scale), zoomOffset, zoomRange);
}
// The scale of a full-range plot of the type, drawn for it (of uranium at 11000 V: the scale depends on the
// bitmap's size alone), 384 x 355 pixels as the bench's main plot unless told.
inline PlotScale FullRangeScale(SpectrumType type, int width = 384, int height = 355) {
    Bitmap b(width, height);
    constexpr std::uint8_t kUranium = 10;
    const PlotResult scale = type == SpectrumType::Emission ? DrawEmissionGraphic(kUranium, 11000, b)
                                                            : DrawAbsorptionGraphic(kUranium, b);
    return scale.value_or(PlotScale{});
}

}  // namespace spectra::testing
