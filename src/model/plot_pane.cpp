// A plot pane: its plot, its cursor and its bar.
#include "model/plot_pane.h"

namespace model {

namespace {

// The cursors run over the plots' x axes: from the y axis to 20 pixels short of the right edge.
constexpr int kCursorMargin = 20;

}  // namespace

void PlotBitmap::reset(int width, int height) {
    const long long lines = m_lineCount, fills = m_fillCount, texts = m_textCount, generation = m_generation;
    *this = PlotBitmap(width, height);
    m_lineCount = lines;
    m_fillCount = fills;
    m_textCount = texts;
    m_generation = generation + 1;
}

void PlotPane::create(ImageSize size) {
    m_barMaximum = std::max(0, size.width - kCursorMargin);
    m_bitmap.reset(std::max(0, size.width), std::max(0, size.height));
    m_curve = {};
    m_cursor = 0;
}

spectra::PlotResult PlotPane::plot(const PlotKind& kind, const PlotInputs& inputs) {
    const spectra::PlotResult scale = kind.draw(inputs, m_bitmap);
    if (!scale) return scale;
    m_scale = scale;
    // The curve as the new plot shows it, read before the cursor's line changes the colour of its column.
    // A spectrum drawn for a voltage begins at its short-wave limit, which the feature keys stop at.
    m_curve = CurveReading(m_bitmap, m_barMaximum, kind.usesVoltage ? CurveStart::AtLimit : CurveStart::Open);
    // The new plot has wiped the cursor: put it back where the scroll bar keeps it.
    spectra::DrawCursor(m_bitmap, m_cursor);
    m_barEnabled = true;
    return scale;
}

bool PlotPane::scroll(int position) {
    if (!m_barEnabled) return false;
    // The cursor line is drawn in XOR: drawing it again at the old offset erases it.
    spectra::DrawCursor(m_bitmap, m_cursor);
    m_cursor = std::uint16_t(std::clamp(position, 0, m_barMaximum));
    spectra::DrawCursor(m_bitmap, m_cursor);
    return true;
}

std::optional<int> PlotPane::nextPlace() const {
    if (!m_barEnabled) return std::nullopt;
    return m_curve.next(m_cursor);
}

std::optional<int> PlotPane::previousPlace() const {
    if (!m_barEnabled) return std::nullopt;
    return m_curve.previous(m_cursor);
}

int PlotPane::cursorAt(int column) const {
    return std::clamp(column - spectra::CursorOriginX(), 0, m_barMaximum);
}

}  // namespace model
