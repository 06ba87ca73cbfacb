// Drawing one plot for xray-plot, and the atlas's index page.
#include "plot/plot_job.h"

#include <cstdio>

#include "model/catalogue.h"

namespace xrayplot {

using spectra::single;

single zoomCentre(const PlotRequest& request) {
    if (request.centre) return *request.centre;
    // The bench reads its cursor by the scale of its full-range plot; drawing that plot gives the scale.
    const model::PlotKind& full = model::plotKind(request.kind->spectrum, model::PlotRange::Full);
    spectra::Bitmap pane(kFullRangeWidth, kPaneHeight);
    const spectra::PlotResult scale =
        full.draw({.element = request.element, .voltage = request.voltage}, pane);
    return single(full.cursorWavelength(
        {.offset = spectra::extended(request.cursor), .scale = scale.value_or(spectra::PlotScale{})}));
}

bool drawPlot(const PlotRequest& request, spectra::Canvas& canvas) {
    model::PlotInputs inputs{.element = request.element, .voltage = request.voltage};
    if (request.kind->range == model::PlotRange::Zoom) inputs.centre = zoomCentre(request);
    const bool drawn = request.kind->draw(inputs, canvas).has_value();
    if (drawn && request.cursorLine) spectra::DrawCursor(canvas, *request.cursorLine);
    return drawn;
}

std::vector<const model::PlotKind*> atlasKinds() {
    std::vector<const model::PlotKind*> kinds;
    for (const model::PlotKind& kind : model::plotKinds())
        if (kind.range == model::PlotRange::Full) kinds.push_back(&kind);
    return kinds;
}

std::string atlasFileName(int element, const model::PlotKind& kind) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", element);
    return std::string(number) + "-" + std::string(spectra::Elements[element].Name) + "-" +
           std::string(kind.name) + ".png";
}

std::string atlasIndexHtml(std::uint32_t voltage) {
    using model::format;
    using model::text;
    const std::string v = std::to_string(voltage);
    const std::string w = std::to_string(kFullRangeWidth), h = std::to_string(kPaneHeight);
    std::string html = R"(<!DOCTYPE html>
<html lang=")" + model::Catalogue::current().language() +
                       R"(">
<head>
<meta charset="utf-8">
<title>)" + text("atlas.title") +
                       R"(</title>
<style>
body { font-family: sans-serif; margin: 1em; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 4px 8px; text-align: center; vertical-align: middle; }
td.symbol { font-size: 1.4em; font-weight: bold; }
tr.hidden td { background: #f3f3f3; }
img { display: block; image-rendering: pixelated; }
</style>
</head>
<body>
<h1>)" + text("atlas.title") +
                       R"(</h1>
<p>)" + format("atlas.intro", {{"voltage", v}, {"width", w}, {"height", h}}) +
                       R"(</p>
<table>
<thead>
<tr><th>)" + text("atlas.column.number") +
                       "</th><th>" + text("atlas.column.element") + "</th><th>" + text("atlas.column.z") +
                       "</th><th>" + text("atlas.column.sample") + "</th>";
    // A column for each full-range kind: atlas.column.KIND and atlas.alt.KIND.
    const std::vector<const model::PlotKind*> kinds = atlasKinds();
    for (const model::PlotKind* kind : kinds)
        html += "<th>" + format("atlas.column." + std::string(kind->name), {{"voltage", v}}) + "</th>";
    html += R"(</tr>
</thead>
<tbody>
)";
    for (int i = 1; i <= spectra::kElementCount; ++i) {
        const auto& e = spectra::Elements[i];
        const std::string name(e.Name);
        const bool hidden = i > spectra::kNamedElementCount;
        html += hidden ? "<tr class=\"hidden\">" : "<tr>";
        html += "<td>" + std::to_string(i) + "</td><td class=\"symbol\">" + name + "</td><td>" +
                std::to_string(e.Z) + "</td><td>" +
                text(hidden ? "atlas.sample.hidden" : "atlas.sample.listed") + "</td>";
        for (const model::PlotKind* kind : kinds)
            html += "<td><img src=\"" + atlasFileName(i, *kind) + "\" width=\"" + w + "\" height=\"" + h +
                    "\" alt=\"" +
                    format("atlas.alt." + std::string(kind->name), {{"element", name}, {"voltage", v}}) +
                    "\"></td>";
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n</body>\n</html>\n";
    return html;
}

}  // namespace xrayplot
