// The pseudo-language: every text of the program made longer and written with accented letters, so that a
// window shows, before any translator has worked, where a longer translation would not fit and where a
// text is not taken from the catalogue (it stays plain).
#pragma once

#include <string>
#include <string_view>

namespace model {

// The name the pseudo-language is chosen by, as the common tools name it.
inline constexpr std::string_view kPseudoLanguage = "qps-ploc";

// A text in the pseudo-language: `english` with its Latin letters accented (a → á, e → é, ...), in
// brackets and padded so that it has at least 40 % more characters than the longer of `source` and
// `english` (a text of a few characters gets a few more). Placeholders ({name}), the hint separator "|"
// with the blanks around it, line breaks and the number of lines stay as they are, so the text is
// formatted and split as the original is; an empty text stays empty.
std::string pseudoText(std::string_view source, std::string_view english);

// The number of characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view text);

}  // namespace model
