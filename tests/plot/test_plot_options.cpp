// The command line of xray-plot as a table: what each line asks for, the one-line fault of each bad one
// (the table shared with the program's own test, refusal_cases.h), and the usage as the parser's manual.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "model/catalogue.h"
#include "plot/plot_job.h"
#include "plot/plot_options.h"
#include "refusal_cases.h"
#include "support/further_tables.h"

using namespace xrayplot;
namespace fs = std::filesystem;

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

PlotRequest plot(std::string_view kind, std::uint8_t element, std::string output,
                 const std::function<void(PlotRequest&)>& adjust = {}) {
    PlotRequest r;
    r.kind = model::findPlotKind(kind);
    r.element = element;
    r.width = r.kind->range == model::PlotRange::Zoom ? kZoomWidth : kFullRangeWidth;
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
        {"absorption --element U --output a.png", plot("absorption", 10, "a.png")},
        {"absorption-zoom --element Kr --centre 0.86 --output z.svg",
         plot("absorption-zoom", 3, "z.svg", [](PlotRequest& r) { r.centre = 0.86f; })},
        // Options in any order, the kind after them, an element by number, an upper-case extension.
        {"--cursor 99 emission-zoom --output z.PNG --element 2 --voltage 21400 --size 362x710 --cursor-line "
         "161",
         plot("emission-zoom", 2, "z.PNG",
              [](PlotRequest& r) {
                  r.cursor = 99;
                  r.voltage = 21400;
                  r.width = 362;
                  r.height = 710;
                  r.cursorLine = 161;
              })},
        // A hidden sample by its symbol and by its number; the limits of every range.
        {"emission --element Hg --voltage 4294967295 --size 1x1 --output e.png", plot("emission", 15, "e.png",
                                                                                      [](PlotRequest& r) {
                                                                                          r.voltage =
                                                                                              4294967295u;
                                                                                          r.width = r.height =
                                                                                              1;
                                                                                      })},
        {"absorption --element 16 --cursor-line 65535 --size 10000x10000 --output a.png",
         plot("absorption", 16, "a.png",
              [](PlotRequest& r) {
                  r.cursorLine = 65535;
                  r.width = r.height = 10000;
              })},
        {"absorption-zoom --element 1 --cursor 65535 --output z.svg",
         plot("absorption-zoom", 1, "z.svg", [](PlotRequest& r) { r.cursor = 65535; })},
        {"emission-zoom --element Th --centre -0.5 --output z.png",
         plot("emission-zoom", 16, "z.png", [](PlotRequest& r) { r.centre = -0.5f; })},
        {"emission-zoom --element Zn --centre 1e-3 --output z.png",
         plot("emission-zoom", 11, "z.png", [](PlotRequest& r) { r.centre = 1e-3f; })},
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

// Every refused command line, as xray-plot checks it before drawing: the parse, then the place it would
// write to. One line that names the fault, without a control character, whatever bytes it was given.
TEST(PlotOptions, EveryRefusalIsOneLineThatNamesIt) {
    const fs::path start = fs::current_path();
    for (const plot_refusals::Refusal& c : plot_refusals::refusals()) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("xray-plot-options-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directory(dir);
        plot_refusals::prepareFolder(dir, c);
        fs::current_path(dir);
        const Command got = parseCommandLine({c.args.begin(), c.args.end()});
        std::optional<UsageError> error;
        if (const auto* parsed = std::get_if<UsageError>(&got))
            error = *parsed;
        else
            error = checkOutputLocation(got);
        fs::current_path(start);
        fs::remove_all(dir);
        ASSERT_TRUE(error);
        EXPECT_NE(error->message.find(c.fault), std::string::npos) << error->message;
        for (const char ch : error->message) EXPECT_FALSE(ch >= 0 && ch < 0x20) << error->message;
    }
}

// The usage is the catalogue's text, in the language spoken, and it is the manual of what the parser
// takes: every kind of the model's table and the atlas, and every option it names known to the parser,
// in every language.
TEST(PlotOptions, TheUsageNamesEveryKindAndOnlyKnownOptions) {
    for (const std::string& language : model::Catalogue::languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(model::Catalogue::choose(language));
        const std::string usage = usageText();
        EXPECT_EQ(usage, model::text("plot.usage"));
        for (const model::PlotKind& kind : model::plotKinds())
            EXPECT_NE(usage.find("\n  " + std::string(kind.name) + " "), std::string::npos) << kind.name;
        EXPECT_NE(usage.find("\n  atlas "), std::string::npos);
        // Each option the usage names is one the parser knows.
        const std::string unknown = model::format("plot.error.unknown_option", {{"value", ""}});
        for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
            const std::size_t end = usage.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
            const std::string option = usage.substr(at, end - at);
            if (option == "--help") continue;
            const Command got = parseCommandLine({"absorption", option});
            const auto* error = std::get_if<UsageError>(&got);
            ASSERT_NE(error, nullptr) << option;
            EXPECT_EQ(error->message.find(unknown), std::string::npos) << option << ": " << error->message;
        }
        EXPECT_TRUE(usage.ends_with("\n"));
    }
    model::Catalogue::choose(model::Catalogue::kSourceLanguage);
}

// The faults that list the kinds list those of the model's table, in its order, and the atlas.
TEST(PlotOptions, TheFaultsListTheKindsOfTheTable) {
    std::string names;
    for (const model::PlotKind& kind : model::plotKinds())
        names += (names.empty() ? "" : ", ") + std::string(kind.name);
    for (const std::string& line : {std::string(), std::string("spectrum --element U")}) {
        const Command got = parse(line);
        const auto* error = std::get_if<UsageError>(&got);
        ASSERT_NE(error, nullptr) << line;
        EXPECT_NE(error->message.find(names + " или atlas"), std::string::npos) << error->message;
    }
}

// A further spectrum is two rows of the kinds' table, and xray-plot takes it by name, sizes it as the bench
// does, centres its zoom by its own formula and draws it with its own routine; the faults list it.
TEST(PlotOptions, AFurtherSpectrumFromTheTableIsParsedAndDrawn) {
    support::FurtherTables further;
    const Command full = parse("hard-emission --element Fe --voltage 21400 --cursor-line 50 --output h.png");
    const auto* request = std::get_if<PlotRequest>(&full);
    ASSERT_NE(request, nullptr) << std::get<UsageError>(full).message;
    EXPECT_EQ(request->kind, model::findPlotKind("hard-emission"));
    EXPECT_EQ(request->width, kFullRangeWidth);
    spectra::Bitmap drawn(request->width, request->height), expected(kFullRangeWidth, kPaneHeight);
    ASSERT_TRUE(drawPlot(*request, drawn));
    ASSERT_TRUE(spectra::DrawEmissionGraphic(2, 42800, expected));
    spectra::DrawCursor(expected, 50);
    EXPECT_TRUE(drawn == expected);

    const Command zoom = parse("hard-emission-zoom --element Fe --cursor 100 --output z.png");
    const auto* zoomRequest = std::get_if<PlotRequest>(&zoom);
    ASSERT_NE(zoomRequest, nullptr) << std::get<UsageError>(zoom).message;
    EXPECT_EQ(zoomRequest->width, kZoomWidth);
    spectra::Bitmap pane(kFullRangeWidth, kPaneHeight);
    const spectra::PlotResult scale = spectra::DrawEmissionGraphic(2, 2 * kDefaultVoltage, pane);
    ASSERT_TRUE(scale);
    EXPECT_EQ(zoomCentre(*zoomRequest), spectra::single(spectra::EmissionCursorWavelength(100, *scale)));

    const Command unknown = parse("fluorescence --element Fe");
    ASSERT_TRUE(std::holds_alternative<UsageError>(unknown));
    EXPECT_NE(std::get<UsageError>(unknown).message.find(
                  "emission-zoom, hard-emission, hard-emission-zoom или atlas"),
              std::string::npos)
        << std::get<UsageError>(unknown).message;
}

// The manual page names the kinds of the model's table, each once and in its order, before the atlas.
TEST(PlotOptions, TheManualPageNamesTheKindsOfTheTable) {
    std::ifstream in(XRAY_SOURCE_DIR "/packaging/man/xray-plot.1");
    ASSERT_TRUE(in) << "packaging/man/xray-plot.1";
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    const std::size_t from = text.find("The kinds are\n");
    const std::size_t to = text.find(".B atlas", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::vector<std::string> listed;
    const std::string list = text.substr(from, to - from);
    const std::regex kindLine(R"(\n\.BR? ([a-z\\-]+))");
    for (std::sregex_iterator at(list.begin(), list.end(), kindLine), end; at != end; ++at)
        listed.push_back(std::regex_replace((*at)[1].str(), std::regex(R"(\\-)"), "-"));
    std::vector<std::string> expected;
    for (const model::PlotKind& kind : model::plotKinds()) expected.emplace_back(kind.name);
    EXPECT_EQ(listed, expected);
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
