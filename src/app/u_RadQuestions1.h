// form_RadQuestions, the admission quiz of work 1 "Тормозное рентгеновское излучение": seven questions,
// two of them answered by the letter beside one of four pictures that move at every reshuffle.
#pragma once

#include <array>

#include "app/quiz_form.h"

class QLabel;

class Tform_RadQuestions : public QuizForm {
    Q_OBJECT
public:
    explicit Tform_RadQuestions(QWidget* parent = nullptr);

    // Places the four picture pairs at the four answer positions in a random order (the quiz decides).
    void randomizeImages();

    // The letters beside the answer positions and the answer pictures of question 1 (la1_j, i1_j) and of
    // question 6 (la2_j, i2_j), j = 1..4.
    QLabel* la1(int j) const { return m_la1.at(std::size_t(j - 1)); }
    QLabel* la2(int j) const { return m_la2.at(std::size_t(j - 1)); }
    QLabel* i1(int j) const { return m_i1.at(std::size_t(j - 1)); }
    QLabel* i2(int j) const { return m_i2.at(std::size_t(j - 1)); }

protected:
    void showPictures() override;

private:
    std::array<QLabel*, 4> m_la1{}, m_la2{}, m_i1{}, m_i2{};
};
