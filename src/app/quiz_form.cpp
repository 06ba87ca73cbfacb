// The admission quiz mechanism: layout of the pages, reshuffle, check, attempts and giving up.
#include "app/quiz_form.h"

#include <QPlainTextEdit>

#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"
#include "spectra/random_source.h"

namespace {

constexpr int kClientWidth = 559;
constexpr int kClientHeight = 371;
constexpr QRect kPages(0, 0, 559, 339);
constexpr QRect kOkButton(371, 345, 82, 20);
constexpr QRect kQuitButton(468, 345, 79, 20);
// Eleven exchanges of two pages, each followed by one exchange of items in every shuffled group.
constexpr int kShufflePasses = 11;
constexpr int kAnswersPerGroup = 4;

// A dialog frame with a title but without the window menu and the close box: the student leaves the quiz
// only by answering or by "Выход".
constexpr Qt::WindowFlags kQuizWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

QuizForm::QuizForm(quint16& attemptNo, const std::vector<Question>& questions, int fontPixelHeight,
                   ButtonOrder tabOrder, QWidget* parent)
    : platform::Form(parent, kQuizWindowFlags), m_attemptNo(attemptNo) {
    setWindowTitle(QStringLiteral("Вопросы"));
    setFont(platform::sansFont(fontPixelHeight));
    setClientSize(kClientWidth, kClientHeight);

    pcQuestions = new platform::PageControl(this);
    pcQuestions->setObjectName(QStringLiteral("pcQuestions"));
    pcQuestions->setAccessibleName(QStringLiteral("Вопросы"));
    pcQuestions->setGeometry(kPages);
    for (const Question& q : questions) {
        const int k = int(m_pages.size()) + 1;
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("ts%1").arg(k));
        // The captions are set by every reshuffle, so the designed ones never show.
        pcQuestions->addTab(page, QString());

        auto* memo = new QPlainTextEdit(QString::fromUtf8(q.text), page);
        memo->setObjectName(QStringLiteral("m%1").arg(k));
        memo->setAccessibleName(QStringLiteral("Вопрос"));
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setGeometry(q.memo);
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        memo->setPalette(palette);

        QStringList answers;
        for (const char* a : q.answers) answers << QString::fromUtf8(a);
        auto* group = new platform::RadioGroup(QStringLiteral("Ответы"), answers, page, q.columns);
        group->setObjectName(QStringLiteral("rg%1").arg(k));
        group->setGeometry(q.group);
        QWidget::setTabOrder(memo, group);

        m_pages.push_back(page);
        m_memos.push_back(memo);
        m_groups.push_back(group);
    }

    bOk = new platform::Button(QStringLiteral("Готово"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setGeometry(kOkButton);
    bOk->setOnClick([this] { bOkClick(); });

    bQuit = new platform::Button(QStringLiteral("Выход"), this);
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

void QuizForm::setTextKey(const QList<platform::RadioGroup*>& groups, const QStringList& key) {
    Q_ASSERT(groups.size() == key.size());
    m_keyGroups = groups;
    m_key = key;
}

void QuizForm::FormCreate() {
    randomizeQuestions();
    m_attemptNo = 1;
    pcQuestions->setCurrentIndex(0);
    clearSelections();
}

void QuizForm::randomizeQuestions() {
    spectra::RandomSource& random = spectra::randomSource();
    random.reseedFromClock();
    beforePageSwaps();
    const auto pages = std::uint32_t(pageCount());
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        QWidget* P1 = pcQuestions->widget(int(random.below(pages)));
        QWidget* P2 = pcQuestions->widget(int(random.below(pages)));
        changeTabSheets(P2, P1);
        for (platform::RadioGroup* group : m_shuffledGroups) {
            const int x = int(random.below(kAnswersPerGroup));
            const int y = int(random.below(kAnswersPerGroup));
            group->exchangeItems(y, x);
        }
    }
    for (int i = 0; i < pageCount(); ++i) {
        const QString caption = QStringLiteral("Вопрос %1").arg(i + 1);
        pcQuestions->setTabText(i, caption);
        pcQuestions->widget(i)->setAccessibleName(caption);  // a screen reader names the page as its tab
    }
}

void QuizForm::changeTabSheets(QWidget* A, QWidget* B) {
    const int a = pcQuestions->pageIndex(A);
    if (a == pcQuestions->pageIndex(B)) return;
    // A to B's place shifts the pages in between by one; B to A's old place shifts them back.
    pcQuestions->setPageIndex(A, pcQuestions->pageIndex(B));
    pcQuestions->setPageIndex(B, a);
}

bool QuizForm::allCorrect() const {
    for (const platform::RadioGroup* group : m_groups)
        if (group->itemIndex() < 0) return false;
    if (!positionsCorrect()) return false;
    for (qsizetype i = 0; i < m_keyGroups.size(); ++i) {
        const platform::RadioGroup* group = m_keyGroups[i];
        if (group->itemText(group->itemIndex()) != m_key[i]) return false;
    }
    return true;
}

void QuizForm::bOkClick() {
    if (allCorrect()) {
        setModalResult(platform::ModalResult::OK);
        return;
    }
    platform::showErrorBox(QStringLiteral("Ответы неверны!"), this);
    randomizeQuestions();
    clearSelections();
    ++m_attemptNo;
    setWindowTitle(QStringLiteral("Вопросы.     Попытка №%1").arg(m_attemptNo));
}

void QuizForm::bQuitClick() {
    setModalResult(platform::ModalResult::Cancel);
}

void QuizForm::clearSelections() {
    for (platform::RadioGroup* group : m_groups) group->setItemIndex(-1);
}
