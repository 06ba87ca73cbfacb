// Reading UTF-8 strictly, for the places that pass text on to something that cannot take just any
// bytes: an XML document, a file name opened as text, a one-line message.
#pragma once

#include <cstddef>
#include <string_view>

namespace xrayplot {

// One character of a UTF-8 text. A byte that does not start a well-formed sequence (RFC 3629: no
// overlong form, no surrogate, nothing above U+10FFFF, no sequence cut short) is one invalid character
// of length 1, so that a reader always moves on.
struct Utf8Char {
    char32_t code = 0;  // the code point; the byte itself when not valid
    std::size_t length = 1;
    bool valid = false;
};

// The character starting at text[pos], pos < text.size().
Utf8Char decodeUtf8(std::string_view text, std::size_t pos);

bool isValidUtf8(std::string_view text);

}  // namespace xrayplot
