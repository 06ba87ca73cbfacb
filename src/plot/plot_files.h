// Writing xray-plot's pictures and atlas. A file is written whole or not at all: into a temporary file
// beside it, which replaces the old file by a rename only once it is complete.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spectra/canvas.h"
#include "plot/plot_options.h"

namespace xrayplot {

// Each returns the reason when the file could not be written, nothing on success.
std::optional<std::string> writeWhole(const std::string& path, std::string_view bytes);
std::optional<std::string> writePng(const spectra::Bitmap& bitmap, const std::string& path);

// Draws the request and writes it as PNG or SVG.
std::optional<std::string> writePlot(const PlotRequest& request);

// Makes the folder if it is missing, writes every element's two plots and then index.html.
std::optional<std::string> writeAtlas(const AtlasRequest& request);

}  // namespace xrayplot
