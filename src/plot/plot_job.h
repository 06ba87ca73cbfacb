// What xray-plot draws: one plot as the bench draws it, with the core's own routines, and the pages of
// the atlas. Qt-free; the files are written elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "spectra/break_X.h"
#include "spectra/canvas.h"
#include "plot/plot_options.h"

namespace xrayplot {

// The centre of a zoomed plot: the given one, or the wavelength under the main cursor as the bench
// computes it right after a full-range plot of the same kind on its 384 x 355 pane (absorption:
// 10^(CursorX / ScaleX) - 1; emission: CursorX / ScaleX; rounded to single).
spectra::single zoomCentre(const PlotRequest& request);

// Draws the requested plot on `canvas` (sized as requested), then the measurement cursor if asked for.
// False only when a plot routine refused the element, which the parsed options cannot let happen.
bool drawPlot(const PlotRequest& request, spectra::Canvas& canvas);

// File names of the atlas, such as "02-Fe-absorption.png", so that a listing sorts by element.
std::string atlasFileName(int element, bool emission);

// The atlas's index page: one row per element (number, symbol, Z, whether it is a hidden sample) with
// its two plots.
std::string atlasIndexHtml(std::uint32_t voltage);

}  // namespace xrayplot
