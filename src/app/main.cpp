// The program's entry point.
#include <QApplication>

#include "command_line.h"
#include "message_box.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    // Before QApplication takes out its own options, so that they do not shift the first argument.
    platform::captureStartupArguments(argc, argv);
    QApplication app(argc, argv);
    platform::installCoreErrorBox();
    return runStartupSequence();
}
