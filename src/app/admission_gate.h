// The admission gate of the start-up sequence: the quiz of the chosen work, between the work chooser and
// the main window.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/window.h"

// Runs the quiz of `work` (a row of the works' table, model/works.h) modally, unless the first of the
// command-line `arguments` (the program path left out) is the skip argument. Returns false when the
// student gave up and the program must end; true when it goes on to the main window. The quiz it created,
// if any, is handed to `quiz`, so that it lives as long as the program's other windows.
bool runAdmissionGate(int work, const QStringList& arguments, std::unique_ptr<platform::Form>& quiz);

