// The admission quiz dialog of any work: the pages as its layout describes them; each handler passes the
// student's action to the quiz model and shows what it decided.
#include "app/quiz_dialog.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

#include "model/catalogue.h"
#include "model/language.h"
#include "model/quiz_data.h"
#include "model/windows.h"
#include "platform/fit_texts.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"

namespace {

QRect toQRect(const model::Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

// A dialog frame with a title but without the window menu and the close box: the student leaves the quiz
// only by answering or by "Выход".
constexpr Qt::WindowFlags kQuizWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

QuizForm::QuizForm(int work, QWidget* parent) : platform::Form(parent, kQuizWindowFlags), m_work(work) {
    const model::QuizDefinition& def = model::quizDefinition(work);
    const model::QuizLayout& layout = model::quizLayout(work);
    Q_ASSERT(layout.pages.size() == def.questions.size());
    setObjectName(QString::fromUtf8(layout.name.data(), qsizetype(layout.name.size())));
    setWindowTitle(QString::fromStdString(model::text("quiz.caption")));
    setFont(platform::sansFont(layout.fontPixels));
    setClientSize(model::kQuizClientWidth, model::kQuizClientHeight);

    pcQuestions = new platform::PageControl(this);
    pcQuestions->setObjectName(QStringLiteral("pcQuestions"));
    pcQuestions->setAccessibleName(QString::fromStdString(model::text("quiz.pcQuestions.name")));
    pcQuestions->setGeometry(toQRect(model::kQuizPages));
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
        memo->setGeometry(toQRect(layout.pages[q].memo));
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        memo->setPalette(palette);

        QStringList answers;
        for (const std::string& a : def.questions[q].items) answers << QString::fromStdString(a);
        auto* group = new platform::RadioGroup(QString::fromStdString(model::text("quiz.answers.caption")),
                                               answers, page, layout.pages[q].columns);
        group->setObjectName(QStringLiteral("rg%1").arg(k));
        group->setGeometry(toQRect(layout.pages[q].group));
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
    bOk->setGeometry(toQRect(model::kQuizOkButton));
    bOk->setOnClick([this] { bOkClick(); });

    bQuit = new platform::Button(QString::fromStdString(model::text("quiz.bQuit.text")), this);
    bQuit->setObjectName(QStringLiteral("bQuit"));
    bQuit->setGeometry(toQRect(model::kQuizQuitButton));
    // The preset is Abort, but the handler replaces it with Cancel, and Cancel is what ends the program.
    bQuit->setModalResult(platform::ModalResult::Abort);
    bQuit->setOnClick([this] { bQuitClick(); });

    if (layout.quitFirst) {
        QWidget::setTabOrder(pcQuestions, bQuit);
        QWidget::setTabOrder(bQuit, bOk);
    } else {
        QWidget::setTabOrder(pcQuestions, bOk);
        QWidget::setTabOrder(bOk, bQuit);
    }
    // Neither button is the default or the cancel button: Enter presses only a focused button, and
    // Escape presses nothing (platform::Form's key handling).

    // The picture questions (made after the buttons, which keeps the focus chain as designed): the letters
    // beside the four answer positions, and the four pictures, which move between the positions (showQuiz). A
    // picture control takes the size of its picture; a screen reader says what it shows.
    for (std::size_t i = 0; i < def.pictureQuestions.size(); ++i) {
        const model::PictureQuestion& question = def.pictureQuestions[i];
        const model::PicturePageLayout& places = layout.picturePages.at(i);
        QWidget* page = m_pages.at(std::size_t(question.question));
        std::array<QLabel*, 4> letters{}, pictures{};
        for (std::size_t j = 0; j < 4; ++j) {
            auto* letter = new QLabel(
                QString::fromStdString(model::text("quiz.position." + std::to_string(j + 1))), page);
            letter->setObjectName(QStringLiteral("la%1_%2").arg(i + 1).arg(j + 1));
            letter->move(places.letters[j].left, places.letters[j].top);
            letter->adjustSize();
            letters[j] = letter;
            const std::string_view file = places.pictures[j].file;
            auto* picture = new QLabel(page);
            picture->setObjectName(QString::fromUtf8(file.data(), qsizetype(file.size())));
            // The picture in the language of the texts: the unit of the wavelength answers is a word.
            const std::string language_file =
                model::pictureFile(std::string(file) + ".png", model::Catalogue::current().language());
            const QPixmap pixmap(QStringLiteral(":/") + QString::fromStdString(language_file));
            picture->setPixmap(pixmap);
            picture->resize(pixmap.size());
            picture->setAccessibleName(QString::fromStdString(question.pictures[j]));
            pictures[j] = picture;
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
    for (int position = 0; position < 4; ++position) {
        const auto& pair = quiz.definition().pairs[std::size_t(quiz.pairAt(position))];
        for (std::size_t i = 0; i < m_pictures.size(); ++i) {
            const model::Rect& at = layout.picturePages[i].positions[position];
            m_pictures[i][std::size_t(pair[i])]->move(at.left, at.top);
        }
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
