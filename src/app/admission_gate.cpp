// The admission gate.
#include "app/admission_gate.h"

#include "app/questions12.h"
#include "app/u_RadQuestions1.h"
#include "build_settings.h"

QString quizSkipArgument() {
    return QString::fromUtf8(build_settings::kQuizSkipArgument);
}

bool runAdmissionGate(int work, const QStringList& arguments, std::unique_ptr<platform::Form>& quiz) {
    if (work != 0 && work != 1) return true;
    // Only the first argument counts, compared exactly; an empty setting never matches.
    const QString skip = quizSkipArgument();
    if (!skip.isEmpty() && !arguments.isEmpty() && arguments.first() == skip) return true;

    // Only the quiz of the chosen work is created.
    if (work == 0) {
        quiz = std::make_unique<TfmQuestions>();
    } else {
        quiz = std::make_unique<Tform_RadQuestions>();
    }
    // Only Cancel ends the program; any other way out of the quiz lets the student on.
    return quiz->showModal() != platform::ModalResult::Cancel;
}
