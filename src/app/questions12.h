// fmQuestions, the admission quiz of work 0 "Характеристические рентгеновские спектры": nine questions
// on the origin of X-rays, electron shells, photoabsorption and quantum numbers.
#pragma once

#include "app/quiz_form.h"

class TfmQuestions : public QuizForm {
    Q_OBJECT
public:
    explicit TfmQuestions(QWidget* parent = nullptr);
};
