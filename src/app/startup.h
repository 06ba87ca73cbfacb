// The program's start-up: the model's start-up sequence (model/startup.h) run as a loop that shows what
// each step asks, and the end of the program when the main window closes. There is no general event
// loop; each window runs its own.
#pragma once

#include <memory>

#include "model/startup.h"

class QuizForm;
class TAboutDlg;
class Tform_Main;
class Tform_WorkType;

// The program's windows, created as the sequence's steps ask for them; each lives as long as this object,
// the program's other windows with it.
class StartupWindows {
public:
    StartupWindows();
    ~StartupWindows();
    StartupWindows(const StartupWindows&) = delete;
    StartupWindows& operator=(const StartupWindows&) = delete;

    // Does what `step` asks and returns the modal result of the window it showed (None when it showed
    // none).
    model::ModalResult run(const model::StartupStep& step);
    // The chooser's selection of "Работа" once it has closed; -1 before.
    int selection() const { return m_selection; }
    Tform_Main* bench() const { return m_bench.get(); }

private:
    std::unique_ptr<TAboutDlg> m_about;
    std::unique_ptr<Tform_Main> m_bench;
    std::unique_ptr<Tform_WorkType> m_chooser;
    std::unique_ptr<QuizForm> m_quiz;
    int m_selection = -1;
};

// Runs `sequence` to its end, each step shown by `windows`.
void runStartupSequence(model::StartupSequence& sequence, StartupWindows& windows);

// The start-up for the program's command line and the build's skip word. Returns the exit status.
int runStartupSequence();
