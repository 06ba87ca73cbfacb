// The admission gate: which quiz it shows for which work and first argument, and what the quiz's result
// means for the start-up.
#include <QtTest>

#include "app/admission_gate.h"
#include "build_settings.h"
#include "platform/message_box.h"
#include "quiz_test_support.h"

namespace {

enum class Student { GivesUp, AnswersRight, Closes };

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
        QTest::addRow("work 2, no quiz") << 2 << QStringList() << Student::GivesUp << "" << true;
        QTest::addRow("work -1, no quiz") << -1 << QStringList() << Student::GivesUp << "" << true;
    }
    void gateShowsTheQuizOfTheWorkUnlessSkipped() {
        QFETCH(int, work);
        QFETCH(QStringList, arguments);
        QFETCH(Student, student);
        QFETCH(QString, shown);
        QFETCH(bool, goesOn);
        platform::ScopedErrorBoxInterceptor box([](const QString&) {});
        QuizRobot robot([student](QuizForm& quiz) {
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
        });
        std::unique_ptr<platform::Form> kept;
        QCOMPARE(runAdmissionGate(work, arguments, kept), goesOn);
        QCOMPARE(robot.shown, shown);
        // The quiz shown is handed over, to live on with the program's other windows.
        QCOMPARE(kept ? kept->objectName() : QString(), shown);
    }
};

QTEST_MAIN(TestAdmissionGate)
#include "test_admission_gate.moc"
