// form_RadQuestions, the admission quiz of work 1 "Тормозное рентгеновское излучение": seven questions,
// two of them answered by the letter beside one of four pictures that move at every reshuffle.
#pragma once

#include "app/quiz_form.h"

class Tform_RadQuestions : public QuizForm {
    Q_OBJECT
public:
    explicit Tform_RadQuestions(QWidget* parent = nullptr);

    // The letters beside the answer positions and the answer pictures of question 1 (la1_j, i1_j) and of
    // question 6 (la2_j, i2_j), j = 1..4.
    QLabel* la1(int j) const { return letter(0, j); }
    QLabel* la2(int j) const { return letter(1, j); }
    QLabel* i1(int j) const { return picture(0, j); }
    QLabel* i2(int j) const { return picture(1, j); }
};
