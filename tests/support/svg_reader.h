// Reads back the SVG that toSvg writes: its rectangles, line segments and texts in document order, so a
// test can hold them against the operation log they came from.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "spectra/canvas.h"

namespace spectra::testing {

struct SvgItem {
    enum class Kind { Rect, Segment, Text };
    Kind kind;
    Point a;  // rect: x, y; segment: from
    Point b;  // rect: width, height; segment: to
    Color color;
    bool centred = false;  // segment: inside a group moved by half a unit onto the pixel centres
    std::string text{};
    double textX = 0, textY = 0;
};

namespace svgdetail {

inline std::string attribute(std::string_view tag, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const auto at = tag.find(key);
    if (at == std::string_view::npos) return {};
    const auto start = at + key.size();
    return std::string(tag.substr(start, tag.find('"', start) - start));
}

inline Color color(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return {1, 2, 3};  // matches no colour of the plots
    const auto channel = [&](int i) {
        return std::uint8_t(std::strtoul(hex.substr(1 + 2 * i, 2).c_str(), nullptr, 16));
    };
    return {channel(0), channel(1), channel(2)};
}

inline std::int32_t integer(const std::string& text) {
    return std::int32_t(std::strtoll(text.c_str(), nullptr, 10));
}

}  // namespace svgdetail

inline std::vector<SvgItem> readSvgItems(std::string_view svg) {
    using namespace svgdetail;
    std::vector<SvgItem> items;
    std::vector<bool> groups;  // for each open <g>: does it move onto the pixel centres?
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        const std::string_view tag = svg.substr(at, svg.find('>', at) - at + 1);
        if (tag.starts_with("<g")) {
            groups.push_back(attribute(tag, "transform") == "translate(0.5 0.5)");
        } else if (tag.starts_with("</g")) {
            if (!groups.empty()) groups.pop_back();
        } else if (tag.starts_with("<rect") && tag.find(" fill=") != std::string_view::npos) {
            items.push_back({SvgItem::Kind::Rect,
                             {integer(attribute(tag, "x")), integer(attribute(tag, "y"))},
                             {integer(attribute(tag, "width")), integer(attribute(tag, "height"))},
                             color(attribute(tag, "fill"))});
        } else if (tag.starts_with("<text")) {
            SvgItem item{SvgItem::Kind::Text, {}, {}, color(attribute(tag, "fill"))};
            item.textX = std::strtod(attribute(tag, "x").c_str(), nullptr);
            item.textY = std::strtod(attribute(tag, "y").c_str(), nullptr);
            const auto start = at + tag.size();
            item.text = std::string(svg.substr(start, svg.find("</text>", start) - start));
            items.push_back(item);
        } else if (tag.starts_with("<path")) {
            const Color stroke = color(attribute(tag, "stroke"));
            const bool centred = !groups.empty() && groups.back();
            const std::string d = attribute(tag, "d");
            Point current;
            for (std::size_t i = 0; i < d.size();) {
                const char command = d[i++];
                char* end = nullptr;
                const long x = std::strtol(d.c_str() + i, &end, 10);
                const long y = std::strtol(end, &end, 10);
                i = std::size_t(end - d.c_str());
                const Point p{std::int32_t(x), std::int32_t(y)};
                if (command == 'L') items.push_back({SvgItem::Kind::Segment, current, p, stroke, centred});
                current = p;
            }
        }
    }
    return items;
}

inline std::vector<SvgItem> segmentsOf(const std::vector<SvgItem>& items) {
    std::vector<SvgItem> segments;
    for (const SvgItem& item : items)
        if (item.kind == SvgItem::Kind::Segment) segments.push_back(item);
    return segments;
}

}  // namespace spectra::testing
