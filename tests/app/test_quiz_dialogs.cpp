// Both quiz dialogs as windows: they show what the quiz model decided (pages, tabs, answers, selections,
// pictures on screen, caption), pass the student's choices to it, and close with the right result; keys,
// tab order and layout. The decisions themselves are tested in tests/model.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>
#include <set>

#include "app/quiz_dialog.h"
#include "app/work_chooser.h"
#include "model/random_source.h"
#include "model/windows.h"
#include "platform/message_box.h"
#include "platform/window_builder.h"
#include "quiz_test_support.h"
#include "support/scripted_random.h"
#include "support/third_work.h"

using platform::ModalResult;

namespace {

using MakeQuiz = std::function<QuizForm*()>;

// Expected picture positions on ts1 for layout positions 0..3, used by
// lettersStayAndPicturesFollowTheirPairs.
const QPoint kPicturesOnTs1[4] = {{45, 110}, {245, 110}, {45, 150}, {245, 150}};
// The same for ts6, where the lower row sits lower than on ts1.
const QPoint kPicturesOnTs6[4] = {{45, 110}, {245, 110}, {45, 220}, {245, 220}};

// Quiz 0 is the characteristic quiz and quiz 1 the bremsstrahlung quiz.
void addBothQuizzes() {
    QTest::addColumn<MakeQuiz>("make");
    // A factory, not a dialog, is stored in the row, so each test builds its own dialog, inside
    // any scoped random source it installs. The caller owns the returned pointer.
    QTest::addRow("characteristic") << MakeQuiz([] { return new QuizForm(0); });
    QTest::addRow("bremsstrahlung") << MakeQuiz([] { return new QuizForm(1); });
}

// Both quizzes, each fresh and after two failed attempts.
void addBothQuizzesAfterFailures() {
    QTest::addColumn<MakeQuiz>("make");
    QTest::addColumn<int>("failures");
    for (int failures : {0, 2}) {
        QTest::addRow("characteristic, %d failures", failures)
            << MakeQuiz([] { return new QuizForm(0); }) << failures;
        QTest::addRow("bremsstrahlung, %d failures", failures)
            << MakeQuiz([] { return new QuizForm(1); }) << failures;
    }
}

// Everything the dialog shows agrees with the quiz it shows.
void checkShowsTheQuiz(const QuizForm& dialog) {
    // Compares every widget with the model's state; the model holds 0-based question indices, the
    // dialog's accessors are 1-based.
    const model::Quiz& quiz = dialog.quiz();
    QCOMPARE(dialog.pcQuestions->count(), quiz.pageCount());
    for (int i = 0; i < quiz.pageCount(); ++i) {
        // questionAt(i) is the question shown at tab position i. If questionAt(0) is 8, then ts(9)
        // must be the first tab.
        QWidget* page = dialog.ts(quiz.questionAt(i) + 1);
        QCOMPARE(dialog.pcQuestions->widget(i), page);
        QCOMPARE(dialog.pcQuestions->tabText(i),
                 platform::text("quiz.tab").replace("{number}", QString::number(i + 1)));
        // A screen reader announces the page by its tab caption.
        QCOMPARE(page->accessibleName(), dialog.pcQuestions->tabText(i));
    }
    QCOMPARE(dialog.pcQuestions->currentWidget(), dialog.ts(quiz.shownQuestion() + 1));
    for (int q = 0; q < quiz.pageCount(); ++q) {
        QStringList items;
        for (const std::string& item : quiz.items(q)) items << QString::fromStdString(item);
        // Groups are indexed by question, so their item order must equal the model's current order
        // for that question.
        QCOMPARE(dialog.rg(q + 1)->items(), items);
        // -1 on both sides means nothing is selected.
        QCOMPARE(dialog.rg(q + 1)->itemIndex(), quiz.selected(q));
    }
    QCOMPARE(dialog.windowTitle(), QString::fromStdString(quiz.caption()));
    // Each picture stands at its pair's position, on its own page.
    const model::QuizLayout& layout = model::quizLayout(quiz.definition().work);
    for (std::size_t i = 0; i < quiz.definition().pictureQuestions.size(); ++i)
        for (int position = 0; position < 4; ++position) {
            const auto& pair = quiz.definition().pairs[std::size_t(quiz.pairAt(position))];
            const model::Rect& at = layout.picturePages[i].positions[position];
            // pairAt(position) names the pair placed there, and pair[i] is that pair's 0-based
            // picture within picture question i. If the pair at position 0 holds picture index 2,
            // then picture(i, 3) must stand at positions[0].
            QCOMPARE(dialog.picture(int(i), pair[i] + 1)->pos(), QPoint(at.left, at.top));
        }
}

}  // namespace

// Registers the factory type so it can be used as a QTest data column.
Q_DECLARE_METATYPE(MakeQuiz)

class TestQuizDialogs : public QObject {
    Q_OBJECT
private slots:
    void showsTheQuizAfterEveryStep_data() { addBothQuizzes(); }
    void showsTheQuizAfterEveryStep() {
        QFETCH(MakeQuiz, make);
        for (const quint64 seed : {1ull, 7ull, 2024ull}) {
            support::ScriptedRandomSource random(seed);
            model::ScopedRandomSource use(random);
            platform::ScopedErrorBoxInterceptor box([](const QString&) {});
            std::unique_ptr<QuizForm> dialog(make());
            checkShowsTheQuiz(*dialog);
            for (int attempt = 2; attempt <= 4; ++attempt) {
                answerAllRight(*dialog);
                // Clears question 2 so every attempt fails and reshuffles.
                dialog->rg(2)->setItemIndex(-1);
                // Moves to a different page each round, so the model's shown question changes too.
                dialog->pcQuestions->setCurrentIndex(attempt % dialog->pageCount());
                dialog->bOkClick();
                checkShowsTheQuiz(*dialog);
                // A failed comparison inside checkShowsTheQuiz returns only from that helper; this
                // stops the loop from piling up further failures.
                if (QTest::currentTestFailed()) return;
            }
            dialog->randomizeQuestions();
            checkShowsTheQuiz(*dialog);
            // After changeTabSheets on the first two sheets, the display must still agree with the
            // model.
            dialog->changeTabSheets(dialog->ts(1), dialog->ts(2));
            checkShowsTheQuiz(*dialog);
        }
    }

    void choicesReachTheQuiz_data() { addBothQuizzes(); }
    void choicesReachTheQuiz() {
        QFETCH(MakeQuiz, make);
        std::unique_ptr<QuizForm> dialog(make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const int last = dialog->pageCount();
        dialog->pcQuestions->setCurrentWidget(dialog->ts(last));
        // Choosing a tab updates the model's shown question, which is 0-based.
        QCOMPARE(dialog->quiz().shownQuestion(), last - 1);
        // Lays out the shown page, so the button can be clicked where it stands.
        QApplication::processEvents();
        dialog->rg(last)->button(2)->click();  // as a click of the student's
        // The click's selection reaches the model at index 2.
        QCOMPARE(dialog->quiz().selected(last - 1), 2);
        dialog->rg(last)->setItemIndex(-1);
        // Clearing from code reaches the model too.
        QCOMPARE(dialog->quiz().selected(last - 1), -1);
        answerAllRight(*dialog);
        QVERIFY(dialog->allCorrect());
    }

    void failedAttemptShowsTheBoxOverTheAnswersLeft_data() { addBothQuizzes(); }
    void failedAttemptShowsTheBoxOverTheAnswersLeft() {
        QFETCH(MakeQuiz, make);
        std::unique_ptr<QuizForm> dialog(make());
        answerAllRight(*dialog);
        dialog->rg(1)->setItemIndex(-1);
        dialog->pcQuestions->setCurrentWidget(dialog->ts(3));
        // Recorded before the attempt, so the box can check that the answers are still in place.
        const int selectedBefore = dialog->rg(2)->itemIndex();
        QStringList boxes;
        platform::ScopedErrorBoxInterceptor box([&](const QString& text) {
            boxes << text;
            // These checks run while the box is up: the answers are cleared, and the caption
            // changed, only after the box.
            QCOMPARE(dialog->rg(2)->itemIndex(), selectedBefore);  // still the student's answers
            QCOMPARE(dialog->windowTitle(), platform::text("quiz.caption"));
        });
        dialog->bOkClick();
        QCOMPARE(boxes, QStringList{platform::text("quiz.wrong")});
        QCOMPARE(dialog->attemptNo(), quint16(2));
        // The attempt caption replaces {attempt} with the new attempt number.
        QCOMPARE(dialog->windowTitle(), platform::text("quiz.caption.attempt").replace("{attempt}", "2"));
        QCOMPARE(dialog->pcQuestions->currentWidget(), dialog->ts(3));
        for (int k = 1; k <= dialog->pageCount(); ++k) QCOMPARE(dialog->rg(k)->itemIndex(), -1);
        QCOMPARE(dialog->modalResult(), ModalResult::None);
    }

    void rightAnswersCloseWithOk_data() { addBothQuizzesAfterFailures(); }
    void rightAnswersCloseWithOk() {
        QFETCH(MakeQuiz, make);
        QFETCH(int, failures);
        int boxes = 0;
        platform::ScopedErrorBoxInterceptor box([&](const QString&) { ++boxes; });
        std::unique_ptr<QuizForm> dialog(make());
        // Clicks the button itself, so each failure also goes through the button's signal.
        for (int i = 0; i < failures; ++i) dialog->bOk->click();
        QTimer::singleShot(0, dialog.get(), [&] {
            answerAllRight(*dialog);
            dialog->bOk->click();
        });
        QCOMPARE(dialog->showModal(), ModalResult::OK);
        // Only the failed attempts show a box; the right answers show none.
        QCOMPARE(boxes, failures);
    }

    void quitReturnsCancelOnAnyAttempt_data() { addBothQuizzesAfterFailures(); }
    void quitReturnsCancelOnAnyAttempt() {
        QFETCH(MakeQuiz, make);
        QFETCH(int, failures);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        std::unique_ptr<QuizForm> dialog(make());
        for (int i = 0; i < failures; ++i) dialog->bOkClick();
        QCOMPARE(dialog->bQuit->modalResult(), ModalResult::Abort);  // as preset; the handler overrides it
        answerAllRight(*dialog);  // giving up counts even with every answer right
        QTimer::singleShot(0, dialog->bQuit, &QPushButton::click);
        QCOMPARE(dialog->showModal(), ModalResult::Cancel);
    }

    void keysAndCloseRequests_data() { addBothQuizzes(); }
    void keysAndCloseRequests() {
        QFETCH(MakeQuiz, make);
        int boxes = 0;
        platform::ScopedErrorBoxInterceptor box([&](const QString&) { ++boxes; });
        std::unique_ptr<QuizForm> dialog(make());
        QuizForm& quiz = *dialog;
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
            quiz.close();  // the window system's close request
        });
        QCOMPARE(quiz.showModal(), ModalResult::Cancel);
    }

    // A third work is data: a row of the works' table, its texts and pictures. The chooser offers it, and
    // the one quiz dialog builds its quiz (pages, answers, letters and pictures at their places), shows
    // the model's state and lets a right answer through.
    void aThirdWorkFromTheTableIsBuiltByTheChooserAndTheDialog() {
        // Built before the chooser and the dialog, so both of them see the third work's row.
        support::ThirdWork third;
        Tform_WorkType chooser;
        // Three entries: the two built-in works and the third one.
        QCOMPARE(chooser.rgMain->count(), 3);
        QCOMPARE(chooser.rgMain->itemText(2), QString("Третья работа"));

        // The dialog takes the third work's id rather than 0 or 1.
        QuizForm dialog(third.kWork);
        QCOMPARE(dialog.objectName(), QString("form_ThirdQuestions"));
        QCOMPARE(dialog.pageCount(), 2);
        QCOMPARE(dialog.m(1)->toPlainText(), QString("Первый вопрос третьей работы?"));
        QCOMPARE(dialog.m(2)->toPlainText(), QString("Второй вопрос: где нужная картинка?"));
        QVERIFY(dialog.rg(1)->items().contains("Ответ три"));
        checkShowsTheQuiz(dialog);
        const QStringList pictures{"картинка один", "картинка два", "картинка три", "картинка четыре"};
        for (int j = 1; j <= 4; ++j) {
            // The third work's pictures and letters belong to its second page.
            QCOMPARE(dialog.picture(0, j)->parentWidget(), dialog.ts(2));
            QCOMPARE(dialog.picture(0, j)->accessibleName(), pictures[j - 1]);
            // Each picture's image has been loaded.
            QVERIFY(!dialog.picture(0, j)->pixmap().isNull());
            QCOMPARE(dialog.letter(0, j)->parentWidget(), dialog.ts(2));
        }
        QuizRobot robot([](QuizForm& quiz) {
            answerAllRight(quiz);
            quiz.bOk->click();
        });
        QCOMPARE(dialog.showModal(), ModalResult::OK);
        QCOMPARE(robot.shown, QString("form_ThirdQuestions"));
    }

    void windowAsDesigned_data() {
        QTest::addColumn<MakeQuiz>("make");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("quitFirst");  // in the tab order after the pages
        // In the characteristic quiz "Выход" comes right after the pages; in the bremsstrahlung
        // quiz "Готово" comes first.
        QTest::addRow("characteristic") << MakeQuiz([] { return new QuizForm(0); }) << "fmQuestions" << true;
        QTest::addRow("bremsstrahlung")
            << MakeQuiz([] { return new QuizForm(1); }) << "form_RadQuestions" << false;
    }
    void windowAsDesigned() {
        QFETCH(MakeQuiz, make);
        QFETCH(QString, name);
        QFETCH(bool, quitFirst);
        std::unique_ptr<QuizForm> dialog(make());
        QCOMPARE(dialog->objectName(), name);
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QWidget* afterPages = dialog->pcQuestions->nextInFocusChain();
        while (afterPages != dialog->bQuit && afterPages != dialog->bOk)
            afterPages = afterPages->nextInFocusChain();
        // Which button should follow the pages, and which should follow that one.
        QPushButton* first = quitFirst ? dialog->bQuit : dialog->bOk;
        QPushButton* second = quitFirst ? dialog->bOk : dialog->bQuit;
        QCOMPARE(afterPages, first);
        QCOMPARE(first->nextInFocusChain(), second);
        for (int k = 1; k <= dialog->pageCount(); ++k) {
            const QPlainTextEdit* m = dialog->m(k);
            QVERIFY(m->isReadOnly());
            QCOMPARE(m->palette().color(QPalette::Base), m->palette().color(QPalette::ToolTipBase));
        }
    }

    void textsFitTheirControls_data() { addBothQuizzes(); }
    void textsFitTheirControls() {
        QFETCH(MakeQuiz, make);
        std::unique_ptr<QuizForm> dialog(make());
        QuizForm& quiz = *dialog;
        quiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quiz));
        // All tabs side by side, each wide enough for its caption.
        const QTabBar* tabs = quiz.pcQuestions->tabBar();
        QVERIFY(tabs->tabRect(quiz.pageCount() - 1).right() < quiz.pcQuestions->width());
        for (int i = 0; i < quiz.pageCount(); ++i)
            QVERIFY(tabs->tabRect(i).width() > tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        for (int k = 1; k <= quiz.pageCount(); ++k) {
            quiz.pcQuestions->setCurrentWidget(quiz.ts(k));
            QApplication::processEvents();
            QCOMPARE(quiz.m(k)->verticalScrollBar()->maximum(), 0);
            for (int i = 0; i < 4; ++i) {
                const QRadioButton* b = quiz.rg(k)->button(i);
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
                QVERIFY2(quiz.rg(k)->contentsRect().contains(b->geometry()), qPrintable(b->text()));
            }
            QVERIFY(quiz.ts(k)->rect().contains(quiz.rg(k)->geometry()));
        }
        // Only quizzes with picture questions have pictures, which sit on ts1 and ts6.
        if (!quiz.quiz().definition().pictureQuestions.empty())
            for (int j = 1; j <= 4; ++j) {
                QVERIFY(quiz.ts(1)->rect().contains(quiz.picture(0, j)->geometry()));
                QVERIFY(quiz.ts(6)->rect().contains(quiz.picture(1, j)->geometry()));
                // A letter and the picture beside it do not overlap.
                QVERIFY(!quiz.letter(0, j)->geometry().intersects(quiz.picture(0, j)->geometry()));
                QVERIFY(!quiz.letter(1, j)->geometry().intersects(quiz.picture(1, j)->geometry()));
            }
    }

    // ---- the bremsstrahlung dialog's letters and pictures ----

    void lettersStayAndPicturesFollowTheirPairs() {
        // The first reshuffle places the pairs in order, the second in reverse order.
        std::vector<std::uint32_t> script = {0, 1, 2, 3};
        // Pads the first reshuffle with 11 × 12 zero draws, so the second reshuffle's script
        // begins at 3, 2, 1, 0.
        script.resize(script.size() + 11 * 12, 0);
        script.insert(script.end(), {3, 2, 1, 0});
        script.resize(script.size() + 11 * 12, 0);
        support::ScriptedRandomSource random(1, script);
        model::ScopedRandomSource use(random);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        QuizForm quiz(1);
        const QStringList labels = {"a)", "б)", "в)", "г)"};  // the first a Latin "a"
        // The letters stay at fixed places, whatever the pairs do.
        const QPoint onTs1[4] = {{26, 111}, {228, 111}, {26, 156}, {228, 156}};
        const QPoint onTs6[4] = {{26, 111}, {228, 111}, {26, 221}, {228, 221}};
        // Pair k holds i1_(k+1) and i2_(4-k).
        for (const bool reversed : {false, true}) {
            for (int j = 1; j <= 4; ++j) {
                QCOMPARE(quiz.letter(0, j)->text(), labels[j - 1]);
                QCOMPARE(quiz.letter(1, j)->text(), labels[j - 1]);
                QCOMPARE(quiz.letter(0, j)->pos(), onTs1[j - 1]);
                QCOMPARE(quiz.letter(1, j)->pos(), onTs6[j - 1]);
                // In order, picture j goes to position j - 1; reversed, it goes to 4 - j. For
                // example, j = 1 reversed gives position 3, that is {245, 150} on ts1.
                const int position = reversed ? 4 - j : j - 1;
                QCOMPARE(quiz.picture(0, j)->pos(), kPicturesOnTs1[position]);
                // Picture 5 - j on ts6 shares a pair with picture j on ts1, so both move to the
                // same position.
                QCOMPARE(quiz.picture(1, 5 - j)->pos(), kPicturesOnTs6[position]);
            }
            // Compared with the Latin 'a', not the Cyrillic look-alike.
            QCOMPARE(quiz.letter(0, 1)->text().at(0), QChar(u'a'));
            // With nothing answered this attempt fails and applies the second, reversed reshuffle.
            quiz.bOkClick();
        }
    }

    void clickingAPictureOrALabelSelectsNothing() {
        QuizForm quiz(1);
        quiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quiz));
        for (int page : {1, 6}) {
            quiz.pcQuestions->setCurrentWidget(quiz.ts(page));
            for (int j = 1; j <= 4; ++j) {
                // Clicks on the pictures and the letters must not select an answer.
                QTest::mouseClick(page == 1 ? quiz.picture(0, j) : quiz.picture(1, j), Qt::LeftButton);
                QTest::mouseClick(page == 1 ? quiz.letter(0, j) : quiz.letter(1, j), Qt::LeftButton);
            }
            QCOMPARE(quiz.rg(page)->itemIndex(), -1);
            // The model stays unanswered as well; the model's question index is the page minus 1.
            QCOMPARE(quiz.quiz().selected(page - 1), -1);
        }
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
        QuizForm quiz(1);
        const QLabel* label = question == 1 ? quiz.picture(0, picture) : quiz.picture(1, picture);
        QCOMPARE(label->pixmap().size(), size);
        // Each label is exactly as large as its image.
        QCOMPARE(label->size(), size);
        QCOMPARE(label->parentWidget(), quiz.ts(question));
        // A screen reader says what the picture shows.
        const auto& shows = quiz.quiz().definition().pictureQuestions[question == 1 ? 0 : 1].pictures;
        QCOMPARE(label->accessibleName(), QString::fromStdString(shows[std::size_t(picture - 1)]));
    }

    void twoColumnsFillTopToBottom() {
        QuizForm quiz(1);
        quiz.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quiz));
        // Groups 2 and 3 use two columns: buttons 0 and 1 fill the left column top to bottom, then
        // 2 and 3 the right column, in the same rows.
        for (int k : {2, 3}) {
            quiz.pcQuestions->setCurrentWidget(quiz.ts(k));
            QApplication::processEvents();
            const platform::RadioGroup* g = quiz.rg(k);
            QCOMPARE(g->button(1)->x(), g->button(0)->x());
            QVERIFY(g->button(1)->y() > g->button(0)->y());
            QVERIFY(g->button(2)->x() > g->button(0)->x());
            QCOMPARE(g->button(2)->y(), g->button(0)->y());
            QCOMPARE(g->button(3)->y(), g->button(1)->y());
        }
        // These groups use one column: the last button is aligned with the first.
        for (int k : {1, 4, 5, 6, 7}) QCOMPARE(quiz.rg(k)->button(3)->x(), quiz.rg(k)->button(0)->x());
    }
};

QTEST_MAIN(TestQuizDialogs)
#include "test_quiz_dialogs.moc"
