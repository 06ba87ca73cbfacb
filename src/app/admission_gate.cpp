// The admission gate: the quiz model decides which quiz, if any, and what its result means.
#include "app/admission_gate.h"

#include <string>
#include <vector>

#include "app/quiz_dialog.h"
#include "build_settings.h"
#include "model/startup.h"

bool runAdmissionGate(int work, const QStringList& arguments, std::unique_ptr<platform::Form>& quiz) {
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    const int shown = model::admissionQuiz(work, args, build_settings::kQuizSkipArgument);
    if (shown < 0) return true;
    quiz = std::make_unique<QuizForm>(shown);
    return model::admitted(quiz->showModal());
}
