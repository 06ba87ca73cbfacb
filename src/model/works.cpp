// The two laboratory works of the exercise: characteristic X-ray spectra and bremsstrahlung.
#include "model/works.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace model {

namespace {

// Characteristic X-ray spectra: the absorption spectrum, the student may switch to emission. Its quiz has
// nine questions, every one shuffled; its dialog is fmQuestions.
LaboratoryWork characteristic() {
    return {
        .title = "work.1.title",
        .quiz = {.name = "characteristic",
                 .questions = {{.right = 2},
                               {.right = 3},
                               {.right = 4},
                               {.right = 1},
                               {.right = 3},
                               {.right = 2},
                               {.right = 4},
                               {.right = 2},
                               {.right = 1}},
                 .shuffled = {1, 2, 3, 4, 5, 6, 7, 8, 9},
                 .pairs = {}},
        .quizLayout = {.name = "fmQuestions",
                       .fontPixels = 11,  // Tahoma in the design
                       .quitFirst = true,
                       .pages = {{.memo = {16, 13, 514, 59}, .group = {90, 98, 359, 123}},
                                 {.memo = {16, 13, 513, 59}, .group = {93, 98, 356, 111}},
                                 {.memo = {16, 13, 513, 59}, .group = {90, 98, 359, 123}},
                                 {.memo = {16, 13, 513, 59}, .group = {93, 98, 352, 111}},
                                 {.memo = {16, 13, 513, 59}, .group = {16, 98, 513, 153}},
                                 {.memo = {16, 13, 513, 59}, .group = {100, 96, 349, 143}},
                                 {.memo = {16, 13, 513, 59}, .group = {56, 98, 449, 163}},
                                 {.memo = {16, 13, 513, 59}, .group = {80, 98, 394, 163}},
                                 {.memo = {16, 13, 513, 59}, .group = {40, 98, 465, 163}}},
                       .picturePages = {}},
        .spectrumType = 0,
        .hideTypeSelector = false,
    };
}

// Bremsstrahlung: the emission spectrum only, the type selector hidden. Its quiz has seven questions;
// questions 1 and 6 are answered by pictures, whose four pairs move together; the right one of question 6
// is the Larmor formula. Its dialog is form_RadQuestions.
LaboratoryWork bremsstrahlung() {
    return {
        .title = "work.2.title",
        .quiz = {.name = "bremsstrahlung",
                 .questions = {{.right = 2, .pictures = true},
                               {.right = 3},
                               {.right = 1},
                               {.right = 4},
                               {.right = 2},
                               {.right = 1, .pictures = true},
                               {.right = 3}},
                 .shuffled = {2, 3, 4, 5, 7},
                 .pairs = {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        .quizLayout =
            {.name = "form_RadQuestions",
             .fontPixels = 10,  // MS Sans Serif in the design
             .quitFirst = false,
             .pages = {{.memo = {20, 13, 514, 59}, .group = {390, 98, 72, 143}},
                       {.memo = {20, 13, 514, 59}, .group = {93, 98, 365, 111}, .columns = 2},
                       {.memo = {20, 13, 514, 59}, .group = {97, 98, 359, 111}, .columns = 2},
                       {.memo = {20, 13, 514, 59}, .group = {101, 98, 352, 111}},
                       {.memo = {20, 13, 514, 59}, .group = {101, 98, 352, 111}},
                       {.memo = {20, 13, 514, 59}, .group = {390, 98, 72, 143}},
                       {.memo = {20, 13, 514, 59}, .group = {80, 98, 394, 111}}},
             .picturePages =
                 {{.letters = {{26, 111, 16, 13}, {228, 111, 16, 13}, {26, 156, 16, 13}, {228, 156, 16, 13}},
                   .positions = {{.left = 45, .top = 110},
                                 {.left = 245, .top = 110},
                                 {.left = 45, .top = 150},
                                 {.left = 245, .top = 150}},
                   .pictures = {{"i1_1", 92, 20}, {"i1_2", 98, 20}, {"i1_3", 104, 20}, {"i1_4", 104, 20}}},
                  {.letters = {{26, 111, 16, 13}, {228, 111, 16, 13}, {26, 221, 16, 13}, {228, 221, 16, 13}},
                   .positions = {{.left = 45, .top = 110},
                                 {.left = 245, .top = 110},
                                 {.left = 45, .top = 220},
                                 {.left = 245, .top = 220}},
                   .pictures =
                       {{"i2_1", 108, 55}, {"i2_2", 102, 55}, {"i2_3", 108, 55}, {"i2_4", 110, 55}}}}},
        .spectrumType = 1,
        .hideTypeSelector = true,
    };
}

// The table itself, once it is known to hold together.
std::vector<LaboratoryWork> checked(std::vector<LaboratoryWork> works) {
    std::string faults;
    for (std::size_t w = 0; w < works.size(); ++w)
        for (const std::string& problem : workProblems(int(w), works[w])) faults += "\n" + problem;
    if (!faults.empty())
        throw std::invalid_argument("the table of laboratory works does not hold together:" + faults);
    return works;
}

struct Table {
    std::vector<LaboratoryWork> works = checked({characteristic(), bremsstrahlung()});
    int revision = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

const std::vector<LaboratoryWork>& laboratoryWorks() {
    return table().works;
}

bool isWork(int work) {
    return work >= 0 && work < int(table().works.size());
}

std::vector<std::string> workProblems(int work, const LaboratoryWork& row) {
    std::vector<std::string> problems;
    const QuizShape& quiz = row.quiz;
    const std::string where = "work " + std::to_string(work) + " (quiz \"" + std::string(quiz.name) + "\"): ";
    const auto fault = [&](const std::string& text) { problems.push_back(where + text); };
    const int questions = int(quiz.questions.size());
    if (questions == 0) fault("no questions");
    int pictureQuestions = 0;
    for (int q = 0; q < questions; ++q) {
        const QuizShape::Question& question = quiz.questions[std::size_t(q)];
        if (question.right < 1 || question.right > kAnswersPerQuestion)
            fault("the key of question " + std::to_string(q + 1) + " names " +
                  (question.pictures ? "picture " : "answer ") + std::to_string(question.right) +
                  ", which is none of 1.." + std::to_string(kAnswersPerQuestion));
        if (question.pictures) ++pictureQuestions;
    }
    for (const int n : quiz.shuffled) {
        if (n < 1 || n > questions)
            fault("shuffled question " + std::to_string(n) + " is no question of the quiz");
        else if (quiz.questions[std::size_t(n - 1)].pictures)
            fault("shuffled question " + std::to_string(n) +
                  " is a picture question, whose letters stay in place");
    }
    if (pictureQuestions == 0 && !quiz.pairs.empty()) fault("picture pairs, but no picture question");
    if (pictureQuestions > 0) {
        if (int(quiz.pairs.size()) != kAnswersPerQuestion)
            fault("its picture questions need " + std::to_string(kAnswersPerQuestion) +
                  " picture pairs, one for each answer position, not " + std::to_string(quiz.pairs.size()));
        for (std::size_t k = 0; k < quiz.pairs.size(); ++k)
            if (int(quiz.pairs[k].size()) != pictureQuestions)
                fault("picture pair " + std::to_string(k + 1) + " has " +
                      std::to_string(quiz.pairs[k].size()) + " pictures, not one for each of the " +
                      std::to_string(pictureQuestions) + " picture questions");
        for (int i = 0; i < pictureQuestions; ++i) {
            std::vector<int> seen(kAnswersPerQuestion, 0);
            for (const std::vector<int>& pair : quiz.pairs)
                if (std::size_t(i) < pair.size() && pair[std::size_t(i)] >= 0 &&
                    pair[std::size_t(i)] < kAnswersPerQuestion)
                    ++seen[std::size_t(pair[std::size_t(i)])];
            if (std::count(seen.begin(), seen.end(), 1) != kAnswersPerQuestion)
                fault("picture question " + std::to_string(i + 1) +
                      " does not have each of its pictures 0.." + std::to_string(kAnswersPerQuestion - 1) +
                      " in exactly one pair");
        }
    }
    if (int(row.quizLayout.pages.size()) != questions)
        fault("its dialog has " + std::to_string(row.quizLayout.pages.size()) + " pages for " +
              std::to_string(questions) + " questions");
    if (int(row.quizLayout.picturePages.size()) != pictureQuestions)
        fault("its dialog has " + std::to_string(row.quizLayout.picturePages.size()) + " picture pages for " +
              std::to_string(pictureQuestions) + " picture questions");
    return problems;
}

std::vector<LaboratoryWork> useLaboratoryWorks(std::vector<LaboratoryWork> works) {
    works = checked(std::move(works));
    std::swap(table().works, works);
    ++table().revision;
    return works;
}

int laboratoryWorksRevision() {
    return table().revision;
}

}  // namespace model
