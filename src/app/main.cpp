// The program's entry point: for now the bench alone (the start-up sequence puts the About box, the work
// chooser and the admission gate before it).
#include <QApplication>

#include "command_line.h"
#include "message_box.h"
#include "u_main.h"

int main(int argc, char* argv[]) {
    // Before QApplication takes out its own options, so that they do not shift the first argument.
    platform::captureStartupArguments(argc, argv);
    QApplication app(argc, argv);
    platform::installCoreErrorBox();
    Tform_Main mainWindow;
    form_Main->showModal();
    return 0;
}
