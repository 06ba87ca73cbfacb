// What the quiz tests share: a student who answers a quiz from its own key, and a replay of the draws.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/quiz.h"
#include "support/scripted_random.h"

namespace quiz_test {

constexpr int kShufflePasses = 11;

// The position of `text` among the question's items now, or -1.
inline int positionOf(const model::Quiz& quiz, int question, const std::string& text) {
    const auto& items = quiz.items(question);
    const auto at = std::find(items.begin(), items.end(), text);
    return at == items.end() ? -1 : int(at - items.begin());
}

// Selects the right answer of every question: the letter of the right picture's position, or the key text
// wherever the shuffle has moved it.
inline void answerAllRight(model::Quiz& quiz) {
    const model::QuizDefinition& def = quiz.definition();
    for (std::size_t i = 0; i < def.pictureQuestions.size(); ++i)
        quiz.select(def.pictureQuestions[i].question, quiz.correctPosition(int(i)));
    for (const auto& key : def.textKey) quiz.select(key.question, positionOf(quiz, key.question, key.right));
}

// Where a reshuffle leaves the pages (designed questions from left to right) and the items of the shuffled
// groups (in the order the groups draw).
struct Arrangement {
    std::vector<int> pages;
    std::vector<std::array<std::string, 4>> items;
};

inline Arrangement arrangementOf(const model::Quiz& quiz) {
    Arrangement a;
    for (int i = 0; i < quiz.pageCount(); ++i) a.pages.push_back(quiz.questionAt(i));
    for (const int q : quiz.definition().shuffledQuestions) a.items.push_back(quiz.items(q));
    return a;
}

inline Arrangement designedArrangement(const model::QuizDefinition& def) {
    Arrangement a;
    for (std::size_t q = 0; q < def.questions.size(); ++q) a.pages.push_back(int(q));
    for (const int q : def.shuffledQuestions) a.items.push_back(def.questions[std::size_t(q)].items);
    return a;
}

// Reads the picture draws from `at` on (each in [0, 4), drawn again while it repeats a pair already
// placed), leaving `at` after them; returns the pairs placed at the positions 0..3.
inline std::array<int, 4> readPictureDraws(const std::vector<support::ScriptedRandomSource::Event>& events,
                                           std::size_t& at) {
    std::array<int, 4> placed{};
    for (int position = 0; position < 4; ++position)
        for (;;) {
            const auto e = events.at(at++);
            if (e.n != 4) return {-1, -1, -1, -1};
            if (std::find(placed.begin(), placed.begin() + position, int(e.value)) ==
                placed.begin() + position) {
                placed[std::size_t(position)] = int(e.value);
                break;
            }
        }
    return placed;
}

// Replays the 11 passes of one reshuffle from the recorded draws starting at `at` (left after them), on the
// arrangement it started from: in each pass, exchange the pages at the two drawn positions, then in each
// shuffled group the items at the two drawn positions.
inline Arrangement replayPasses(Arrangement a,
                                const std::vector<support::ScriptedRandomSource::Event>& events,
                                std::size_t& at) {
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        const auto r1 = events.at(at++).value, r2 = events.at(at++).value;
        std::swap(a.pages.at(r1), a.pages.at(r2));
        for (auto& items : a.items) {
            const auto x = events.at(at++).value, y = events.at(at++).value;
            std::swap(items.at(y), items.at(x));
        }
    }
    return a;
}

}  // namespace quiz_test
