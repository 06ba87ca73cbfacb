// The start-up sequence. The windows live until the program ends, reached through their global references.
#include "app/startup.h"

#include <memory>

#include "app/about_box.h"
#include "app/admission_gate.h"
#include "app/main_window.h"
#include "app/work_chooser.h"
#include "platform/command_line.h"

int runStartupSequence() {
    auto about = std::make_unique<TAboutDlg>();
    AboutDlg = about.get();
    AboutDlg->showModal();  // however it was closed, the sequence goes on

    auto bench = std::make_unique<Tform_Main>();  // its FormCreate runs now
    auto chooser = std::make_unique<Tform_WorkType>();
    form_WorkType = chooser.get();
    form_WorkType->showModal();  // only the selection of "Работа" counts, however it was closed

    std::unique_ptr<platform::Form> quiz;  // not shown again, released with the other windows
    const bool admitted =
        runAdmissionGate(form_WorkType->rgMain->itemIndex(), platform::startupArguments(), quiz);
    if (admitted) form_Main->showModal();  // FormShow runs as it is shown

    form_WorkType = nullptr;
    AboutDlg = nullptr;
    return 0;
}
