// The bench window: its layout and start state, the absorption plots, the cursors and their readouts,
// the hidden sample, the enabling of the controls, the hints and the failures of a plot.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/hints.h"
#include "main_window_support.h"
#include "platform/message_box.h"

using namespace support;

namespace {

QString textOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

// The labels that size themselves to their text may be wider than designed, never narrower.
bool growsWithText(const QString& name) {
    return name == "Label1" || name == "Label2" || name == "Voltage_lb";
}

QRect thumbRect(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

// Presses the mouse on the thumb and drags it to the right by each of `steps` pixels in turn.
void dragThumb(QScrollBar* bar, const std::vector<int>& steps) {
    const QPoint grip = thumbRect(bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    for (int dx : steps) QTest::mouseMove(bar, grip + QPoint(dx, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(steps.back(), 0));
}

QString withSeparator(QString text, const QString& separator) {
    return text.replace(u'.', separator);
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installCoreErrorBox(); }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void controlsStartAsDesigned_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        const QString absorption = Tform_Main::absorptionHint();
        auto row = [](const char* name, const char* parent, const char* kind, QRect r, const QString& text,
                      const QString& hint, const QString& tooltip, bool shown, bool enabled) {
            QTest::addRow("%s", name)
                << QString(parent) << QString(kind) << r << text << hint << tooltip << shown << enabled;
        };
        // clang-format off
        row("sb_Main",       "form_Main", "QStatusBar",             {0, 373, 741, 19},  "",                 "", "", true, true);
        row("Panel1",        "form_Main", "QFrame",                 {0, 0, 170, 373},   "",                 "", "", true, true);
        row("Panel2",        "form_Main", "QFrame",                 {170, 0, 389, 373}, "",                 "", "", true, true);
        row("scbMain",       "Panel2",    "QScrollBar",             {1, 356, 387, 16},  "",                 "Измерение длины волны.", "Измерение длины волны.", true, false);
        row("imGraphics",    "Panel2",    "platform::ImageControl", {1, 1, 384, 355},   "",                 absorption, "Спектр ", true, true);
        row("rg_Type",       "Panel1",    "platform::RadioGroup",   {3, 7, 164, 65},    "Тип спектра",      "", "", true, true);
        row("GroupBox1",     "Panel1",    "QGroupBox",              {3, 85, 164, 137},  "Получить спектр",  "", "", true, true);
        row("cbElements",    "GroupBox1", "QComboBox",              {16, 33, 131, 21},  "Ba",               "Элемент", "Элемент", true, true);
        row("Label1",        "GroupBox1", "QLabel",                 {16, 20, 44, 13},   "Элемент",          "", "", true, true);
        row("bbGo",          "GroupBox1", "platform::Button",       {28, 72, 107, 20},  "Получить",         "Получить спектр", "Получить спектр", true, true);
        row("GroupBox2",     "Panel1",    "QGroupBox",              {3, 234, 164, 46},  "Длина волны",      "", "", true, true);
        row("st_WaveLength", "GroupBox2", "QLabel",                 {27, 19, 48, 16},   "0",                "", "", true, true);
        row("Label2",        "GroupBox2", "QLabel",                 {80, 20, 49, 13},   "Ангстрем",         "", "", true, true);
        row("GroupBox3",     "Panel1",    "QGroupBox",              {3, 293, 164, 72},  "Напряжение",       "", "", false, true);
        row("Voltage_Track", "GroupBox3", "QSlider",                {20, 39, 121, 27},  "",                 "Напряжение", "Напряжение", true, true);
        row("Voltage_lb",    "GroupBox3", "QLabel",                 {26, 20, 59, 13},   "V = 11000 В",      "", "", true, true);
        row("bbZoom",        "GroupBox1", "platform::Button",       {28, 104, 107, 20}, "Увеличить",        "Показать увеличенный спектр", "Показать увеличенный спектр", true, false);
        row("imY",           "Panel2",    "QLabel",                 {24, 26, 43, 42},   "",                 "", "", false, true);
        row("imX",           "Panel2",    "QLabel",                 {352, 296, 32, 30}, "",                 "", "", false, true);
        row("stTitle",       "form_Main", "QLabel",                 {171, 0, 571, 20},  "",                 "", "", true, true);
        row("imZoom",        "form_Main", "platform::ImageControl", {560, 0, 181, 355}, "",                 "", "", true, true);
        row("scbZoom",       "form_Main", "QScrollBar",             {560, 356, 181, 16}, "",                "", "", true, false);
        row("spl",           "Panel2",    "QFrame",                 {385, 1, 3, 355},   "",                 "", "", true, true);
        row("imY2",          "Panel2",    "QLabel",                 {24, 26, 43, 42},   "",                 "", "", false, true);
        // clang-format on
    }

    void controlsStartAsDesigned() {
        QFETCH(QString, parent);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(QString, tooltip);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        auto bench = makeBench();
        const QString name = QTest::currentDataTag();
        auto* w = bench->w.findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(QString(w->metaObject()->className()), kind);
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->height(), geometry.height());
        if (growsWithText(name)) {
            QVERIFY(w->width() >= geometry.width());
        } else {
            QCOMPARE(w->width(), geometry.width());
        }
        QCOMPARE(textOf(w), text);
        QCOMPARE(platform::hintOf(w), hint);
        QCOMPARE(w->toolTip(), tooltip);
        QCOMPARE(!w->isHidden(), shown);
        QCOMPARE(w->isEnabled(), enabled);
    }

    void membersAreTheNamedControls() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        const std::pair<const char*, QWidget*> controls[] = {
            {"sb_Main", w.sb_Main},
            {"Panel1", w.Panel1},
            {"Panel2", w.Panel2},
            {"scbMain", w.scbMain},
            {"imGraphics", w.imGraphics},
            {"rg_Type", w.rg_Type},
            {"GroupBox1", w.GroupBox1},
            {"cbElements", w.cbElements},
            {"Label1", w.Label1},
            {"bbGo", w.bbGo},
            {"GroupBox2", w.GroupBox2},
            {"st_WaveLength", w.st_WaveLength},
            {"Label2", w.Label2},
            {"GroupBox3", w.GroupBox3},
            {"Voltage_Track", w.Voltage_Track},
            {"Voltage_lb", w.Voltage_lb},
            {"bbZoom", w.bbZoom},
            {"imY", w.imY},
            {"imX", w.imX},
            {"stTitle", w.stTitle},
            {"imZoom", w.imZoom},
            {"scbZoom", w.scbZoom},
            {"spl", w.spl},
            {"imY2", w.imY2},
        };
        for (const auto& [name, control] : controls) QCOMPARE(w.findChild<QWidget*>(name), control);
        QCOMPARE(form_Main, &w);
    }

    void windowAndStateAfterCreation() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        QCOMPARE(w.windowTitle(), QString("Моделирование спектров излучения и поглощения"));
        QCOMPARE(w.minimumSize(), QSize(741, 392));
        QCOMPARE(w.maximumSize(), QSize(741, 392));
        QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));

        // FormCreate: a fresh seed, the scroll ranges, the sorted list with "Ba" selected, the state.
        QCOMPARE(bench->source.reseeds(), 1);
        QVERIFY(bench->source.asked().empty());
        QCOMPARE(w.scbMain->minimum(), 0);
        QCOMPARE(w.scbMain->maximum(), 364);
        QCOMPARE(w.scbMain->singleStep(), 1);
        QCOMPARE(w.scbMain->pageStep(), 10);
        QCOMPARE(w.scbZoom->maximum(), 161);
        QCOMPARE(w.scbZoom->singleStep(), 1);
        QCOMPARE(w.scbZoom->pageStep(), 1);
        QStringList entries;
        for (int i = 0; i < w.cbElements->count(); ++i) entries << w.cbElements->itemText(i);
        QCOMPARE(entries,
                 QStringList({"Ba", "Ca", "Er", "Fe", "Kr", "Pd", "Pt", "Ra", "Sn", "U", "Неизвестный"}));
        QCOMPARE(w.cbElements->currentIndex(), 0);
        QVERIFY(!w.cbElements->isEditable());
        QCOMPARE(w.imGraphics->bitmap().width(), 384);
        QCOMPARE(w.imGraphics->bitmap().height(), 355);
        QCOMPARE(w.imZoom->bitmap().width(), 181);
        QCOMPARE(w.imZoom->bitmap().height(), 355);
        QVERIFY(isWhite(w.imGraphics->bitmap()));
        QVERIFY(isWhite(w.imZoom->bitmap()));
        QCOMPARE(w.Voltage, 11000);
        QCOMPARE(w.CursorX, 0);
        QCOMPARE(w.ZoomCursorX, 0);
        QCOMPARE(w.UnknownElement, 0);
        QCOMPARE(w.rg_Type->itemIndex(), 0);
        QCOMPARE(w.rg_Type->items(), QStringList({"Спектр поглощения", "Спектр излучения"}));
        QCOMPARE(w.Voltage_Track->minimum(), 0);
        QCOMPARE(w.Voltage_Track->maximum(), 10);
        QCOMPARE(w.Voltage_Track->value(), 0);
        QCOMPARE(w.Voltage_Track->singleStep(), 1);
        QCOMPARE(w.Voltage_Track->pageStep(), 2);
        QCOMPARE(w.Voltage_Track->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(w.Voltage_Track->tickInterval(), 1);
    }

    void picturesAreInPlace() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        QCOMPARE(w.imX->pixmap().size(), QSize(21, 27));
        QCOMPARE(w.imY->pixmap().size(), QSize(23, 23));
        QCOMPARE(w.imY2->pixmap().size(), QSize(27, 35));
        QCOMPARE(w.imX->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // The button glyphs show the button face where they are pure white.
        for (auto [button, path] : {std::pair{w.bbGo, ":/bbGo.png"}, std::pair{w.bbZoom, ":/bbZoom.png"}}) {
            const QImage source(path);
            QCOMPARE(button->iconSize(), source.size());
            const QImage shown = button->icon().pixmap(source.size()).toImage();
            int white = 0;
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x) {
                    const bool isWhitePixel = source.pixelColor(x, y) == QColor(255, 255, 255);
                    white += isWhitePixel;
                    QCOMPARE(shown.pixelColor(x, y).alpha() == 0, isWhitePixel);
                }
            QVERIFY(white > 0);
        }
    }

    // Each text stays whole in its control, also the longest title, voltage and readout the window shows.
    void noTextIsClipped() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        bench->source.script = {0};
        w.show();  // the radio group lays out its buttons once it is shown
        w.rg_Type->setItemIndex(1);
        w.Voltage_Track->setValue(10);
        moveBar(w.scbMain, 364);
        selectEntry(w, "Неизвестный");
        w.bbGo->click();
        w.bbZoom->click();
        w.rg_Type->setItemIndex(0);  // the absorption formula on the emission scale gives the widest readings
        moveBar(w.scbZoom, 80);
        QCOMPARE(w.st_WaveLength->text(), QString("1.2517E007"));
        QCOMPARE(w.stTitle->text(),
                 QString("Зависимость спектральной плотности интенсивности от длины волны для "
                         "Неизвестный при напряжении 115000В"));
        QCOMPARE(w.Voltage_lb->text(), QString("V = 115000 В"));

        for (const QLabel* l : w.findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            const QFontMetrics m(l->font());
            QVERIFY2(m.horizontalAdvance(l->text()) <= l->contentsRect().width(),
                     qPrintable(l->objectName()));
            QVERIFY2(m.height() <= l->contentsRect().height(), qPrintable(l->objectName()));
        }
        for (const QGroupBox* g : w.findChildren<QGroupBox*>())
            QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) + 16 <= g->width(),
                     qPrintable(g->title()));
        for (const QRadioButton* b : w.findChildren<QRadioButton*>())
            QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
        for (const QPushButton* b : w.findChildren<QPushButton*>()) {
            const int needed = b->iconSize().width() + 4 + b->fontMetrics().horizontalAdvance(b->text()) + 12;
            QVERIFY2(needed <= b->width(), qPrintable(b->text()));
        }
        for (int i = 0; i < w.cbElements->count(); ++i)
            QVERIFY(w.cbElements->fontMetrics().horizontalAdvance(w.cbElements->itemText(i)) + 30 <=
                    w.cbElements->width());
    }

    // Part of the road of one event: "Получить" at once plots barium with the cursor at the origin.
    void gettingBariumAtOnce() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.bbGo->click();
        QVERIFY(w.imGraphics->bitmap() == absorptionPlot(element("Ba"), 0));
        QCOMPARE(w.st_WaveLength->text(), QString("0.000"));
        QCOMPARE(w.stTitle->text(), QString("Зависимость коэффициента поглощения от длины волны для Ba"));
        QVERIFY(w.bbZoom->isEnabled());
        QVERIFY(w.scbMain->isEnabled());
        QVERIFY(!w.scbZoom->isEnabled());
        QVERIFY(!w.imX->isHidden());
        QVERIFY(!w.imY->isHidden());
        QVERIFY(w.imY2->isHidden());
        QVERIFY(isWhite(w.imZoom->bitmap()));
        QCOMPARE(w.imZoom->bitmap().fillCount(), 0);
    }

    // Every kind of scroll notification moves the line and only the line: two lines drawn, no plot.
    void cursorMovesWithoutRedrawingThePlot() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.show();
        w.bbGo->click();
        spectra::Bitmap plot(384, 355);
        spectra::DrawAbsorptionGraphic(element("Ba"), plot);
        const platform::ImageBitmap& shown = w.imGraphics->bitmap();
        const spectra::Bitmap zoomBefore = w.imZoom->bitmap();

        struct Step {
            const char* name;
            std::function<void()> act;
            int position;
            int notifications;
        };
        QScrollBar* bar = w.scbMain;
        const Step steps[] = {
            {"line right", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, 1, 1},
            {"page right", [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }, 11, 1},
            {"arrow key", [&] { QTest::keyClick(bar, Qt::Key_Right); }, 12, 1},
            {"page key", [&] { QTest::keyClick(bar, Qt::Key_PageDown); }, 22, 1},
            {"arrow key back", [&] { QTest::keyClick(bar, Qt::Key_Left); }, 21, 1},
            {"drag",
             [&] {
                 bar->setSliderDown(true);
                 bar->setSliderPosition(40);
                 bar->setSliderPosition(41);
                 bar->setSliderDown(false);
             },
             41, 2},
            {"to the end", [&] { bar->triggerAction(QAbstractSlider::SliderToMaximum); }, 364, 1},
            {"page left", [&] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); }, 354, 1},
            {"set from outside", [&] { bar->setValue(100); }, 100, 1},
            {"to the start", [&] { bar->triggerAction(QAbstractSlider::SliderToMinimum); }, 0, 1},
            // A step against the end brings the current position: the line is drawn again where it was.
            {"line left at the start", [&] { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); }, 0,
             1},
        };
        for (const Step& step : steps) {
            const long long lines = shown.lineCount(), fills = shown.fillCount();
            step.act();
            QVERIFY2(w.CursorX == step.position, step.name);
            QVERIFY2(bar->value() == step.position, step.name);
            QVERIFY2(shown.lineCount() - lines == 2 * step.notifications, step.name);
            QVERIFY2(shown.fillCount() == fills, step.name);
            spectra::Bitmap expected = plot;
            spectra::DrawCursor(expected, std::uint16_t(step.position));
            QVERIFY2(shown == expected, step.name);
        }
        QVERIFY(w.imZoom->bitmap() == zoomBefore);

        // A drag with the mouse: the cursor follows the thumb, two lines for every step of the drag.
        int dragSteps = 0;
        auto counter = connect(bar, &QAbstractSlider::actionTriggered, this, [&](int action) {
            QCOMPARE(action, int(QAbstractSlider::SliderMove));
            ++dragSteps;
        });
        const long long linesBeforeDrag = shown.lineCount();
        dragThumb(bar, {10, 20, 30});
        disconnect(counter);
        QCOMPARE(dragSteps, 3);
        QVERIFY(bar->value() > 0);
        QCOMPARE(int(w.CursorX), bar->value());
        QCOMPARE(shown.lineCount() - linesBeforeDrag, 2 * dragSteps);
        spectra::Bitmap dragged = plot;
        spectra::DrawCursor(dragged, w.CursorX);
        QVERIFY(shown == dragged);

        // The end of a scroll brings the current position: the line is drawn again where it was.
        moveBar(bar, 200);
        const spectra::Bitmap before = shown;
        const QString readout = w.st_WaveLength->text();
        w.scbMainScroll(200);
        QVERIFY(shown == before);
        QCOMPARE(w.st_WaveLength->text(), readout);
    }

    void cursorMoveRepaintsOnlyItsImage() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.bbGo->click();
        w.bbZoom->click();
        QCoreApplication::processEvents();
        for (int i = 1; i <= 3; ++i) {
            const int main = w.imGraphics->paintCount(), zoom = w.imZoom->paintCount();
            w.scbMain->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCoreApplication::processEvents();
            QCOMPARE(w.imGraphics->paintCount() - main, 1);
            QCOMPARE(w.imZoom->paintCount(), zoom);
        }
        const int main = w.imGraphics->paintCount(), zoom = w.imZoom->paintCount();
        w.scbZoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
        QCOMPARE(w.imZoom->paintCount() - zoom, 1);
        QCOMPARE(w.imGraphics->paintCount(), main);
    }

    void absorptionReadouts_data() {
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
            {0, "0.000", "-0.100", "-0.001", "0.100"},     {1, "0.007", "-0.093", "0.006", "0.107"},
            {100, "0.948", "0.848", "0.947", "1.048"},     {200, "2.790", "2.694", "2.793", "2.894"},
            {364, "10.300", "10.221", "10.321", "10.421"},
        };
        for (const char* locale : {"en_US", "ru_RU"})
            for (const Row& r : rows)
                QTest::addRow("%s, offset %d", locale, r.offset)
                    << QString(locale) << r.offset << r.main << r.z0 << r.z80 << r.z161;
    }

    void absorptionReadouts() {
        QFETCH(QString, locale);
        QFETCH(int, offset);
        QFETCH(QString, main);
        QFETCH(QString, zoom0);
        QFETCH(QString, zoom80);
        QFETCH(QString, zoom161);
        QLocale::setDefault(QLocale(locale));
        const QString separator = locale == "ru_RU" ? "," : ".";
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.bbGo->click();
        moveBar(w.scbMain, offset);
        QCOMPARE(w.st_WaveLength->text(), withSeparator(main, separator));

        w.bbZoom->click();
        // The zoomed plot is centred on the wavelength under the cursor, held as a single.
        const auto centre = spectra::single(powl(10.0L, offset / spectra::ScaleX) - 1.0L);
        QVERIFY(w.imZoom->bitmap() == zoomedAbsorptionPlot(element("Ba"), centre, 0));
        QVERIFY(w.scbZoom->isEnabled());
        QCOMPARE(w.st_WaveLength->text(), withSeparator(main, separator));
        moveBar(w.scbZoom, 80);
        QCOMPARE(w.st_WaveLength->text(), withSeparator(zoom80, separator));
        moveBar(w.scbZoom, 161);
        QCOMPARE(w.st_WaveLength->text(), withSeparator(zoom161, separator));
        moveBar(w.scbZoom, 0);
        QCOMPARE(w.st_WaveLength->text(), withSeparator(zoom0, separator));
    }

    // A zoom stays as drawn while the main cursor moves, but the zoom readout follows the main cursor.
    void zoomReadoutFollowsTheMainCursor() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.bbGo->click();
        moveBar(w.scbMain, 100);
        w.bbZoom->click();
        moveBar(w.scbZoom, 20);
        const spectra::Bitmap zoom = w.imZoom->bitmap();
        moveBar(w.scbMain, 200);
        QCOMPARE(w.st_WaveLength->text(), QString("2.790"));
        QVERIFY(w.imZoom->bitmap() == zoom);
        moveBar(w.scbZoom, 80);
        QCOMPARE(w.st_WaveLength->text(), QString("2.793"));
    }

    // Both cursors keep their offsets from plot to plot; the readout is computed anew.
    void cursorsKeepTheirOffsetsAcrossPlots() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.bbGo->click();
        moveBar(w.scbMain, 200);
        w.bbZoom->click();
        moveBar(w.scbZoom, 80);
        selectEntry(w, "Fe");
        w.bbGo->click();
        QVERIFY(w.imGraphics->bitmap() == absorptionPlot(element("Fe"), 200));
        QCOMPARE(w.st_WaveLength->text(), QString("2.790"));
        QCOMPARE(w.stTitle->text(), QString("Зависимость коэффициента поглощения от длины волны для Fe"));
        w.bbZoom->click();
        const auto centre = spectra::single(powl(10.0L, 200 / spectra::ScaleX) - 1.0L);
        QVERIFY(w.imZoom->bitmap() == zoomedAbsorptionPlot(element("Fe"), centre, 80));
    }

    void hiddenSampleStaysUntilSelectedAgain() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        bench->source.script = {3, 3, 0};

        // A selection from code runs no handler and draws nothing.
        w.cbElements->setCurrentIndex(w.cbElements->findText("Неизвестный"));
        QVERIFY(bench->source.asked().empty());
        w.cbElements->setCurrentIndex(0);

        QTest::keyClick(w.cbElements, Qt::Key_End);  // the user's selection, from the keyboard
        QCOMPARE(w.cbElements->currentText(), QString("Неизвестный"));
        QCOMPARE(bench->source.asked(), std::vector<std::uint32_t>({6}));
        QCOMPARE(w.UnknownElement, 14);
        const QString title = "Зависимость коэффициента поглощения от длины волны для Неизвестный";
        for (int press = 0; press < 3; ++press) {
            w.bbGo->click();
            QVERIFY(w.imGraphics->bitmap() == absorptionPlot(14, 0));
            QCOMPARE(w.stTitle->text(), title);
        }
        QVERIFY(!w.stTitle->text().contains(QString::fromUtf8(spectra::Elements[14].Name)));
        QCOMPARE(bench->source.asked().size(), 1u);

        selectEntry(w, "Ba");
        QCOMPARE(w.UnknownElement, 14);
        selectEntry(w, "Неизвестный");  // a new draw, which may give the same sample
        QCOMPARE(w.UnknownElement, 14);
        selectEntry(w, "Неизвестный");  // choosing it once more is a new selection too
        QCOMPARE(w.UnknownElement, 11);
        QCOMPARE(bench->source.asked(), std::vector<std::uint32_t>({6, 6, 6}));
        w.bbGo->click();
        QVERIFY(w.imGraphics->bitmap() == absorptionPlot(11, 0));
    }

    void choosingAnElementOnlyDisablesZoom() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        bench->source.script = {5};
        w.bbGo->click();
        moveBar(w.scbMain, 100);
        w.bbZoom->click();
        moveBar(w.scbZoom, 50);
        w.bbGo->click();
        const spectra::Bitmap plot = w.imGraphics->bitmap(), zoom = w.imZoom->bitmap();
        const QString title = w.stTitle->text(), readout = w.st_WaveLength->text();
        for (const char* entry : {"Kr", "Неизвестный", "Ba"}) {
            selectEntry(w, entry);
            QVERIFY2(!w.bbZoom->isEnabled(), entry);
            QVERIFY(w.scbMain->isEnabled());
            QVERIFY(w.scbZoom->isEnabled());
            QCOMPARE(w.CursorX, 100);
            QCOMPARE(w.ZoomCursorX, 50);
            QVERIFY(w.imGraphics->bitmap() == plot);
            QVERIFY(w.imZoom->bitmap() == zoom);
            QCOMPARE(w.stTitle->text(), title);
            QCOMPARE(w.st_WaveLength->text(), readout);
            QVERIFY(!w.imX->isHidden());
            QVERIFY(!w.imY->isHidden());
        }
    }

    // Who enables and shows what, along one session through both types.
    void enablingAndVisibility() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        struct Step {
            const char* name;
            std::function<void()> act;
            bool zoom, mainBar, zoomBar, x, y, y2;
        };
        const Step steps[] = {
            {"start", [] {}, false, false, false, false, false, false},
            {"plot", [&] { w.bbGo->click(); }, true, true, false, true, true, false},
            {"zoom", [&] { w.bbZoom->click(); }, true, true, true, true, true, false},
            {"element", [&] { selectEntry(w, "Sn"); }, false, true, true, true, true, false},
            {"plot again", [&] { w.bbGo->click(); }, true, true, true, true, true, false},
            {"emission type", [&] { w.rg_Type->setItemIndex(1); }, false, true, true, true, true, false},
            {"emission plot", [&] { w.bbGo->click(); }, true, true, true, true, false, true},
            {"voltage", [&] { w.Voltage_Track->setValue(4); }, true, true, true, true, false, true},
            {"emission zoom", [&] { w.bbZoom->click(); }, true, true, true, true, false, true},
            {"absorption type", [&] { w.rg_Type->setItemIndex(0); }, false, true, true, true, false, true},
            {"absorption plot", [&] { w.bbGo->click(); }, true, true, true, true, true, false},
        };
        for (const Step& s : steps) {
            s.act();
            QVERIFY2(w.bbZoom->isEnabled() == s.zoom, s.name);
            QVERIFY2(w.scbMain->isEnabled() == s.mainBar, s.name);
            QVERIFY2(w.scbZoom->isEnabled() == s.zoomBar, s.name);
            QVERIFY2(!w.imX->isHidden() == s.x, s.name);
            QVERIFY2(!w.imY->isHidden() == s.y, s.name);
            QVERIFY2(!w.imY2->isHidden() == s.y2, s.name);
        }
    }

    // A plot routine given no element (the hidden entry set from code, never drawn) reports and stops.
    void failedPlotsChangeNothingButTheZoomButton() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        QStringList errors;
        platform::ScopedErrorBoxInterceptor intercept([&](const QString& text) { errors << text; });
        w.cbElements->setCurrentIndex(w.cbElements->findText("Неизвестный"));
        w.bbGo->click();
        QCOMPARE(errors, QStringList({"DrawAbsorptionGraphic has wrong \"AElements\" argument"}));
        QVERIFY(w.bbZoom->isEnabled());
        QVERIFY(!w.scbMain->isEnabled());
        QVERIFY(w.imX->isHidden());
        QVERIFY(w.imY->isHidden());
        QCOMPARE(w.stTitle->text(), QString());
        QCOMPARE(w.st_WaveLength->text(), QString("0"));
        QVERIFY(isWhite(w.imGraphics->bitmap()));

        w.cbElements->setCurrentIndex(0);
        w.bbGo->click();
        const spectra::Bitmap plot = w.imGraphics->bitmap();
        w.cbElements->setCurrentIndex(w.cbElements->findText("Неизвестный"));
        w.bbZoom->click();
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors.last(), QString("DrawZoomedAbsorptionGraphic has wrong \"AElements\" argument"));
        QVERIFY(isWhite(w.imZoom->bitmap()));
        QVERIFY(!w.scbZoom->isEnabled());
        QVERIFY(w.imGraphics->bitmap() == plot);
        QCOMPARE(w.st_WaveLength->text(), QString("0.000"));
    }

    void hintsOverThePlotFollowTheType() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        auto* status = w.findChild<platform::HintStatus*>();
        QVERIFY(status);
        status->showFor(w.imGraphics);
        QCOMPARE(w.imGraphics->toolTip(), QString("Спектр "));
        QCOMPARE(w.sb_Main->currentMessage(), QString(" Зависимость коэффициента поглощения от длины волны"));

        w.rg_Type->setItemIndex(1);  // the status bar shows the new hint at once
        QCOMPARE(w.imGraphics->toolTip(), QString("Спектр "));
        QCOMPARE(w.sb_Main->currentMessage(),
                 QString(" Зависимость спектральной плотности интенсивности от длины волны"));
        w.rg_Type->setItemIndex(0);
        QCOMPARE(w.sb_Main->currentMessage(), QString(" Зависимость коэффициента поглощения от длины волны"));

        status->showFor(w.scbMain);
        QCOMPARE(w.sb_Main->currentMessage(), QString("Измерение длины волны."));
        status->showFor(w.bbZoom);
        QCOMPARE(w.sb_Main->currentMessage(), QString("Показать увеличенный спектр"));
        for (QWidget* silent : {static_cast<QWidget*>(w.imZoom), static_cast<QWidget*>(w.imX),
                                static_cast<QWidget*>(w.stTitle), static_cast<QWidget*>(w.Label2)}) {
            status->showFor(silent);
            QVERIFY2(w.sb_Main->currentMessage().isEmpty(), qPrintable(silent->objectName()));
            QVERIFY(silent->toolTip().isEmpty());
        }
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
