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

#include "spectra/utf8.h"

namespace xrayplot {
namespace {

namespace fs = std::filesystem;

// The kinds that each option applies to; "atlas" is the last column.
enum Applies : unsigned {
    kAbsorption = 1u << 0,
    kAbsorptionZoom = 1u << 1,
    kEmission = 1u << 2,
    kEmissionZoom = 1u << 3,
    kAtlas = 1u << 4,
    kAnyPlot = kAbsorption | kAbsorptionZoom | kEmission | kEmissionZoom,
    kZoomed = kAbsorptionZoom | kEmissionZoom,
};

struct KindInfo {
    std::string_view name;
    unsigned bit;
};

constexpr std::array kKinds = {
    KindInfo{"absorption", kAbsorption}, KindInfo{"absorption-zoom", kAbsorptionZoom},
    KindInfo{"emission", kEmission},     KindInfo{"emission-zoom", kEmissionZoom},
    KindInfo{"atlas", kAtlas},
};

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
        return {0, "ожидается конечное число ангстрем, например 0.86"};
    if (error == std::errc()) {
        if (!std::isfinite(value)) return {0, "ожидается конечное число ангстрем, например 0.86"};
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
    return {0, "по модулю больше наибольшего числа single, 3.40282e+38"};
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
    return {"недопустимое напряжение " + inQuotes(text) +
            " (--voltage): ожидается целое число вольт от 1 до " +
            std::to_string(std::numeric_limits<std::uint32_t>::max())};
}

UsageError badOffset(std::string_view option, std::string_view text) {
    return {"недопустимое смещение " + inQuotes(text) + " (" + std::string(option) +
            "): ожидается целое число пикселей от 0 до 65535"};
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
    if (!spectra::isValidUtf8(value))
        return UsageError{inQuotes(value) + " (--output): путь не в кодировке UTF-8"};
    draft.plot.output = std::string(value);
    if (draft.atlas) return std::nullopt;
    const auto format = formatOf(value);
    if (!format)
        return UsageError{"у файла " + inQuotes(value) + " (--output) должно быть расширение .png или .svg"};
    draft.plot.format = *format;
    return std::nullopt;
}

std::optional<UsageError> parseElementOption(std::string_view value, Draft& draft) {
    const auto element = parseElement(value);
    if (!element)
        return UsageError{
            "неизвестный элемент " + inQuotes(value) +
            " (--element): ожидается символ из таблицы, с учётом регистра, или номер от 1 до 16"};
    draft.plot.element = *element;
    return std::nullopt;
}

std::optional<UsageError> parseSizeOption(std::string_view value, Draft& draft) {
    const auto size = parseSize(value);
    if (!size)
        return UsageError{"недопустимый размер " + inQuotes(value) +
                          " (--size): ожидается ШИРИНАxВЫСОТА, каждая от 1 до 10000 пикселей"};
    std::tie(draft.plot.width, draft.plot.height) = *size;
    return std::nullopt;
}

std::optional<UsageError> parseCentreOption(std::string_view value, Draft& draft) {
    const Centre centre = parseCentre(value);
    if (centre.fault)
        return UsageError{"недопустимый центр " + inQuotes(value) + " (--centre): " + *centre.fault};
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
    unsigned appliesTo;
    OptionParser parse;
};

// Every option, the kinds it applies to, and its parser. Values are parsed in this order, so of several
// faulty values the first named here is reported.
constexpr std::array kOptions = {
    OptionInfo{"--voltage", kEmission | kEmissionZoom | kAtlas, parseVoltageOption},
    OptionInfo{"--output", kAnyPlot | kAtlas, parseOutputOption},
    OptionInfo{"--element", kAnyPlot, parseElementOption},
    OptionInfo{"--size", kAnyPlot, parseSizeOption},
    OptionInfo{"--centre", kZoomed, parseCentreOption},
    OptionInfo{"--cursor", kZoomed, parseCursorOption},
    OptionInfo{"--cursor-line", kAnyPlot, parseCursorLineOption},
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
        const spectra::Utf8Char c = spectra::decodeUtf8(text, pos);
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
    return "«" + oneLine(text) + "»";
}

bool isZoom(PlotKind kind) {
    return kind == PlotKind::AbsorptionZoom || kind == PlotKind::EmissionZoom;
}

bool isEmission(PlotKind kind) {
    return kind == PlotKind::Emission || kind == PlotKind::EmissionZoom;
}

std::string_view kindName(PlotKind kind) {
    return kKinds[std::size_t(kind)].name;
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
            if (known == kOptions.end()) return UsageError{"неизвестный параметр " + inQuotes(arg)};
            if (i + 1 == args.size()) return UsageError{"у параметра " + std::string(arg) + " нет значения"};
            if (!given.emplace(&*known, args[++i]).second)
                return UsageError{"параметр " + std::string(arg) + " указан дважды"};
        } else if (!kindText) {
            kindText = arg;
        } else {
            return UsageError{"лишний аргумент " + inQuotes(arg)};
        }
    }

    if (!kindText)
        return UsageError{
            "не указан вид графика: absorption, absorption-zoom, emission, emission-zoom или atlas"};
    const auto kind =
        std::find_if(kKinds.begin(), kKinds.end(), [&](const KindInfo& k) { return k.name == *kindText; });
    if (kind == kKinds.end())
        return UsageError{"неизвестный вид графика " + inQuotes(*kindText) +
                          ": ожидается absorption, absorption-zoom, emission, emission-zoom или atlas"};
    const auto isGiven = [&](std::string_view name) {
        return std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first->name == name; });
    };
    for (const auto& [option, value] : given)
        if (!(option->appliesTo & kind->bit))
            return UsageError{"параметр " + std::string(option->name) + " не относится к виду " +
                              std::string(kind->name)};
    if (!isGiven("--output")) return UsageError{"не указан --output"};
    if (kind->bit != kAtlas) {
        if (!isGiven("--element")) return UsageError{"не указан --element"};
        if (isGiven("--centre") && isGiven("--cursor"))
            return UsageError{"--centre и --cursor вместе не указываются: центр задаёт один из них"};
    }

    // Each given value through its option's parser, in the order of the table.
    Draft draft;
    draft.atlas = kind->bit == kAtlas;
    if (!draft.atlas) {
        draft.plot.kind = PlotKind(kind - kKinds.begin());
        draft.plot.width = isZoom(draft.plot.kind) ? kZoomWidth : kFullRangeWidth;
    }
    for (const OptionInfo& option : kOptions) {
        const auto value = given.find(&option);
        if (value == given.end()) continue;
        if (auto fault = option.parse(value->second, draft)) return *fault;
    }
    if (draft.atlas) return AtlasRequest{draft.plot.output, draft.plot.voltage};
    return draft.plot;
}

std::optional<UsageError> checkOutputLocation(const Command& command) {
    std::error_code error;
    const auto folderOf = [](const fs::path& path) {
        return path.has_parent_path() ? path.parent_path() : fs::path(".");
    };
    const auto missingFolder = [](const fs::path& folder) {
        return UsageError{"папка " + inQuotes(folder.string()) + " для --output не существует"};
    };
    // A link to nothing would be followed at write time, and the write would fail after the drawing.
    const auto dangling = [&](const fs::path& path, const std::string& given) -> std::optional<UsageError> {
        if (fs::is_symlink(fs::symlink_status(path, error)) && !fs::exists(path, error))
            return UsageError{inQuotes(given) + " (--output) — символическая ссылка на несуществующий файл"};
        return std::nullopt;
    };
    if (const auto* plot = std::get_if<PlotRequest>(&command)) {
        const fs::path path(plot->output);
        if (!fs::is_directory(folderOf(path), error)) return missingFolder(folderOf(path));
        if (fs::is_directory(path, error))
            return UsageError{inQuotes(plot->output) + " (--output) — папка, а не файл"};
        if (auto fault = dangling(path, plot->output)) return fault;
        // The file system's limit on a name, asked of the folder the file goes into.
        const long nameMax = ::pathconf(folderOf(path).c_str(), _PC_NAME_MAX);
        if (nameMax > 0 && path.filename().native().size() > std::size_t(nameMax))
            return UsageError{"имя файла длиннее " + std::to_string(nameMax) +
                              " байт — больше, чем допускает файловая система (--output)"};
    } else if (const auto* atlas = std::get_if<AtlasRequest>(&command)) {
        // The atlas folder itself is made when missing, the way mkdir makes one: in an existing parent.
        fs::path path = fs::path(atlas->directory).lexically_normal();
        if (!path.has_filename()) path = path.parent_path();  // "atlas/" names the folder "atlas"
        if (auto fault = dangling(path, atlas->directory)) return fault;
        if (fs::exists(path, error)) {
            if (!fs::is_directory(path, error))
                return UsageError{inQuotes(atlas->directory) + " (--output) — файл, а не папка"};
        } else if (!fs::is_directory(folderOf(path), error)) {
            return missingFolder(folderOf(path));
        }
    }
    return std::nullopt;
}

std::string usageText() {
    return R"(Использование:
  xray-plot ВИД --element Э [--voltage V] [--centre C | --cursor X] [--size ШxВ]
            [--cursor-line X] --output ФАЙЛ.png|ФАЙЛ.svg
  xray-plot atlas --output ПАПКА [--voltage V]
  xray-plot --help

Рисует графики стенда «Рентгеновские спектры» без окна: PNG — пиксель в пиксель
как на стенде, SVG — те же линии, прямоугольники и подписи в векторном виде.

ВИД:
  absorption       спектр поглощения, 0,05..10 Å
  absorption-zoom  увеличенный спектр поглощения, 0,2 Å вокруг центра
  emission         спектр излучения, 0..7 Å
  emission-zoom    увеличенный спектр излучения, 0,2 Å вокруг центра
  atlas            спектры поглощения и излучения всех 16 элементов (PNG) и index.html

Параметры:
  --element Э      символ элемента из таблицы, с учётом регистра (скрытые образцы тоже),
                   или его номер от 1 до 16
  --voltage V      напряжение на трубке в вольтах, от 1 до 4294967295 (по умолчанию 11000);
                   только для спектров излучения и атласа
  --centre C       центр увеличенного графика в ангстремах
  --cursor X       смещение основного курсора в пикселях (по умолчанию 0): центр вычисляется,
                   как на стенде, по масштабу полного графика того же вида на панели 384x355
  --size ШxВ       размер рисунка в пикселях, до 10000x10000 (по умолчанию как на стенде:
                   384x355, увеличенный график 181x355)
  --cursor-line X  нарисовать курсор измерения со смещением X пикселей, как его рисует стенд
                   (в SVG — цветом, который он даёт на белом фоне)
  --output ФАЙЛ    куда записать рисунок, .png или .svg; существующий файл заменяется целиком.
                   Для атласа — папка (создаётся, если её нет, в существующей папке)

Коды выхода: 0 — записано, 2 — ошибка в параметрах (ничего не записано),
1 — не удалось записать.
)";
}

}  // namespace xrayplot
