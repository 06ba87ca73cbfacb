// The desktop's start-up loop run whole, as the program runs it: the About box, the chooser, the
// admission gate's quiz for which work and first argument, and whether the bench is shown after it.
#include <QPointer>
#include <QtTest>
#include <vector>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/work_chooser.h"
#include "build_settings.h"
#include "platform/message_box.h"
#include "quiz_test_support.h"

namespace {

enum class Student { GivesUp, AnswersRight, Closes };

// Acts on each of the program's windows once, from inside its modal loop, as a student would: OK on the
// About box, `work` chosen with "Выбрать", the quiz as `student` does it, and the bench closed at once.
class StartupRobot : public QObject {
public:
    StartupRobot(int work, Student student) {
        connect(&m_timer, &QTimer::timeout, this, [this, work, student] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || m_done.contains(w)) continue;
                if (auto* about = qobject_cast<TAboutDlg*>(w)) {
                    m_done << w;
                    shown << "about";
                    about->OKBtn->click();
                } else if (auto* chooser = qobject_cast<Tform_WorkType*>(w)) {
                    m_done << w;
                    shown << "chooser";
                    chooser->rgMain->setItemIndex(work);
                    chooser->bGo->click();
                } else if (auto* quiz = qobject_cast<QuizForm*>(w)) {
                    m_done << w;
                    shown << quiz->objectName();
                    act(*quiz, student);
                } else if (auto* bench = qobject_cast<Tform_Main*>(w)) {
                    m_done << w;
                    shown << "bench";
                    bench->close();
                }
                return;
            }
        });
        m_timer.start(1);
    }

    QStringList shown;  // the windows in the order they were shown

private:
    static void act(QuizForm& quiz, Student student) {
        switch (student) {
            case Student::GivesUp:
                quiz.bQuit->click();
                break;
            case Student::Closes:
                quiz.close();
                break;
            case Student::AnswersRight:
                quiz.bOk->click();  // a failed attempt first, then the right answers
                answerAllRight(quiz);
                quiz.bOk->click();
                break;
        }
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_done;
};

// The first argument that lets a student past the gate, as configured at build time
// (XRAY_QUIZ_SKIP_ARGUMENT); empty when skipping is turned off.
QString quizSkipArgument() {
    return QString::fromUtf8(build_settings::kQuizSkipArgument);
}

}  // namespace

Q_DECLARE_METATYPE(Student)

class TestAdmissionGate : public QObject {
    Q_OBJECT
private slots:
    void gateShowsTheQuizOfTheWorkUnlessSkipped_data() {
        QTest::addColumn<int>("work");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Student>("student");
        QTest::addColumn<QString>("shown");  // the class of the quiz shown, empty for none
        QTest::addColumn<bool>("goesOn");

        const QString skip = quizSkipArgument();
        QTest::addRow("work 0, no argument, gives up")
            << 0 << QStringList() << Student::GivesUp << "fmQuestions" << false;
        QTest::addRow("work 0, no argument, closes the window")
            << 0 << QStringList() << Student::Closes << "fmQuestions" << false;
        QTest::addRow("work 0, no argument, answers right")
            << 0 << QStringList() << Student::AnswersRight << "fmQuestions" << true;
        QTest::addRow("work 0, other first argument")
            << 0 << QStringList{"-1"} << Student::GivesUp << "fmQuestions" << false;
        QTest::addRow("work 1, no argument, gives up")
            << 1 << QStringList() << Student::GivesUp << "form_RadQuestions" << false;
        QTest::addRow("work 1, no argument, closes the window")
            << 1 << QStringList() << Student::Closes << "form_RadQuestions" << false;
        QTest::addRow("work 1, no argument, answers right")
            << 1 << QStringList() << Student::AnswersRight << "form_RadQuestions" << true;
        if (skip.isEmpty()) {
            // Skipping turned off in this build: not even an empty first argument gets past.
            QTest::addRow("work 0, empty first argument")
                << 0 << QStringList{QString()} << Student::GivesUp << "fmQuestions" << false;
            return;
        }
        QTest::addRow("work 0, skip argument first")
            << 0 << QStringList{skip} << Student::GivesUp << "" << true;
        QTest::addRow("work 0, skip argument second")
            << 0 << QStringList{"-1", skip} << Student::GivesUp << "fmQuestions" << false;
        if (skip.toUpper() != skip)
            QTest::addRow("work 0, skip argument in capitals")
                << 0 << QStringList{skip.toUpper()} << Student::GivesUp << "fmQuestions" << false;
        QTest::addRow("work 1, skip argument first")
            << 1 << QStringList{skip} << Student::GivesUp << "" << true;
        QTest::addRow("work 1, skip argument second")
            << 1 << QStringList{"-12", skip} << Student::GivesUp << "form_RadQuestions" << false;
        QTest::addRow("work 0, skip argument with a blank")
            << 0 << QStringList{skip + " "} << Student::GivesUp << "fmQuestions" << false;
    }
    void gateShowsTheQuizOfTheWorkUnlessSkipped() {
        QFETCH(int, work);
        QFETCH(QStringList, arguments);
        QFETCH(Student, student);
        QFETCH(QString, shown);
        QFETCH(bool, goesOn);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        std::vector<std::string> args;
        for (const QString& a : arguments) args.push_back(a.toStdString());
        model::StartupSequence sequence({.arguments = args, .skipArgument = build_settings::kQuizSkipArgument});
        StartupWindows windows;
        StartupRobot robot(work, student);
        runStartupSequence(sequence, windows);

        QStringList expected{"about", "chooser"};
        if (!shown.isEmpty()) expected << shown;
        if (goesOn) expected << "bench";
        QCOMPARE(robot.shown, expected);
        QCOMPARE(windows.selection(), work);
        // The chosen work reached the bench through the sequence: its type as the work's row says.
        QCOMPARE(windows.bench()->rg_Type->itemIndex(), model::chooseWork(work).spectrumType);
        QCOMPARE(sequence.next(model::ModalResult::OK, work).kind, model::StartupStepKind::End);  // it ended
    }
};

QTEST_MAIN(TestAdmissionGate)
#include "test_admission_gate.moc"
