// The program's entry point.
#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "app/display_check.h"
#include "platform/message_box.h"
#include "app/startup.h"
#include "model/language.h"

int main(int argc, char* argv[]) {
    // The language of every text, the display check's message included.
    model::useDesktopLanguage();
    for (const std::string& warning : dropUnsaneScaleSettings()) std::fprintf(stderr, "%s\n", warning.c_str());
    DisplayCheck display(argc, argv);
    if (!display.problem().empty()) {
        std::fprintf(stderr, "%s\n", display.problem().c_str());
        return 1;
    }
    // Before QApplication takes out its own options, so that they do not shift the first argument.
    platform::captureStartupArguments(argc, argv);
    std::optional<PlatformStartGuard> guard(std::in_place, argc, argv);
    QApplication app(argc, argv);
    guard.reset();
    display.release();
    platform::installCoreErrorBox();
    return runStartupSequence();
}
