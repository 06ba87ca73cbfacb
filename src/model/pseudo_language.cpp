// The pseudo-language.
#include "model/pseudo_language.h"

#include <vector>

namespace model {

namespace {

// The accented form of a Latin letter; other characters stay.
std::string_view accented(char c) {
    switch (c) {
        case 'a': return "á";
        case 'c': return "ç";
        case 'e': return "é";
        case 'i': return "í";
        case 'n': return "ñ";
        case 'o': return "ó";
        case 's': return "š";
        case 'u': return "ü";
        case 'y': return "ý";
        case 'z': return "ž";
        case 'A': return "Å";
        case 'C': return "Ç";
        case 'E': return "É";
        case 'I': return "Î";
        case 'N': return "Ñ";
        case 'O': return "Ö";
        case 'S': return "Š";
        case 'U': return "Ü";
        case 'Y': return "Ý";
        case 'Z': return "Ž";
        default: return {};
    }
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One part of a text (no line break, no hint separator) in the pseudo-language.
std::string pseudoPart(std::string_view source, std::string_view english) {
    if (english.empty()) english = source;
    if (english.empty()) return {};
    std::string body;
    std::vector<std::string> letters;  // the accented text's characters outside placeholders, for padding
    for (std::size_t i = 0; i < english.size();) {
        if (english[i] == '{') {
            const std::size_t close = english.find('}', i);
            if (close != std::string_view::npos) {
                body.append(english.substr(i, close + 1 - i));
                i = close + 1;
                continue;
            }
        }
        std::size_t end = i + 1;
        while (end < english.size() && isContinuationByte(english[end])) ++end;
        const std::string_view accent = end == i + 1 ? accented(english[i]) : std::string_view();
        const std::string character(accent.empty() ? english.substr(i, end - i) : accent);
        body += character;
        if (character != " ") letters.push_back(character);
        i = end;
    }
    const std::size_t longer = std::max(characterCount(source), characterCount(english));
    const std::size_t wanted = (longer * 14 + 9) / 10;  // 40 % more, rounded up
    std::string out = "[" + body;
    std::size_t count = characterCount(body) + 2;
    if (count < wanted) {
        out += ' ';
        ++count;
    }
    for (std::size_t k = 0; count < wanted; ++k, ++count) out += letters.empty() ? "~" : letters[k % letters.size()];
    return out + "]";
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!isContinuationByte(c)) ++count;
    return count;
}

std::string pseudoText(std::string_view source, std::string_view english) {
    // Line by line, and each side of a hint's "|" apart, so the lines and the hint split as the original.
    const auto split = [](std::string_view text, char at) {
        std::vector<std::string_view> parts;
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find(at, start);
            parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos) return parts;
            start = end + 1;
        }
    };
    const std::vector<std::string_view> sourceLines = split(source, '\n');
    const std::vector<std::string_view> englishLines = split(english.empty() ? source : english, '\n');
    std::string out;
    for (std::size_t line = 0; line < englishLines.size(); ++line) {
        if (line) out += '\n';
        const std::string_view sourceLine = line < sourceLines.size() ? sourceLines[line] : std::string_view();
        const std::vector<std::string_view> sourceParts = split(sourceLine, '|');
        const std::vector<std::string_view> englishParts = split(englishLines[line], '|');
        for (std::size_t part = 0; part < englishParts.size(); ++part) {
            if (part) out += '|';
            std::string_view e = englishParts[part];
            std::string_view s = part < sourceParts.size() ? sourceParts[part] : std::string_view();
            // The blanks around a separator stay outside the brackets.
            const std::size_t lead = e.find_first_not_of(' ');
            if (lead == std::string_view::npos) {
                out.append(e);
                continue;
            }
            const std::size_t trail = e.find_last_not_of(' ') + 1;
            out.append(e.substr(0, lead));
            const std::size_t sLead = std::min(s.find_first_not_of(' '), s.size());
            const std::size_t sTrail = s.find_last_not_of(' ') == std::string_view::npos ? sLead
                                                                                        : s.find_last_not_of(' ') + 1;
            out += pseudoPart(s.substr(sLead, sTrail - sLead), e.substr(lead, trail - lead));
            out.append(e.substr(trail));
        }
    }
    return out;
}

}  // namespace model
