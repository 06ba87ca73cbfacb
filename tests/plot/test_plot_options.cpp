// The command line of xray-plot as a table: what each line asks for, and the one-line fault of each bad
// one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "plot/plot_options.h"

using namespace xrayplot;

namespace {

std::vector<std::string_view> split(const std::string& line, std::vector<std::string>& storage) {
    std::istringstream in(line);
    for (std::string word; in >> word;) storage.push_back(word == "''" ? "" : word);
    return {storage.begin(), storage.end()};
}

Command parse(const std::string& line) {
    std::vector<std::string> storage;
    return parseCommandLine(split(line, storage));
}

PlotRequest plot(PlotKind kind, std::uint8_t element, std::string output,
                 const std::function<void(PlotRequest&)>& adjust = {}) {
    PlotRequest r;
    r.kind = kind;
    r.element = element;
    r.width = isZoom(kind) ? kZoomWidth : kFullRangeWidth;
    r.format = output.ends_with(".svg") || output.ends_with(".SVG") ? ImageFormat::Svg : ImageFormat::Png;
    r.output = std::move(output);
    if (adjust) adjust(r);
    return r;
}

struct Good {
    const char* line;
    Command expected;
};

}  // namespace

TEST(PlotOptions, WhatEachCommandLineAsksFor) {
    const Good cases[] = {
        {"absorption --element U --output a.png", plot(PlotKind::Absorption, 10, "a.png")},
        {"absorption-zoom --element Kr --centre 0.86 --output z.svg",
         plot(PlotKind::AbsorptionZoom, 3, "z.svg", [](PlotRequest& r) { r.centre = 0.86f; })},
        // Options in any order, the kind after them, an element by number, an upper-case extension.
        {"--cursor 99 emission-zoom --output z.PNG --element 2 --voltage 21400 --size 362x710 --cursor-line "
         "161",
         plot(PlotKind::EmissionZoom, 2, "z.PNG",
              [](PlotRequest& r) {
                  r.cursor = 99;
                  r.voltage = 21400;
                  r.width = 362;
                  r.height = 710;
                  r.cursorLine = 161;
              })},
        // A hidden sample by its symbol and by its number; the limits of every range.
        {"emission --element Hg --voltage 4294967295 --size 1x1 --output e.png",
         plot(PlotKind::Emission, 15, "e.png",
              [](PlotRequest& r) {
                  r.voltage = 4294967295u;
                  r.width = r.height = 1;
              })},
        {"absorption --element 16 --cursor-line 65535 --size 10000x10000 --output a.png",
         plot(PlotKind::Absorption, 16, "a.png",
              [](PlotRequest& r) {
                  r.cursorLine = 65535;
                  r.width = r.height = 10000;
              })},
        {"absorption-zoom --element 1 --cursor 65535 --output z.svg",
         plot(PlotKind::AbsorptionZoom, 1, "z.svg", [](PlotRequest& r) { r.cursor = 65535; })},
        {"emission-zoom --element Th --centre -0.5 --output z.png",
         plot(PlotKind::EmissionZoom, 16, "z.png", [](PlotRequest& r) { r.centre = -0.5f; })},
        {"emission-zoom --element Zn --centre 1e-3 --output z.png",
         plot(PlotKind::EmissionZoom, 11, "z.png", [](PlotRequest& r) { r.centre = 1e-3f; })},
        {"atlas --output atlas", AtlasRequest{"atlas", 11000}},
        {"atlas --voltage 115000 --output out/atlas/", AtlasRequest{"out/atlas/", 115000}},
        {"--help", HelpRequest{}},
        {"absorption --element Xx -h", HelpRequest{}},  // help wins over every fault
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.line);
        const Command got = parse(c.line);
        if (const auto* error = std::get_if<UsageError>(&got)) ADD_FAILURE() << error->message;
        EXPECT_TRUE(got == c.expected);
    }
}

TEST(PlotOptions, EachFaultIsOneLineThatNamesIt) {
    const struct {
        const char* line;
        const char* names;  // a part of the message that points at the fault
    } cases[] = {
        {"", "не указан вид графика"},
        {"--element U --output a.png", "не указан вид графика"},
        {"spectrum --element U --output a.png", "«spectrum»"},
        {"absorption --element Xx --output a.png", "неизвестный элемент «Xx»"},
        {"absorption --element hg --output a.png", "неизвестный элемент «hg»"},  // case matters
        {"absorption --element 0 --output a.png", "неизвестный элемент «0»"},
        {"absorption --element 17 --output a.png", "неизвестный элемент «17»"},
        {"absorption --element '' --output a.png", "неизвестный элемент «»"},
        {"absorption --output a.png", "не указан --element"},
        {"emission --element U --voltage 0 --output e.png", "напряжение «0»"},
        {"emission --element U --voltage 4294967296 --output e.png", "напряжение «4294967296»"},
        {"emission --element U --voltage -1 --output e.png", "напряжение «-1»"},
        {"emission --element U --voltage 11000.5 --output e.png", "напряжение «11000.5»"},
        {"absorption --element U --size 0x355 --output a.png", "размер «0x355»"},
        {"absorption --element U --size 384x0 --output a.png", "размер «384x0»"},
        {"absorption --element U --size 10001x355 --output a.png", "размер «10001x355»"},
        {"absorption --element U --size 384x10001 --output a.png", "размер «384x10001»"},
        {"absorption --element U --size -384x355 --output a.png", "размер «-384x355»"},
        {"absorption --element U --size 384X355 --output a.png", "размер «384X355»"},
        {"absorption --element U --size 384x355x2 --output a.png", "размер «384x355x2»"},
        {"absorption-zoom --element U --centre nan --output z.png", "центр «nan»"},
        {"absorption-zoom --element U --centre inf --output z.png", "центр «inf»"},
        {"absorption-zoom --element U --centre -inf --output z.png", "центр «-inf»"},
        {"absorption-zoom --element U --centre 1e39 --output z.png", "центр «1e39»"},  // beyond single
        {"absorption-zoom --element U --centre 0,86 --output z.png", "центр «0,86»"},
        {"absorption-zoom --element U --cursor 65536 --output z.png", "смещение «65536» (--cursor)"},
        {"absorption --element U --cursor-line -1 --output a.png", "смещение «-1» (--cursor-line)"},
        {"absorption --element U", "не указан --output"},
        {"atlas --voltage 20000", "не указан --output"},
        {"absorption-zoom --element U --centre 1 --cursor 5 --output z.png", "--centre и --cursor"},
        {"absorption --element U --output a.jpg", "«a.jpg»"},
        {"absorption --element U --output a", "«a»"},
        // Options that mean nothing for the kind asked for.
        {"absorption --element U --centre 1 --output a.png", "--centre не относится к виду absorption"},
        {"emission --element U --cursor 10 --output a.png", "--cursor не относится к виду emission"},
        {"absorption-zoom --element U --voltage 20000 --output a.png",
         "--voltage не относится к виду absorption-zoom"},
        {"atlas --element U --output atlas", "--element не относится к виду atlas"},
        {"absorption --element U --colour red --output a.png", "неизвестный параметр «--colour»"},
        {"absorption --element U --output", "у параметра --output нет значения"},
        {"absorption --element U --element Fe --output a.png", "--element указан дважды"},
        {"absorption extra --element U --output a.png", "лишний аргумент «extra»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Command got = parse(c.line);
        const auto* error = std::get_if<UsageError>(&got);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->message.find(c.names), std::string::npos) << error->message;
        EXPECT_EQ(error->message.find('\n'), std::string::npos) << error->message;
    }
}

// The usage is the program's manual: it is held whole, so a line lost or changed is a deliberate edit here.
TEST(PlotOptions, UsageIsTheWholeManual) {
    EXPECT_EQ(usageText(), R"(Использование:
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
)");
}

// Arguments taken as they are, one vector element each: control characters, bytes that are not UTF-8.
TEST(PlotOptions, HostileArgumentsGiveOneLineThatShowsThemEscaped) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* names;
    } cases[] = {
        {"line feed in the element",
         {"absorption", "--element", "Fe\nx", "--output", "a.png"},
         "неизвестный элемент «Fe\\nx»"},
        {"escape and tab in the kind",
         {"absorp\x1b[2Jtion\t", "--element", "U", "--output", "a.png"},
         "«absorp\\x1b[2Jtion\\t»"},
        {"carriage return in an unknown option",
         {"absorption", "--colour\r", "red"},
         "неизвестный параметр «--colour\\r»"},
        {"bytes that are not UTF-8 in the size",
         {"absorption", "--element", "U", "--size", "\xff\xfe", "--output", "a.png"},
         "размер «\\xff\\xfe»"},
        {"C1 control character in the centre",
         {"absorption-zoom", "--element", "U", "--centre", "1\xc2\x85", "--output", "a.png"},
         "центр «1\\u0085»"},
        // The path would be opened as text, where the bytes cannot be told apart from U+FFFD: refused.
        {"output path that is not UTF-8",
         {"absorption", "--element", "U", "--output", "\xff\xfe.png"},
         "«\\xff\\xfe.png» (--output): путь не в кодировке UTF-8"},
        {"atlas folder that is not UTF-8",
         {"atlas", "--output", "atlas\xff"},
         "«atlas\\xff» (--output): путь не в кодировке UTF-8"},
        {"centre beyond single",
         {"absorption-zoom", "--element", "U", "--centre", "-1e39", "--output", "a.png"},
         "центр «-1e39» (--centre): по модулю больше"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Command got = parseCommandLine({c.args.begin(), c.args.end()});
        const auto* error = std::get_if<UsageError>(&got);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->message.find(c.names), std::string::npos) << error->message;
        for (const char ch : error->message) EXPECT_FALSE(ch >= 0 && ch < 0x20) << error->message;
    }
}

// A centre too close to 0 for single is 0 (from_chars calls that out of range, as it calls 1e39), and
// the smallest denormal is kept.
TEST(PlotOptions, CentreBelowTheSmallestSingleIsZero) {
    const struct {
        const char* centre;
        spectra::single value;
    } cases[] = {
        {"1e-50", 0.0f}, {"-1e-50", -0.0f}, {"7e-46", 0.0f}, {"1e-99999", 0.0f}, {"1.5e-45", 1.4e-45f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        const std::vector<std::string_view> args{"emission-zoom", "--element", "Fe",   "--centre",
                                                 c.centre,        "--output",  "z.png"};
        const Command got = parseCommandLine(args);
        const auto* request = std::get_if<PlotRequest>(&got);
        ASSERT_NE(request, nullptr) << std::get<UsageError>(got).message;
        ASSERT_TRUE(request->centre);
        EXPECT_EQ(*request->centre, c.value);
        EXPECT_EQ(std::signbit(*request->centre), std::signbit(c.value));
    }
}
