// The admission quiz dialog: layout of the pages; each handler passes the student's action to the quiz
// model and shows what it decided.
#include "app/quiz_form.h"

#include <QPlainTextEdit>

#include "model/catalogue.h"
#include "model/quiz_data.h"
#include "platform/fit_texts.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"

namespace {

constexpr int kClientWidth = 559;
constexpr int kClientHeight = 371;
constexpr QRect kPages(0, 0, 559, 339);
constexpr QRect kOkButton(371, 345, 82, 20);
constexpr QRect kQuitButton(468, 345, 79, 20);

// A dialog frame with a title but without the window menu and the close box: the student leaves the quiz
// only by answering or by "Выход".
constexpr Qt::WindowFlags kQuizWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

platform::ModalResult toPlatform(model::ModalResult r) {
    return platform::ModalResult(int(r));
}

}  // namespace

QuizForm::QuizForm(int work, const std::vector<PageLayout>& layout, int fontPixelHeight, ButtonOrder tabOrder,
                   QWidget* parent)
    : platform::Form(parent, kQuizWindowFlags), m_work(work) {
    const model::QuizDefinition& def = model::quizDefinition(work);
    Q_ASSERT(layout.size() == def.questions.size());
    setWindowTitle(QString::fromStdString(model::text("quiz.caption")));
    setFont(platform::sansFont(fontPixelHeight));
    setClientSize(kClientWidth, kClientHeight);

    pcQuestions = new platform::PageControl(this);
    pcQuestions->setObjectName(QStringLiteral("pcQuestions"));
    pcQuestions->setAccessibleName(QString::fromStdString(model::text("quiz.pcQuestions.name")));
    pcQuestions->setGeometry(kPages);
    for (std::size_t q = 0; q < def.questions.size(); ++q) {
        const int k = int(q) + 1;
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("ts%1").arg(k));
        // The captions come from the quiz, so the designed ones never show.
        pcQuestions->addTab(page, QString());

        auto* memo = new QPlainTextEdit(QString::fromStdString(def.questions[q].text), page);
        memo->setObjectName(QStringLiteral("m%1").arg(k));
        memo->setAccessibleName(QString::fromStdString(model::text("quiz.memo.name")));
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setGeometry(layout[q].memo);
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        memo->setPalette(palette);

        QStringList answers;
        for (const std::string& a : def.questions[q].items) answers << QString::fromStdString(a);
        auto* group = new platform::RadioGroup(QString::fromStdString(model::text("quiz.answers.caption")),
                                               answers, page, layout[q].columns);
        group->setObjectName(QStringLiteral("rg%1").arg(k));
        group->setGeometry(layout[q].group);
        QWidget::setTabOrder(memo, group);
        // The student's choice goes to the quiz as it is made.
        group->setOnClick([this, group, q] {
            if (!m_showing && m_quiz) m_quiz->select(int(q), group->itemIndex());
        });

        m_pages.push_back(page);
        m_memos.push_back(memo);
        m_groups.push_back(group);
    }
    connect(pcQuestions, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_showing && m_quiz && index >= 0) m_quiz->showQuestion(questionOf(pcQuestions->widget(index)));
    });

    bOk = new platform::Button(QString::fromStdString(model::text("quiz.bOk.text")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setGeometry(kOkButton);
    bOk->setOnClick([this] { bOkClick(); });

    bQuit = new platform::Button(QString::fromStdString(model::text("quiz.bQuit.text")), this);
    bQuit->setObjectName(QStringLiteral("bQuit"));
    bQuit->setGeometry(kQuitButton);
    // The preset is Abort, but the handler replaces it with Cancel, and Cancel is what ends the program.
    bQuit->setModalResult(platform::ModalResult::Abort);
    bQuit->setOnClick([this] { bQuitClick(); });

    if (tabOrder == ButtonOrder::QuitFirst) {
        QWidget::setTabOrder(pcQuestions, bQuit);
        QWidget::setTabOrder(bQuit, bOk);
    } else {
        QWidget::setTabOrder(pcQuestions, bOk);
        QWidget::setTabOrder(bOk, bQuit);
    }
    // Neither button is the default or the cancel button: Enter presses only a focused button, and
    // Escape presses nothing (platform::Form's key handling).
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
        setModalResult(toPlatform(s.result));
        return;
    }
    // The box comes up over the answers as the student left them; the new arrangement shows after it.
    platform::showErrorBox(QString::fromStdString(s.errorMessage), this);
    showQuiz();
}

void QuizForm::bQuitClick() {
    setModalResult(toPlatform(m_quiz->bQuitClick()));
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
    showPictures();
    setWindowTitle(QString::fromStdString(quiz.caption()));
    platform::fitTexts(this);  // the answers have moved
    m_showing = false;
}

int QuizForm::questionOf(QWidget* page) const {
    for (std::size_t q = 0; q < m_pages.size(); ++q)
        if (m_pages[q] == page) return int(q);
    return -1;
}
