// What xray-plot draws: one plot as the bench draws it, with the core's own routines, and the pages of
// the atlas. Qt-free; the files are written elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/plot_options.h"
#include "spectra/canvas.h"
#include "spectra/plots.h"

namespace xrayplot {

// The centre of a zoomed plot: the given one, or the wavelength under the main cursor as the bench
// computes it right after the full-range plot of the same spectrum on its 384 x 355 pane, with that kind's
// cursor formula, rounded to single.
spectra::single zoomCentre(const PlotRequest& request);

// Draws the requested plot on `canvas` (sized as requested), then the measurement cursor if asked for.
// False only when a plot routine refused the element, which the parsed options cannot let happen.
bool drawPlot(const PlotRequest& request, spectra::Canvas& canvas);

// The kinds the atlas draws for every element, in its columns' order: the full-range kinds.
std::vector<const model::PlotKind*> atlasKinds();

// File names of the atlas, the element's number, symbol and the kind's name, such as
// "02-Fe-absorption.png", so that a listing sorts by element.
std::string atlasFileName(int element, const model::PlotKind& kind);

// The atlas's index page: one row per element (number, symbol, Z, whether it is a hidden sample) with
// its two plots.
std::string atlasIndexHtml(std::uint32_t voltage);

}  // namespace xrayplot
