// The admission gate: the quiz model decides which quiz, if any, and what its result means.
#include "app/admission_gate.h"

#include <string>
#include <vector>

#include "app/questions12.h"
#include "app/u_RadQuestions1.h"
#include "build_settings.h"
#include "model/startup.h"

QString quizSkipArgument() {
    return QString::fromUtf8(build_settings::kQuizSkipArgument);
}

bool runAdmissionGate(int work, const QStringList& arguments, std::unique_ptr<platform::Form>& quiz) {
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    switch (model::admissionQuiz(work, args, build_settings::kQuizSkipArgument)) {
        case 0:
            quiz = std::make_unique<TfmQuestions>();
            break;
        case 1:
            quiz = std::make_unique<Tform_RadQuestions>();
            break;
        default:
            return true;
    }
    return model::admitted(quiz->showModal());
}
