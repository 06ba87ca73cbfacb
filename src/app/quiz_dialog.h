// The admission quiz dialog of every work: question pages in a tab widget, answer groups and answer
// pictures, built from the window the model describes (model::quizWindowDescription) and showing a
// model::Quiz, which makes every decision (shuffle, check, attempts, giving up). Its object name is the
// layout's designed name (fmQuestions, form_RadQuestions).
#pragma once

#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "model/quiz.h"
#include "platform/page_control.h"
#include "platform/window.h"

class QLabel;
class QPlainTextEdit;

namespace platform {
class RadioGroup;
}

class QuizForm : public platform::Form {
    Q_OBJECT
public:
    // The dialog of the quiz of `work`, created: its FormCreate has run.
    explicit QuizForm(int work, QWidget* parent = nullptr);

    // The designed question `k` (1-based, as in ts1, m1, rg1): its page, question box and answer group.
    QWidget* ts(int k) const { return m_pages.at(std::size_t(k - 1)); }
    QPlainTextEdit* m(int k) const { return m_memos.at(std::size_t(k - 1)); }
    platform::RadioGroup* rg(int k) const { return m_groups.at(std::size_t(k - 1)); }
    int pageCount() const { return int(m_pages.size()); }
    // The number of the attempt in progress: 1 after creation, one more after each failed attempt.
    quint16 attemptNo() const { return m_quiz->attemptNo(); }
    // The quiz this dialog shows.
    const model::Quiz& quiz() const { return *m_quiz; }

    void FormCreate();
    void randomizeQuestions();
    void changeTabSheets(QWidget* A, QWidget* B);
    bool allCorrect() const;
    void bOkClick();
    void bQuitClick();

    // The letter beside answer position `position` and the answer picture `picture` (both 1..4) of the
    // quiz's picture question `pictureQuestion` (0-based, in the quiz's order).
    QLabel* letter(int pictureQuestion, int position) const {
        return m_letters.at(std::size_t(pictureQuestion)).at(std::size_t(position - 1));
    }
    QLabel* picture(int pictureQuestion, int picture) const {
        return m_pictures.at(std::size_t(pictureQuestion)).at(std::size_t(picture - 1));
    }

    platform::PageControl* pcQuestions;
    platform::Button* bOk;
    platform::Button* bQuit;

private:
    // Shows the quiz's state: pages in their order with their captions, the shown page, the answers and
    // the selections, the pictures at their positions, the caption.
    void showQuiz();
    int questionOf(QWidget* page) const;

    int m_work;
    std::optional<model::Quiz> m_quiz;
    bool m_showing = false;  // while showQuiz() sets the controls, their handlers report nothing back
    std::vector<QWidget*> m_pages;
    std::vector<QPlainTextEdit*> m_memos;
    std::vector<platform::RadioGroup*> m_groups;
    std::vector<std::array<QLabel*, 4>> m_letters;
    std::vector<std::array<QLabel*, 4>> m_pictures;
};
