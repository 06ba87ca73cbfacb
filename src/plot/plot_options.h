// The command line of xray-plot: what to draw and where to put it, checked in full before anything is
// drawn or written, so that a bad input writes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/bench_model.h"
#include "model/plot_kinds.h"
#include "model/windows.h"
#include "spectra/plots.h"

namespace xrayplot {

enum class ImageFormat { Png, Svg };

// The bench's panes as the model describes them: the full-range plot and the zoomed plot.
inline constexpr int kFullRangeWidth = model::kPlotPaneWidth;
inline constexpr int kZoomWidth = model::kZoomPaneWidth;
inline constexpr int kPaneHeight = model::kPlotPaneHeight;
inline constexpr int kMaxSide = 10000;
// Volts: the bench's voltage at start.
inline constexpr std::uint32_t kDefaultVoltage = std::uint32_t(model::BenchModel::kStartVoltage);

struct PlotRequest {
    // One of the model's plot kinds (model::plotKinds()), named on the command line by its name.
    const model::PlotKind* kind = &model::plotKinds().front();
    std::uint8_t element = 0;  // 1..16
    std::uint32_t voltage = kDefaultVoltage;
    // A zoomed plot is centred on `centre` when it is given, otherwise on the wavelength under the main
    // cursor at offset `cursor` (0, at the y axis, as on the bench at start).
    std::optional<spectra::single> centre;
    std::uint16_t cursor = 0;
    int width = kFullRangeWidth;
    int height = kPaneHeight;
    std::optional<std::uint16_t> cursorLine;  // the measurement cursor drawn after the plot
    std::string output;
    ImageFormat format = ImageFormat::Png;

    friend bool operator==(const PlotRequest&, const PlotRequest&) = default;
};

// Every element's absorption and emission plot at one voltage, with an index page.
struct AtlasRequest {
    std::string directory;
    std::uint32_t voltage = kDefaultVoltage;

    friend bool operator==(const AtlasRequest&, const AtlasRequest&) = default;
};

// The instructor's answer key: every element's edges, short-wave limits and lines as the bench's cursors
// read them, as CSV on standard output.
struct KeyRequest {
    friend bool operator==(const KeyRequest&, const KeyRequest&) = default;
};

struct HelpRequest {
    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// One line that names the fault; the program prints it and exits with status 2.
struct UsageError {
    std::string message;

    friend bool operator==(const UsageError&, const UsageError&) = default;
};

using Command = std::variant<PlotRequest, AtlasRequest, KeyRequest, HelpRequest, UsageError>;

// `args` are the arguments after the program name. Looks at nothing outside them.
Command parseCommandLine(const std::vector<std::string_view>& args);

// The checks that need the file system: the folder of an output file must exist, and an atlas folder
// must exist or have a parent in which it can be made; what is already at a path to be written must be a
// regular file (not a symbolic link, a folder, a device or a pipe). Empty when all is well.
std::optional<UsageError> checkOutputLocation(const Command& command);

std::string usageText();

// `text` as a one-line message shows it: control characters, line separators and bytes that are not
// UTF-8 escaped (\n, \x1b, \u0085, \xff), everything else as it is. inQuotes() puts it in «».
std::string oneLine(std::string_view text);
std::string inQuotes(std::string_view text);

}  // namespace xrayplot
