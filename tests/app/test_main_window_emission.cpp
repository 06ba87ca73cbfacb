// The bench in emission mode: the voltage, the emission plots and readouts, switching the spectrum type,
// and the start states that the chosen work and the command line give.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "platform/hints.h"
#include "main_window_support.h"
#include "platform/message_box.h"

using namespace support;

class TestMainWindowEmission : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installCoreErrorBox(); }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void voltageFollowsTheTrackBar_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("voltage");
        QTest::addColumn<QString>("label");
        const int volts[] = {11000, 21400, 31800, 42200, 52600, 63000, 73400, 83800, 94200, 104600, 115000};
        for (int p = 0; p <= 10; ++p)
            QTest::addRow("position %d", p) << p << volts[p] << QString("V = %1 В").arg(volts[p]);
    }

    void voltageFollowsTheTrackBar() {
        QFETCH(int, position);
        QFETCH(int, voltage);
        QFETCH(QString, label);
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.Voltage_Track->setValue(10 - position);  // come from elsewhere, so that every row is a change
        w.Voltage_Track->setValue(position);
        QCOMPARE(w.Voltage, voltage);
        QCOMPARE(w.Voltage_lb->text(), label);
    }

    void trackBarKeys() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.rg_Type->setItemIndex(1);
        w.show();
        QTest::keyClick(w.Voltage_Track, Qt::Key_Right);
        QCOMPARE(w.Voltage, 21400);
        QTest::keyClick(w.Voltage_Track, Qt::Key_PageUp);
        QCOMPARE(w.Voltage, 42200);
        QCOMPARE(w.Voltage_lb->text(), QString("V = 42200 В"));
        QTest::keyClick(w.Voltage_Track, Qt::Key_Left);
        QCOMPARE(w.Voltage_lb->text(), QString("V = 31800 В"));
    }

    void bariumAt21400Volts() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.rg_Type->setItemIndex(1);
        w.Voltage_Track->setValue(1);
        w.bbGo->click();
        QCOMPARE(w.stTitle->text(), QString("Зависимость спектральной плотности интенсивности от длины волны "
                                            "для Ba при напряжении 21400В"));
        QCOMPARE(w.Voltage_lb->text(), QString("V = 21400 В"));
        QVERIFY(w.imGraphics->bitmap() == emissionPlot(element("Ba"), 21400, 0));
        QCOMPARE(w.st_WaveLength->text(), QString("0.000"));
        QVERIFY(w.imY->isHidden());
        QVERIFY(!w.imY2->isHidden());
        QVERIFY(!w.imX->isHidden());
        QVERIFY(w.scbMain->isEnabled());
        QVERIFY(w.bbZoom->isEnabled());
    }

    // A new voltage waits for the next plot; a zoom uses it around the cursor of the plot shown.
    void trackBarAfterAPlotChangesOnlyTheLabel() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.rg_Type->setItemIndex(1);
        w.Voltage_Track->setValue(1);
        w.bbGo->click();
        moveBar(w.scbMain, 31);
        const spectra::Bitmap plot = w.imGraphics->bitmap();
        const QString title = w.stTitle->text(), readout = w.st_WaveLength->text();

        w.Voltage_Track->setValue(6);
        QCOMPARE(w.Voltage_lb->text(), QString("V = 73400 В"));
        QVERIFY(w.imGraphics->bitmap() == plot);
        QCOMPARE(w.stTitle->text(), title);
        QCOMPARE(w.st_WaveLength->text(), readout);
        QVERIFY(w.bbZoom->isEnabled());

        w.bbZoom->click();
        const auto centre = spectra::single(31 / spectra::ScaleX);
        QVERIFY(w.imZoom->bitmap() == zoomedEmissionPlot(element("Ba"), 73400, centre, 0));
        QVERIFY(w.imGraphics->bitmap() == plot);
        QCOMPARE(w.stTitle->text(), title);
    }

    void emissionReadouts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("zoom0");
        QTest::addColumn<QString>("zoom80");
        QTest::addColumn<QString>("zoom161");
        struct Row {
            int offset;
            const char *main, *z0, *z80, *z161;
        };
        const Row rows[] = {
            {0, "0.000", "-0.100", "-0.001", "0.100"}, {10, "0.195", "0.095", "0.194", "0.295"},
            {100, "1.950", "1.850", "1.949", "2.050"}, {200, "3.900", "3.800", "3.899", "4.000"},
            {364, "7.100", "6.997", "7.097", "7.197"},
        };
        for (const char* locale : {"en_US", "ru_RU"})
            for (const Row& r : rows)
                QTest::addRow("%s, offset %d", locale, r.offset)
                    << QString(locale) << r.offset << r.main << r.z0 << r.z80 << r.z161;
    }

    void emissionReadouts() {
        QFETCH(QString, locale);
        QFETCH(int, offset);
        QFETCH(QString, main);
        QFETCH(QString, zoom0);
        QFETCH(QString, zoom80);
        QFETCH(QString, zoom161);
        QLocale::setDefault(QLocale(locale));
        auto separated = [&](QString text) { return locale == "ru_RU" ? text.replace('.', ',') : text; };
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.rg_Type->setItemIndex(1);
        w.bbGo->click();
        moveBar(w.scbMain, offset);
        QCOMPARE(w.st_WaveLength->text(), separated(main));

        w.bbZoom->click();
        const auto centre = spectra::single(offset / spectra::ScaleX);
        QVERIFY(w.imZoom->bitmap() == zoomedEmissionPlot(element("Ba"), 11000, centre, 0));
        moveBar(w.scbZoom, 80);
        QCOMPARE(w.st_WaveLength->text(), separated(zoom80));
        moveBar(w.scbZoom, 161);
        QCOMPARE(w.st_WaveLength->text(), separated(zoom161));
        moveBar(w.scbZoom, 0);
        QCOMPARE(w.st_WaveLength->text(), separated(zoom0));
    }

    // A change of type keeps the plot, its title and caption; the cursor then reads by the other formula.
    void switchingTypeKeepsThePlot_data() {
        QTest::addColumn<int>("plotType");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("readout");
        QTest::addRow("emission plot read as absorption, offset 100") << 1 << 100 << "88.100";
        QTest::addRow("emission plot read as absorption, offset 364") << 1 << 364 << "1.25E007";
        QTest::addRow("absorption plot read as emission, offset 364") << 0 << 364 << "1.050";
    }

    void switchingTypeKeepsThePlot() {
        QFETCH(int, plotType);
        QFETCH(int, offset);
        QFETCH(QString, readout);
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.rg_Type->setItemIndex(plotType);
        w.bbGo->click();
        w.bbZoom->click();
        const spectra::Bitmap plot = w.imGraphics->bitmap(), zoom = w.imZoom->bitmap();
        const QString title = w.stTitle->text(), before = w.st_WaveLength->text();
        const bool yShown = !w.imY->isHidden(), y2Shown = !w.imY2->isHidden();

        w.rg_Type->setItemIndex(1 - plotType);
        QCOMPARE(w.GroupBox3->isHidden(), plotType == 1);
        QCOMPARE(platform::hintOf(w.imGraphics),
                 plotType == 1 ? Tform_Main::absorptionHint() : Tform_Main::emissionHint());
        QVERIFY(!w.bbZoom->isEnabled());
        QVERIFY(w.imGraphics->bitmap() == plot);
        QVERIFY(w.imZoom->bitmap() == zoom);
        QCOMPARE(w.stTitle->text(), title);
        QCOMPARE(w.st_WaveLength->text(), before);
        QCOMPARE(!w.imY->isHidden(), yShown);
        QCOMPARE(!w.imY2->isHidden(), y2Shown);

        moveBar(w.scbMain, offset);
        QCOMPARE(w.st_WaveLength->text(), readout);
        QVERIFY(w.imGraphics->bitmap() != plot);  // only the cursor has moved
        spectra::Bitmap expected = plot;
        spectra::DrawCursor(expected, 0);
        spectra::DrawCursor(expected, std::uint16_t(offset));
        QVERIFY(w.imGraphics->bitmap() == expected);
    }

    void switchingTypeRunsOnlyOnAChange() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.show();
        w.rg_Type->button(1)->click();  // the student's click
        QCOMPARE(w.rg_Type->itemIndex(), 1);
        QVERIFY(!w.GroupBox3->isHidden());
        QCOMPARE(platform::hintOf(w.imGraphics), Tform_Main::emissionHint());
        w.bbGo->click();
        w.rg_Type->button(1)->click();  // clicking the selected item changes nothing
        QVERIFY(w.bbZoom->isEnabled());
        w.rg_Type->button(0)->click();
        QVERIFY(w.GroupBox3->isHidden());
        QVERIFY(!w.bbZoom->isEnabled());
    }

    // The chosen work sets the type before the window is shown; the first argument has the last word.
    void startStates_data() {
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
        QTest::addRow("work 0, -1")                     << 0 << QStringList{"-1"}           << 1 << false << 0 << 1;
        QTest::addRow("work 0, -12")                    << 0 << QStringList{"-12"}          << 0 << true  << 0 << 0;
        QTest::addRow("work 1, no argument")            << 1 << none                        << 1 << false << 1 << 0;
        QTest::addRow("work 1, -1")                     << 1 << QStringList{"-1"}           << 1 << false << 1 << 0;
        QTest::addRow("work 1, -12")                    << 1 << QStringList{"-12"}          << 0 << false << 1 << 1;
        QTest::addRow("work 0, -1 as second argument")  << 0 << QStringList{"-zxdpd", "-1"} << 0 << true  << 0 << 0;
        QTest::addRow("work 0, -1 then more")           << 0 << QStringList{"-1", "-12"}    << 1 << false << 0 << 1;
        QTest::addRow("work 0, -01")                    << 0 << QStringList{"-01"}          << 0 << true  << 0 << 0;
        QTest::addRow("work 0, quoted \"-1 \"")         << 0 << QStringList{"-1 "}          << 0 << true  << 0 << 0;
        QTest::addRow("work 1, -12 as second argument") << 1 << QStringList{"x", "-12"}     << 1 << false << 1 << 0;
        QTest::addRow("work 1, -120")                   << 1 << QStringList{"-120"}         << 1 << false << 1 << 0;
        // clang-format on
    }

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
        w.rg_Type->setOnClick([&] {
            ++clicks;
            w.rg_TypeClick();
        });
        // What the work chooser does through the global reference.
        form_Main->rg_Type->setItemIndex(work);
        if (work == 1) form_Main->rg_Type->hide();
        QCOMPARE(clicks, clicksInChooser);

        w.show();
        QCOMPARE(clicks - clicksInChooser, clicksInShow);
        QCOMPARE(w.rg_Type->itemIndex(), type);
        QCOMPARE(!w.rg_Type->isHidden(), selectorShown);
        QCOMPARE(w.GroupBox3->isHidden(), type == 0);
        QCOMPARE(platform::hintOf(w.imGraphics),
                 type == 0 ? Tform_Main::absorptionHint() : Tform_Main::emissionHint());

        // Shown once: showing the window again does not apply the command line again.
        w.rg_Type->setItemIndex(1 - type);
        w.hide();
        w.show();
        QCOMPARE(w.rg_Type->itemIndex(), 1 - type);
    }

    // Qt's own options must not shift which argument counts as the first.
    void firstArgumentIsTakenBeforeQtsOptions() {
        const char* argv[] = {"/usr/bin/xray-spectra", "-platform", "offscreen", "-1"};
        platform::ScopedStartupArguments restore({});
        platform::captureStartupArguments(4, argv);
        QCOMPARE(platform::startupArguments(), QStringList({"-platform", "offscreen", "-1"}));
        QCOMPARE(platform::firstStartupArgument(), QString("-platform"));
        const char* quoted[] = {"xray-spectra", "-1 "};
        platform::captureStartupArguments(2, quoted);
        QCOMPARE(platform::firstStartupArgument(), QString("-1 "));
        platform::captureStartupArguments(1, quoted);
        QCOMPARE(platform::firstStartupArgument(), QString());
    }
};

QTEST_MAIN(TestMainWindowEmission)
#include "test_main_window_emission.moc"
