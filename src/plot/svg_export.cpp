// SVG from a canvas operation log: rectangles, stroked paths and text, in the order they were drawn.
#include "plot/svg_export.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "spectra/glyphs.h"
#include "plot/utf8.h"

namespace xrayplot {

using namespace spectra;

namespace {

// The digits of the built-in glyphs stand on the bottom of row 10 of their cell and are 8 rows high,
// which a sans-serif font of 11 units matches (its digits are about 0.72 em high).
constexpr int kGlyphBaseline = 11;
constexpr int kFontSize = 11;

std::string hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// How a pen paints on the white ground: XOR turns white into the complement of the pen colour.
Color strokeColor(const CanvasOp& op) {
    if (op.mode == PenMode::Copy) return op.color;
    return {std::uint8_t(op.color.r ^ 0xff), std::uint8_t(op.color.g ^ 0xff),
            std::uint8_t(op.color.b ^ 0xff)};
}

void appendNumber(std::string& out, std::int64_t value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

// Text positions may fall on half a unit; written in fixed notation, never with an exponent.
void appendNumber(std::string& out, double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    out.append(text, end);
}

// Text content that is well-formed XML whatever the caller passed: markup characters as entities, tab,
// line feed and carriage return as character references (a parser would turn a bare CR into LF), and
// what XML 1.0 cannot hold at all, other C0 controls, U+FFFE, U+FFFF and bytes that are not UTF-8, as
// U+FFFD, one for each such byte.
void appendXmlText(std::string& out, std::string_view text) {
    constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decodeUtf8(text, pos);
        switch (c.valid ? c.code : 0xfffe) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case 0xfffe:
            case 0xffff:
                out += kReplacement;
                break;
            default:
                if (c.code < 0x20)
                    out += kReplacement;
                else
                    out.append(text.substr(pos, c.length));
        }
        pos += c.length;
    }
}

// Consecutive line-to calls become one <path> per pen colour, inside one group that moves the strokes
// onto the pixel centres; a line-to that does not start where the last one ended opens a subpath.
class PathWriter {
public:
    explicit PathWriter(std::string& out) : m_out(out) {}

    void lineTo(const CanvasOp& op) {
        const Color color = strokeColor(op);
        if (!m_inGroup) {
            m_out += "<g transform=\"translate(0.5 0.5)\">\n";
            m_inGroup = true;
        }
        if (m_inPath && !(color == m_color)) closePath();
        if (!m_inPath) {
            m_out += "<path stroke=\"" + hex(color) + "\" d=\"";
            m_inPath = true;
            m_color = color;
            vertex('M', op.from);
        } else if (!(op.from == m_last)) {
            vertex('M', op.from);
        }
        vertex('L', op.p);
        m_last = op.p;
    }

    void close() {
        closePath();
        if (m_inGroup) m_out += "</g>\n";
        m_inGroup = false;
    }

private:
    void vertex(char command, Point p) {
        m_out += command;
        appendNumber(m_out, std::int64_t(p.x));
        m_out += ' ';
        appendNumber(m_out, std::int64_t(p.y));
    }
    void closePath() {
        if (m_inPath) m_out += "\"/>\n";
        m_inPath = false;
    }

    std::string& m_out;
    bool m_inGroup = false;
    bool m_inPath = false;
    Color m_color;
    Point m_last;
};

void appendRect(std::string& out, std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom, Color fill) {
    if (right <= left || bottom <= top) return;  // paints no pixel
    out += "<rect x=\"";
    appendNumber(out, left);
    out += "\" y=\"";
    appendNumber(out, top);
    out += "\" width=\"";
    appendNumber(out, right - left);
    out += "\" height=\"";
    appendNumber(out, bottom - top);
    out += "\" fill=\"" + hex(fill) + "\"/>\n";
}

}  // namespace

std::string toSvg(const std::vector<CanvasOp>& ops, int width, int height) {
    std::string out;
    out.reserve(4096 + ops.size() * 16);
    const std::string w = std::to_string(width), h = std::to_string(height);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    // The canvas clips to the bitmap, the picture to its viewport. Fill and stroke are given where they
    // apply, so that simple renderers outline nothing and fill no path.
    out +=
        "<g fill=\"none\" stroke=\"none\" stroke-width=\"1\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\" font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" "
        "font-size=\"" +
        std::to_string(kFontSize) + "\" text-anchor=\"middle\">\n";
    appendRect(out, 0, 0, width, height, kWhite);  // a new bitmap is white

    PathWriter paths(out);
    for (const CanvasOp& op : ops) {
        switch (op.kind) {
            case CanvasOp::Kind::MoveTo:
                break;  // paints nothing; a line-to records where it started
            case CanvasOp::Kind::LineTo:
                paths.lineTo(op);
                break;
            case CanvasOp::Kind::FillRect:
                paths.close();
                appendRect(out, op.p.x, op.p.y, op.p2.x, op.p2.y, op.color);
                break;
            case CanvasOp::Kind::TextOut: {
                paths.close();
                const std::int64_t cellWidth = std::int64_t(op.text.size()) * kGlyphWidth;
                if (op.cellFilled)
                    appendRect(out, op.p.x, op.p.y, op.p.x + cellWidth, std::int64_t(op.p.y) + kGlyphHeight,
                               op.cellColor);
                out += "<text x=\"";
                appendNumber(out, double(op.p.x) + double(cellWidth) / 2);
                out += "\" y=\"";
                appendNumber(out, std::int64_t(op.p.y) + kGlyphBaseline);
                out += "\" fill=\"" + hex(op.color) + "\">";
                appendXmlText(out, op.text);
                out += "</text>\n";
                break;
            }
        }
    }
    paths.close();
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace xrayplot
