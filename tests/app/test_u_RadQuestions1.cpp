// The bremsstrahlung quiz form_RadQuestions: the picture pairs and their draws, the order of all draws,
// the check by position and by text, failed attempts, giving up, keys and layout.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>
#include <map>
#include <set>

#include "platform/message_box.h"
#include "quiz_test_support.h"
#include "app/u_RadQuestions1.h"

using platform::ModalResult;

namespace {

constexpr int kPages = 7;
// The bounds of one pass: two page draws in [0, 7), then two item draws in [0, 4) for each of rg2, rg3,
// rg4, rg5 and rg7.
constexpr int kDrawsPerPass = 12;

const QPoint kPicturesOnTs1[4] = {{45, 110}, {245, 110}, {45, 150}, {245, 150}};
const QPoint kPicturesOnTs6[4] = {{45, 110}, {245, 110}, {45, 220}, {245, 220}};
// Pair k: i1_(k+1) with i2_(4-k).
int partnerOf(int question1Picture) {
    return 5 - question1Picture;
}

// Reads randomizeImages' draws from `at` on (each in [0, 4), drawn again while it repeats a pair already
// placed) and returns the pairs placed at the positions 0..3.
std::array<int, 4> readImageDraws(const std::vector<RecordingRandomSource::Event>& events, std::size_t& at) {
    std::array<int, 4> placed{};
    for (int position = 0; position < 4; ++position) {
        for (;;) {
            const auto e = events.at(at++);
            if (e.n != 4) return {-1, -1, -1, -1};
            if (std::find(placed.begin(), placed.begin() + position, int(e.value)) ==
                placed.begin() + position) {
                placed[std::size_t(position)] = int(e.value);
                break;
            }
        }
    }
    return placed;
}

// The position 0..3 of a picture, or -1 when it stands at none of them.
int positionOf(const QLabel* picture, const QPoint (&positions)[4]) {
    for (int j = 0; j < 4; ++j)
        if (picture->pos() == positions[j]) return j;
    return -1;
}

// Both pictures of each pair at the same position number, every position taken once, and the right
// positions noted where the right pictures are.
void checkPictures(const Tform_RadQuestions& quiz) {
    std::set<int> taken;
    for (int j = 1; j <= 4; ++j) {
        const int p = positionOf(quiz.i1(j), kPicturesOnTs1);
        QVERIFY(p >= 0);
        QCOMPARE(positionOf(quiz.i2(partnerOf(j)), kPicturesOnTs6), p);
        taken.insert(p);
    }
    QCOMPARE(taken.size(), std::size_t(4));
    QCOMPARE(int(Tform_RadQuestions::CorrectImage1), positionOf(quiz.i1(2), kPicturesOnTs1));
    QCOMPARE(int(Tform_RadQuestions::CorrectImage6), positionOf(quiz.i2(1), kPicturesOnTs6));
    QVERIFY(Tform_RadQuestions::CorrectImage1 != Tform_RadQuestions::CorrectImage6);
}

// Items of the shuffled groups rg2, rg3, rg4, rg5, rg7 as designed: images placed in order, then no
// exchange at all.
std::vector<QStringList> designedItems() {
    std::vector<std::uint32_t> script(1000, 0);
    script[1] = 1, script[2] = 2, script[3] = 3;
    RecordingRandomSource designed(1, script);
    spectra::ScopedRandomSource use(designed);
    Tform_RadQuestions quiz;
    std::vector<QStringList> items;
    for (int k : kBremsstrahlungTextQuestions) items.push_back(quiz.rg(k)->items());
    return items;
}

}  // namespace

class TestRadQuestions : public QObject {
    Q_OBJECT
private slots:
    void drawsComeInTheDesignedOrder() {
        RecordingRandomSource random(7);
        spectra::ScopedRandomSource use(random);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        Tform_RadQuestions quiz;
        quiz.bOkClick();
        quiz.bOkClick();
        // Three reshuffles: a reseed, the picture draws, then 11 passes.
        std::size_t at = 0;
        for (int reshuffle = 0; reshuffle < 3; ++reshuffle) {
            QCOMPARE(random.events.at(at++).n, 0u);
            QVERIFY(readImageDraws(random.events, at)[0] >= 0);
            for (int pass = 0; pass < kShufflePasses; ++pass) {
                QCOMPARE(random.events.at(at++).n, 7u);
                QCOMPARE(random.events.at(at++).n, 7u);
                for (int i = 0; i < 10; ++i) QCOMPARE(random.events.at(at++).n, 4u);
            }
        }
        QCOMPARE(at, random.events.size());
    }

    void imageDrawsPlaceThePairs() {
        // Pair 2 at position 0; pair 0 at 1 after a repeat of 2; pair 1 at 2 after repeats of 0 and 2;
        // pair 3 at 3. The passes that follow exchange nothing.
        std::vector<std::uint32_t> script = {2, 2, 0, 0, 2, 1, 3};
        script.resize(script.size() + kShufflePasses * kDrawsPerPass, 0);
        RecordingRandomSource random(1, script);
        spectra::ScopedRandomSource use(random);
        Tform_RadQuestions quiz;
        QCOMPARE(random.events.size(), 1 + script.size());
        QCOMPARE(quiz.i1(3)->pos(), kPicturesOnTs1[0]);
        QCOMPARE(quiz.i2(2)->pos(), kPicturesOnTs6[0]);
        QCOMPARE(quiz.i1(1)->pos(), kPicturesOnTs1[1]);
        QCOMPARE(quiz.i2(4)->pos(), kPicturesOnTs6[1]);
        QCOMPARE(quiz.i1(2)->pos(), kPicturesOnTs1[2]);
        QCOMPARE(quiz.i2(3)->pos(), kPicturesOnTs6[2]);
        QCOMPARE(quiz.i1(4)->pos(), kPicturesOnTs1[3]);
        QCOMPARE(quiz.i2(1)->pos(), kPicturesOnTs6[3]);
        QCOMPARE(int(Tform_RadQuestions::CorrectImage1), 2);
        QCOMPARE(int(Tform_RadQuestions::CorrectImage6), 3);
        QCOMPARE(pageOrder(quiz), std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
    }

    void reshuffleFollowsTheDraws_data() {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : {1ull, 7ull, 2024ull, 65535ull}) QTest::addRow("seed %llu", seed) << seed;
    }
    void reshuffleFollowsTheDraws() {
        QFETCH(quint64, seed);
        const std::vector<QStringList> designedGroups = designedItems();
        const QStringList letters = {"а)", "б)", "в)", "г)"};
        RecordingRandomSource random(seed);
        spectra::ScopedRandomSource use(random);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        Tform_RadQuestions quiz;
        Arrangement expected{{1, 2, 3, 4, 5, 6, 7}, designedGroups};
        std::size_t at = 0;
        for (int reshuffle = 0; reshuffle < 3; ++reshuffle) {
            if (reshuffle > 0) quiz.bOkClick();
            ++at;
            readImageDraws(random.events, at);
            expected = replayPasses(expected, random.events, at);
            at += kShufflePasses * kDrawsPerPass;
            QCOMPARE(pageOrder(quiz), expected.pages);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(quiz.rg(kBremsstrahlungTextQuestions[i])->items(), expected.items[std::size_t(i)]);
            QCOMPARE(quiz.rg(1)->items(), letters);
            QCOMPARE(quiz.rg(6)->items(), letters);
            QCOMPARE(tabCaptions(quiz), numberedCaptions(kPages));
        }
    }

    void picturesStandInPairs_data() {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : {2ull, 3ull, 5ull, 8ull, 13ull}) QTest::addRow("seed %llu", seed) << seed;
    }
    void picturesStandInPairs() {
        QFETCH(quint64, seed);
        RecordingRandomSource random(seed);
        spectra::ScopedRandomSource use(random);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        Tform_RadQuestions quiz;
        for (int attempt = 1; attempt <= 4; ++attempt) {
            checkPictures(quiz);
            if (QTest::currentTestFailed()) return;
            quiz.bOkClick();
        }
    }

    void everyArrangementOfThePairsOccurs() {
        RecordingRandomSource random(17);
        spectra::ScopedRandomSource use(random);
        Tform_RadQuestions quiz;
        std::map<std::vector<int>, int> seen;
        constexpr int kRounds = 2400;
        for (int round = 0; round < kRounds; ++round) {
            quiz.randomizeImages();
            std::vector<int> arrangement;
            for (int j = 1; j <= 4; ++j) arrangement.push_back(positionOf(quiz.i1(j), kPicturesOnTs1));
            ++seen[arrangement];
        }
        QCOMPARE(seen.size(), std::size_t(24));
        // About 100 each: none far off, as a uniform draw gives.
        for (const auto& [arrangement, count] : seen) QVERIFY(count > 50 && count < 150);
    }

    void labelsAndLettersNeverMove() {
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        Tform_RadQuestions quiz;
        // The first label is a Latin "a", the letters of the groups are Cyrillic.
        const QStringList labels = {"a)", "б)", "в)", "г)"};
        const QStringList letters = {u8"\u0430)", u8"\u0431)", u8"\u0432)", u8"\u0433)"};
        const QPoint onTs1[4] = {{26, 111}, {228, 111}, {26, 156}, {228, 156}};
        const QPoint onTs6[4] = {{26, 111}, {228, 111}, {26, 221}, {228, 221}};
        for (int attempt = 1; attempt <= 3; ++attempt) {
            for (int j = 1; j <= 4; ++j) {
                QCOMPARE(quiz.la1(j)->text(), labels[j - 1]);
                QCOMPARE(quiz.la2(j)->text(), labels[j - 1]);
                QCOMPARE(quiz.la1(j)->pos(), onTs1[j - 1]);
                QCOMPARE(quiz.la2(j)->pos(), onTs6[j - 1]);
                QCOMPARE(quiz.la1(j)->parentWidget(), quiz.ts(1));
                QCOMPARE(quiz.la2(j)->parentWidget(), quiz.ts(6));
            }
            QCOMPARE(quiz.la1(1)->text().at(0), QChar(u'a'));
            QCOMPARE(quiz.rg(1)->items(), letters);
            QCOMPARE(quiz.rg(6)->items(), letters);
            quiz.bOkClick();
        }
    }

    void clickingAPictureOrALabelSelectsNothing() {
        Tform_RadQuestions quiz;
        quiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quiz));
        for (int page : {1, 6}) {
            quiz.pcQuestions->setCurrentWidget(quiz.ts(page));
            for (int j = 1; j <= 4; ++j) {
                QTest::mouseClick(page == 1 ? quiz.i1(j) : quiz.i2(j), Qt::LeftButton);
                QTest::mouseClick(page == 1 ? quiz.la1(j) : quiz.la2(j), Qt::LeftButton);
            }
            QCOMPARE(quiz.rg(page)->itemIndex(), -1);
        }
    }

    void rightAnswersCloseWithOkWhereverThePicturesWent_data() {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("failures");
        QTest::addRow("seed 3, first attempt") << 3ull << 0;
        QTest::addRow("seed 11, second attempt") << 11ull << 1;
        QTest::addRow("seed 99, fourth attempt") << 99ull << 3;
    }
    void rightAnswersCloseWithOkWhereverThePicturesWent() {
        QFETCH(quint64, seed);
        QFETCH(int, failures);
        RecordingRandomSource random(seed);
        spectra::ScopedRandomSource use(random);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        Tform_RadQuestions quiz;
        for (int i = 0; i < failures; ++i) quiz.bOkClick();
        QTimer::singleShot(0, &quiz, [&] {
            answerBremsstrahlungQuiz(quiz);
            QVERIFY(quiz.allCorrect());
            quiz.bOk->click();
        });
        QCOMPARE(quiz.showModal(), ModalResult::OK);
    }

    void wrongOrMissingAnswersFail_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("letter");    // for questions 1 and 6: a position, relative to the right one
        QTest::addColumn<QString>("text");  // for the others; empty with letter -1: left unanswered
        for (int shift : {1, 2, 3}) {
            QTest::addRow("question 1, %d letters off", shift) << 1 << shift << QString();
            QTest::addRow("question 6, %d letters off", shift) << 6 << shift << QString();
        }
        QTest::addRow("question 2") << 2 << 0 << QString("Возбуждение");
        QTest::addRow("question 3") << 3 << 0 << QString("Поликристалл");
        QTest::addRow("question 4, the long-wave limit")
            << 4 << 0 << QString("Сплошной с резкой длинноволновой границей");
        QTest::addRow("question 5") << 5 << 0 << QString("Атомный номер");
        QTest::addRow("question 7") << 7 << 0 << QString("Никак не влияет");
        for (int k = 1; k <= kPages; ++k) QTest::addRow("question %d unanswered", k) << k << -1 << QString();
    }
    void wrongOrMissingAnswersFail() {
        QFETCH(int, question);
        QFETCH(int, letter);
        QFETCH(QString, text);
        Tform_RadQuestions quiz;
        answerBremsstrahlungQuiz(quiz);
        QVERIFY(quiz.allCorrect());
        platform::RadioGroup* group = quiz.rg(question);
        if (letter < 0)
            group->setItemIndex(-1);
        else if (question == 1 || question == 6)
            group->setItemIndex((group->itemIndex() + letter) % 4);
        else
            QVERIFY(selectText(group, text));
        QVERIFY(!quiz.allCorrect());
    }

    void theSameLetterInBothPictureQuestionsAlwaysFails() {
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        Tform_RadQuestions quiz;
        for (int attempt = 1; attempt <= 5; ++attempt) {
            answerBremsstrahlungQuiz(quiz);
            for (int letter = 0; letter < 4; ++letter) {
                quiz.rg(1)->setItemIndex(letter);
                quiz.rg(6)->setItemIndex(letter);
                QVERIFY(!quiz.allCorrect());
            }
            quiz.bOkClick();
        }
    }

    void failedAttemptPlacesThePicturesAfresh() {
        // The first reshuffle places the pairs in order, the second in reverse order.
        std::vector<std::uint32_t> script = {0, 1, 2, 3};
        script.resize(script.size() + kShufflePasses * kDrawsPerPass, 0);
        script.insert(script.end(), {3, 2, 1, 0});
        script.resize(script.size() + kShufflePasses * kDrawsPerPass, 0);
        RecordingRandomSource random(1, script);
        spectra::ScopedRandomSource use(random);
        QStringList boxes;
        platform::ScopedErrorBoxInterceptor box([&](const QString& text) { boxes << text; });
        Tform_RadQuestions quiz;
        QCOMPARE(int(Tform_RadQuestions::CorrectImage1), 1);
        QCOMPARE(int(Tform_RadQuestions::CorrectImage6), 3);
        // All right but question 3; the student is looking at question 6.
        answerBremsstrahlungQuiz(quiz);
        QVERIFY(selectText(quiz.rg(3), "Призма"));
        quiz.pcQuestions->setCurrentWidget(quiz.ts(6));
        quiz.bOkClick();
        QCOMPARE(boxes, QStringList{"Ответы неверны!"});
        QCOMPARE(int(Tform_RadQuestions::CorrectImage1), 2);
        QCOMPARE(int(Tform_RadQuestions::CorrectImage6), 0);
        checkPictures(quiz);
        for (int k = 1; k <= kPages; ++k) QCOMPARE(quiz.rg(k)->itemIndex(), -1);
        QCOMPARE(quiz.attemptNo(), quint16(2));
        QCOMPARE(quiz.windowTitle(), QString("Вопросы.     Попытка №2"));
        QCOMPARE(quiz.pcQuestions->currentWidget(), quiz.ts(6));
        QCOMPARE(tabCaptions(quiz), numberedCaptions(kPages));
        // The letters that were right before are wrong now.
        answerBremsstrahlungQuiz(quiz);
        quiz.rg(1)->setItemIndex(1);
        quiz.rg(6)->setItemIndex(3);
        QVERIFY(!quiz.allCorrect());
        // And a third attempt.
        quiz.bOkClick();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(quiz.windowTitle(), QString("Вопросы.     Попытка №3"));
        QCOMPARE(quiz.pcQuestions->currentWidget(), quiz.ts(6));
        checkPictures(quiz);
    }

    void quitReturnsCancelOnAnyAttempt_data() {
        QTest::addColumn<int>("failures");
        QTest::addRow("first attempt") << 0;
        QTest::addRow("second attempt") << 1;
    }
    void quitReturnsCancelOnAnyAttempt() {
        QFETCH(int, failures);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        Tform_RadQuestions quiz;
        for (int i = 0; i < failures; ++i) quiz.bOkClick();
        QCOMPARE(quiz.bQuit->modalResult(), ModalResult::Abort);
        QTimer::singleShot(0, quiz.bQuit, &QPushButton::click);
        QCOMPARE(quiz.showModal(), ModalResult::Cancel);
    }

    void keysAndCloseRequests() {
        int boxes = 0;
        platform::ScopedErrorBoxInterceptor box([&](const QString&) { ++boxes; });
        Tform_RadQuestions quiz;
        QTimer::singleShot(0, &quiz, [&] {
            QTest::keyClick(&quiz, Qt::Key_Escape);
            QVERIFY(quiz.isVisible());
            quiz.pcQuestions->setFocus();
            QTest::keyClick(quiz.pcQuestions, Qt::Key_Return);
            QCOMPARE(boxes, 0);
            quiz.bOk->setFocus();
            QTest::keyClick(quiz.bOk, Qt::Key_Return);
            QCOMPARE(boxes, 1);
            quiz.close();
        });
        QCOMPARE(quiz.showModal(), ModalResult::Cancel);
    }

    void textsKeepTheirExactCharacters_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("text");
        QTest::addRow("Кокой as written") << 3 << QString("Кокой диспергирующий");
        QTest::addRow("Latin P") << 6 << QString("излучения P заряженной");
        QTest::addRow("Latin w") << 6 << QString("с ускорением w?");
    }
    void textsKeepTheirExactCharacters() {
        QFETCH(int, question);
        QFETCH(QString, text);
        Tform_RadQuestions quiz;
        QVERIFY2(quiz.m(question)->toPlainText().contains(text), qPrintable(quiz.m(question)->toPlainText()));
    }

    void picturesHaveTheirDesignedSizes_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QSize>("size");
        const QSize sizes1[4] = {{92, 20}, {98, 20}, {104, 20}, {104, 20}};
        const QSize sizes6[4] = {{108, 55}, {102, 55}, {108, 55}, {110, 55}};
        for (int j = 1; j <= 4; ++j) {
            QTest::addRow("i1_%d", j) << 1 << j << sizes1[j - 1];
            QTest::addRow("i2_%d", j) << 6 << j << sizes6[j - 1];
        }
    }
    void picturesHaveTheirDesignedSizes() {
        QFETCH(int, question);
        QFETCH(int, picture);
        QFETCH(QSize, size);
        Tform_RadQuestions quiz;
        const QLabel* label = question == 1 ? quiz.i1(picture) : quiz.i2(picture);
        QCOMPARE(label->size(), size);
        QCOMPARE(label->pixmap().size(), size);
        QCOMPARE(label->parentWidget(), quiz.ts(question));
        QVERIFY(!label->accessibleName().isEmpty());
    }

    void windowAsDesigned() {
        Tform_RadQuestions quiz;
        QCOMPARE(quiz.objectName(), QString("form_RadQuestions"));
        QCOMPARE(quiz.windowTitle(), QString("Вопросы"));
        QCOMPARE(quiz.attemptNo(), quint16(1));
        const Qt::WindowFlags flags = quiz.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(quiz.size(), QSize(559, 371));
        QCOMPARE(quiz.font().pixelSize(), 10);
        QCOMPARE(quiz.pcQuestions->count(), kPages);
        QCOMPARE(quiz.pcQuestions->currentIndex(), 0);
        // Tab order: the pages, "Готово", "Выход".
        QWidget* afterPages = quiz.pcQuestions->nextInFocusChain();
        while (afterPages != quiz.bQuit && afterPages != quiz.bOk)
            afterPages = afterPages->nextInFocusChain();
        QCOMPARE(afterPages, quiz.bOk);
        QCOMPARE(quiz.bOk->nextInFocusChain(), quiz.bQuit);
        for (int k = 1; k <= kPages; ++k) {
            QVERIFY(quiz.m(k)->isReadOnly());
            QCOMPARE(quiz.m(k)->geometry(), QRect(20, 13, 514, 59));
            QCOMPARE(quiz.rg(k)->itemIndex(), -1);
        }
        // Two columns filled top to bottom in rg2 and rg3, one column elsewhere.
        quiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quiz));
        for (int k : {2, 3}) {
            const platform::RadioGroup* g = quiz.rg(k);
            QCOMPARE(g->button(1)->x(), g->button(0)->x());
            QVERIFY(g->button(1)->y() > g->button(0)->y());
            QVERIFY(g->button(2)->x() > g->button(0)->x());
            QCOMPARE(g->button(2)->y(), g->button(0)->y());
            QCOMPARE(g->button(3)->y(), g->button(1)->y());
        }
        for (int k : {1, 4, 5, 6, 7}) QCOMPARE(quiz.rg(k)->button(3)->x(), quiz.rg(k)->button(0)->x());
    }

    void textsFitTheirControls() {
        Tform_RadQuestions quiz;
        quiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quiz));
        for (int k = 1; k <= kPages; ++k) {
            quiz.pcQuestions->setCurrentWidget(quiz.ts(k));
            QApplication::processEvents();
            QCOMPARE(quiz.m(k)->verticalScrollBar()->maximum(), 0);
            for (int i = 0; i < 4; ++i) {
                const QRadioButton* b = quiz.rg(k)->button(i);
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
            }
            QVERIFY(quiz.ts(k)->rect().contains(quiz.rg(k)->geometry()));
        }
        for (int j = 1; j <= 4; ++j) {
            QVERIFY(quiz.ts(1)->rect().contains(quiz.i1(j)->geometry()));
            QVERIFY(quiz.ts(6)->rect().contains(quiz.i2(j)->geometry()));
            // A letter and the picture beside it do not overlap.
            QVERIFY(!quiz.la1(j)->geometry().intersects(quiz.i1(j)->geometry()));
        }
    }
};

QTEST_MAIN(TestRadQuestions)
#include "test_u_RadQuestions1.moc"
