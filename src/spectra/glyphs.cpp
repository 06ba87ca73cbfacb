// Digit glyphs in the style of a small 8-point sans-serif screen font: 5 x 8 pixels of ink in a 7 x 13 cell.
#include "spectra/glyphs.h"

#include <string_view>

namespace spectra {
namespace {

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// Drawn as text, '#' for ink, so the table reads as the pictures it holds.
constexpr Glyph parse(std::string_view rows) {
    if (rows.size() != kGlyphWidth * kGlyphHeight) throw "a glyph has 7 x 13 cells";
    Glyph g{};
    for (int r = 0; r < kGlyphHeight; ++r) {
        std::uint8_t bits = 0;
        for (int c = 0; c < kGlyphWidth; ++c) {
            if (rows[r * kGlyphWidth + c] == '#') bits |= std::uint8_t(1u << (kGlyphWidth - 1 - c));
        }
        g[r] = bits;
    }
    return g;
}

// clang-format off
constexpr std::array<Glyph, 10> kDigits = {
    // 0
    parse(
        "......."
        "......."
        "......."
        "..###.."
        ".#...#."
        ".#...#."
        ".#...#."
        ".#...#."
        ".#...#."
        ".#...#."
        "..###.."
        "......."
        "......."),
    // 1
    parse(
        "......."
        "......."
        "......."
        "...#..."
        "..##..."
        "...#..."
        "...#..."
        "...#..."
        "...#..."
        "...#..."
        "..###.."
        "......."
        "......."),
    // 2
    parse(
        "......."
        "......."
        "......."
        "..###.."
        ".#...#."
        ".....#."
        "....#.."
        "...#..."
        "..#...."
        ".#....."
        ".#####."
        "......."
        "......."),
    // 3
    parse(
        "......."
        "......."
        "......."
        "..###.."
        ".#...#."
        ".....#."
        "...##.."
        ".....#."
        ".....#."
        ".#...#."
        "..###.."
        "......."
        "......."),
    // 4
    parse(
        "......."
        "......."
        "......."
        "....#.."
        "...##.."
        "..#.#.."
        ".#..#.."
        ".#####."
        "....#.."
        "....#.."
        "....#.."
        "......."
        "......."),
    // 5
    parse(
        "......."
        "......."
        "......."
        ".#####."
        ".#....."
        ".#....."
        ".####.."
        ".....#."
        ".....#."
        ".#...#."
        "..###.."
        "......."
        "......."),
    // 6
    parse(
        "......."
        "......."
        "......."
        "...##.."
        "..#...."
        ".#....."
        ".####.."
        ".#...#."
        ".#...#."
        ".#...#."
        "..###.."
        "......."
        "......."),
    // 7
    parse(
        "......."
        "......."
        "......."
        ".#####."
        ".....#."
        "....#.."
        "....#.."
        "...#..."
        "...#..."
        "..#...."
        "..#...."
        "......."
        "......."),
    // 8
    parse(
        "......."
        "......."
        "......."
        "..###.."
        ".#...#."
        ".#...#."
        "..###.."
        ".#...#."
        ".#...#."
        ".#...#."
        "..###.."
        "......."
        "......."),
    // 9
    parse(
        "......."
        "......."
        "......."
        "..###.."
        ".#...#."
        ".#...#."
        ".#...#."
        "..####."
        ".....#."
        "....#.."
        "..##..."
        "......."
        "......."),
};
// clang-format on

}  // namespace

const Glyph* glyphFor(char c) {
    if (c >= '0' && c <= '9') return &kDigits[c - '0'];
    return nullptr;
}

}  // namespace spectra
