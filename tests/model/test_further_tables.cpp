// The tables are all a further work or a further spectrum needs (tests/support/further_tables.h): a third
// work whose quiz has three picture questions is chosen, quizzed and passed, and a further spectrum is a
// type of the bench that plots, reads and zooms by its own rows. A row that does not hold together is
// refused with every fault named, and the table stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "model/bench_model.h"
#include "model/quiz.h"
#include "model/startup.h"
#include "model/windows.h"
#include "spectra/plots.h"
#include "spectra/readout.h"
#include "support/further_tables.h"
#include "support/plot_test_support.h"
#include "support/third_work.h"

namespace {

using model::ModalResult;
using support::FurtherTables;

// The position where the right picture of picture question i stands now, found from the pictures.
int rightPosition(const model::Quiz& quiz, int i) {
    const model::PictureQuestion& question = quiz.definition().pictureQuestions[std::size_t(i)];
    return quiz.positionOfPicture(i, question.rightPicture);
}

TEST(FurtherTables, AWorkWithThreePictureQuestionsIsQuizzedAndPassed) {
    FurtherTables further;
    EXPECT_EQ(model::windowDescription("form_WorkType").control("rgMain").items.size(), 3u);
    EXPECT_EQ(model::chooseWork(further.kWork).spectrumType, further.kSpectrumType);
    EXPECT_EQ(model::admissionQuiz(further.kWork, {}, "-zxdpd"), further.kWork);
    EXPECT_EQ(model::quizLayout(further.kWork).picturePages.size(), 3u);

    // Its dialog: four pages; on the last three the letters and pictures of picture questions 1..3, the
    // third showing the same pictures as the first under names of its own.
    const model::WindowDescription& dialog = model::quizWindowDescription(further.kWork);
    EXPECT_EQ(dialog.name, "form_TripleQuestions");
    EXPECT_EQ(dialog.controls.size(), 1u + 4 * 3 + 3 * 8 + 2);
    EXPECT_EQ(dialog.control("la3_4").parent, "ts4");
    EXPECT_EQ(dialog.control("i3_2").parent, "ts4");
    EXPECT_EQ(dialog.control("i3_2").picture, "i1_2");
    EXPECT_EQ(dialog.control("i2_1").picture, "i2_1");

    model::Quiz quiz(further.kWork);
    ASSERT_EQ(quiz.pageCount(), 4);
    ASSERT_EQ(quiz.definition().pictureQuestions.size(), 3u);
    EXPECT_EQ(model::rightAnswerText(quiz.definition(), 1), "первая: один");
    EXPECT_EQ(model::rightAnswerText(quiz.definition(), 2), "вторая: четыре");
    EXPECT_EQ(model::rightAnswerText(quiz.definition(), 3), "третья: три");
    for (int round = 0; round < 20; ++round) {
        // Every placing keeps each pair together and notes each right picture's position.
        for (int position = 0; position < model::kAnswersPerQuestion; ++position) {
            const std::vector<int>& pair = quiz.definition().pairs[std::size_t(quiz.pairAt(position))];
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(quiz.positionOfPicture(i, pair[std::size_t(i)]), position);
                EXPECT_EQ(quiz.pictureAt(i, position), pair[std::size_t(i)]);
            }
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(quiz.correctPosition(i), rightPosition(quiz, i)) << "question " << i;
        quiz.randomizeQuestions();
    }
    // One picture answered wrong fails; all right passes, and the record names the right pictures.
    const auto& items = quiz.items(0);
    quiz.select(0, int(std::find(items.begin(), items.end(), "Ответ два") - items.begin()));
    for (int i = 0; i < 3; ++i) quiz.select(1 + i, rightPosition(quiz, i));
    quiz.select(3, (rightPosition(quiz, 2) + 1) % model::kAnswersPerQuestion);
    EXPECT_EQ(quiz.bOkClick().result, ModalResult::None);
    const auto& again = quiz.items(0);
    quiz.select(0, int(std::find(again.begin(), again.end(), "Ответ два") - again.begin()));
    for (int i = 0; i < 3; ++i) quiz.select(1 + i, rightPosition(quiz, i));
    const model::Quiz::Submission passed = quiz.bOkClick();
    EXPECT_EQ(passed.result, ModalResult::OK);
    EXPECT_EQ(passed.attemptNo, 2);
    ASSERT_EQ(passed.answers.size(), 4u);
    EXPECT_EQ(passed.answers[1].chosen, "a");
    EXPECT_EQ(passed.answers[2].chosen, "d");
    EXPECT_EQ(passed.answers[3].chosen, "c");
    for (const model::Quiz::Answer& answer : passed.answers) EXPECT_TRUE(answer.right) << answer.questionId;
}

TEST(FurtherTables, AFurtherSpectrumIsATypeOfTheBench) {
    FurtherTables further;
    EXPECT_EQ(model::spectrumCount(), 3);
    const model::ControlDescription& rgType = model::windowDescription("form_Main").control("rg_Type");
    ASSERT_EQ(rgType.items.size(), 3u);
    EXPECT_EQ(model::text(rgType.items[2]), "Жёсткий спектр");

    model::BenchModel bench;
    bench.FormCreate({384, 355}, {181, 355});
    bench.FormShow("");
    bench.setTypeIndex(further.kSpectrumType);
    ASSERT_EQ(bench.view().typeIndex, further.kSpectrumType);
    EXPECT_TRUE(bench.view().voltageGroupVisible);
    bench.bbGoClick();
    // Drawn by the further row: the emission at twice the bench's 11000 V, its caption the emission's.
    spectra::Bitmap expected(384, 355);
    const std::uint8_t shown = spectra::FindElement("Ba");  // the list's first entry
    ASSERT_TRUE(spectra::DrawEmissionGraphic(shown, 22000, expected));
    spectra::DrawCursor(expected, 0);
    EXPECT_TRUE(bench.graphics() == expected);
    EXPECT_EQ(bench.view().yCaption, "imY2");
    // Read with the further row's formula, and zoomed by its zoom row around that wavelength.
    bench.scbMainScroll(100);
    const spectra::extended wavelength = spectra::EmissionCursorWavelength(
        100, spectra::testing::FullRangeScale(spectra::testing::SpectrumType::Emission));
    EXPECT_EQ(bench.view().readout, spectra::FormatReadout(wavelength, 3, "."));
    bench.bbZoomClick();
    spectra::Bitmap zoomed(181, 355);
    ASSERT_TRUE(spectra::DrawZoomedEmissionGraphic(shown, 22000, zoomed, spectra::single(wavelength)));
    spectra::DrawCursor(zoomed, 0);
    EXPECT_TRUE(bench.zoom() == zoomed);
}

// The tables are as they were once the fixture is gone.
TEST(FurtherTables, GoneWithTheFixture) {
    { FurtherTables further; }
    EXPECT_EQ(model::laboratoryWorks().size(), 2u);
    EXPECT_EQ(model::plotKinds().size(), 4u);
    EXPECT_EQ(model::windowDescription("form_Main").control("rg_Type").items.size(), 2u);
}

// A quiz definition that does not hold together is refused before any quiz of it runs, each fault named.
TEST(WorksTable, ARowThatDoesNotHoldTogetherIsRefused) {
    struct Case {
        const char* name;
        void (*spoil)(model::LaboratoryWork& row);
        const char* fault;
    };
    const Case cases[] = {
        {"a key naming no answer", [](model::LaboratoryWork& w) { w.quiz.questions[0].right = 5; },
         "the key of question 1 names answer 5, which is none of 1..4"},
        {"a key naming no picture", [](model::LaboratoryWork& w) { w.quiz.questions[2].right = 0; },
         "the key of question 3 names picture 0"},
        {"a picture question without pairs", [](model::LaboratoryWork& w) { w.quiz.pairs.clear(); },
         "need 4 picture pairs"},
        {"a picture question without its pictures",
         [](model::LaboratoryWork& w) {
             for (std::vector<int>& pair : w.quiz.pairs) pair.pop_back();
         },
         "picture pair 1 has 2 pictures, not one for each of the 3 picture questions"},
        {"a picture in two pairs", [](model::LaboratoryWork& w) { w.quiz.pairs[0][1] = w.quiz.pairs[1][1]; },
         "picture question 2 does not have each of its pictures"},
        {"a picture question's page without its pictures",
         [](model::LaboratoryWork& w) { w.quizLayout.picturePages.pop_back(); },
         "its dialog has 2 picture pages for 3 picture questions"},
        {"a question without a page", [](model::LaboratoryWork& w) { w.quizLayout.pages.pop_back(); },
         "its dialog has 3 pages for 4 questions"},
        {"a shuffled picture question", [](model::LaboratoryWork& w) { w.quiz.shuffled.push_back(2); },
         "shuffled question 2 is a picture question"},
        {"a shuffled question that is none", [](model::LaboratoryWork& w) { w.quiz.shuffled.push_back(9); },
         "shuffled question 9 is no question"},
    };
    const std::vector<model::LaboratoryWork> before = model::laboratoryWorks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::LaboratoryWork row = support::threePictureWork();
        ASSERT_TRUE(model::workProblems(2, row).empty());
        c.spoil(row);
        std::vector<model::LaboratoryWork> works = before;
        works.push_back(row);
        try {
            model::useLaboratoryWorks(works);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& refused) {
            const std::string message = refused.what();
            EXPECT_NE(message.find("work 2 (quiz \"triple\"): "), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
        EXPECT_EQ(model::laboratoryWorks().size(), before.size());
    }
    // The built-in rows and the existing fixture hold together.
    for (std::size_t w = 0; w < before.size(); ++w)
        EXPECT_TRUE(model::workProblems(int(w), before[w]).empty());
    EXPECT_TRUE(model::workProblems(2, support::thirdWork()).empty());
}

}  // namespace
