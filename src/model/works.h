// The laboratory works as one table: for each work the catalogue id of its title, its admission quiz (the
// shape of its questions and the layout of its dialog's pages), the spectrum type it presets on the bench
// and whether it hides the type selector. The start-up decisions, the chooser's description and the quiz
// dialogs of both faces read this table; a further work is one more row, its texts and its pictures.
//
//   for (const model::LaboratoryWork& w : model::laboratoryWorks()) ... model::text(w.title) ...
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/quiz_layout.h"

namespace model {

// A quiz's shape: its catalogue name (its texts are quiz.NAME.qN.text, quiz.NAME.qN.answer.I and, for a
// picture question, quiz.NAME.qN.picture.I), its questions in designed page order, each with the 1-based
// number of its right answer (or right picture), the 1-based questions whose items a reshuffle exchanges,
// in the order they draw, and the picture pairs (pairs[k][i]: the picture of the i-th picture question
// that belongs to pair k; the pictures of a pair always stand at the same position). A quiz with picture
// questions has one pair for each answer position, each with one picture of every picture question.
struct QuizShape {
    std::string_view name;
    struct Question {
        int right;
        bool pictures = false;
    };
    std::vector<Question> questions;
    std::vector<int> shuffled;
    std::vector<std::vector<int>> pairs;
};

struct LaboratoryWork {
    std::string_view title;  // catalogue id of the work's title, the chooser's item
    QuizShape quiz;
    QuizLayout quizLayout;  // its dialog: one page layout per question, the pictures' places
    int spectrumType = 0;   // the bench's type the work sets: 0 absorption, 1 emission
    bool hideTypeSelector = false;
};

// The works in the chooser's order; a work's number is its index.
const std::vector<LaboratoryWork>& laboratoryWorks();
// Whether `work` numbers a row of the table.
bool isWork(int work);

// Where a work's row does not hold together: a key naming no answer, a shuffled question that is none or
// a picture question, a
// picture question without its pictures (no pair for an answer position, a pair without a picture of
// each picture question, a picture in two pairs), pairs in a quiz without picture questions, or a
// dialog layout without a page for each question or a picture page for each picture question. Empty
// when the row is sound; otherwise one line per fault, naming the work.
std::vector<std::string> workProblems(int work, const LaboratoryWork& row);

// Puts `works` in place of the table (a test's fixture of a further work) and returns the table it
// replaced; throws std::invalid_argument, naming every fault (workProblems), for a table that does not
// hold together, and then keeps the table it has. The built-in table is checked the same way when it
// is first read. Every description read from the table is made anew from then on; whatever a face built from
// the old one must not be used after it.
std::vector<LaboratoryWork> useLaboratoryWorks(std::vector<LaboratoryWork> works);
// Grows with each useLaboratoryWorks, so that what is built from the table knows when to build again.
int laboratoryWorksRevision();

}  // namespace model
