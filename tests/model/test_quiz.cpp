// The quiz mechanism over both quizzes: the order of the draws, the reshuffle they make, the picture pairs,
// the check against the key, failed attempts and giving up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "model/quiz.h"
#include "quiz_student.h"
#include "model/random_source.h"
#include "support/scripted_random.h"

namespace {

using model::ModalResult;
using model::Quiz;
using support::ScriptedRandomSource;
using namespace quiz_test;

// What tells the two quizzes apart in the mechanism.
struct QuizShape {
    const char* name;
    int work;
    int pages;
    int shuffledGroups;
    bool pictures;
};
const QuizShape kShapes[] = {
    {"characteristic", 0, 9, 9, false},
    {"bremsstrahlung", 1, 7, 5, true},
};
std::string shapeName(const testing::TestParamInfo<QuizShape>& info) {
    return info.param.name;
}

class QuizMechanism : public testing::TestWithParam<QuizShape> {};

INSTANTIATE_TEST_SUITE_P(BothQuizzes, QuizMechanism, testing::ValuesIn(kShapes), shapeName);

// Reads one reshuffle's draws from `at` on and checks their bounds: a reseed, the picture draws where the
// quiz has pictures, then per pass two page draws and two item draws per shuffled group.
void expectOneReshuffle(const QuizShape& shape, const std::vector<ScriptedRandomSource::Event>& events,
                        std::size_t& at) {
    ASSERT_EQ(events.at(at++).n, 0u) << "a reseed first";
    if (shape.pictures) {
        ASSERT_GE(readPictureDraws(events, at)[0], 0);
    }
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        ASSERT_EQ(events.at(at++).n, std::uint32_t(shape.pages));
        ASSERT_EQ(events.at(at++).n, std::uint32_t(shape.pages));
        for (int i = 0; i < 2 * shape.shuffledGroups; ++i) ASSERT_EQ(events.at(at++).n, 4u);
    }
}

// The draws of one reshuffle that leave the pages and the pictures as designed; in the first pass every
// shuffled group exchanges its items 0 and 1 when `exchange` is set.
std::vector<std::uint32_t> quietReshuffle(const QuizShape& shape, bool exchange) {
    std::vector<std::uint32_t> script;
    if (shape.pictures) script = {0, 1, 2, 3};
    script.insert(script.end(), {0, 0});
    for (int g = 0; g < shape.shuffledGroups; ++g) script.insert(script.end(), {exchange ? 1u : 0u, 0u});
    script.resize(script.size() + std::size_t(kShufflePasses - 1) * std::size_t(2 + 2 * shape.shuffledGroups),
                  0);
    return script;
}

TEST_P(QuizMechanism, DrawsComeInTheDesignedOrder) {
    const QuizShape& shape = GetParam();
    ScriptedRandomSource random(7);
    model::ScopedRandomSource use(random);
    Quiz quiz(shape.work);
    quiz.bOkClick();  // nothing answered: two failed attempts reshuffle twice more
    quiz.bOkClick();
    std::size_t at = 0;
    for (int reshuffle = 0; reshuffle < 3; ++reshuffle) expectOneReshuffle(shape, random.events, at);
    EXPECT_EQ(at, random.events.size());
}

TEST_P(QuizMechanism, ReshuffleFollowsTheDraws) {
    const QuizShape& shape = GetParam();
    for (const std::uint64_t seed : {1ull, 7ull, 2024ull, 65535ull, 0xdeadbeefull}) {
        SCOPED_TRACE(seed);
        ScriptedRandomSource random(seed);
        model::ScopedRandomSource use(random);
        Quiz quiz(shape.work);
        Arrangement expected = designedArrangement(quiz.definition());
        std::size_t at = 0;
        for (int reshuffle = 0; reshuffle < 3; ++reshuffle) {
            // Each failed attempt goes on from the arrangement it found.
            if (reshuffle > 0) quiz.bOkClick();
            ++at;  // the reseed
            if (shape.pictures) {
                const std::array<int, 4> pairs = readPictureDraws(random.events, at);
                for (int position = 0; position < 4; ++position)
                    EXPECT_EQ(quiz.pairAt(position), pairs[position]);
            }
            expected = replayPasses(expected, random.events, at);
            const Arrangement actual = arrangementOf(quiz);
            EXPECT_EQ(actual.pages, expected.pages);
            EXPECT_EQ(actual.items, expected.items);
        }
    }
}

TEST_P(QuizMechanism, EveryReshuffleKeepsTheSameQuestionsAnswersAndNumbering) {
    // The program's own generator, reseeded from the clock each time.
    const QuizShape& shape = GetParam();
    Quiz quiz(shape.work);
    const model::QuizDefinition& def = quiz.definition();
    for (int round = 0; round < 30; ++round) {
        std::vector<int> pages;
        for (int i = 0; i < quiz.pageCount(); ++i) {
            EXPECT_EQ(Quiz::pageCaption(i), "Вопрос " + std::to_string(i + 1));
            pages.push_back(quiz.questionAt(i));
            EXPECT_EQ(quiz.pageIndexOf(quiz.questionAt(i)), i);
        }
        std::sort(pages.begin(), pages.end());
        for (int q = 0; q < shape.pages; ++q) EXPECT_EQ(pages.at(std::size_t(q)), q);
        for (int q = 0; q < shape.pages; ++q) {
            auto items = quiz.items(q), designed = def.questions[std::size_t(q)].items;
            const bool shuffled =
                std::count(def.shuffledQuestions.begin(), def.shuffledQuestions.end(), q) > 0;
            if (!shuffled) {
                EXPECT_EQ(items, designed) << "the letters of a picture question never move";
            }
            std::sort(items.begin(), items.end());
            std::sort(designed.begin(), designed.end());
            EXPECT_EQ(items, designed);
        }
        quiz.randomizeQuestions();
    }
}

TEST_P(QuizMechanism, CreationStartsTheFirstAttemptOnTheFirstPage) {
    const QuizShape& shape = GetParam();
    ScriptedRandomSource random(3);
    model::ScopedRandomSource use(random);
    Quiz quiz(shape.work);
    EXPECT_EQ(quiz.pageCount(), shape.pages);
    EXPECT_EQ(quiz.caption(), "Вопросы");
    EXPECT_EQ(quiz.attemptNo(), 1);
    EXPECT_EQ(quiz.shownQuestion(), quiz.questionAt(0));
    for (int q = 0; q < shape.pages; ++q) EXPECT_EQ(quiz.selected(q), -1);
    EXPECT_FALSE(quiz.allCorrect());
}

TEST_P(QuizMechanism, RightAnswersCloseWithOkOnAnyAttempt) {
    const QuizShape& shape = GetParam();
    for (const std::uint64_t seed : {3ull, 11ull, 99ull, 4096ull})
        for (const int failures : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << failures << " failures");
            ScriptedRandomSource random(seed);
            model::ScopedRandomSource use(random);
            Quiz quiz(shape.work);
            for (int i = 0; i < failures; ++i) EXPECT_EQ(quiz.bOkClick().result, ModalResult::None);
            answerAllRight(quiz);
            EXPECT_TRUE(quiz.allCorrect());
            const std::size_t draws = random.events.size();
            const Quiz::Submission s = quiz.bOkClick();
            EXPECT_EQ(s.result, ModalResult::OK);
            EXPECT_EQ(s.errorMessage, "");
            EXPECT_EQ(random.events.size(), draws) << "no reshuffle after the right answers";
            EXPECT_EQ(quiz.attemptNo(), failures + 1);
        }
}

TEST_P(QuizMechanism, FailedAttemptReshufflesClearsAndCounts) {
    const QuizShape& shape = GetParam();
    ScriptedRandomSource random(5);
    model::ScopedRandomSource use(random);
    Quiz quiz(shape.work);
    for (std::uint16_t attempt = 2; attempt <= 4; ++attempt) {
        // All right but the last question, which is left open; the student is looking at question 3.
        answerAllRight(quiz);
        quiz.select(shape.pages - 1, -1);
        quiz.showQuestion(2);
        std::size_t at = random.events.size();
        const Quiz::Submission s = quiz.bOkClick();
        EXPECT_EQ(s.result, ModalResult::None);
        EXPECT_EQ(s.errorMessage, "Ответы неверны!");
        expectOneReshuffle(shape, random.events, at);
        EXPECT_EQ(at, random.events.size()) << "exactly one reshuffle";
        for (int q = 0; q < shape.pages; ++q) EXPECT_EQ(quiz.selected(q), -1);
        EXPECT_EQ(quiz.attemptNo(), attempt);
        EXPECT_EQ(quiz.caption(), "Вопросы.     Попытка №" + std::to_string(attempt));
        EXPECT_EQ(quiz.shownQuestion(), 2) << "the page shown stays shown, under its new number";
    }
}

// Taken up again in a later session: the next attempt's number and caption, the score of a pass as if
// there had been no break, and the counter held at its largest value.
TEST_P(QuizMechanism, ContinuedAfterEarlierAttempts) {
    const QuizShape& shape = GetParam();
    ScriptedRandomSource random(3);
    model::ScopedRandomSource use(random);
    const struct {
        int made;
        int attemptNo;
        const char* caption;
        int score;
    } cases[] = {
        {0, 1, "Вопросы", 100},
        {-5, 1, "Вопросы", 100},
        {1, 2, "Вопросы.     Попытка №2", 50},
        {2, 3, "Вопросы.     Попытка №3", 33},
        {65534, 65535, "Вопросы.     Попытка №65535", 1},
        {65535, 65535, "Вопросы.     Попытка №65535", 1},
        {1 << 30, 65535, "Вопросы.     Попытка №65535", 1},
    };
    for (const auto& c : cases) {
        Quiz quiz(shape.work);
        quiz.continueAfter(c.made);
        EXPECT_EQ(quiz.attemptNo(), c.attemptNo) << c.made;
        EXPECT_EQ(quiz.caption(), c.caption) << c.made;
        answerAllRight(quiz);
        const Quiz::Submission s = quiz.bOkClick();
        EXPECT_EQ(s.result, ModalResult::OK);
        EXPECT_EQ(model::admissionScore(s.attemptNo), c.score) << c.made;
    }
    // A failure after the largest number keeps it.
    Quiz quiz(shape.work);
    quiz.continueAfter(65535);
    EXPECT_EQ(quiz.bOkClick().attemptNo, 65535);
    EXPECT_EQ(quiz.attemptNo(), 65535);
}

TEST_P(QuizMechanism, EveryQuestionWrongOrUnansweredFails) {
    const QuizShape& shape = GetParam();
    ScriptedRandomSource random(9);
    model::ScopedRandomSource use(random);
    Quiz quiz(shape.work);
    for (int q = 0; q < shape.pages; ++q) {
        for (int other = -1; other < 4; ++other) {
            answerAllRight(quiz);
            const int right = quiz.selected(q);
            if (other == right) continue;
            quiz.select(q, other);
            EXPECT_FALSE(quiz.allCorrect()) << "question " << q + 1 << ", position " << other;
        }
    }
    answerAllRight(quiz);
    EXPECT_TRUE(quiz.allCorrect());
}

TEST_P(QuizMechanism, QuitGivesCancelOnAnyAttemptEvenWithEveryAnswerRight) {
    const QuizShape& shape = GetParam();
    Quiz quiz(shape.work);
    EXPECT_EQ(quiz.bQuitClick(), ModalResult::Cancel);
    quiz.bOkClick();
    answerAllRight(quiz);
    EXPECT_EQ(quiz.bQuitClick(), ModalResult::Cancel);
}

TEST_P(QuizMechanism, ChangeTabSheetsExchangesTwoPagesAndLeavesTheRest) {
    const QuizShape& shape = GetParam();
    ScriptedRandomSource random(1, quietReshuffle(shape, false));  // nothing moves at creation
    model::ScopedRandomSource use(random);
    Quiz quiz(shape.work);
    std::vector<int> expected = designedArrangement(quiz.definition()).pages;
    ASSERT_EQ(arrangementOf(quiz).pages, expected);
    quiz.changeTabSheets(1, 1);
    EXPECT_EQ(arrangementOf(quiz).pages, expected);
    quiz.changeTabSheets(shape.pages - 1, 1);  // a > b
    std::swap(expected[1], expected[std::size_t(shape.pages - 1)]);
    EXPECT_EQ(arrangementOf(quiz).pages, expected);
    quiz.changeTabSheets(0, 1);  // a < b; question 1 now stands last
    std::swap(expected[0], expected[std::size_t(shape.pages - 1)]);
    EXPECT_EQ(arrangementOf(quiz).pages, expected);
}

TEST_P(QuizMechanism, ASelectionStaysAtItsPositionWhenItsTextMoves) {
    const QuizShape& shape = GetParam();
    std::vector<std::uint32_t> script = quietReshuffle(shape, true);
    const std::vector<std::uint32_t> second = quietReshuffle(shape, true);
    script.insert(script.end(), second.begin(), second.end());
    ScriptedRandomSource random(1, script);
    model::ScopedRandomSource use(random);
    Quiz quiz(shape.work);
    for (const int q : quiz.definition().shuffledQuestions) {
        const auto& designed = quiz.definition().questions[std::size_t(q)].items;
        EXPECT_EQ(quiz.items(q)[0], designed[1]);
        EXPECT_EQ(quiz.items(q)[1], designed[0]);
        quiz.select(q, 0);
    }
    quiz.randomizeQuestions();  // the texts go back; the selections stay at position 0
    for (const int q : quiz.definition().shuffledQuestions) {
        EXPECT_EQ(quiz.items(q), quiz.definition().questions[std::size_t(q)].items);
        EXPECT_EQ(quiz.selected(q), 0);
    }
    EXPECT_EQ(random.events.size(), 2 + script.size());
}

// The record of an attempt: each question's designed answer letter and whether it is right, as submitted,
// whatever the reshuffle did to the positions.
TEST_P(QuizMechanism, AnAttemptIsRecordedAsSubmittedInDesignedLetters) {
    const QuizShape& shape = GetParam();
    // The right answers' letters in designed order, from the key.
    const std::vector<std::string> right[] = {
        {"b", "c", "d", "a", "c", "b", "d", "b", "a"},
        {"b", "c", "a", "d", "b", "a", "c"},
    };
    const std::vector<std::string>& key = right[shape.work];
    for (const std::uint64_t seed : {2ull, 17ull, 512ull}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ScriptedRandomSource random(seed);
        model::ScopedRandomSource use(random);
        Quiz quiz(shape.work);
        // Nothing chosen.
        for (const Quiz::Answer& a : quiz.answers()) {
            EXPECT_EQ(a.chosen, "");
            EXPECT_FALSE(a.right);
        }
        // Attempt 1: all right but question 2, which takes another answer, and the last, left open.
        answerAllRight(quiz);
        quiz.select(1, (quiz.selected(1) + 1) % 4);
        quiz.select(shape.pages - 1, -1);
        const std::vector<Quiz::Answer> before = quiz.answers();
        const Quiz::Submission failed = quiz.bOkClick();
        EXPECT_EQ(failed.attemptNo, 1);
        ASSERT_EQ(failed.answers.size(), std::size_t(shape.pages));
        for (int q = 0; q < shape.pages; ++q) {
            const Quiz::Answer& a = failed.answers[std::size_t(q)];
            SCOPED_TRACE(testing::Message() << "question " << q + 1);
            EXPECT_EQ(a.questionId, "q" + std::to_string(q + 1));
            EXPECT_EQ(a.chosen, before[std::size_t(q)].chosen) << "as submitted, before the reshuffle";
            EXPECT_EQ(a.rightChoice, key[std::size_t(q)]) << "the right letter, whatever was chosen";
            if (q == 1) {
                EXPECT_NE(a.chosen, key[1]);
                EXPECT_EQ(a.chosen.size(), 1u);
                EXPECT_FALSE(a.right);
            } else if (q == shape.pages - 1) {
                EXPECT_EQ(a.chosen, "");
                EXPECT_FALSE(a.right);
            } else {
                EXPECT_EQ(a.chosen, key[std::size_t(q)]);
                EXPECT_TRUE(a.right);
            }
        }
        // Attempt 2: all right, on newly shuffled positions.
        answerAllRight(quiz);
        const Quiz::Submission passed = quiz.bOkClick();
        EXPECT_EQ(passed.result, ModalResult::OK);
        EXPECT_EQ(passed.attemptNo, 2);
        for (int q = 0; q < shape.pages; ++q) {
            EXPECT_EQ(passed.answers[std::size_t(q)].chosen, key[std::size_t(q)]) << "question " << q + 1;
            EXPECT_TRUE(passed.answers[std::size_t(q)].right) << "question " << q + 1;
        }
    }
}

// Every answer of every question, at every position the reshuffle puts it: right exactly when it is the key's.
TEST_P(QuizMechanism, EveryAnswerIsRecordedRightExactlyWhenAllCorrectWouldCountIt) {
    const QuizShape& shape = GetParam();
    ScriptedRandomSource random(31);
    model::ScopedRandomSource use(random);
    Quiz quiz(shape.work);
    for (int reshuffle = 0; reshuffle < 3; ++reshuffle) {
        for (int q = 0; q < shape.pages; ++q)
            for (int position = 0; position < 4; ++position) {
                answerAllRight(quiz);
                quiz.select(q, position);
                const Quiz::Answer a = quiz.answers()[std::size_t(q)];
                EXPECT_EQ(a.right, quiz.allCorrect()) << "question " << q + 1 << ", position " << position;
            }
        quiz.bOkClick();
    }
}

TEST(QuizScore, OneHundredDividedByTheAttempts) {
    const std::pair<int, int> rows[] = {{1, 100}, {2, 50}, {3, 33}, {4, 25}, {5, 20}, {6, 17},
                                        {7, 14}, {8, 13}, {200, 1}, {201, 1}, {65535, 1}, {0, 0}};
    for (const auto& [attempts, score] : rows) EXPECT_EQ(model::admissionScore(attempts), score) << attempts;
}

// ---- the characteristic-spectra quiz ----

TEST(CharacteristicQuiz, DrawsPickPagesByTheirCurrentPosition) {
    // Pass 1 exchanges the pages at 0 and 8 and, in rg1, the items at 1 and 3; pass 2 exchanges the pages
    // now at 0 (question 9) and 1 (question 2) and, in rg9, the items at 0 and 2. Every other draw is 0.
    std::vector<std::uint32_t> script(2 * 220, 0);
    script[0] = 0, script[1] = 8, script[2] = 1, script[3] = 3;
    script[20] = 0, script[21] = 1, script[20 + 2 + 16] = 0, script[20 + 2 + 17] = 2;
    ScriptedRandomSource random(1, script);
    model::ScopedRandomSource use(random);
    Quiz quiz(0);
    EXPECT_EQ(arrangementOf(quiz).pages, std::vector<int>({1, 8, 2, 3, 4, 5, 6, 7, 0}));
    const auto& def = quiz.definition();
    const auto& d1 = def.questions[0].items;
    EXPECT_EQ(quiz.items(0), (std::array<std::string, 4>{d1[0], d1[3], d1[2], d1[1]}));
    const auto& d9 = def.questions[8].items;
    EXPECT_EQ(quiz.items(8), (std::array<std::string, 4>{d9[2], d9[1], d9[0], d9[3]}));
    for (int q = 1; q <= 7; ++q) EXPECT_EQ(quiz.items(q), def.questions[std::size_t(q)].items);
    EXPECT_EQ(quiz.shownQuestion(), 1) << "the page now at index 0";
}

TEST(CharacteristicQuiz, EachGroupIsComparedWithItsOwnKey) {
    struct Row {
        int question;
        const char* answer;
    };
    const Row rows[] = {
        {7, "С законом сохранения энергии"},                      // right for question 4, not 8
        {4, "С одинаковым значением главного квантового числа"},  // right for question 9, not 5
        {3, "С законом сохранения импульса"},
        {1, "16"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        Quiz quiz(0);
        answerAllRight(quiz);
        ASSERT_TRUE(quiz.allCorrect());
        const int position = positionOf(quiz, row.question, row.answer);
        ASSERT_GE(position, 0);
        quiz.select(row.question, position);
        EXPECT_FALSE(quiz.allCorrect());
    }
}

// ---- the bremsstrahlung quiz: the picture pairs ----

// The position of every picture follows its pair, and the right positions are noted.
void expectPicturesInPairs(const Quiz& quiz) {
    std::set<int> taken;
    for (int pair = 0; pair < 4; ++pair) {
        const auto& p = quiz.definition().pairs[std::size_t(pair)];
        const int position = quiz.positionOfPicture(0, p[0]);
        EXPECT_EQ(quiz.positionOfPicture(1, p[1]), position);
        EXPECT_EQ(quiz.pairAt(position), pair);
        taken.insert(position);
    }
    EXPECT_EQ(taken.size(), 4u);
    // The right pictures: 10⁻⁹ – 10⁻¹¹ м (i1_2) and the Larmor formula (i2_1).
    EXPECT_EQ(quiz.correctPosition(0), quiz.positionOfPicture(0, 1));
    EXPECT_EQ(quiz.correctPosition(1), quiz.positionOfPicture(1, 0));
    EXPECT_NE(quiz.correctPosition(0), quiz.correctPosition(1));
}

TEST(BremsstrahlungQuiz, PictureDrawsPlaceThePairs) {
    // Pair 2 at position 0; pair 0 at 1 after a repeat of 2; pair 1 at 2 after repeats of 0 and 2; pair 3
    // at 3. The passes that follow exchange nothing.
    std::vector<std::uint32_t> script = {2, 2, 0, 0, 2, 1, 3};
    script.resize(script.size() + kShufflePasses * 12, 0);
    ScriptedRandomSource random(1, script);
    model::ScopedRandomSource use(random);
    Quiz quiz(1);
    EXPECT_EQ(random.events.size(), 1 + script.size());
    EXPECT_EQ(quiz.pairAt(0), 2);
    EXPECT_EQ(quiz.pairAt(1), 0);
    EXPECT_EQ(quiz.pairAt(2), 1);
    EXPECT_EQ(quiz.pairAt(3), 3);
    // Pair k holds picture k + 1 of question 1 and picture 4 - k of question 6.
    const int question1Pictures[4] = {2, 0, 1, 3}, question6Pictures[4] = {1, 3, 2, 0};
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(quiz.positionOfPicture(0, question1Pictures[position]), position);
        EXPECT_EQ(quiz.positionOfPicture(1, question6Pictures[position]), position);
    }
    EXPECT_EQ(quiz.correctPosition(0), 2);
    EXPECT_EQ(quiz.correctPosition(1), 3);
    EXPECT_EQ(arrangementOf(quiz).pages, std::vector<int>({0, 1, 2, 3, 4, 5, 6}));
    // What the faces show at each position: the same pictures, asked of the quiz.
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(quiz.pictureAt(0, position), question1Pictures[position]);
        EXPECT_EQ(quiz.pictureAt(1, position), question6Pictures[position]);
    }
}

// The picture at each position is the one whose position is that, after every reshuffle; a number outside
// the quiz is refused.
TEST(BremsstrahlungQuiz, PictureAtEachPositionIsThePictureStandingThere) {
    for (const std::uint64_t seed : {2ull, 7ull, 19ull}) {
        SCOPED_TRACE(seed);
        ScriptedRandomSource random(seed);
        model::ScopedRandomSource use(random);
        Quiz quiz(1);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            for (int i = 0; i < 2; ++i) {
                std::set<int> shown;
                for (int position = 0; position < 4; ++position) {
                    const int picture = quiz.pictureAt(i, position);
                    EXPECT_EQ(quiz.positionOfPicture(i, picture), position);
                    EXPECT_EQ(picture, quiz.definition().pairs[std::size_t(quiz.pairAt(position))][std::size_t(i)]);
                    shown.insert(picture);
                }
                EXPECT_EQ(shown, std::set<int>({0, 1, 2, 3}));
            }
            quiz.bOkClick();
        }
        EXPECT_THROW(quiz.pictureAt(2, 0), std::out_of_range);
        EXPECT_THROW(quiz.pictureAt(-1, 0), std::out_of_range);
        EXPECT_THROW(quiz.pictureAt(0, 4), std::out_of_range);
        EXPECT_THROW(quiz.pictureAt(0, -1), std::out_of_range);
    }
    ScriptedRandomSource random(3);
    model::ScopedRandomSource use(random);
    EXPECT_THROW(Quiz(0).pictureAt(0, 0), std::out_of_range);  // a quiz without pictures
}

TEST(BremsstrahlungQuiz, PicturesStandInPairsAfterEveryAttempt) {
    for (const std::uint64_t seed : {2ull, 3ull, 5ull, 8ull, 13ull}) {
        SCOPED_TRACE(seed);
        ScriptedRandomSource random(seed);
        model::ScopedRandomSource use(random);
        Quiz quiz(1);
        for (int attempt = 1; attempt <= 4; ++attempt) {
            expectPicturesInPairs(quiz);
            quiz.bOkClick();
        }
    }
}

TEST(BremsstrahlungQuiz, EveryArrangementOfThePairsOccurs) {
    ScriptedRandomSource random(17);
    model::ScopedRandomSource use(random);
    Quiz quiz(1);
    std::map<std::array<int, 4>, int> seen;
    constexpr int kRounds = 2400;
    for (int round = 0; round < kRounds; ++round) {
        quiz.randomizeImages();
        ++seen[{quiz.pairAt(0), quiz.pairAt(1), quiz.pairAt(2), quiz.pairAt(3)}];
    }
    EXPECT_EQ(seen.size(), 24u);
    // About 100 each: none far off, as a uniform draw gives.
    for (const auto& [arrangement, count] : seen) {
        EXPECT_GT(count, 50);
        EXPECT_LT(count, 150);
    }
}

TEST(BremsstrahlungQuiz, TheSameLetterInBothPictureQuestionsAlwaysFails) {
    Quiz quiz(1);
    for (int attempt = 1; attempt <= 5; ++attempt) {
        answerAllRight(quiz);
        for (int letter = 0; letter < 4; ++letter) {
            quiz.select(0, letter);
            quiz.select(5, letter);
            EXPECT_FALSE(quiz.allCorrect());
        }
        quiz.bOkClick();
    }
}

TEST(BremsstrahlungQuiz, FailedAttemptPlacesThePicturesAfresh) {
    // The first reshuffle places the pairs in order, the second in reverse order.
    std::vector<std::uint32_t> script = {0, 1, 2, 3};
    script.resize(script.size() + kShufflePasses * 12, 0);
    script.insert(script.end(), {3, 2, 1, 0});
    script.resize(script.size() + kShufflePasses * 12, 0);
    ScriptedRandomSource random(1, script);
    model::ScopedRandomSource use(random);
    Quiz quiz(1);
    EXPECT_EQ(quiz.correctPosition(0), 1);
    EXPECT_EQ(quiz.correctPosition(1), 3);
    // All right but question 3.
    answerAllRight(quiz);
    quiz.select(2, positionOf(quiz, 2, "Призма"));
    EXPECT_EQ(quiz.bOkClick().errorMessage, "Ответы неверны!");
    EXPECT_EQ(quiz.correctPosition(0), 2);
    EXPECT_EQ(quiz.correctPosition(1), 0);
    expectPicturesInPairs(quiz);
    // The letters that were right before are wrong now.
    answerAllRight(quiz);
    quiz.select(0, 1);
    quiz.select(5, 3);
    EXPECT_FALSE(quiz.allCorrect());
}

// ---- the attempt counter ----

// A cheap stand-in for a long run: it counts round instead of drawing, and ignores the clock.
class CountingRandomSource : public model::RandomSource {
public:
    void reseedFromClock() override {}
    std::uint32_t below(std::uint32_t n) override { return m_count++ % n; }

private:
    std::uint32_t m_count = 0;
};

TEST(QuizAttempts, TheCounterStopsAtItsLargestValue) {
    CountingRandomSource random;
    model::ScopedRandomSource use(random);
    Quiz quiz(1);
    for (int attempt = 2; attempt <= 65535; ++attempt) quiz.bOkClick();
    EXPECT_EQ(quiz.attemptNo(), 65535);
    quiz.bOkClick();
    EXPECT_EQ(quiz.attemptNo(), 65535);
    EXPECT_EQ(quiz.caption(), "Вопросы.     Попытка №65535");
}

TEST(QuizAttempts, NoQuizForAnotherWork) {
    EXPECT_THROW(Quiz(2), std::out_of_range);
    EXPECT_THROW(Quiz(-1), std::out_of_range);
}

}  // namespace
