// xray-plot: draws the bench's plots into PNG and SVG files, for instructors' handouts and slides.
#include <iostream>
#include <string_view>
#include <vector>

#include "model/lab_truth.h"
#include "model/language.h"
#include "plot/plot_files.h"
#include "plot/plot_options.h"
#include "spectra/error_hook.h"

namespace {

constexpr int kWritten = 0;
constexpr int kWriteFailed = 1;
constexpr int kBadInput = 2;

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

int fail(int status, const std::string& message) {
    std::cerr << "xray-plot: " << message << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Messages, help and the atlas's index in the user's language, as the bench speaks it.
    model::useDesktopLanguage();
    // The options are checked before any plot routine runs, so a wrong element index cannot reach the
    // core; should a routine refuse one all the same, its text goes to standard error, not to a window.
    spectra::SetErrorBoxHandler([](std::string_view text) { std::cerr << "xray-plot: " << text << '\n'; });

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const xrayplot::Command command = xrayplot::parseCommandLine(args);
    if (const auto problem = xrayplot::checkOutputLocation(command)) return fail(kBadInput, problem->message);

    return std::visit(Overloaded{
                          [](const xrayplot::HelpRequest&) {
                              std::cout << xrayplot::usageText();
                              return kWritten;
                          },
                          [](const xrayplot::UsageError& error) { return fail(kBadInput, error.message); },
                          [](const xrayplot::PlotRequest& plot) {
                              const auto failed = xrayplot::writePlot(plot);
                              return failed ? fail(kWriteFailed, *failed) : kWritten;
                          },
                          [](const xrayplot::KeyRequest&) {
                              const std::string key = model::answerKeyCsv();
                              std::cout.write(key.data(), std::streamsize(key.size()));
                              std::cout.flush();
                              return std::cout ? kWritten : fail(kWriteFailed, "standard output");
                          },
                          [](const xrayplot::AtlasRequest& atlas) {
                              const auto failed = xrayplot::writeAtlas(atlas);
                              return failed ? fail(kWriteFailed, *failed) : kWritten;
                          },
                      },
                      command);
}
