// The readout format given any 80-bit value (every bit pattern, the invalid ones of the x87 format
// included), any number of significant digits and any separator: nothing may crash or overflow, and the
// text has the form the readout promises: NAN, INF, -INF, a fixed form with exactly three decimals, or
// an E-form with an exponent of at least three digits.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "spectra/readout.h"

namespace {

bool digits(const std::string& text, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Fixed: -?D+<sep>DDD. E-form: -?D(<sep>D+)?E-?DDD+. The separator is one of "." and ",".
bool wellFormed(const std::string& text, char separator) {
    if (text == "NAN" || text == "INF" || text == "-INF") return true;
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t e = text.find('E');
    if (e == std::string::npos) {
        const std::size_t sep = text.find(separator);
        return sep != std::string::npos && digits(text, start, sep) && text.size() == sep + 4 &&
               digits(text, sep + 1, text.size());
    }
    const std::size_t exponent = e + 1 + (e + 1 < text.size() && text[e + 1] == '-');
    if (text.size() - exponent < 3 || !digits(text, exponent, text.size())) return false;
    if (e == start + 1) return digits(text, start, e);
    return digits(text, start, start + 1) && text[start + 1] == separator && digits(text, start + 2, e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Input in(data, size);
    long double value = 0;
    const std::string bits = in.bytes(10);  // the 80 bits of the x87 format
    std::memcpy(&value, bits.data(), bits.size());
    const std::uint8_t choice = in.take<std::uint8_t>();
    const int significant = choice < 224 ? 1 + choice % 20 : in.take<std::int32_t>();
    const std::uint8_t separatorChoice = in.take<std::uint8_t>();
    if (separatorChoice < 192) {
        const char separator = separatorChoice & 1 ? ',' : '.';
        const std::string text = spectra::FormatReadout(value, significant, std::string(1, separator));
        FUZZ_CHECK(wellFormed(text, separator));
        // The main readout and the zoom readout, for a value they can show, also hold their rules:
        // within half a unit of the third decimal or the P-th significant digit.
        if (std::isfinite(value) && std::fabs(value) < 1e15L && text.find('E') == std::string::npos &&
            (significant == 3 || significant == 5)) {
            std::string plain = text;
            plain[plain.find(separator)] = '.';
            const long double shown = std::strtold(plain.c_str(), nullptr);
            const long double unit = std::fmax(
                0.001L, std::pow(10.0L, std::floor(std::log10(std::fabs(value))) - significant + 1));
            FUZZ_CHECK(std::fabs(shown - value) <= unit * 0.5L * (1 + 1e-12L) || value == 0);
        }
    } else {
        // Any separator at all, even one with a line feed: only the sanitizers watch this.
        (void)spectra::FormatReadout(value, significant, in.bytes(in.take<std::uint8_t>() % 8));
    }
    return 0;
}
