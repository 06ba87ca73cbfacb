// The start-up decisions: what choosing a work does to the bench, which quiz the gate shows for which work
// and first argument, and which result of the quiz lets the student on.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/catalogue.h"
#include "model/quiz.h"
#include "model/startup.h"
#include "model/windows.h"
#include "support/third_work.h"

namespace {

using model::ModalResult;

TEST(WorkChooser, WorkOneTurnsTheBenchToEmissionAndHidesTheSelector) {
    EXPECT_EQ(model::chooseWork(0).spectrumType, 0);
    EXPECT_FALSE(model::chooseWork(0).hideTypeSelector);
    EXPECT_EQ(model::chooseWork(1).spectrumType, 1);
    EXPECT_TRUE(model::chooseWork(1).hideTypeSelector);
}

// A third work is a row of the table, its texts and pictures: the chooser lists it, choosing it does what
// its row says, the gate gives its quiz, and the quiz runs with its texts and its key.
TEST(WorkChooser, AThirdWorkFromTheTableIsChosenAndQuizzed) {
    support::ThirdWork third;
    const model::ControlDescription& rgMain = model::windowDescription("form_WorkType").control("rgMain");
    ASSERT_EQ(rgMain.items.size(), 3u);
    EXPECT_EQ(model::text(rgMain.items[2]), "Третья работа");
    EXPECT_EQ(model::chooseWork(third.kWork).spectrumType, 1);
    EXPECT_FALSE(model::chooseWork(third.kWork).hideTypeSelector);
    EXPECT_EQ(model::admissionQuiz(third.kWork, {}, "-zxdpd"), third.kWork);
    EXPECT_EQ(model::admissionQuiz(third.kWork, {"-zxdpd"}, "-zxdpd"), -1);
    EXPECT_EQ(model::admissionQuiz(3, {}, "-zxdpd"), -1);
    EXPECT_EQ(model::quizLayout(third.kWork).name, "form_ThirdQuestions");

    model::Quiz quiz(third.kWork);
    ASSERT_EQ(quiz.pageCount(), 2);
    EXPECT_EQ(quiz.definition().questions[0].text, "Первый вопрос третьей работы?");
    EXPECT_EQ(model::rightAnswerText(quiz.definition(), 0), "Ответ три");
    EXPECT_EQ(model::rightAnswerText(quiz.definition(), 1), "картинка четыре");
    // Answered right, it passes at the first attempt.
    const auto& items = quiz.items(0);
    quiz.select(0, int(std::find(items.begin(), items.end(), "Ответ три") - items.begin()));
    quiz.select(1, quiz.correctPosition(0));
    EXPECT_EQ(quiz.bOkClick().result, ModalResult::OK);
}

TEST(WorkChooser, ANumberThatIsNoWorkChangesNothing) {
    for (const int work : {-1, 2, 100}) {
        EXPECT_EQ(model::chooseWork(work).spectrumType, -1) << work;
        EXPECT_FALSE(model::chooseWork(work).hideTypeSelector) << work;
    }
}

struct GateRow {
    const char* name;
    int work;
    std::vector<std::string> arguments;
    const char* skip;
    int quiz;  // -1: none
};

const GateRow kGateRows[] = {
    {"work0_noArgument", 0, {}, "-zxdpd", 0},
    {"work1_noArgument", 1, {}, "-zxdpd", 1},
    {"work0_otherFirstArgument", 0, {"-1"}, "-zxdpd", 0},
    {"work0_skipFirst", 0, {"-zxdpd"}, "-zxdpd", -1},
    {"work1_skipFirst", 1, {"-zxdpd", "-1"}, "-zxdpd", -1},
    {"work0_skipSecond", 0, {"-1", "-zxdpd"}, "-zxdpd", 0},
    {"work1_skipSecond", 1, {"-12", "-zxdpd"}, "-zxdpd", 1},
    {"work0_skipInCapitals", 0, {"-ZXDPD"}, "-zxdpd", 0},
    {"work0_skipWithABlank", 0, {"-zxdpd "}, "-zxdpd", 0},
    {"work0_skipPrefix", 0, {"-zxdp"}, "-zxdpd", 0},
    {"work1_anotherBuildsWord", 1, {"let-me-in"}, "let-me-in", -1},
    {"work0_skippingTurnedOff_emptyArgument", 0, {""}, "", 0},
    {"work1_skippingTurnedOff_noArgument", 1, {}, "", 1},
    {"work2_noQuiz", 2, {}, "-zxdpd", -1},
    {"workMinus1_noQuiz", -1, {}, "-zxdpd", -1},
};

class AdmissionGate : public testing::TestWithParam<GateRow> {};

INSTANTIATE_TEST_SUITE_P(Rows, AdmissionGate, testing::ValuesIn(kGateRows),
                         [](const testing::TestParamInfo<GateRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(AdmissionGate, ShowsTheQuizOfTheWorkUnlessSkipped) {
    const GateRow& row = GetParam();
    EXPECT_EQ(model::admissionQuiz(row.work, row.arguments, row.skip), row.quiz);
}

TEST(AdmissionGate, OnlyCancelEndsTheProgram) {
    EXPECT_FALSE(model::admitted(ModalResult::Cancel));
    EXPECT_TRUE(model::admitted(ModalResult::OK));
    // The preset of "Выход" would let the student through; its handler replaces it with Cancel.
    EXPECT_TRUE(model::admitted(ModalResult::Abort));
    EXPECT_TRUE(model::admitted(ModalResult::None));
}

}  // namespace
