// The two laboratory works of the exercise: characteristic X-ray spectra and bremsstrahlung.
#include "model/works.h"

#include <utility>

// Each page layout names only the fields it has; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace model {

namespace {

// Characteristic X-ray spectra: the absorption spectrum, the student may switch to emission. Its quiz has
// nine questions, every one shuffled; its dialog is fmQuestions.
LaboratoryWork characteristic() {
    return {
        .title = "work.0.title",
        .quiz = {"characteristic",
                 {{2}, {3}, {4}, {1}, {3}, {2}, {4}, {2}, {1}},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9},
                 {}},
        .quizLayout = {"fmQuestions",
                       11,  // Tahoma in the design
                       true,
                       {{{16, 13, 514, 59}, {90, 98, 359, 123}},
                        {{16, 13, 513, 59}, {93, 98, 356, 111}},
                        {{16, 13, 513, 59}, {90, 98, 359, 123}},
                        {{16, 13, 513, 59}, {93, 98, 352, 111}},
                        {{16, 13, 513, 59}, {16, 98, 513, 153}},
                        {{16, 13, 513, 59}, {100, 96, 349, 143}},
                        {{16, 13, 513, 59}, {56, 98, 449, 163}},
                        {{16, 13, 513, 59}, {80, 98, 394, 163}},
                        {{16, 13, 513, 59}, {40, 98, 465, 163}}},
                       {}},
        .spectrumType = 0,
        .hideTypeSelector = false,
    };
}

// Bremsstrahlung: the emission spectrum only, the type selector hidden. Its quiz has seven questions;
// questions 1 and 6 are answered by pictures, whose four pairs move together; the right one of question 6
// is the Larmor formula. Its dialog is form_RadQuestions.
LaboratoryWork bremsstrahlung() {
    return {
        .title = "work.1.title",
        .quiz = {"bremsstrahlung",
                 {{2, true}, {3}, {1}, {4}, {2}, {1, true}, {3}},
                 {2, 3, 4, 5, 7},
                 {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        .quizLayout = {"form_RadQuestions",
                       10,  // MS Sans Serif in the design
                       false,
                       {{{20, 13, 514, 59}, {390, 98, 72, 143}},
                        {{20, 13, 514, 59}, {93, 98, 365, 111}, 2},
                        {{20, 13, 514, 59}, {97, 98, 359, 111}, 2},
                        {{20, 13, 514, 59}, {101, 98, 352, 111}},
                        {{20, 13, 514, 59}, {101, 98, 352, 111}},
                        {{20, 13, 514, 59}, {390, 98, 72, 143}},
                        {{20, 13, 514, 59}, {80, 98, 394, 111}}},
                       {{{{26, 111, 16, 13}, {228, 111, 16, 13}, {26, 156, 16, 13}, {228, 156, 16, 13}},
                         {{45, 110}, {245, 110}, {45, 150}, {245, 150}},
                         {{"i1_1", 92, 20}, {"i1_2", 98, 20}, {"i1_3", 104, 20}, {"i1_4", 104, 20}}},
                        {{{26, 111, 16, 13}, {228, 111, 16, 13}, {26, 221, 16, 13}, {228, 221, 16, 13}},
                         {{45, 110}, {245, 110}, {45, 220}, {245, 220}},
                         {{"i2_1", 108, 55}, {"i2_2", 102, 55}, {"i2_3", 108, 55}, {"i2_4", 110, 55}}}}},
        .spectrumType = 1,
        .hideTypeSelector = true,
    };
}

struct Table {
    std::vector<LaboratoryWork> works{characteristic(), bremsstrahlung()};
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

std::vector<LaboratoryWork> useLaboratoryWorks(std::vector<LaboratoryWork> works) {
    std::swap(table().works, works);
    ++table().revision;
    return works;
}

int laboratoryWorksRevision() {
    return table().revision;
}

}  // namespace model
