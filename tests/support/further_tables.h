// What "a new work" and "a new plot kind" are, as data only, for the tests that show the tables are all
// they need: a third work whose quiz has three picture questions (its row, its texts, the built-in
// pictures of the existing questions as its pictures), and a further spectrum, a "hard" emission drawn
// at twice the tube voltage, as two rows of the plot kinds' table (its full range and its zoom).
//
//   support::FurtherTables further;   // three works, six plot kinds, the fixture's texts current
//   ...                               // all restored when it goes
#pragma once

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/plot_kinds.h"
#include "model/works.h"

namespace support {

// The fixture's texts; ids it lacks are the source language's (the dialogs' buttons, the tabs' template,
// the emission's title and hint, which the further spectrum shares).
inline constexpr const char* kFurtherTexts = R"({
  "work.2.title": "Работа с тремя картинками",
  "quiz.triple.q1.text": "Первый вопрос?",
  "quiz.triple.q1.answer.1": "Ответ один",
  "quiz.triple.q1.answer.2": "Ответ два",
  "quiz.triple.q1.answer.3": "Ответ три",
  "quiz.triple.q1.answer.4": "Ответ четыре",
  "quiz.triple.q2.text": "Где первая нужная картинка?",
  "quiz.triple.q2.picture.1": "первая: один",
  "quiz.triple.q2.picture.2": "первая: два",
  "quiz.triple.q2.picture.3": "первая: три",
  "quiz.triple.q2.picture.4": "первая: четыре",
  "quiz.triple.q3.text": "Где вторая нужная картинка?",
  "quiz.triple.q3.picture.1": "вторая: один",
  "quiz.triple.q3.picture.2": "вторая: два",
  "quiz.triple.q3.picture.3": "вторая: три",
  "quiz.triple.q3.picture.4": "вторая: четыре",
  "quiz.triple.q4.text": "Где третья нужная картинка?",
  "quiz.triple.q4.picture.1": "третья: один",
  "quiz.triple.q4.picture.2": "третья: два",
  "quiz.triple.q4.picture.3": "третья: три",
  "quiz.triple.q4.picture.4": "третья: четыре",
  "spectrum.hard.item": "Жёсткий спектр"
})";

// The right answers: answer 2 of question 1; pictures 1, 4 and 3 of the picture questions 2, 3 and 4.
inline model::LaboratoryWork threePictureWork() {
    const model::PicturePageLayout formulas{
        {{26, 111, 16, 13}, {228, 111, 16, 13}, {26, 156, 16, 13}, {228, 156, 16, 13}},
        {{45, 110, 0, 0}, {245, 110, 0, 0}, {45, 150, 0, 0}, {245, 150, 0, 0}},
        {{"i1_1", 92, 20}, {"i1_2", 98, 20}, {"i1_3", 104, 20}, {"i1_4", 104, 20}}};
    const model::PicturePageLayout fractions{
        {{26, 111, 16, 13}, {228, 111, 16, 13}, {26, 221, 16, 13}, {228, 221, 16, 13}},
        {{45, 110, 0, 0}, {245, 110, 0, 0}, {45, 220, 0, 0}, {245, 220, 0, 0}},
        {{"i2_1", 108, 55}, {"i2_2", 102, 55}, {"i2_3", 108, 55}, {"i2_4", 110, 55}}};
    return {
        .title = "work.2.title",
        .quiz = {"triple",
                 {{2}, {1, true}, {4, true}, {3, true}},
                 {1},
                 {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}}},
        .quizLayout = {"form_TripleQuestions",
                       11,
                       true,
                       {{{16, 13, 514, 59}, {90, 98, 359, 123}, 1},
                        {{20, 13, 514, 59}, {390, 98, 72, 143}, 1},
                        {{20, 13, 514, 59}, {390, 98, 72, 143}, 1},
                        {{20, 13, 514, 59}, {390, 98, 72, 143}, 1}},
                       {formulas, fractions, formulas}},
        .spectrumType = 2,
        .hideTypeSelector = false,
    };
}

inline constexpr model::SpectrumKind kHardEmission = model::SpectrumKind(2);

// The further spectrum: an emission plot at twice the voltage asked, read with the emission's formula.
inline std::vector<model::PlotKind> hardEmissionKinds() {
    return {
        {"hard-emission", kHardEmission, model::PlotRange::Full, true,
         [](const model::PlotInputs& in, spectra::Canvas& canvas) {
             return spectra::DrawEmissionGraphic(in.element, 2 * in.voltage, canvas);
         },
         [](const model::CursorPlace& at) { return spectra::EmissionCursorWavelength(at.offset, at.scale); },
         "spectrum.emission.title", "spectrum.emission.hint", "imY2", "spectrum.emission.description",
         "spectrum.hard.item"},
        {"hard-emission-zoom", kHardEmission, model::PlotRange::Zoom, true,
         [](const model::PlotInputs& in, spectra::Canvas& canvas) {
             return spectra::DrawZoomedEmissionGraphic(in.element, 2 * in.voltage, canvas, in.centre);
         },
         [](const model::CursorPlace& at) {
             return spectra::ZoomCursorWavelength(spectra::EmissionCursorWavelength(at.offset, at.scale),
                                                  at.zoomOffset, at.zoomRange);
         },
         "", "", "", "spectrum.emission.description", ""},
    };
}

class FurtherTables {
public:
    FurtherTables() : m_texts("ru", kFurtherTexts) {
        std::vector<model::LaboratoryWork> works = model::laboratoryWorks();
        works.push_back(threePictureWork());
        m_works = model::useLaboratoryWorks(std::move(works));
        std::vector<model::PlotKind> kinds = model::plotKinds();
        for (const model::PlotKind& kind : hardEmissionKinds()) kinds.push_back(kind);
        m_kinds = model::usePlotKinds(std::move(kinds));
        model::Catalogue::use(m_texts);
    }
    ~FurtherTables() {
        model::Catalogue::choose(model::Catalogue::kSourceLanguage);
        model::usePlotKinds(std::move(m_kinds));
        model::useLaboratoryWorks(std::move(m_works));
    }
    FurtherTables(const FurtherTables&) = delete;
    FurtherTables& operator=(const FurtherTables&) = delete;

    static constexpr int kWork = 2;
    static constexpr int kSpectrumType = 2;

private:
    model::Catalogue m_texts;
    std::vector<model::LaboratoryWork> m_works;
    std::vector<model::PlotKind> m_kinds;
};

}  // namespace support
