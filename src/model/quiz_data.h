// The admission quizzes as the quiz model uses them: questions, answers, keys and answer pictures, one
// quiz per laboratory work (model/works.h), its texts in the language of the catalogue. Questions are
// numbered from 0 in their designed page order (question 0 is the one on page ts1, answer group rg1).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/quiz_layout.h"

namespace model {

struct QuizQuestion {
    std::string text;
    // The items of the answer group in designed order.
    std::array<std::string, kAnswersPerQuestion> items;
};

// A question whose four answers are pictures at four lettered positions: the student picks the letter of
// the position where the right picture stands.
struct PictureQuestion {
    int question;
    // What pictures 1..4 of the question show (the order of their controls, not of their positions).
    std::array<std::string, kAnswersPerQuestion> pictures;
    int rightPicture;
};

struct QuizDefinition {
    int work;
    std::vector<QuizQuestion> questions;
    // The questions whose items each pass of a reshuffle exchanges, in the order they draw.
    std::vector<int> shuffledQuestions;
    // The questions compared by the selected item's text, in the order they are compared, and their keys.
    struct TextKey {
        int question;
        std::string right;
    };
    std::vector<TextKey> textKey;
    // The picture questions, compared by the selected position before the texts, in this order. Their
    // pictures move in pairs: pairs[k][i] is the picture of pictureQuestions[i] that belongs to pair k, and
    // the pictures of a pair always stand at the same position. Empty when the quiz has no pictures.
    std::vector<PictureQuestion> pictureQuestions;
    std::vector<std::vector<int>> pairs;
};

// The quiz of a work of the table; throws std::out_of_range for a number that is none.
const QuizDefinition& quizDefinition(int work);

// The text of the right answer of `question`: its key text, or what the right picture shows.
std::string rightAnswerText(const QuizDefinition& quiz, int question);

// Every quiz's questions, items and right answers as JSON, for tools that answer the quizzes.
std::string quizKeyJson();

}  // namespace model
