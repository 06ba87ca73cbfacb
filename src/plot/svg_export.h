// The drawing of a RecordingBitmap once more as SVG: the same operations at the same integer
// coordinates, so that a plot prints crisp at any size and has as many vertices as it has line-to calls.
#pragma once

#include <string>
#include <vector>

#include "spectra/canvas.h"

namespace xrayplot {

// The SVG document of the operations `ops` drawn on a new (white) bitmap of width x height pixels, in
// their order:
// - fill rectangle (l, t, r, b): a rectangle covering exactly the pixels l <= x < r, t <= y < b;
// - move to / line to: the vertices of <path> elements, each line to one "L x y", in the pen colour;
//   strokes are 1 unit wide and shifted by half a unit, so that they run through the pixel centres;
// - a line drawn with the XOR pen: in the colour it gives on the white ground (pen colour XOR white),
//   which is how the measurement cursor looks wherever it does not cross the axes;
// - text out: the cell background (when the brush was solid) as a rectangle, then the text in a
//   sans-serif font, its digits 8 units high on the base line of the built-in glyphs.
std::string toSvg(const std::vector<spectra::CanvasOp>& ops, int width, int height);

inline std::string toSvg(const spectra::RecordingBitmap& bitmap) {
    return toSvg(bitmap.ops(), bitmap.width(), bitmap.height());
}

}  // namespace xrayplot
