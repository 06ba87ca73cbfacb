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

// The two spectra's cursor formulas by their type, for the tests that read a plot with either formula.
enum class SpectrumType { Absorption, Emission };
inline extended CursorWavelength(SpectrumType type, extended offset) {
    return type == SpectrumType::Emission ? EmissionCursorWavelength(offset)
                                          : AbsorptionCursorWavelength(offset);
}
inline extended ZoomCursorWavelength(SpectrumType type, extended offset, extended zoomOffset,
                                     extended zoomRange) {
    return spectra::ZoomCursorWavelength(CursorWavelength(type, offset), zoomOffset, zoomRange);
}

}  // namespace spectra::testing
