// Draws the plot cases of a table (plot_cases.json) with the native core and writes one line per case:
// its name, a tab, and what the case drew (see caseResult). web/tests/equality.mjs draws the same table
// with the WebAssembly module through the page's bindings and compares the lines.
//
//   plot_cases TABLE             one line per case
//   plot_cases TABLE --raw NAME  the raw pixel words of one case, for locating a difference
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "spectra/error_hook.h"
#include "spectra/plots.h"
#include "spectra/readout.h"

using namespace spectra;

namespace {

// ---- The little JSON the table needs: objects, arrays, strings without escapes but \" and \\, numbers.

struct Json {
    enum class Kind { Number, String, Array, Object } kind = Kind::Number;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    const Json& at(const std::string& key) const {
        const auto it = fields.find(key);
        if (it == fields.end()) throw std::runtime_error("missing field \"" + key + "\"");
        return it->second;
    }
    bool has(const std::string& key) const { return fields.count(key) != 0; }
    int integer() const { return int(number); }
};

class Parser {
public:
    explicit Parser(std::string text) : m_text(std::move(text)) {}

    Json document() {
        Json j = value();
        skipSpace();
        if (m_pos != m_text.size()) fail("text after the document");
        return j;
    }

private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error("plot case table, offset " + std::to_string(m_pos) + ": " + what);
    }
    void skipSpace() {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    }
    bool take(char c) {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    std::string string() {
        expect('"');
        std::string s;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            if (m_text[m_pos] == '\\') ++m_pos;
            if (m_pos < m_text.size()) s += m_text[m_pos++];
        }
        expect('"');
        return s;
    }
    Json value() {
        skipSpace();
        if (m_pos >= m_text.size()) fail("unexpected end");
        Json j;
        const char c = m_text[m_pos];
        if (c == '{') {
            j.kind = Json::Kind::Object;
            ++m_pos;
            if (take('}')) return j;
            do {
                std::string key = string();
                expect(':');
                j.fields[key] = value();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            j.kind = Json::Kind::Array;
            ++m_pos;
            if (take(']')) return j;
            do j.items.push_back(value());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            j.kind = Json::Kind::String;
            j.text = string();
        } else {
            // A JSON number is read as JavaScript reads it: the nearest double.
            char* end = nullptr;
            j.number = std::strtod(m_text.c_str() + m_pos, &end);
            if (end == m_text.c_str() + m_pos) fail("expected a value");
            m_pos = std::size_t(end - m_text.c_str());
        }
        return j;
    }

    std::string m_text;
    std::size_t m_pos = 0;
};

// ---- The cases -----------------------------------------------------------------------------------------

// Two 32-bit multiplicative hashes over the pixel words; web/tests/equality.mjs computes the same.
std::string fingerprint(const Bitmap& bitmap) {
    std::uint32_t h1 = 2166136261u, h2 = 0x9747b28cu;
    const std::size_t count = std::size_t(bitmap.width()) * std::size_t(bitmap.height());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t w = bitmap.bits()[i];
        h1 = (h1 ^ w) * 16777619u;
        h2 = (h2 ^ w) * 2246822519u;
        h2 = (h2 << 13) | (h2 >> 19);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%08x%08x", h1, h2);
    return text;
}

std::string floatBits(single value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}

// What the case drew, in one line: whether the plot routine drew; the zoom centre's bits (and the main
// readout at five digits when the centre came from a cursor); each cursor position's readout at three
// digits on full-range plots; the pixels' fingerprint after the cursor's last move.
std::string caseResult(const Json& c, std::unique_ptr<Bitmap>& bitmap) {
    const std::string plot = c.at("plot").text;
    const bool emission = plot.rfind("emission", 0) == 0;
    const bool zoomed = plot.find("zoom") != std::string::npos;
    // The cursor formula of the plot's spectrum, on the scale of a full-range plot.
    extended (*const cursorWavelength)(extended, const PlotScale&) =
        emission ? EmissionCursorWavelength : AbsorptionCursorWavelength;
    const int element = c.at("element").integer();
    const std::uint8_t index = element >= 0 && element <= 255 ? std::uint8_t(element) : 0;
    const std::uint32_t voltage = emission ? std::uint32_t(c.at("voltage").number) : 0;
    const Json& size = c.at("size");
    bitmap = std::make_unique<Bitmap>(size.items.at(0).integer(), size.items.at(1).integer());

    std::string out;
    single centre = 0;
    if (zoomed) {
        if (c.has("centreCursor")) {
            const Json& mainSize = c.at("mainSize");
            Bitmap main(mainSize.items.at(0).integer(), mainSize.items.at(1).integer());
            const PlotScale scale =
                (emission ? DrawEmissionGraphic(index, voltage, main) : DrawAbsorptionGraphic(index, main))
                    .value_or(PlotScale{});
            const auto offset = std::uint16_t(c.at("centreCursor").integer());
            centre = single(cursorWavelength(offset, scale));
            out += "main " + FormatReadout(cursorWavelength(offset, scale), 5, ",") + " ";
        } else {
            centre = single(c.at("centre").number);
        }
        out += "centre " + floatBits(centre) + " ";
    }

    PlotResult drawn;
    if (zoomed)
        drawn = emission ? DrawZoomedEmissionGraphic(index, voltage, *bitmap, centre)
                         : DrawZoomedAbsorptionGraphic(index, *bitmap, centre);
    else
        drawn = emission ? DrawEmissionGraphic(index, voltage, *bitmap) : DrawAbsorptionGraphic(index, *bitmap);
    out += drawn ? "drawn" : "refused";

    // The cursor moves as on the bench: the first position drawn, each move erasing the last one.
    const std::vector<Json>& cursors = c.at("cursors").items;
    for (std::size_t i = 0; i < cursors.size(); ++i) {
        const auto offset = std::uint16_t(cursors[i].integer());
        if (i > 0) DrawCursor(*bitmap, std::uint16_t(cursors[i - 1].integer()));
        DrawCursor(*bitmap, offset);
        // A full-range plot's readouts, on its own scale; a refused plot has none.
        if (!zoomed && drawn) out += " " + FormatReadout(cursorWavelength(offset, *drawn), 3, ",");
    }
    return out + " " + fingerprint(*bitmap);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--raw")) {
        std::cerr << "usage: plot_cases TABLE [--raw NAME]\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        const Json table = Parser(text.str()).document();
        // A refused plot shows the error box; here its text would only clutter the output.
        SetErrorBoxHandler([](std::string_view) {});

        for (const Json& c : table.items) {
            const std::string name = c.at("name").text;
            if (argc == 4 && name != argv[3]) continue;
            std::unique_ptr<Bitmap> bitmap;
            const std::string result = caseResult(c, bitmap);
            if (argc == 4) {
                std::fwrite(bitmap->bits(), 4, std::size_t(bitmap->width()) * std::size_t(bitmap->height()),
                            stdout);
                return 0;
            }
            std::cout << name << '\t' << result << '\n';
        }
        if (argc == 4) throw std::runtime_error(std::string("no case named ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "plot_cases: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
