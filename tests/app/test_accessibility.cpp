// Every control of every window has a name a screen reader can say: its caption, or its short hint where
// it has none; the plot and the readout say what they show.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/quiz_dialog.h"
#include "app/work_chooser.h"
#include "model/curve_reading.h"
#include "platform/command_line.h"
#include "platform/tone_player.h"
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

QString accessibleDescription(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Description) : QString();
}

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A player that keeps what it was given instead of playing it.
class CapturedTones : public platform::TonePlayer {
public:
    void play(const std::vector<model::Tone>& tones) override { batches.push_back(tones); }
    std::vector<std::vector<model::Tone>> batches;
};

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
                 platform::text("bench.spectrum.name.titled")
                     .replace("{title}", platform::text("spectrum.absorption.title").replace("{element}", "Ba")));
        const auto readoutName = [](const QString& value) {
            return platform::text("bench.wavelength.name").replace("{value}", value);
        };
        QCOMPARE(accessibleName(bench.st_WaveLength), readoutName(bench.st_WaveLength->text()));
        bench.scbMain->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(accessibleName(bench.st_WaveLength), readoutName(bench.st_WaveLength->text()));
        QVERIFY(bench.st_WaveLength->text() != "0.000");
        bench.hide();
    }

    // The cursors say where they stand: the reading and the curve under them, then their keys; the
    // feature keys move the bar to where the curve jumps; the zoomed plot names its element and centre.
    void cursorsSayWhereTheyStand() {
        Tform_Main bench;
        bench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bench));
        const model::BenchView& v = bench.model().view();
        const QString keys = platform::text("bench.cursor.keys");
        QCOMPARE(accessibleDescription(bench.scbMain), keys);  // before a plot: the keys alone
        bench.bbGo->click();                                  // barium, absorption
        QCOMPARE(accessibleDescription(bench.imGraphics), fromUtf8(v.plotDescription));
        QVERIFY(!v.plotDescription.empty());
        bench.scbMain->setFocus();
        const auto& places = bench.model().curve(model::PlotRange::Full).places();
        QVERIFY(places.size() >= 2);
        QTest::keyClick(bench.scbMain, Qt::Key_BracketRight);
        QCOMPARE(bench.scbMain->value(), places[0].stop);
        QCOMPARE(accessibleDescription(bench.scbMain), fromUtf8(v.mainCursorText) + ". " + keys);
        QVERIFY(v.mainCursorText.find(platform::text("bench.cursor.fall").toStdString()) != std::string::npos);
        QCOMPARE(bench.st_WaveLength->text(), fromUtf8(v.readout));
        // The same key under a Cyrillic layout gives its letter.
        QKeyEvent hardSign(QEvent::KeyPress, 0x042A, Qt::NoModifier, QString::fromUtf8("ъ"));
        QApplication::sendEvent(bench.scbMain, &hardSign);
        QCOMPARE(bench.scbMain->value(), places[1].stop);
        QTest::keyClick(bench.scbMain, Qt::Key_BracketLeft);
        QCOMPARE(bench.scbMain->value(), places[0].stop);
        QTest::keyClick(bench.scbMain, Qt::Key_Right);
        QCOMPARE(bench.scbMain->value(), places[0].stop + 1);
        QVERIFY(accessibleDescription(bench.scbMain).startsWith(fromUtf8(v.mainCursorText) + ". "));
        // Ctrl with the key is not the key.
        QTest::keyClick(bench.scbMain, Qt::Key_BracketRight, Qt::ControlModifier);
        QCOMPARE(bench.scbMain->value(), places[0].stop + 1);

        QCOMPARE(accessibleName(bench.imZoom), platform::text("bench.zoom_spectrum.name"));
        bench.bbZoom->click();
        QCOMPARE(accessibleName(bench.imZoom), fromUtf8(v.zoomName));
        QVERIFY(v.zoomName.find("Ba") != std::string::npos);
        QCOMPARE(accessibleDescription(bench.imZoom), fromUtf8(v.zoomDescription));
        bench.scbZoom->setFocus();
        QTest::keyClick(bench.scbZoom, Qt::Key_End);
        QCOMPARE(accessibleDescription(bench.scbZoom), fromUtf8(v.zoomCursorText) + ". " + keys);
        bench.hide();
    }

    // The sound: off at start, and then nothing is played and no player made; on (its key, or sound=on on
    // the command line), each move plays the model's tone for the curve under the cursor, and the play
    // key the whole plot. Captured instead of played.
    void soundPlaysTheModelsTones() {
        CapturedTones captured;
        platform::ScopedTonePlayer scoped(captured);
        Tform_Main bench;
        bench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bench));
        bench.bbGo->click();
        bench.scbMain->setFocus();
        QTest::keyClick(bench.scbMain, Qt::Key_PageDown);
        QTest::keyClick(bench.scbMain, Qt::Key_Apostrophe);
        QVERIFY(captured.batches.empty());
        QVERIFY(!platform::systemTonePlayerMade());

        QTest::keyClick(bench.scbMain, Qt::Key_Backslash);
        QVERIFY(bench.model().view().soundOn);
        const model::CurveReading& curve = bench.model().curve(model::PlotRange::Full);
        for (int press = 0; press < 5; ++press) {
            captured.batches.clear();
            QTest::keyClick(bench.scbMain, Qt::Key_PageDown);
            const int at = bench.scbMain->value();
            QVERIFY(curve.heightPercent(at).has_value());
            QCOMPARE(captured.batches.size(), std::size_t(1));
            QCOMPARE(captured.batches[0].size(), std::size_t(1));
            QCOMPARE(captured.batches[0][0].frequency, model::toneFrequency(*curve.heightPercent(at)));
        }
        captured.batches.clear();
        QTest::keyClick(bench.scbMain, Qt::Key_Apostrophe);
        QCOMPARE(captured.batches.size(), std::size_t(1));
        QCOMPARE(int(captured.batches[0].size()), bench.scbMain->maximum() + 1);
        QTest::keyClick(bench.scbMain, Qt::Key_Backslash);
        QVERIFY(!bench.model().view().soundOn);
        QVERIFY(!platform::systemTonePlayerMade());
        bench.hide();
    }

    // sound=on on the command line is an option, not an argument: the first argument stays the first.
    void soundOptionOnTheCommandLine() {
        platform::ScopedStartupArguments arguments({"sound=on", "-1", "lang=en"});
        QCOMPARE(platform::startupArguments(), QStringList({"-1"}));
        QCOMPARE(platform::firstStartupArgument(), QString("-1"));
        QCOMPARE(platform::startupOption("sound"), QString("on"));
        QCOMPARE(platform::startupOption("volume"), QString());
        Tform_Main bench;
        bench.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bench));
        QVERIFY(bench.model().view().soundOn);
        QCOMPARE(bench.model().view().typeIndex, 1);
        bench.hide();
        platform::ScopedStartupArguments dashed({"-style=fusion", "sound=off"});
        QCOMPARE(platform::firstStartupArgument(), QString("-style=fusion"));
        QCOMPARE(platform::startupOption("sound"), QString("off"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
