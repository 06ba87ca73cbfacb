// The admission quiz dialog of any work, built from the model's description of it; each handler passes the
// student's action to the quiz model and shows what it decided.
#include "app/quiz_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <string>

#include "model/quiz_data.h"
#include "model/windows.h"
#include "platform/fit_texts.h"
#include "platform/message_box.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"
#include "platform/window_builder.h"

namespace {

// A window without a close box has a title but neither the window menu nor the close box: the student
// leaves the quiz only by answering or by "Выход".
Qt::WindowFlags frameFlags(const model::WindowDescription& d) {
    return d.closable ? Qt::WindowFlags{} : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

}  // namespace

QuizForm::QuizForm(int work, QWidget* parent)
    : platform::Form(parent, frameFlags(model::quizWindowDescription(work))), m_work(work) {
    const model::QuizDefinition& def = model::quizDefinition(work);
    const platform::WindowBuilder built(this, model::quizWindowDescription(work));
    const auto named = [](const char* prefix, std::size_t k) { return prefix + std::to_string(k); };

    pcQuestions = built.get<platform::PageControl>("pcQuestions");
    for (std::size_t q = 0; q < def.questions.size(); ++q) {
        auto* memo = built.get<QPlainTextEdit>(named("m", q + 1));
        memo->setPlainText(QString::fromStdString(def.questions[q].text));
        auto* group = built.get<platform::RadioGroup>(named("rg", q + 1));
        // The student's choice goes to the quiz as it is made.
        group->setOnClick([this, group, q] {
            if (!m_showing && m_quiz) m_quiz->select(int(q), group->itemIndex());
        });
        m_pages.push_back(built.widget(named("ts", q + 1)));
        m_memos.push_back(memo);
        m_groups.push_back(group);
    }
    connect(pcQuestions, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_showing && m_quiz && index >= 0) m_quiz->showQuestion(questionOf(pcQuestions->widget(index)));
    });

    bOk = built.get<platform::Button>("bOk");
    bOk->setOnClick([this] { bOkClick(); });
    bQuit = built.get<platform::Button>("bQuit");
    bQuit->setOnClick([this] { bQuitClick(); });

    // The picture questions: the letters beside the four answer positions, and the four pictures, which
    // move between the positions (showQuiz); a screen reader says what a picture shows.
    for (std::size_t i = 0; i < def.pictureQuestions.size(); ++i) {
        std::array<QLabel*, 4> letters{}, pictures{};
        for (std::size_t j = 0; j < 4; ++j) {
            letters[j] = built.get<QLabel>("la" + std::to_string(i + 1) + "_" + std::to_string(j + 1));
            pictures[j] = built.get<QLabel>("i" + std::to_string(i + 1) + "_" + std::to_string(j + 1));
            pictures[j]->setAccessibleName(QString::fromStdString(def.pictureQuestions[i].pictures[j]));
        }
        m_letters.push_back(letters);
        m_pictures.push_back(pictures);
    }
    FormCreate();
}

void QuizForm::FormCreate() {
    // Creating the quiz runs its own creation step: the reshuffle, attempt 1, the first page, no answers.
    if (m_quiz)
        m_quiz->FormCreate();
    else
        m_quiz.emplace(m_work);
    showQuiz();
}

void QuizForm::randomizeQuestions() {
    m_quiz->randomizeQuestions();
    showQuiz();
}

void QuizForm::changeTabSheets(QWidget* A, QWidget* B) {
    m_quiz->changeTabSheets(questionOf(A), questionOf(B));
    showQuiz();
}

bool QuizForm::allCorrect() const {
    return m_quiz->allCorrect();
}

void QuizForm::bOkClick() {
    const model::Quiz::Submission s = m_quiz->bOkClick();
    if (s.result != model::ModalResult::None) {
        setModalResult(s.result);
        return;
    }
    // The box comes up over the answers as the student left them; the new arrangement shows after it.
    platform::showMessageBox(model::errorBox(), QString::fromStdString(s.errorMessage), this);
    showQuiz();
}

void QuizForm::bQuitClick() {
    setModalResult(m_quiz->bQuitClick());
}

void QuizForm::showQuiz() {
    m_showing = true;
    const model::Quiz& quiz = *m_quiz;
    // Moving each page to its place in turn leaves the ones already placed where they are.
    for (int i = 0; i < quiz.pageCount(); ++i) {
        QWidget* page = ts(quiz.questionAt(i) + 1);
        pcQuestions->setPageIndex(page, i);
        const QString caption = QString::fromStdString(model::Quiz::pageCaption(i));
        pcQuestions->setPageCaption(i, caption);
        page->setAccessibleName(caption);  // a screen reader names the page as its tab
    }
    pcQuestions->setCurrentWidget(ts(quiz.shownQuestion() + 1));
    for (int q = 0; q < pageCount(); ++q) {
        platform::RadioGroup* group = m_groups[std::size_t(q)];
        const auto& items = quiz.items(q);
        for (int i = 0; i < group->count(); ++i) {
            const QString text = QString::fromStdString(items[std::size_t(i)]);
            if (group->itemText(i) != text) group->setItemText(i, text);
        }
        group->setItemIndex(quiz.selected(q));
    }
    // Both pictures of a pair stand at the same position.
    const model::QuizLayout& layout = model::quizLayout(m_work);
    for (int position = 0; position < 4; ++position)
        for (std::size_t i = 0; i < m_pictures.size(); ++i) {
            const model::Rect& at = layout.picturePages[i].positions[position];
            m_pictures[i][std::size_t(quiz.pictureAt(int(i), position))]->move(at.left, at.top);
        }
    setWindowTitle(QString::fromStdString(quiz.caption()));
    platform::fitTexts(this);  // the answers have moved
    m_showing = false;
}

int QuizForm::questionOf(QWidget* page) const {
    for (std::size_t q = 0; q < m_pages.size(); ++q)
        if (m_pages[q] == page) return int(q);
    return -1;
}
