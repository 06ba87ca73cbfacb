// The built-in glyphs of the axis labels, so that the labels are the same pixels on every machine.
#pragma once

#include <array>
#include <cstdint>

namespace spectra {

// Every glyph stands in a cell of kGlyphWidth x kGlyphHeight pixels; the text advances by the cell width.
inline constexpr int kGlyphWidth = 7;
inline constexpr int kGlyphHeight = 13;

// Row bit masks of a glyph, bit 6 the leftmost column; nullptr for a character without a glyph (it then
// leaves a blank cell).
const std::array<std::uint8_t, kGlyphHeight>* glyphFor(char c);

}  // namespace spectra
