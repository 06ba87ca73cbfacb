// The bench's type and voltage controls as a window has them: the track bar's keys, the student's clicks
// on the type selector, and the start states that the chosen work and the real command line give.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "main_window_support.h"
#include "platform/hints.h"
#include "platform/message_box.h"
#include "platform/window_builder.h"

using namespace support;

// Each test builds its own bench with makeBench, so no window state carries over from one test to
// the next.
class TestMainWindowEmission : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installCoreErrorBox(); }
    // Each test runs under the US English locale, and cleanup puts back the C locale, so number
    // texts in one test never depend on a locale left by another.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void trackBarKeys() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        // Selecting emission first makes the voltage controls the ones in use; with absorption the
        // voltage group is hidden.
        w.rg_Type->setItemIndex(1);
        w.show();
        QTest::keyClick(w.Voltage_Track, Qt::Key_Right);
        // The voltages are the ones the model reports for each track position, so the expected
        // numbers are not evenly spaced: Right gives 21400, PageUp then 42200, and Left from there
        // 31800.
        QCOMPARE(w.model().Voltage(), 21400);
        QTest::keyClick(w.Voltage_Track, Qt::Key_PageUp);
        QCOMPARE(w.model().Voltage(), 42200);
        // The label is built from the catalogue template by putting the voltage in place of
        // {voltage}.
        QCOMPARE(w.Voltage_lb->text(), platform::text("bench.Voltage_lb.text").replace("{voltage}", "42200"));
        QTest::keyClick(w.Voltage_Track, Qt::Key_Left);
        QCOMPARE(w.Voltage_lb->text(), platform::text("bench.Voltage_lb.text").replace("{voltage}", "31800"));
    }

    // Only a real change of type runs the type handler.
    void switchingTypeRunsOnlyOnAChange() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.show();
        w.rg_Type->button(1)->click();  // the student's click
        QCOMPARE(w.rg_Type->itemIndex(), 1);
        QVERIFY(!w.GroupBox3->isHidden());
        QCOMPARE(platform::hintOf(w.imGraphics), emissionHint());
        w.bbGo->click();
        w.rg_Type->button(1)->click();  // clicking the selected item changes nothing
        // Zoom staying enabled shows that no handler ran, since the real switch to absorption just
        // below disables it.
        QVERIFY(w.bbZoom->isEnabled());
        w.rg_Type->button(0)->click();
        QVERIFY(w.GroupBox3->isHidden());
        QVERIFY(!w.bbZoom->isEnabled());
    }

    // The chosen work sets the type before the window is shown; the first argument has the last word.
    void startStates_data() {
        // The columns give the chosen work, the command line, the type and selector visibility
        // expected once shown, and how often the type handler runs while the work is written and
        // while the window is first shown.
        QTest::addColumn<int>("work");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("selectorShown");
        QTest::addColumn<int>("clicksInChooser");
        QTest::addColumn<int>("clicksInShow");
        const QStringList none;
        // clang-format off
        QTest::addRow("work 0, no argument")            << 0 << none                        << 0 << true  << 0 << 0;
        QTest::addRow("work 0, other argument")         << 0 << QStringList{"-zxdpd"}       << 0 << true  << 0 << 0;
        // Only an exact "-1" or "-12" as the first argument counts: "-01", "-1 " with its space,
        // "-120" and any later argument leave the work's own state.
        QTest::addRow("work 0, -1")                     << 0 << QStringList{"-1"}           << 1 << false << 0 << 1;
        QTest::addRow("work 0, -12")                    << 0 << QStringList{"-12"}          << 0 << true  << 0 << 0;
        QTest::addRow("work 1, no argument")            << 1 << none                        << 1 << false << 1 << 0;
        QTest::addRow("work 1, -1")                     << 1 << QStringList{"-1"}           << 1 << false << 1 << 0;
        // Work 1 sets emission with one click in the chooser, then "-12" turns it back to
        // absorption on show with a second click, and the selector stays hidden.
        QTest::addRow("work 1, -12")                    << 1 << QStringList{"-12"}          << 0 << false << 1 << 1;
        QTest::addRow("work 0, -1 as second argument")  << 0 << QStringList{"-zxdpd", "-1"} << 0 << true  << 0 << 0;
        QTest::addRow("work 0, -1 then more")           << 0 << QStringList{"-1", "-12"}    << 1 << false << 0 << 1;
        QTest::addRow("work 0, -01")                    << 0 << QStringList{"-01"}          << 0 << true  << 0 << 0;
        QTest::addRow("work 0, quoted \"-1 \"")         << 0 << QStringList{"-1 "}          << 0 << true  << 0 << 0;
        QTest::addRow("work 1, -12 as second argument") << 1 << QStringList{"x", "-12"}     << 1 << false << 1 << 0;
        QTest::addRow("work 1, -120")                   << 1 << QStringList{"-120"}         << 1 << false << 1 << 0;
        // clang-format on
    }

    // The expected click counts only add up if the handler runs on changes alone: "-12" under work
    // 0 finds absorption already set and runs nothing.
    void startStates() {
        QFETCH(int, work);
        QFETCH(QStringList, arguments);
        QFETCH(int, type);
        QFETCH(bool, selectorShown);
        QFETCH(int, clicksInChooser);
        QFETCH(int, clicksInShow);
        auto bench = makeBench(arguments);
        Tform_Main& w = bench->w;
        int clicks = 0;
        // The counter wraps rg_TypeClick, so the window reacts as with its own handler while every
        // run is counted.
        w.rg_Type->setOnClick([&] {
            ++clicks;
            w.rg_TypeClick();
        });
        // What the start-up sequence has the bench write when the work is chosen.
        w.writeChoice(model::chooseWork(work));
        // Clicks are checked here, before show, to tell the chooser's runs from those the command
        // line adds on show.
        QCOMPARE(clicks, clicksInChooser);

        w.show();
        QCOMPARE(clicks - clicksInChooser, clicksInShow);
        QCOMPARE(w.rg_Type->itemIndex(), type);
        QCOMPARE(!w.rg_Type->isHidden(), selectorShown);
        QCOMPARE(w.GroupBox3->isHidden(), type == 0);
        QCOMPARE(platform::hintOf(w.imGraphics),
                 type == 0 ? absorptionHint() : emissionHint());

        // Shown once: showing the window again does not apply the command line again.
        w.rg_Type->setItemIndex(1 - type);
        w.hide();
        w.show();
        QCOMPARE(w.rg_Type->itemIndex(), 1 - type);
    }

    // Qt's own options must not shift which argument counts as the first.
    void firstArgumentIsTakenBeforeQtsOptions() {
        // The capture is given the raw argv, as before Qt takes its own options out; the program
        // name is dropped and "-platform" stays the first argument.
        const char* argv[] = {"/usr/bin/xray-spectra", "-platform", "offscreen", "-1"};
        platform::ScopedStartupArguments restore({});
        platform::captureStartupArguments(4, argv);
        QCOMPARE(platform::startupArguments(), QStringList({"-platform", "offscreen", "-1"}));
        QCOMPARE(platform::firstStartupArgument(), QString("-platform"));
        const char* quoted[] = {"xray-spectra", "-1 "};
        platform::captureStartupArguments(2, quoted);
        // A quoted argument keeps its trailing space, which is why "-1 " does not count as "-1".
        QCOMPARE(platform::firstStartupArgument(), QString("-1 "));
        // With only the program name, there is no first argument and the result is an empty
        // string.
        platform::captureStartupArguments(1, quoted);
        QCOMPARE(platform::firstStartupArgument(), QString());
    }
};

QTEST_MAIN(TestMainWindowEmission)
#include "test_main_window_emission.moc"
