// The characteristic-spectra quiz dialog: its layout; its questions, answers and key are the quiz model's.
#include "app/questions12.h"

namespace {

constexpr int kWork = 0;
constexpr int kFontPixelHeight = 11;

// The question boxes and answer groups of questions 1..9, in pixels relative to the page.
const std::vector<QuizForm::PageLayout> kLayout = {
    {{16, 13, 514, 59}, {90, 98, 359, 123}}, {{16, 13, 513, 59}, {93, 98, 356, 111}},
    {{16, 13, 513, 59}, {90, 98, 359, 123}}, {{16, 13, 513, 59}, {93, 98, 352, 111}},
    {{16, 13, 513, 59}, {16, 98, 513, 153}}, {{16, 13, 513, 59}, {100, 96, 349, 143}},
    {{16, 13, 513, 59}, {56, 98, 449, 163}}, {{16, 13, 513, 59}, {80, 98, 394, 163}},
    {{16, 13, 513, 59}, {40, 98, 465, 163}},
};

}  // namespace

TfmQuestions::TfmQuestions(QWidget* parent)
    : QuizForm(kWork, kLayout, kFontPixelHeight, ButtonOrder::QuitFirst, parent) {
    setObjectName(QStringLiteral("fmQuestions"));
    FormCreate();
}
