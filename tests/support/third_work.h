// A third laboratory work as data only, for the tests that show the works' table is all a new work needs:
// its table row (title, quiz shape, quiz layout with a picture page, spectrum type), its texts as a
// catalogue of their own, and the built-in pictures of an existing question as its pictures.
//
//   support::ThirdWork third;   // the table has three works and the fixture's texts are current
//   ...                         // both are restored when it goes
#pragma once

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/works.h"

namespace support {

// The fixture's texts; ids it lacks are the source language's (the dialogs' buttons, the tabs' template).
inline constexpr const char* kThirdWorkTexts = R"({
  "work.2.title": "Третья работа",
  "quiz.third.q1.text": "Первый вопрос третьей работы?",
  "quiz.third.q1.answer.1": "Ответ один",
  "quiz.third.q1.answer.2": "Ответ два",
  "quiz.third.q1.answer.3": "Ответ три",
  "quiz.third.q1.answer.4": "Ответ четыре",
  "quiz.third.q2.text": "Второй вопрос: где нужная картинка?",
  "quiz.third.q2.picture.1": "картинка один",
  "quiz.third.q2.picture.2": "картинка два",
  "quiz.third.q2.picture.3": "картинка три",
  "quiz.third.q2.picture.4": "картинка четыре"
})";

inline model::LaboratoryWork thirdWork() {
    return {
        .title = "work.2.title",
        .quiz = {"third", {{3}, {4, true}}, {1}, {{0}, {1}, {2}, {3}}},
        .quizLayout = {"form_ThirdQuestions",
                       11,
                       true,
                       {{{16, 13, 514, 59}, {90, 98, 359, 123}, 1},
                        {{20, 13, 514, 59}, {390, 98, 72, 143}, 1}},
                       {{{{26, 111, 16, 13}, {228, 111, 16, 13}, {26, 156, 16, 13}, {228, 156, 16, 13}},
                         {{45, 110, 0, 0}, {245, 110, 0, 0}, {45, 150, 0, 0}, {245, 150, 0, 0}},
                         {{"i1_1", 92, 20}, {"i1_2", 98, 20}, {"i1_3", 104, 20}, {"i1_4", 104, 20}}}}},
        .spectrumType = 1,
        .hideTypeSelector = false,
    };
}

class ThirdWork {
public:
    ThirdWork() : m_texts("ru", kThirdWorkTexts) {
        std::vector<model::LaboratoryWork> works = model::laboratoryWorks();
        works.push_back(thirdWork());
        m_replaced = model::useLaboratoryWorks(std::move(works));
        model::Catalogue::use(m_texts);
    }
    ~ThirdWork() {
        model::Catalogue::choose(model::Catalogue::kSourceLanguage);
        model::useLaboratoryWorks(std::move(m_replaced));
    }
    ThirdWork(const ThirdWork&) = delete;
    ThirdWork& operator=(const ThirdWork&) = delete;

    static constexpr int kWork = 2;

private:
    model::Catalogue m_texts;
    std::vector<model::LaboratoryWork> m_replaced;
};

}  // namespace support
