// The characteristic-spectra quiz dialog: its layout, questions, answers and key are the model's.
#include "app/questions12.h"

namespace {
constexpr int kWork = 0;
}  // namespace

TfmQuestions::TfmQuestions(QWidget* parent) : QuizForm(kWork, parent) {
    FormCreate();
}
