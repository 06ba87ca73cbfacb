// Strict UTF-8 decoding, byte by byte, with the ranges of RFC 3629 (Table 3-7 of the Unicode standard).
#include "plot/utf8.h"

namespace xrayplot {

Utf8Char decodeUtf8(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char first = byte(0);
    const Utf8Char invalid{first, 1, false};
    if (first < 0x80) return {first, 1, true};

    std::size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2, code = first & 0x1f;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3, code = first & 0x0f;
        if (first == 0xe0) low = 0xa0;   // no overlong form
        if (first == 0xed) high = 0x9f;  // no surrogate
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4, code = first & 0x07;
        if (first == 0xf0) low = 0x90;   // no overlong form
        if (first == 0xf4) high = 0x8f;  // nothing above U+10FFFF
    } else {
        return invalid;  // a continuation byte, C0, C1 or F5..FF
    }
    if (text.size() - pos < length) return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xbf)) return invalid;
        code = (code << 6) | (b & 0x3f);
    }
    return {code, length, true};
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decodeUtf8(text, pos);
        if (!c.valid) return false;
        pos += c.length;
    }
    return true;
}

}  // namespace xrayplot
