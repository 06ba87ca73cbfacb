// Parsing and checking the command line of xray-plot. Every value is checked against the type the core
// takes it in (element index 1..16, voltage unsigned 32-bit, offsets unsigned 16-bit, centre single), so
// nothing reaches a plot routine that the bench could not have passed it in form.
#include "plot/plot_options.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>

#include "model/catalogue.h"
#include "plot/plot_job.h"
#include "plot/utf8.h"

namespace xrayplot {
namespace {

namespace fs = std::filesystem;

// What a command names: one of the model's plot kinds, or the atlas (nullptr).
using Kind = const model::PlotKind*;
constexpr std::string_view kAtlasName = "atlas";
constexpr std::string_view kKeyName = "key";

// The kinds an option applies to, told by what the kind is, not by its name.
bool anyKind(Kind) {
    return true;
}
bool anyPlot(Kind kind) {
    return kind != nullptr;
}
bool withVoltage(Kind kind) {
    return kind == nullptr || kind->usesVoltage;  // the atlas's emission plots take it too
}
bool zoomed(Kind kind) {
    return kind != nullptr && kind->range == model::PlotRange::Zoom;
}

// A whole decimal number of at most `max`, digits only (no sign, no blanks).
std::optional<std::uint64_t> parseWhole(std::string_view text, std::uint64_t max) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

std::optional<std::uint8_t> parseElement(std::string_view text) {
    if (const std::uint8_t index = spectra::FindElement(text); index != 0) return index;
    const auto number = parseWhole(text, spectra::kElementCount);
    if (number && *number >= 1) return std::uint8_t(*number);
    return std::nullopt;
}

// The centre, or why it is refused. from_chars calls a number out of range both when it is too large
// for single and when it is too close to 0 even for a denormal; the latter is 0, with its sign.
struct Centre {
    spectra::single value = 0;
    std::optional<std::string> fault;
};
Centre parseCentre(std::string_view text) {
    const char* const first = text.data();
    const char* const last = first + text.size();
    spectra::single value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last || (error != std::errc() && error != std::errc::result_out_of_range))
        return {0, model::text("plot.error.centre.not_a_number")};
    if (error == std::errc()) {
        if (!std::isfinite(value)) return {0, model::text("plot.error.centre.not_a_number")};
        return {value, std::nullopt};
    }
    // Out of range: small or large? long double reaches much further; beyond even that, the sign of
    // the exponent tells.
    long double wide = 0;
    const auto [wideEnd, wideError] = std::from_chars(first, last, wide);
    const bool negative = text.front() == '-';
    const bool tiny = wideError == std::errc() ? std::fabs(wide) < 1
                                               : text.find("e-") != std::string_view::npos ||
                                                     text.find("E-") != std::string_view::npos;
    if (tiny) return {negative ? -0.0f : 0.0f, std::nullopt};
    return {0, model::text("plot.error.centre.too_large")};
}

std::optional<std::pair<int, int>> parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = parseWhole(text.substr(0, x), kMaxSide), h = parseWhole(text.substr(x + 1), kMaxSide);
    if (!w || !h || *w == 0 || *h == 0) return std::nullopt;
    return std::pair{int(*w), int(*h)};
}

std::optional<ImageFormat> formatOf(std::string_view path) {
    if (path.size() < 4) return std::nullopt;
    std::string extension(path.substr(path.size() - 4));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".png") return ImageFormat::Png;
    if (extension == ".svg") return ImageFormat::Svg;
    return std::nullopt;
}

UsageError badVoltage(std::string_view text) {
    return {model::format(
        "plot.error.bad_voltage",
        {{"value", inQuotes(text)}, {"max", std::to_string(std::numeric_limits<std::uint32_t>::max())}})};
}

UsageError badOffset(std::string_view option, std::string_view text) {
    return {
        model::format("plot.error.bad_offset", {{"value", inQuotes(text)}, {"option", std::string(option)}})};
}

// What the options have made of the request so far; an atlas uses only the voltage and the output.
struct Draft {
    PlotRequest plot;
    bool atlas = false;
};

// An option's parser: checks the value and writes it into the draft, or says why it is refused.
using OptionParser = std::optional<UsageError> (*)(std::string_view value, Draft& draft);

std::optional<UsageError> parseVoltageOption(std::string_view value, Draft& draft) {
    const auto v = parseWhole(value, std::numeric_limits<std::uint32_t>::max());
    if (!v || *v == 0) return badVoltage(value);
    draft.plot.voltage = std::uint32_t(*v);
    return std::nullopt;
}

std::optional<UsageError> parseOutputOption(std::string_view value, Draft& draft) {
    // A path is opened as text, where bytes that are not UTF-8 all read as U+FFFD: another file, or a file
    // in another folder, would be written. Such a path is refused rather than guessed at.
    if (!isValidUtf8(value))
        return UsageError{model::format("plot.error.output_not_utf8", {{"value", inQuotes(value)}})};
    draft.plot.output = std::string(value);
    if (draft.atlas) return std::nullopt;
    const auto format = formatOf(value);
    if (!format)
        return UsageError{model::format("plot.error.output_extension", {{"value", inQuotes(value)}})};
    draft.plot.format = *format;
    return std::nullopt;
}

std::optional<UsageError> parseElementOption(std::string_view value, Draft& draft) {
    const auto element = parseElement(value);
    if (!element) return UsageError{model::format("plot.error.bad_element", {{"value", inQuotes(value)}})};
    draft.plot.element = *element;
    return std::nullopt;
}

std::optional<UsageError> parseSizeOption(std::string_view value, Draft& draft) {
    const auto size = parseSize(value);
    if (!size) return UsageError{model::format("plot.error.bad_size", {{"value", inQuotes(value)}})};
    std::tie(draft.plot.width, draft.plot.height) = *size;
    return std::nullopt;
}

std::optional<UsageError> parseCentreOption(std::string_view value, Draft& draft) {
    const Centre centre = parseCentre(value);
    if (centre.fault)
        return UsageError{
            model::format("plot.error.bad_centre", {{"value", inQuotes(value)}, {"reason", *centre.fault}})};
    draft.plot.centre = centre.value;
    return std::nullopt;
}

std::optional<UsageError> parseCursorOption(std::string_view value, Draft& draft) {
    const auto offset = parseWhole(value, std::numeric_limits<std::uint16_t>::max());
    if (!offset) return badOffset("--cursor", value);
    draft.plot.cursor = std::uint16_t(*offset);
    return std::nullopt;
}

std::optional<UsageError> parseCursorLineOption(std::string_view value, Draft& draft) {
    const auto offset = parseWhole(value, std::numeric_limits<std::uint16_t>::max());
    if (!offset) return badOffset("--cursor-line", value);
    draft.plot.cursorLine = std::uint16_t(*offset);
    return std::nullopt;
}

struct OptionInfo {
    std::string_view name;
    bool (*appliesTo)(Kind kind);
    OptionParser parse;
};

// Every option, the kinds it applies to, and its parser. Values are parsed in this order, so of several
// faulty values the first named here is reported.
constexpr std::array kOptions = {
    OptionInfo{"--voltage", withVoltage, parseVoltageOption},
    OptionInfo{"--output", anyKind, parseOutputOption},
    OptionInfo{"--element", anyPlot, parseElementOption},
    OptionInfo{"--size", anyPlot, parseSizeOption},
    OptionInfo{"--centre", zoomed, parseCentreOption},
    OptionInfo{"--cursor", zoomed, parseCursorOption},
    OptionInfo{"--cursor-line", anyPlot, parseCursorLineOption},
};

}  // namespace

std::string oneLine(std::string_view text) {
    std::string out;
    const auto escape = [&out](const char* format, unsigned code) {
        char buf[8];
        std::snprintf(buf, sizeof buf, format, code);
        out += buf;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decodeUtf8(text, pos);
        if (!c.valid) {
            escape("\\x%02x", unsigned(static_cast<unsigned char>(text[pos])));
        } else if (c.code == '\n') {
            out += "\\n";
        } else if (c.code == '\r') {
            out += "\\r";
        } else if (c.code == '\t') {
            out += "\\t";
        } else if (c.code < 0x20 || c.code == 0x7f) {
            escape("\\x%02x", unsigned(c.code));
        } else if ((c.code >= 0x80 && c.code <= 0x9f) || c.code == 0x2028 || c.code == 0x2029) {
            escape("\\u%04x", unsigned(c.code));  // C1 controls and the Unicode line separators
        } else {
            out.append(text.substr(pos, c.length));
        }
        pos += c.length;
    }
    return out;
}

std::string inQuotes(std::string_view text) {
    // Quotation marks as the language writes them.
    return model::format("plot.quoted", {{"value", oneLine(text)}});
}

Command parseCommandLine(const std::vector<std::string_view>& args) {
    if (std::any_of(args.begin(), args.end(), [](std::string_view a) { return a == "--help" || a == "-h"; }))
        return HelpRequest{};

    std::optional<std::string_view> kindText;
    std::map<const OptionInfo*, std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() > 1 && arg.front() == '-') {
            const auto known = std::find_if(kOptions.begin(), kOptions.end(),
                                            [&](const OptionInfo& o) { return o.name == arg; });
            if (known == kOptions.end())
                return UsageError{model::format("plot.error.unknown_option", {{"value", inQuotes(arg)}})};
            if (i + 1 == args.size())
                return UsageError{model::format("plot.error.no_value", {{"option", std::string(arg)}})};
            if (!given.emplace(&*known, args[++i]).second)
                return UsageError{model::format("plot.error.given_twice", {{"option", std::string(arg)}})};
        } else if (!kindText) {
            kindText = arg;
        } else {
            return UsageError{model::format("plot.error.extra_argument", {{"value", inQuotes(arg)}})};
        }
    }

    if (!kindText)
        return UsageError{model::format("plot.error.no_kind", {{"kinds", model::plotKindNames()}})};
    if (*kindText == kKeyName) {
        if (!given.empty())
            return UsageError{model::format("plot.error.option_not_for_kind",
                                            {{"option", std::string(given.begin()->first->name)}, {"kind", "key"}})};
        return KeyRequest{};
    }
    const Kind kind = model::findPlotKind(*kindText);
    if (!kind && *kindText != kAtlasName)
        return UsageError{model::format("plot.error.unknown_kind",
                                        {{"value", inQuotes(*kindText)}, {"kinds", model::plotKindNames()}})};
    const std::string kindName(kind ? kind->name : kAtlasName);
    const auto isGiven = [&](std::string_view name) {
        return std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first->name == name; });
    };
    for (const auto& [option, value] : given)
        if (!option->appliesTo(kind))
            return UsageError{model::format("plot.error.option_not_for_kind",
                                            {{"option", std::string(option->name)}, {"kind", kindName}})};
    if (!isGiven("--output"))
        return UsageError{model::format("plot.error.no_option", {{"option", "--output"}})};
    if (kind) {
        if (!isGiven("--element"))
            return UsageError{model::format("plot.error.no_option", {{"option", "--element"}})};
        if (isGiven("--centre") && isGiven("--cursor"))
            return UsageError{model::text("plot.error.centre_and_cursor")};
    }

    // Each given value through its option's parser, in the order of the table.
    Draft draft;
    draft.atlas = !kind;
    if (kind) {
        draft.plot.kind = kind;
        draft.plot.width = zoomed(kind) ? kZoomWidth : kFullRangeWidth;
    }
    for (const OptionInfo& option : kOptions) {
        const auto value = given.find(&option);
        if (value == given.end()) continue;
        if (auto fault = option.parse(value->second, draft)) return *fault;
    }
    if (draft.atlas) return AtlasRequest{draft.plot.output, draft.plot.voltage};
    return draft.plot;
}

namespace {

// xray-plot writes regular files only. What is there at a path it would write is looked at without
// following a link: a link would send the picture into whatever it points to (a device, a file of
// someone else's), a device or a pipe would be replaced by a regular file, and a folder cannot be. A
// path with nothing there yet is fine. A status that cannot be read (a folder without search rights) is
// left to the write, which then names its cause.
std::optional<UsageError> notARegularFile(const fs::path& path, const std::string& given) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    switch (status.type()) {
        case fs::file_type::none:
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return std::nullopt;
        case fs::file_type::symlink:
            return UsageError{model::format(fs::exists(path, error) ? "plot.error.is_link" : "plot.error.dangling_link",
                                            {{"value", inQuotes(given)}})};
        case fs::file_type::directory:
            return UsageError{model::format("plot.error.is_folder", {{"value", inQuotes(given)}})};
        default:  // a device, a pipe, a socket
            return UsageError{model::format("plot.error.not_regular", {{"value", inQuotes(given)}})};
    }
}

}  // namespace

std::optional<UsageError> checkOutputLocation(const Command& command) {
    std::error_code error;
    const auto folderOf = [](const fs::path& path) {
        return path.has_parent_path() ? path.parent_path() : fs::path(".");
    };
    const auto missingFolder = [](const fs::path& folder) {
        return UsageError{model::format("plot.error.no_folder", {{"value", inQuotes(folder.string())}})};
    };
    if (const auto* plot = std::get_if<PlotRequest>(&command)) {
        const fs::path path(plot->output);
        if (!fs::is_directory(folderOf(path), error)) return missingFolder(folderOf(path));
        if (auto fault = notARegularFile(path, plot->output)) return fault;
        // The file system's limit on a name, asked of the folder the file goes into.
        const long nameMax = ::pathconf(folderOf(path).c_str(), _PC_NAME_MAX);
        if (nameMax > 0 && path.filename().native().size() > std::size_t(nameMax))
            return UsageError{model::format("plot.error.name_too_long", {{"max", std::to_string(nameMax)}})};
    } else if (const auto* atlas = std::get_if<AtlasRequest>(&command)) {
        // The atlas folder itself is made when missing, the way mkdir makes one: in an existing parent.
        // It may be a link to a folder; the files it gets are held to the same rule as a single picture.
        fs::path path = fs::path(atlas->directory).lexically_normal();
        if (!path.has_filename()) path = path.parent_path();  // "atlas/" names the folder "atlas"
        if (fs::is_symlink(fs::symlink_status(path, error)) && !fs::exists(path, error))
            return UsageError{model::format("plot.error.dangling_link", {{"value", inQuotes(atlas->directory)}})};
        if (fs::exists(path, error)) {
            if (!fs::is_directory(path, error))
                return UsageError{
                    model::format("plot.error.is_file", {{"value", inQuotes(atlas->directory)}})};
            std::vector<std::string> names{"index.html"};
            for (int element = 1; element <= spectra::kElementCount; ++element)
                for (const model::PlotKind* kind : atlasKinds()) names.push_back(atlasFileName(element, *kind));
            for (const std::string& name : names)
                if (auto fault = notARegularFile(path / name, (path / name).string())) return fault;
        } else if (!fs::is_directory(folderOf(path), error)) {
            return missingFolder(folderOf(path));
        }
    }
    return std::nullopt;
}

std::string usageText() {
    return model::text("plot.usage");
}

}  // namespace xrayplot
