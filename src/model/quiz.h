// One admission quiz at work: the order of its pages and of the answers in each group, the student's
// selections, where the answer pictures stand, the attempt counter and the dialog's caption. A face shows
// these after every operation; the operations are the dialog's handlers and steps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/modal_result.h"
#include "model/quiz_data.h"

namespace model {

class Quiz {
public:
    // The quiz of a work of the table (model/works.h), created: FormCreate has run.
    explicit Quiz(int work);

    const QuizDefinition& definition() const { return m_def; }
    int pageCount() const { return int(m_pages.size()); }

    // The pages: which question stands at page index i (0-based from the left), and its tab's caption.
    int questionAt(int pageIndex) const { return m_pages.at(std::size_t(pageIndex)); }
    int pageIndexOf(int question) const;
    static std::string pageCaption(int pageIndex);
    // The question whose page is shown. The student moves between pages freely; a face reports it.
    int shownQuestion() const { return m_shown; }
    void showQuestion(int question);

    // The items of a question's answer group in their current order, and the selected position (-1: none).
    const std::array<std::string, kAnswersPerQuestion>& items(int question) const;
    int selected(int question) const { return m_selected.at(std::size_t(question)); }
    // Selects position `index` of the question's group; -1 (or any position outside 0..3) clears it.
    void select(int question, int index);

    // The pair of pictures placed at position 0..3, and the position of a picture (pictureQuestion 0, 1, ...
    // of the definition's picture questions, picture 0..3 of that question). Meaningful only for a quiz
    // with pictures.
    int pairAt(int position) const { return m_pairAt.at(std::size_t(position)); }
    int positionOfPicture(int pictureQuestion, int picture) const;
    // The picture (0..3) of picture question `pictureQuestion` that stands at `position` (0..3) now; the
    // two faces place the pictures by it. Throws std::out_of_range for a number outside the quiz.
    int pictureAt(int pictureQuestion, int position) const;
    // The position of the right picture of each picture question, noted at every placing (CorrectImage1
    // and CorrectImage6 of the bremsstrahlung quiz), one for each picture question of the quiz.
    std::uint8_t correctPosition(int pictureQuestion) const {
        return m_correctPosition.at(std::size_t(pictureQuestion));
    }

    // The number of the attempt in progress, and the dialog's caption.
    std::uint16_t attemptNo() const { return m_attemptNo; }
    const std::string& caption() const { return m_caption; }

    // Creation: reshuffle, attempt 1, the first page shown, no answer selected.
    void FormCreate();
    // A quiz taken up again in a later session after `attemptsMade` submitted attempts: the attempt in
    // progress is the next one (the counter stops at its largest value), and the caption says so.
    void continueAfter(int attemptsMade);
    // Reseeds the random source and reshuffles (pictures first where there are any); a tab's caption follows
    // its page's new position (pageCaption).
    void randomizeQuestions();
    // Places the four picture pairs at the four positions in a random order.
    void randomizeImages();
    // Exchanges the positions of the pages of questions A and B.
    void changeTabSheets(int questionA, int questionB);
    // True when every question is answered and every answer is right.
    bool allCorrect() const;

    // Each question's answer as it stands, in designed question order, for a record of the attempt kept
    // outside the exercise (a learning system's): the question's id, the answer chosen as a letter of the
    // question's designed order ("a" to "d" whatever the reshuffle did; for a picture question, the
    // picture; "" when none is chosen), whether it is right, and the right answer's letter in the same
    // designed order.
    struct Answer {
        std::string questionId;
        std::string chosen;
        bool right;
        std::string rightChoice;
    };
    std::vector<Answer> answers() const;
    // A question's id: "q" and its designed number ("q1" is the question of page ts1).
    static std::string questionId(int question);

    // "Готово": OK when all answers are right; otherwise the message to show in an error box, after which
    // the quiz is reshuffled, cleared and counts one more attempt (all done by the time this returns: a
    // face shows the message first and the new state after it).
    struct Submission {
        ModalResult result;
        std::string errorMessage;  // empty with OK
        std::uint16_t attemptNo;   // the attempt submitted
        std::vector<Answer> answers;  // as submitted, before the reshuffle
    };
    Submission bOkClick();
    // "Выход": the result that ends the program (the button's preset Abort is replaced).
    ModalResult bQuitClick() const { return ModalResult::Cancel; }

private:
    bool answerRight(int question) const;
    void clearSelections();
    void placePair(int pair, int position);

    const QuizDefinition& m_def;
    std::vector<int> m_pages;
    std::vector<std::array<std::string, kAnswersPerQuestion>> m_items;
    std::vector<int> m_selected;
    int m_shown = 0;
    std::array<int, kAnswersPerQuestion> m_pairAt{0, 1, 2, 3};
    std::vector<std::uint8_t> m_correctPosition;
    std::uint16_t m_attemptNo = 0;
    std::string m_caption;
};

// The score of a quiz passed at attempt `attemptNo` (1, 2, ...), out of 100: 100 divided by the number of
// attempts, rounded half up to a whole number (100, 50, 33, 25, 20, 17, ...) and never below 1, so that a
// quiz passed scores more than one not passed, which scores 0.
int admissionScore(int attemptNo);

}  // namespace model
