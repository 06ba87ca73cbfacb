// The bremsstrahlung quiz dialog: its layout, letters, pictures, questions, answers and key, and the
// placing of the pictures, are the model's; the generic quiz dialog shows them.
#include "app/u_RadQuestions1.h"

namespace {
constexpr int kWork = 1;
}  // namespace

Tform_RadQuestions::Tform_RadQuestions(QWidget* parent) : QuizForm(kWork, parent) {
    FormCreate();
}
