// Drawing one plot for xray-plot, and the atlas's index page.
#include "plot/plot_job.h"

#include <cstdio>

namespace xrayplot {

using spectra::single;

single zoomCentre(const PlotRequest& request) {
    if (request.centre) return *request.centre;
    // The bench reads ScaleX as its last full-range plot left it; drawing that plot is what sets it.
    spectra::Bitmap pane(kFullRangeWidth, kPaneHeight);
    if (isEmission(request.kind)) {
        spectra::DrawEmissionGraphic(request.element, request.voltage, pane);
        return single(spectra::CursorWavelength(spectra::SpectrumType::Emission, request.cursor));
    }
    spectra::DrawAbsorptionGraphic(request.element, pane);
    return single(spectra::CursorWavelength(spectra::SpectrumType::Absorption, request.cursor));
}

bool drawPlot(const PlotRequest& request, spectra::Canvas& canvas) {
    bool drawn = false;
    switch (request.kind) {
        case PlotKind::Absorption:
            drawn = spectra::DrawAbsorptionGraphic(request.element, canvas);
            break;
        case PlotKind::AbsorptionZoom:
            drawn = spectra::DrawZoomedAbsorptionGraphic(request.element, canvas, zoomCentre(request));
            break;
        case PlotKind::Emission:
            drawn = spectra::DrawEmissionGraphic(request.element, request.voltage, canvas);
            break;
        case PlotKind::EmissionZoom:
            drawn = spectra::DrawZoomedEmissionGraphic(request.element, request.voltage, canvas,
                                                       zoomCentre(request));
            break;
    }
    if (drawn && request.cursorLine) spectra::DrawCursor(canvas, *request.cursorLine);
    return drawn;
}

std::string atlasFileName(int element, bool emission) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", element);
    return std::string(number) + "-" + std::string(spectra::Elements[element].Name) +
           (emission ? "-emission.png" : "-absorption.png");
}

std::string atlasIndexHtml(std::uint32_t voltage) {
    const std::string v = std::to_string(voltage);
    const std::string w = std::to_string(kFullRangeWidth), h = std::to_string(kPaneHeight);
    std::string html = R"(<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Атлас рентгеновских спектров</title>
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
<h1>Атлас рентгеновских спектров</h1>
<p>Спектры поглощения и спектры излучения при напряжении )" +
                       v + " В всех шестнадцати элементов таблицы, такими, какими их рисует стенд (" + w +
                       " × " + h +
                       R"( пикселей). Скрытые образцы стоят на стенде за строкой «Неизвестный».</p>
<table>
<thead>
<tr><th>№</th><th>Элемент</th><th>Z</th><th>Образец</th><th>Спектр поглощения</th><th>Спектр излучения, )" +
                       v + R"( В</th></tr>
</thead>
<tbody>
)";
    for (int i = 1; i <= spectra::kElementCount; ++i) {
        const auto& e = spectra::Elements[i];
        const std::string name(e.Name);
        const bool hidden = i > spectra::kNamedElementCount;
        html += hidden ? "<tr class=\"hidden\">" : "<tr>";
        html += "<td>" + std::to_string(i) + "</td><td class=\"symbol\">" + name + "</td><td>" +
                std::to_string(e.Z) + "</td><td>" + (hidden ? "скрытый («Неизвестный»)" : "в списке") +
                "</td>";
        html += "<td><img src=\"" + atlasFileName(i, false) + "\" width=\"" + w + "\" height=\"" + h +
                "\" alt=\"Спектр поглощения " + name + "\"></td>";
        html += "<td><img src=\"" + atlasFileName(i, true) + "\" width=\"" + w + "\" height=\"" + h +
                "\" alt=\"Спектр излучения " + name + ", " + v + " В\"></td></tr>\n";
    }
    html += "</tbody>\n</table>\n</body>\n</html>\n";
    return html;
}

}  // namespace xrayplot
