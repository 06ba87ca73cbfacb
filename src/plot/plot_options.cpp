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

struct OptionInfo {
    std::string_view name;
    unsigned appliesTo;
};

constexpr std::array kOptions = {
    OptionInfo{"--element", kAnyPlot},
    OptionInfo{"--voltage", kEmission | kEmissionZoom | kAtlas},
    OptionInfo{"--centre", kZoomed},
    OptionInfo{"--cursor", kZoomed},
    OptionInfo{"--size", kAnyPlot},
    OptionInfo{"--cursor-line", kAnyPlot},
    OptionInfo{"--output", kAnyPlot | kAtlas},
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
    std::map<std::string_view, std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() > 1 && arg.front() == '-') {
            const auto known = std::find_if(kOptions.begin(), kOptions.end(),
                                            [&](const OptionInfo& o) { return o.name == arg; });
            if (known == kOptions.end()) return UsageError{"неизвестный параметр " + inQuotes(arg)};
            if (i + 1 == args.size()) return UsageError{"у параметра " + std::string(arg) + " нет значения"};
            if (!given.emplace(known->name, args[++i]).second)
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
    for (const OptionInfo& option : kOptions)
        if (given.count(option.name) && !(option.appliesTo & kind->bit))
            return UsageError{"параметр " + std::string(option.name) + " не относится к виду " +
                              std::string(kind->name)};
    if (!given.count("--output")) return UsageError{"не указан --output"};

    std::uint32_t voltage = kDefaultVoltage;
    if (given.count("--voltage")) {
        const auto v = parseWhole(given["--voltage"], std::numeric_limits<std::uint32_t>::max());
        if (!v || *v == 0) return badVoltage(given["--voltage"]);
        voltage = std::uint32_t(*v);
    }

    // A path is opened as text, where bytes that are not UTF-8 all read as U+FFFD: another file, or a file
    // in another folder, would be written. Such a path is refused rather than guessed at.
    if (!spectra::isValidUtf8(given["--output"]))
        return UsageError{inQuotes(given["--output"]) + " (--output): путь не в кодировке UTF-8"};
    if (kind->bit == kAtlas) return AtlasRequest{std::string(given["--output"]), voltage};

    PlotRequest request;
    request.kind = PlotKind(kind - kKinds.begin());
    request.voltage = voltage;
    if (!given.count("--element")) return UsageError{"не указан --element"};
    if (given.count("--centre") && given.count("--cursor"))
        return UsageError{"--centre и --cursor вместе не указываются: центр задаёт один из них"};

    const auto element = parseElement(given["--element"]);
    if (!element)
        return UsageError{
            "неизвестный элемент " + inQuotes(given["--element"]) +
            " (--element): ожидается символ из таблицы, с учётом регистра, или номер от 1 до 16"};
    request.element = *element;

    request.width = isZoom(request.kind) ? kZoomWidth : kFullRangeWidth;
    if (given.count("--size")) {
        const auto size = parseSize(given["--size"]);
        if (!size)
            return UsageError{"недопустимый размер " + inQuotes(given["--size"]) +
                              " (--size): ожидается ШИРИНАxВЫСОТА, каждая от 1 до 10000 пикселей"};
        std::tie(request.width, request.height) = *size;
    }
    if (given.count("--centre")) {
        const Centre centre = parseCentre(given["--centre"]);
        if (centre.fault)
            return UsageError{"недопустимый центр " + inQuotes(given["--centre"]) +
                              " (--centre): " + *centre.fault};
        request.centre = centre.value;
    }
    if (given.count("--cursor")) {
        const auto offset = parseWhole(given["--cursor"], std::numeric_limits<std::uint16_t>::max());
        if (!offset) return badOffset("--cursor", given["--cursor"]);
        request.cursor = std::uint16_t(*offset);
    }
    if (given.count("--cursor-line")) {
        const auto offset = parseWhole(given["--cursor-line"], std::numeric_limits<std::uint16_t>::max());
        if (!offset) return badOffset("--cursor-line", given["--cursor-line"]);
        request.cursorLine = std::uint16_t(*offset);
    }

    request.output = std::string(given["--output"]);
    const auto format = formatOf(request.output);
    if (!format)
        return UsageError{"у файла " + inQuotes(request.output) +
                          " (--output) должно быть расширение .png или .svg"};
    request.format = *format;
    return request;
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
