// The characteristic-spectra quiz fmQuestions and the quiz mechanism it shares: the order of the draws,
// the reshuffle, the check against the key, failed attempts, giving up, keys and layout.
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include "platform/message_box.h"
#include "app/questions12.h"
#include "quiz_test_support.h"

using platform::ModalResult;

namespace {

constexpr int kPages = 9;

void answerAllRight(const QuizForm& quiz) {
    // Selects, in each of the nine groups, the item whose text equals the key for that question.
    // The match is by text, not by position, so it finds the right answer wherever a reshuffle has
    // moved it. QVERIFY returns only from this helper, so a failed selection does not stop the
    // calling test.
    for (int k = 1; k <= kPages; ++k) QVERIFY(selectText(quiz.rg(k), kCharacteristicRight[k - 1]));
}

// The items of every group as designed: a dialog whose draws are all 0 exchanges nothing.
std::vector<QStringList> designedItems() {
    // Seed 1 plus a script of 1000 zero draws, which is more than one reshuffle of 221 draws
    // needs. Every exchange then swaps a position with itself, so the items stay in their designed
    // order.
    RecordingRandomSource zeros(1, std::vector<std::uint32_t>(1000, 0));
    // Only the dialog built while `use` exists draws from `zeros`.
    spectra::ScopedRandomSource use(zeros);
    TfmQuestions quiz;
    std::vector<QStringList> items;
    for (int k = 1; k <= kPages; ++k) items.push_back(quiz.rg(k)->items());
    return items;
}

}  // namespace

class TestQuestions12 : public QObject {
    Q_OBJECT
private slots:
    void drawsComeInTheDesignedOrder() {
        RecordingRandomSource random(7);
        spectra::ScopedRandomSource use(random);
        // Swallows the error box, so a failed attempt does not wait on a modal message.
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        TfmQuestions quiz;
        quiz.bOkClick();  // nothing answered: a failed attempt reshuffles once more
        // Each reshuffle: a reseed, then per pass two page draws in [0, 9) and 18 item draws in [0, 4).
        std::vector<std::uint32_t> expected;
        for (int reshuffle = 0; reshuffle < 2; ++reshuffle) {
            // Each reshuffle first records a reseed, with bound 0.
            expected.push_back(0);
            for (int pass = 0; pass < kShufflePasses; ++pass) {
                // The two page positions to exchange, each drawn below 9.
                expected.insert(expected.end(), {9, 9});
                // Two item positions for each of the nine groups: 18 draws, each below 4.
                expected.insert(expected.end(), 18, 4);
            }
        }
        std::vector<std::uint32_t> bounds;
        // Only the bound of each draw is compared, so the test holds for any seed.
        for (const auto& e : random.events) bounds.push_back(e.n);
        QCOMPARE(bounds, expected);
    }

    void reshuffleFollowsTheDraws_data() {
        QTest::addColumn<quint64>("seed");
        // Seeds that range from small values up to a full 32-bit pattern.
        for (quint64 seed : {1ull, 7ull, 2024ull, 65535ull, 0xdeadbeefull})
            QTest::addRow("seed %llu", seed) << seed;
    }
    void reshuffleFollowsTheDraws() {
        QFETCH(quint64, seed);
        // The designed arrangement: pages in order 1..9 and the items as they are with all-zero
        // draws.
        const Arrangement designed{{1, 2, 3, 4, 5, 6, 7, 8, 9}, designedItems()};
        RecordingRandomSource random(seed);
        spectra::ScopedRandomSource use(random);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        TfmQuestions quiz;
        // Replays the recorded draws on the designed arrangement, starting at event 1 to skip the
        // reseed at event 0. The result is what the constructor's reshuffle must have produced.
        Arrangement expected = replayPasses(designed, random.events, 1);
        QCOMPARE(pageOrder(quiz), expected.pages);
        for (int k = 1; k <= kPages; ++k) QCOMPARE(quiz.rg(k)->items(), expected.items[std::size_t(k - 1)]);

        // A failed attempt goes on from the arrangement it found.
        const std::size_t second = random.events.size();
        quiz.bOkClick();
        // The failed attempt's reshuffle also begins with a reseed, so its first event has bound
        // 0.
        QCOMPARE(random.events[second].n, 0u);
        // Replays from the arrangement the first reshuffle left, not from the designed one,
        // starting after the new reseed.
        expected = replayPasses(expected, random.events, second + 1);
        QCOMPARE(pageOrder(quiz), expected.pages);
        for (int k = 1; k <= kPages; ++k) QCOMPARE(quiz.rg(k)->items(), expected.items[std::size_t(k - 1)]);
    }

    void drawsPickPagesByTheirCurrentPosition() {
        // Pass 1 exchanges the pages at 0 and 8 and, in rg1, the items at 1 and 3; pass 2 exchanges the
        // pages now at 0 (ts9) and 1 (ts2) and, in rg9, the items at 0 and 2. Every other draw is 0.
        std::vector<std::uint32_t> script(2 * 220, 0);
        script[0] = 0, script[1] = 8, script[2] = 1, script[3] = 3;
        // Pass 2 begins at entry 20. The pair for rg9 is at 22 + 2 × 8 = 38 and 39. Worked
        // example: pass 1 turns pages 1..9 into 9,2,…,8,1, and pass 2 swaps positions 0 and 1,
        // which gives 2,9,3,…,8,1.
        script[20] = 0, script[21] = 1, script[20 + 2 + 16] = 0, script[20 + 2 + 17] = 2;
        const std::vector<QStringList> designed = designedItems();
        RecordingRandomSource random(1, script);
        spectra::ScopedRandomSource use(random);
        TfmQuestions quiz;
        QCOMPARE(pageOrder(quiz), std::vector<int>({2, 9, 3, 4, 5, 6, 7, 8, 1}));
        const QStringList& d1 = designed[0];
        // Exchanging items 1 and 3 of rg1 turns d0,d1,d2,d3 into d0,d3,d2,d1.
        QCOMPARE(quiz.rg(1)->items(), QStringList({d1[0], d1[3], d1[2], d1[1]}));
        const QStringList& d9 = designed[8];
        // Exchanging items 0 and 2 of rg9 turns d0,d1,d2,d3 into d2,d1,d0,d3.
        QCOMPARE(quiz.rg(9)->items(), QStringList({d9[2], d9[1], d9[0], d9[3]}));
        for (int k = 2; k <= 8; ++k) QCOMPARE(quiz.rg(k)->items(), designed[std::size_t(k - 1)]);
        // Captions follow the tab position, not the question, so they still read 1..9.
        QCOMPARE(tabCaptions(quiz), numberedCaptions(kPages));
    }

    void captionsReadOneToNineAfterEveryReshuffle() {
        // The program's own generator, reseeded from the clock each time.
        const std::vector<QStringList> designed = designedItems();
        TfmQuestions quiz;
        QCOMPARE(quiz.windowTitle(), QString("Вопросы"));
        QCOMPARE(quiz.attemptNo(), quint16(1));
        QCOMPARE(quiz.pcQuestions->currentIndex(), 0);
        // Over 30 clock-seeded reshuffles, checks what must hold for any draws: captions in order,
        // the pages a permutation of 1..9, each group's items a permutation of its designed items,
        // and nothing selected.
        for (int round = 0; round < 30; ++round) {
            QCOMPARE(tabCaptions(quiz), numberedCaptions(kPages));
            std::vector<int> pages = pageOrder(quiz);
            std::sort(pages.begin(), pages.end());
            QCOMPARE(pages, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
            for (int k = 1; k <= kPages; ++k) {
                QStringList items = quiz.rg(k)->items(), expected = designed[std::size_t(k - 1)];
                // Sorting both lists compares the items as sets, whatever order the shuffle
                // produced.
                items.sort(), expected.sort();
                QCOMPARE(items, expected);
                QCOMPARE(quiz.rg(k)->itemIndex(), -1);
            }
            // Reshuffles directly, without a failed attempt.
            quiz.randomizeQuestions();
        }
    }

    void textsKeepTheirExactCharacters_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("text");
        QTest::addRow("a space before the ellipsis") << 1 << QString("в результате ...");
        QTest::addRow("Cyrillic М in М-слое") << 2 << QString::fromUtf16(u"в \u041C-слое?");
        QTest::addRow("1МэВ in Cyrillic, no space")
            << 3 << QString::fromUtf16(u"меньше 1\u041C\u044D\u0412 ");
        QTest::addRow("счёт with ё and the colon") << 3 << QString::fromUtf16(u"за сч\u0451т :");
        QTest::addRow("Latin f and a space before ?") << 6 << QString("в состоянии 4f ?");
    }
    void textsKeepTheirExactCharacters() {
        QFETCH(int, question);
        QFETCH(QString, text);
        TfmQuestions quiz;
        // On failure, prints the whole text of the question.
        QVERIFY2(quiz.m(question)->toPlainText().contains(text), qPrintable(quiz.m(question)->toPlainText()));
    }

    void rightAnswersAreRecognisedWhereverTheShuffleMovedThem_data() {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : {3ull, 11ull, 99ull, 4096ull}) QTest::addRow("seed %llu", seed) << seed;
    }
    void rightAnswersAreRecognisedWhereverTheShuffleMovedThem() {
        QFETCH(quint64, seed);
        RecordingRandomSource random(seed);
        spectra::ScopedRandomSource use(random);
        int boxes = 0;
        // Counts error boxes instead of showing them.
        platform::ScopedErrorBoxInterceptor box([&](const QString&) { ++boxes; });
        TfmQuestions quiz;
        quiz.bOkClick();  // a failed attempt first: the answers move again
        answerAllRight(quiz);
        QVERIFY(quiz.allCorrect());
        quiz.bOkClick();
        // Only the first, failed attempt shows a box. The right answers close without one.
        QCOMPARE(boxes, 1);
        QCOMPARE(quiz.modalResult(), ModalResult::OK);
        // Success does not raise the attempt number: one failure leaves it at 2.
        QCOMPARE(quiz.attemptNo(), quint16(2));
    }

    void eachGroupIsComparedWithItsOwnKey_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answer");  // empty: left unanswered
        // A key from another question must not count, even though it is a right answer elsewhere.
        QTest::addRow("question 8 answered with the key of 4") << 8 << kCharacteristicRight[3];
        QTest::addRow("question 5 answered with the key of 9") << 5 << kCharacteristicRight[8];
        QTest::addRow("question 4 answered with a text of 8")
            << 4 << QString("С законом сохранения импульса");
        QTest::addRow("question 2, a bare number") << 2 << QString("16");
        // One row per question, each leaving just that question without a selection.
        for (int k = 1; k <= kPages; ++k) QTest::addRow("question %d unanswered", k) << k << QString();
    }
    void eachGroupIsComparedWithItsOwnKey() {
        QFETCH(int, question);
        QFETCH(QString, answer);
        TfmQuestions quiz;
        answerAllRight(quiz);
        QVERIFY(quiz.allCorrect());
        if (answer.isEmpty())
            quiz.rg(question)->setItemIndex(-1);
        else
            QVERIFY(selectText(quiz.rg(question), answer));
        // A single wrong or open group is enough to make the whole check fail.
        QVERIFY(!quiz.allCorrect());
    }

    void failedAttemptReshufflesClearsAndCounts() {
        RecordingRandomSource random(5);
        spectra::ScopedRandomSource use(random);
        QStringList boxes;
        platform::ScopedErrorBoxInterceptor box([&](const QString& text) { boxes << text; });
        TfmQuestions quiz;
        for (quint16 attempt = 2; attempt <= 3; ++attempt) {
            // All right but question 1, which is left open; the student is looking at ts3.
            answerAllRight(quiz);
            // Leaving one question open makes the attempt fail.
            quiz.rg(1)->setItemIndex(-1);
            quiz.pcQuestions->setCurrentWidget(quiz.ts(3));
            // Counts the draws made before the click, so the click's own draws can be measured.
            const std::size_t drawsBefore = random.events.size();
            quiz.bOkClick();
            // Boxes accumulate: one text after attempt 2 and two copies after attempt 3.
            QCOMPARE(boxes, QStringList(attempt - 1, "Ответы неверны!"));
            // 221 matches the pattern in drawsComeInTheDesignedOrder: one reseed plus 20 draws per
            // pass, that is 1 + 11 × 20.
            QCOMPARE(random.events.size(), drawsBefore + 221);  // one full reshuffle
            // Every selection is cleared after the failed attempt, including the eight right ones.
            for (int k = 1; k <= kPages; ++k) QCOMPARE(quiz.rg(k)->itemIndex(), -1);
            QCOMPARE(quiz.attemptNo(), attempt);
            QCOMPARE(quiz.windowTitle(), QString("Вопросы.     Попытка №%1").arg(attempt));
            // The reshuffle keeps the student on the page they were viewing.
            QCOMPARE(quiz.pcQuestions->currentWidget(), quiz.ts(3));
            QCOMPARE(tabCaptions(quiz), numberedCaptions(kPages));
            // A failed attempt leaves the dialog open.
            QCOMPARE(quiz.modalResult(), ModalResult::None);
        }
    }

    void quitReturnsCancelOnAnyAttempt_data() {
        QTest::addColumn<int>("failures");
        QTest::addRow("first attempt") << 0;
        QTest::addRow("third attempt") << 2;
    }
    void quitReturnsCancelOnAnyAttempt() {
        QFETCH(int, failures);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        TfmQuestions quiz;
        for (int i = 0; i < failures; ++i) quiz.bOkClick();
        // The button's preset result is Abort, yet showModal must return Cancel.
        QCOMPARE(quiz.bQuit->modalResult(), ModalResult::Abort);  // as preset; the handler overrides it
        answerAllRight(quiz);  // giving up counts even with every answer right
        // A zero-delay timer fires only once showModal's event loop is running, so the click
        // reaches the dialog while it is shown.
        QTimer::singleShot(0, quiz.bQuit, &QPushButton::click);
        QCOMPARE(quiz.showModal(), ModalResult::Cancel);
    }

    void rightAnswersCloseWithOk_data() {
        QTest::addColumn<int>("failures");
        QTest::addRow("first attempt") << 0;
        QTest::addRow("second attempt") << 1;
    }
    void rightAnswersCloseWithOk() {
        QFETCH(int, failures);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        TfmQuestions quiz;
        for (int i = 0; i < failures; ++i) quiz.bOkClick();
        // The answers are given and the button clicked from inside the modal loop, for the same
        // reason.
        QTimer::singleShot(0, &quiz, [&] {
            answerAllRight(quiz);
            quiz.bOk->click();
        });
        QCOMPARE(quiz.showModal(), ModalResult::OK);
    }

    void keysAndCloseRequests() {
        int boxes = 0;
        platform::ScopedErrorBoxInterceptor box([&](const QString&) { ++boxes; });
        TfmQuestions quiz;
        ModalResult result = ModalResult::None;
        QTimer::singleShot(0, &quiz, [&] {
            QTest::keyClick(&quiz, Qt::Key_Escape);  // there is no cancel button
            QVERIFY(quiz.isVisible());
            quiz.pcQuestions->setFocus();
            QTest::keyClick(quiz.pcQuestions, Qt::Key_Return);  // no button has the focus
            QCOMPARE(boxes, 0);
            quiz.bOk->setFocus();
            QTest::keyClick(quiz.bOk, Qt::Key_Return);  // the focused "Готово": a failed attempt
            QCOMPARE(boxes, 1);
            QVERIFY(quiz.isVisible());
            // A close request counts as giving up and ends in Cancel.
            quiz.close();  // the window system's close request
        });
        result = quiz.showModal();
        QCOMPARE(result, ModalResult::Cancel);
    }

    void windowAsDesigned() {
        TfmQuestions quiz;
        QCOMPARE(quiz.objectName(), QString("fmQuestions"));
        const Qt::WindowFlags flags = quiz.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        // The fixed client size of the designed window.
        QCOMPARE(quiz.size(), QSize(559, 371));
        QCOMPARE(quiz.font().pixelSize(), 11);
        QCOMPARE(quiz.pcQuestions->geometry(), QRect(0, 0, 559, 339));
        QCOMPARE(quiz.bQuit->text(), QString("Выход"));
        QCOMPARE(quiz.bOk->text(), QString("Готово"));
        // Tab order: the pages, "Выход", "Готово".
        QWidget* afterPages = quiz.pcQuestions->nextInFocusChain();
        // Walks the focus chain from the tab widget until it reaches either button, to learn which
        // of the two comes first.
        while (afterPages != quiz.bQuit && afterPages != quiz.bOk)
            afterPages = afterPages->nextInFocusChain();
        QCOMPARE(afterPages, quiz.bQuit);
        QCOMPARE(quiz.bQuit->nextInFocusChain(), quiz.bOk);
        for (int k = 1; k <= kPages; ++k) {
            QPlainTextEdit* m = quiz.m(k);
            QVERIFY(m->isReadOnly());
            // The read-only question text takes the tooltip background colour rather than the edit
            // colour.
            QCOMPARE(m->palette().color(QPalette::Base), m->palette().color(QPalette::ToolTipBase));
            QCOMPARE(quiz.rg(k)->title(), QString("Ответы"));
            QCOMPARE(quiz.rg(k)->count(), 4);
        }
    }

    void textsFitTheirControls() {
        TfmQuestions quiz;
        quiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quiz));
        // All nine tabs side by side, each wide enough for its caption.
        const QTabBar* tabs = quiz.pcQuestions->tabBar();
        // The last tab's right edge must lie inside the tab widget, so no scroll arrows are
        // needed.
        QVERIFY(tabs->tabRect(kPages - 1).right() < quiz.pcQuestions->width());
        for (int i = 0; i < kPages; ++i)
            QVERIFY(tabs->tabRect(i).width() > tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        for (int k = 1; k <= kPages; ++k) {
            quiz.pcQuestions->setCurrentWidget(quiz.ts(k));
            // Lets the newly shown page lay itself out before anything is measured.
            QApplication::processEvents();
            // A maximum of 0 means the whole question fits without scrolling.
            QCOMPARE(quiz.m(k)->verticalScrollBar()->maximum(), 0);
            for (int i = 0; i < 4; ++i) {
                const QRadioButton* b = quiz.rg(k)->button(i);
                // A button narrower than its size hint would clip its answer text.
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
                QVERIFY2(quiz.rg(k)->contentsRect().contains(b->geometry()),
                         qPrintable(QString("%1: %2,%3 %4x%5 in %6,%7 %8x%9")
                                        .arg(k)
                                        .arg(b->x())
                                        .arg(b->y())
                                        .arg(b->width())
                                        .arg(b->height())
                                        .arg(quiz.rg(k)->contentsRect().x())
                                        .arg(quiz.rg(k)->contentsRect().y())
                                        .arg(quiz.rg(k)->contentsRect().width())
                                        .arg(quiz.rg(k)->contentsRect().height())));
            }
            // The group must lie wholly inside its page.
            QVERIFY(quiz.ts(k)->rect().contains(quiz.rg(k)->geometry()));
        }
    }
};

QTEST_MAIN(TestQuestions12)
#include "test_questions12.moc"
