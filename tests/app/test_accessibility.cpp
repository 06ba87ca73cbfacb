// Every control of every window has a name a screen reader can say: its caption, or its short hint where
// it has none; the plot and the readout say what they show.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/quiz_dialog.h"
#include "app/work_chooser.h"
#include "platform/window_builder.h"

namespace {

QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The controls of a window: every widget the window names, and every button.
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            controls << w;
        else if (qobject_cast<QAbstractButton*>(w))
            controls << w;
    return controls;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasAName_data() {
        QTest::addColumn<std::function<QWidget*()>>("create");
        QTest::addColumn<int>("minimumControls");
        QTest::addRow("About box") << std::function<QWidget*()>([] { return new TAboutDlg; }) << 8;
        QTest::addRow("work chooser") << std::function<QWidget*()>([] { return new Tform_WorkType; }) << 4;
        QTest::addRow("main window") << std::function<QWidget*()>([] { return new Tform_Main; }) << 24;
        QTest::addRow("characteristic-spectra quiz")
            << std::function<QWidget*()>([] { return new QuizForm(0); }) << 9 * 3 + 2;
        QTest::addRow("bremsstrahlung quiz")
            << std::function<QWidget*()>([] { return new QuizForm(1); }) << 7 * 3 + 16 + 2;
    }
    void everyControlHasAName() {
        QFETCH(std::function<QWidget*()>, create);
        QFETCH(int, minimumControls);
        std::unique_ptr<QWidget> window(create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QList<QWidget*> controls = controlsOf(window.get());
        QVERIFY2(controls.size() >= minimumControls, qPrintable(QString::number(controls.size())));
        for (QWidget* w : controls)
            QVERIFY2(!accessibleName(w).trimmed().isEmpty(),
                     qPrintable(QString("%1 (%2) has no accessible name")
                                    .arg(w->objectName(), w->metaObject()->className())));
        window->hide();
    }

    void plotAndReadoutSayWhatTheyShow() {
        Tform_Main bench;
        bench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bench));
        bench.bbGo->click();  // barium, absorption
        QCOMPARE(accessibleName(bench.imGraphics),
                 platform::text("bench.imGraphics.name.titled")
                     .replace("{title}", platform::text("spectrum.absorption.title").replace("{element}", "Ba")));
        const auto readoutName = [](const QString& value) {
            return platform::text("bench.st_WaveLength.name").replace("{value}", value);
        };
        QCOMPARE(accessibleName(bench.st_WaveLength), readoutName(bench.st_WaveLength->text()));
        bench.scbMain->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(accessibleName(bench.st_WaveLength), readoutName(bench.st_WaveLength->text()));
        QVERIFY(bench.st_WaveLength->text() != "0.000");
        bench.hide();
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
