// The start-up sequence as a table of paths: what a student does at each step (or what the command line
// and an earlier session say), and the steps the sequence asks the faces to show, in order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/startup.h"
#include "spectra/plots.h"

namespace {

using model::ModalResult;
using model::StartupStep;
using model::StartupStepKind;

// A step in one line: its kind and what it carries.
std::string describe(const StartupStep& s) {
    switch (s.kind) {
        case StartupStepKind::About:
            return "About";
        case StartupStepKind::CreateBench:
            return "CreateBench";
        case StartupStepKind::Chooser:
            return "Chooser";
        case StartupStepKind::Chosen: {
            std::string out = "Chosen " + std::to_string(s.work);
            if (s.resumed) out += " resumed";
            if (s.choice)
                out += " type " + std::to_string(s.choice->spectrumType) + (s.choice->hideTypeSelector ? " hide" : "");
            else
                out += " nothing written";
            if (s.benchState) out += " state type " + std::to_string(s.benchState->type);
            return out;
        }
        case StartupStepKind::Quiz:
            return "Quiz " + std::to_string(s.work) + (s.attemptsMade ? " after " + std::to_string(s.attemptsMade) : "");
        case StartupStepKind::Bench:
            return "Bench " + std::to_string(s.work) + " \"" + s.firstArgument + "\"" + (s.quizPassed ? " passed" : "");
        case StartupStepKind::Identify:
            return "Identify " + std::to_string(s.work);
        case StartupStepKind::End:
            return "End";
    }
    return "?";
}

// What the student does: how each window closes, and which work is selected when the chooser closes.
struct Student {
    ModalResult about = ModalResult::OK;
    ModalResult chooser = ModalResult::OK;
    int selection = 1;  // the chooser's preselection
    ModalResult quiz = ModalResult::OK;
    ModalResult bench = ModalResult::Cancel;  // the close box
};

struct PathRow {
    const char* name;
    model::StartupOptions options;
    Student student;
    std::vector<std::string> steps;  // from the first to End
};

const std::optional<model::BenchState> kEmissionBench =
    model::BenchState{.element = spectra::FindElement("Ba"), .type = 1, .voltagePosition = 4};

const PathRow kPaths[] = {
    {"workOnePassed",
     {.skipArgument = "-zxdpd"},
     {},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"\" passed", "End"}},
    {"workZeroPassed",
     {.skipArgument = "-zxdpd"},
     {.selection = 0},
     {"About", "CreateBench", "Chooser", "Chosen 0 type 0", "Quiz 0", "Bench 0 \"\" passed", "End"}},
    // However the About box closes, the sequence goes on.
    {"aboutCancelled",
     {.skipArgument = "-zxdpd"},
     {.about = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"\" passed", "End"}},
    // Closed otherwise, the chooser writes nothing into the bench, but its selection is the work.
    {"chooserCancelled",
     {.skipArgument = "-zxdpd"},
     {.chooser = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 nothing written", "Quiz 1", "Bench 1 \"\" passed", "End"}},
    {"noWorkSelected",
     {.skipArgument = "-zxdpd"},
     {.selection = -1},
     {"About", "CreateBench", "Chooser", "Chosen -1 type -1", "Bench -1 \"\"", "End"}},
    // Giving up the quiz (or closing it) ends the exercise; any other result lets the student on.
    {"quizGivenUp",
     {.skipArgument = "-zxdpd"},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "End"}},
    {"quizClosedWithoutResult",
     {.skipArgument = "-zxdpd"},
     {.selection = 0, .quiz = ModalResult::None},
     {"About", "CreateBench", "Chooser", "Chosen 0 type 0", "Quiz 0", "Bench 0 \"\" passed", "End"}},
    {"benchClosed",
     {.skipArgument = "-zxdpd"},
     {.bench = ModalResult::OK},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"\" passed", "End"}},
    // The command line: -1 and -12 go to the bench's FormShow; the skip word first skips the quiz.
    {"minusOne",
     {.arguments = {"-1"}, .skipArgument = "-zxdpd"},
     {.selection = 0},
     {"About", "CreateBench", "Chooser", "Chosen 0 type 0", "Quiz 0", "Bench 0 \"-1\" passed", "End"}},
    {"minusTwelve",
     {.arguments = {"-12", "-1"}, .skipArgument = "-zxdpd"},
     {},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"-12\" passed", "End"}},
    {"skipWordFirst",
     {.arguments = {"-zxdpd", "-1"}, .skipArgument = "-zxdpd"},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Bench 1 \"-zxdpd\"", "End"}},
    {"skipWordSecond",
     {.arguments = {"-1", "-zxdpd"}, .skipArgument = "-zxdpd"},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "End"}},
    {"skippingTurnedOff",
     {.arguments = {""}, .skipArgument = ""},
     {},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"\" passed", "End"}},
    // Inside a learning system no word skips the quiz, and ending the bench asks the hidden sample.
    {"gradedSkipWordIgnored",
     {.arguments = {"-zxdpd"}, .skipArgument = "-zxdpd", .graded = true},
     {},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"-zxdpd\" passed",
      "Identify 1", "End"}},
    {"gradedQuizGivenUp",
     {.skipArgument = "-zxdpd", .graded = true},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "End"}},
    // An earlier session: passed goes straight to that work's bench as it was; not passed continues the
    // same work's quiz with its attempts counted on.
    {"resumedPassed",
     {.skipArgument = "-zxdpd", .graded = true, .earlier = model::EarlierSession{1, 2, true, kEmissionBench}},
     {.selection = 0, .quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chosen 1 resumed type 1 hide state type 1", "Bench 1 \"\"", "Identify 1", "End"}},
    {"resumedNotPassed",
     {.skipArgument = "-zxdpd", .graded = true, .earlier = model::EarlierSession{0, 3, false, std::nullopt}},
     {},
     {"About", "CreateBench", "Chosen 0 resumed type 0", "Quiz 0 after 3", "Bench 0 \"\" passed", "Identify 0",
      "End"}},
    {"resumedNotPassedGivesUp",
     {.skipArgument = "-zxdpd", .graded = true, .earlier = model::EarlierSession{1, 1, false, std::nullopt}},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chosen 1 resumed type 1 hide", "Quiz 1 after 1", "End"}},
    // What cannot be taken up starts afresh: outside a learning system, a work that is none, a negative
    // count of attempts, a bench state no run could leave.
    {"earlierOutsideALearningSystem",
     {.skipArgument = "-zxdpd", .earlier = model::EarlierSession{0, 3, true, std::nullopt}},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "End"}},
    {"earlierWorkIsNone",
     {.graded = true, .earlier = model::EarlierSession{7, 0, true, std::nullopt}},
     {},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"\" passed", "Identify 1", "End"}},
    {"earlierAttemptsNegative",
     {.graded = true, .earlier = model::EarlierSession{0, -1, false, std::nullopt}},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "End"}},
    // A bench state the bench refuses is dropped alone: the rest of the session is taken up.
    {"earlierBenchRefused",
     {.graded = true,
      .earlier = model::EarlierSession{1, 1, true, model::BenchState{.element = 1, .type = 9, .voltagePosition = 0}}},
     {.quiz = ModalResult::Cancel},
     {"About", "CreateBench", "Chosen 1 resumed type 1 hide", "Bench 1 \"\"", "Identify 1", "End"}},
    // For the record only: the result shown (the bench of a quiz passed, or straight the end), nothing
    // asked.
    {"reviewPassed",
     {.graded = true, .earlier = model::EarlierSession{1, 2, true, kEmissionBench}, .lessonMode = "review"},
     {},
     {"About", "CreateBench", "Chosen 1 resumed type 1 hide state type 1", "Bench 1 \"\"", "End"}},
    {"endedEarlier",
     {.graded = true, .earlier = model::EarlierSession{.work = 0, .attempts = 1, .passed = true, .ended = true}},
     {},
     {"About", "CreateBench", "Chosen 0 resumed type 0", "Bench 0 \"\"", "End"}},
    {"gaveUpEarlier",
     {.graded = true, .earlier = model::EarlierSession{.work = 1, .attempts = 2, .gaveUp = true, .ended = true}},
     {},
     {"About", "CreateBench", "Chosen 1 resumed type 1 hide", "End"}},
    {"browseWithoutEarlier",
     {.graded = true, .lessonMode = "browse"},
     {},
     {"About", "CreateBench", "Chooser", "Chosen 1 type 1 hide", "Quiz 1", "Bench 1 \"\" passed", "End"}},
};

class StartupPath : public testing::TestWithParam<PathRow> {};

INSTANTIATE_TEST_SUITE_P(Rows, StartupPath, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<PathRow>& info) { return std::string(info.param.name); });

TEST_P(StartupPath, AsksForTheStepsInOrder) {
    const PathRow& row = GetParam();
    model::StartupSequence sequence(row.options);
    std::vector<std::string> steps;
    StartupStep step = sequence.next();
    for (int guard = 0; guard < 20; ++guard) {
        steps.push_back(describe(step));
        if (step.kind == StartupStepKind::End) break;
        ModalResult result = ModalResult::None;
        switch (step.kind) {
            case StartupStepKind::About: result = row.student.about; break;
            case StartupStepKind::Chooser: result = row.student.chooser; break;
            case StartupStepKind::Quiz: result = row.student.quiz; break;
            case StartupStepKind::Bench: result = row.student.bench; break;
            default: break;
        }
        // The selection goes with every step's result; only the chooser's counts.
        step = sequence.next(result, step.kind == StartupStepKind::Chooser ? row.student.selection : 5);
    }
    EXPECT_EQ(steps, row.steps);
    // Once ended, it stays ended.
    EXPECT_EQ(sequence.next(ModalResult::OK, 0).kind, StartupStepKind::End);
    EXPECT_EQ(sequence.next(ModalResult::Cancel, 1).kind, StartupStepKind::End);
}

// How a graded run opens: counting or for the record only, the line that says so, and the status and score
// the learning system should hold (sent again, so that one it lost is mended).
TEST(StartupOpening, DecidedFromTheEarlierSessionAndTheLearningSystem) {
    const model::EarlierSession passedAt3{.work = 0, .attempts = 3, .passed = true};
    const model::EarlierSession gaveUp{.work = 0, .attempts = 2, .gaveUp = true, .ended = true};
    const struct {
        const char* name;
        model::StartupOptions options;
        bool review;
        std::string notice;
        std::string status;
        int score;
    } rows[] = {
        {"fresh", {.graded = true, .lessonStatus = "not attempted"}, false, "", "incomplete", -1},
        {"resumedPassedStatusLost", {.graded = true, .earlier = passedAt3, .lessonMode = "normal",
                                     .lessonStatus = "incomplete"}, false, "", "passed", 33},
        {"resumedNotPassed", {.graded = true, .earlier = model::EarlierSession{.work = 1, .attempts = 2}},
         false, "", "incomplete", -1},
        {"passedKeptOverAFreshStart", {.graded = true, .lessonStatus = "passed"}, false, "", "", -1},
        // Its bench refused, a session that passed is still taken up, and says so to the learning system.
        {"resumedPassedBenchRefused",
         {.graded = true,
          .earlier = model::EarlierSession{0, 2, true, model::BenchState{.element = 1, .type = 9}},
          .lessonStatus = "incomplete"},
         false, "", "passed", 50},
        {"reviewPassed", {.graded = true, .earlier = passedAt3, .lessonMode = "review", .lessonStatus = "passed"},
         true, "Просмотр: вопросы допуска пройдены, оценка 33. Сейчас ничего не записывается.", "", 33},
        {"gaveUpStatusLost", {.graded = true, .earlier = gaveUp, .lessonMode = "normal", .lessonStatus = "incomplete"},
         true, "Просмотр: от вопросов допуска отказались, оценка 0. Сейчас ничего не записывается.", "failed", 0},
        {"browse", {.graded = true, .lessonMode = "browse"}, true,
         "Просмотр: результаты этой попытки уже записаны, сейчас ничего не записывается.", "", -1},
        {"notGraded", {.earlier = passedAt3, .lessonMode = "review"}, false, "", "", -1},
    };
    for (const auto& row : rows) {
        const model::StartupSequence sequence(row.options);
        const model::StartupOpening& o = sequence.opening();
        EXPECT_EQ(o.review, row.review) << row.name;
        EXPECT_EQ(o.notice, row.notice) << row.name;
        EXPECT_EQ(o.lessonStatus, row.status) << row.name;
        EXPECT_EQ(o.score, row.score) << row.name;
    }
}

}  // namespace
