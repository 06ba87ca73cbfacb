// The SVG exporter given any operation log (any coordinates, colours and text bytes) and any size: the
// document must be well-formed XML. It is UTF-8 throughout, holds no character XML forbids, every
// entity is one the exporter writes, and every tag is one of its own, so text can never open markup.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "spectra/canvas.h"
#include "fuzz_input.h"
#include "plot/svg_export.h"
#include "plot/utf8.h"

using namespace spectra;
using namespace xrayplot;

namespace {

bool startsWithAny(std::string_view text, std::initializer_list<std::string_view> heads) {
    for (std::string_view head : heads)
        if (text.substr(0, head.size()) == head) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    const std::int32_t width = in.coordinate(), height = in.coordinate();
    std::vector<CanvasOp> ops;
    while (!in.empty() && ops.size() < 64) {
        CanvasOp op{};
        op.kind = CanvasOp::Kind(in.take<std::uint8_t>() % 4);
        op.p = {in.coordinate(), in.coordinate()};
        op.p2 = {in.coordinate(), in.coordinate()};
        op.from = {in.coordinate(), in.coordinate()};
        op.color = {in.take<std::uint8_t>(), in.take<std::uint8_t>(), in.take<std::uint8_t>()};
        op.mode = in.take<std::uint8_t>() & 1 ? PenMode::Xor : PenMode::Copy;
        op.cellFilled = in.take<std::uint8_t>() & 1;
        op.cellColor = {in.take<std::uint8_t>(), in.take<std::uint8_t>(), in.take<std::uint8_t>()};
        op.text = in.bytes(in.take<std::uint8_t>() % 32);
        ops.push_back(op);
    }
    const std::string svg = toSvg(ops, width, height);

    FUZZ_CHECK(isValidUtf8(svg));
    int open = 0, close = 0;
    for (std::size_t pos = 0; pos < svg.size();) {
        const Utf8Char c = decodeUtf8(svg, pos);
        FUZZ_CHECK(c.code >= 0x20 || c.code == '\n');  // tab and CR only as references
        FUZZ_CHECK(c.code != 0xfffe && c.code != 0xffff);
        const std::string_view rest = std::string_view(svg).substr(pos);
        if (c.code == '&')
            FUZZ_CHECK(startsWithAny(rest, {"&amp;", "&lt;", "&gt;", "&#9;", "&#10;", "&#13;"}));
        if (c.code == '<') {
            FUZZ_CHECK(startsWithAny(
                rest, {"<?xml ", "<svg ", "</svg>", "<g ", "</g>", "<path ", "<rect ", "<text ", "</text>"}));
            open += rest.substr(0, 6) == "<text ";
            close += rest.substr(0, 7) == "</text>";
        }
        pos += c.length;
    }
    FUZZ_CHECK(open == close);
    return 0;
}
