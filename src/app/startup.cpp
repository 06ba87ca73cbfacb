// The start-up sequence's loop: the model says which window comes next, the loop shows it.
#include "app/startup.h"

#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/quiz_dialog.h"
#include "app/work_chooser.h"
#include "build_settings.h"
#include "platform/command_line.h"

using model::ModalResult;
using model::StartupStepKind;

StartupWindows::StartupWindows() = default;
StartupWindows::~StartupWindows() = default;

// A desktop run is never graded: it takes up no earlier session (no bench state to restore, no attempts
// made before) and asks no question of the hidden sample.
ModalResult StartupWindows::run(const model::StartupStep& step) {
    switch (step.kind) {
        case StartupStepKind::About:
            m_about = std::make_unique<TAboutDlg>();
            return m_about->showModal();
        case StartupStepKind::CreateBench:
            m_bench = std::make_unique<Tform_Main>();  // its FormCreate runs now
            return ModalResult::None;
        case StartupStepKind::Chooser: {
            m_chooser = std::make_unique<Tform_WorkType>();
            const ModalResult result = m_chooser->showModal();
            m_selection = m_chooser->rgMain->itemIndex();
            return result;
        }
        case StartupStepKind::Chosen:
            if (step.choice) m_bench->writeChoice(*step.choice);
            return ModalResult::None;
        case StartupStepKind::Quiz:
            m_quiz = std::make_unique<QuizForm>(step.work);
            return m_quiz->showModal();
        case StartupStepKind::Bench:
            // FormShow runs as it is shown; it reads the same first argument from the command line.
            return m_bench->showModal();
        case StartupStepKind::Identify:
        case StartupStepKind::End:
            break;
    }
    return ModalResult::None;
}

void runStartupSequence(model::StartupSequence& sequence, StartupWindows& windows) {
    for (model::StartupStep step = sequence.next(); step.kind != StartupStepKind::End;) {
        const ModalResult result = windows.run(step);
        step = sequence.next(result, windows.selection());
    }
}

int runStartupSequence() {
    std::vector<std::string> arguments;
    for (const QString& a : platform::startupArguments()) arguments.push_back(a.toStdString());
    model::StartupSequence sequence({.arguments = std::move(arguments),
                                     .skipArgument = build_settings::kQuizSkipArgument});
    StartupWindows windows;
    runStartupSequence(sequence, windows);
    return 0;
}
