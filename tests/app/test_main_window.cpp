// The bench window as a window: its layout, pictures and texts that fit, the controls showing the model,
// the ways a scroll bar and the list report the user's actions, repainting, the hints under the pointer.
// What the bench decides is tested on its model (tests/model).
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "main_window_support.h"
#include "model/windows.h"
#include "platform/hints.h"
#include "platform/message_box.h"
#include "platform/window_builder.h"
#include "spectra/plots.h"

using namespace support;

namespace {

// The title of an emission plot, as the catalogue's template makes it.
QString emissionTitle(const QString& element, int voltage) {
    return platform::text("spectrum.emission.title")
        .replace("{element}", element)
        .replace("{voltage}", QString::number(voltage));
}

QString textOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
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

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installCoreErrorBox(); }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Every control of the window's description is there as described: under its parent, at its place, with
    // its text, hint and short hint as tooltip, hidden and disabled as the description starts it. (Labels
    // may grow to fit their text, never shrink.)
    void controlsStartAsDescribed() {
        auto bench = makeBench();
        const model::WindowDescription& description = model::windowDescription("form_Main");
        const auto qstring = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
        for (const model::ControlDescription& c : description.controls) {
            const QString name = qstring(c.name);
            auto* w = bench->w.findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->parentWidget()->objectName(), qstring(c.parent.empty() ? description.name : c.parent));
            QCOMPARE(w->pos(), QPoint(c.rect.left, c.rect.top));
            QCOMPARE(w->height(), c.rect.height);
            if (c.kind == model::ControlKind::Label)
                QVERIFY2(w->width() >= c.rect.width, qPrintable(name));
            else
                QCOMPARE(w->width(), c.rect.width);
            if (!c.text.empty()) QCOMPARE(textOf(w), platform::text(c.text));
            if (!c.hint.empty()) {
                QCOMPARE(platform::hintOf(w), platform::text(c.hint));
                QCOMPARE(w->toolTip(), platform::text(c.hint).section(QLatin1Char('|'), 0, 0));
            }
            QVERIFY2(w->isHidden() == c.hidden, qPrintable(name));
            QVERIFY2(w->isEnabled() == !c.disabled, qPrintable(name));
        }
    }

    void windowAndStateAfterCreation() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        QCOMPARE(w.windowTitle(), platform::text("bench.caption"));
        QCOMPARE(w.minimumSize(), QSize(741, 392));
        QCOMPARE(w.maximumSize(), QSize(741, 392));
        QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));

        // FormCreate: a fresh seed and no draw; the list shows the model's entries, "Ba" selected; the
        // images show the model's white bitmaps.
        QCOMPARE(bench->source.reseeds(), 1);
        QVERIFY(bench->source.asked().empty());
        QCOMPARE(w.scbMain->maximum(), 364);
        QCOMPARE(w.scbZoom->maximum(), 161);
        QStringList entries;
        for (int i = 0; i < w.cbElements->count(); ++i) entries << w.cbElements->itemText(i);
        QCOMPARE(entries,
                 QStringList({"Ba", "Ca", "Er", "Fe", "Kr", "Pd", "Pt", "Ra", "Sn", "U", unknownEntry()}));
        QCOMPARE(w.cbElements->currentIndex(), 0);
        QVERIFY(!w.cbElements->isEditable());
        QCOMPARE(w.imGraphics->bitmap().width(), 384);
        QCOMPARE(w.imGraphics->bitmap().height(), 355);
        QCOMPARE(w.imZoom->bitmap().width(), 181);
        QCOMPARE(w.imZoom->bitmap().height(), 355);
        QVERIFY(isWhite(w.imGraphics->bitmap()));
        QVERIFY(isWhite(w.imZoom->bitmap()));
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
        selectEntry(w, unknownEntry());
        w.bbGo->click();
        moveBar(w.scbMain, 364);
        w.bbZoom->click();
        w.rg_Type->setItemIndex(0);  // the absorption formula on the emission scale gives the widest readings
        moveBar(w.scbZoom, 80);
        QCOMPARE(w.st_WaveLength->text(), QString("1.2517E007"));
        QCOMPARE(w.stTitle->text(), emissionTitle(unknownEntry(), 115000));
        QCOMPARE(w.Voltage_lb->text(), platform::text("bench.voltage.value").replace("{voltage}", "115000"));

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

    // Along a session of the user's actions, every control shows what the model says after each of them.
    void controlsShowTheModel() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        bench->source.script = {2};
        w.show();
        struct Step {
            const char* name;
            std::function<void()> act;
        };
        const Step steps[] = {
            {"start", [] {}},
            {"plot", [&] { w.bbGo->click(); }},
            {"cursor", [&] { moveBar(w.scbMain, 200); }},
            {"zoom", [&] { w.bbZoom->click(); }},
            {"zoom cursor", [&] { moveBar(w.scbZoom, 80); }},
            {"hidden sample", [&] { selectEntry(w, unknownEntry()); }},
            {"emission type", [&] { w.rg_Type->button(1)->click(); }},
            {"voltage", [&] { w.Voltage_Track->setValue(3); }},
            {"emission plot", [&] { w.bbGo->click(); }},
            {"emission zoom", [&] { w.bbZoom->click(); }},
            {"cursor by key", [&] { QTest::keyClick(w.scbMain, Qt::Key_PageDown); }},
            {"absorption type", [&] { w.rg_Type->button(0)->click(); }},
        };
        for (const Step& s : steps) {
            s.act();
            const model::BenchView& v = w.model().view();
            QVERIFY2(w.rg_Type->itemIndex() == v.typeIndex, s.name);
            QVERIFY2(w.rg_Type->isVisible() == v.typeSelectorVisible, s.name);
            QVERIFY2(w.cbElements->currentIndex() == v.entry, s.name);
            QVERIFY2(w.bbZoom->isEnabled() == v.zoomEnabled, s.name);
            QVERIFY2(w.GroupBox3->isVisible() == v.voltageGroupVisible, s.name);
            QVERIFY2(w.Voltage_Track->value() == v.voltagePosition, s.name);
            QVERIFY2(w.Voltage_lb->text() == QString::fromStdString(v.voltageLabel), s.name);
            QVERIFY2(w.st_WaveLength->text() == QString::fromStdString(v.readout), s.name);
            QVERIFY2(w.stTitle->text() == QString::fromStdString(v.title), s.name);
            QVERIFY2(platform::hintOf(w.imGraphics) == QString::fromStdString(v.plotHint), s.name);
            QVERIFY2(w.scbMain->maximum() == v.mainBarMaximum, s.name);
            QVERIFY2(w.scbMain->value() == v.mainBarPosition, s.name);
            QVERIFY2(w.scbMain->isEnabled() == v.mainBarEnabled, s.name);
            QVERIFY2(w.scbZoom->maximum() == v.zoomBarMaximum, s.name);
            QVERIFY2(w.scbZoom->value() == v.zoomBarPosition, s.name);
            QVERIFY2(w.scbZoom->isEnabled() == v.zoomBarEnabled, s.name);
            QVERIFY2(w.imX->isVisible() == v.xCaptionVisible, s.name);
            QVERIFY2(w.imY->isVisible() == (v.yCaption == "imY"), s.name);
            QVERIFY2(w.imY2->isVisible() == (v.yCaption == "imY2"), s.name);
            QVERIFY2(&w.imGraphics->bitmap() == &w.model().graphics(), s.name);
            QVERIFY2(&w.imZoom->bitmap() == &w.model().zoom(), s.name);
        }
        // The session went where it was meant to: an emission plot of the hidden sample, read as absorption.
        QCOMPARE(w.stTitle->text(), emissionTitle(unknownEntry(), 42200));
        QCOMPARE(w.model().UnknownElement(), 13);
        QCOMPARE(w.model().CursorX(), 210);
        QVERIFY(w.GroupBox3->isHidden());
    }

    // Every kind of scroll notification moves the line and only the line: two lines drawn, no plot.
    void cursorMovesWithoutRedrawingThePlot() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.show();
        w.bbGo->click();
        spectra::Bitmap plot(384, 355);
        spectra::DrawAbsorptionGraphic(spectra::FindElement("Ba"), plot);
        const model::PlotBitmap& shown = w.model().graphics();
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
            QVERIFY2(w.model().CursorX() == step.position, step.name);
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
        QCOMPARE(int(w.model().CursorX()), bar->value());
        QCOMPARE(shown.lineCount() - linesBeforeDrag, 2 * dragSteps);
        spectra::Bitmap dragged = plot;
        spectra::DrawCursor(dragged, w.model().CursorX());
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

    // The readouts are written with the user's decimal separator.
    void readoutUsesTheUsersDecimalSeparator_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("zoom");
        QTest::addRow("English") << "en_US"
                                 << "2.790"
                                 << "2.793";
        QTest::addRow("Russian") << "ru_RU"
                                 << "2,790"
                                 << "2,793";
    }

    void readoutUsesTheUsersDecimalSeparator() {
        QFETCH(QString, locale);
        QFETCH(QString, main);
        QFETCH(QString, zoom);
        QLocale::setDefault(QLocale(locale));
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        w.bbGo->click();
        moveBar(w.scbMain, 200);
        QCOMPARE(w.st_WaveLength->text(), main);
        w.bbZoom->click();
        moveBar(w.scbZoom, 80);
        QCOMPARE(w.st_WaveLength->text(), zoom);
    }

    // The list's selection set by code runs no handler and draws nothing; the user's selection, also by the
    // keyboard, runs it; "Получить" plots the entry the list shows.
    void onlyTheUsersSelectionRunsTheHandler() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        bench->source.script = {3};
        w.bbGo->click();
        QVERIFY(w.bbZoom->isEnabled());
        w.cbElements->setCurrentIndex(w.cbElements->findText("Fe"));
        QVERIFY(bench->source.asked().empty());
        QVERIFY(w.bbZoom->isEnabled());
        w.bbGo->click();
        QCOMPARE(w.stTitle->text(), platform::text("spectrum.absorption.title").replace("{element}", "Fe"));

        QTest::keyClick(w.cbElements, Qt::Key_End);
        QCOMPARE(w.cbElements->currentText(), unknownEntry());
        QCOMPARE(bench->source.asked(), std::vector<std::uint32_t>({6}));
        QCOMPARE(w.model().UnknownElement(), 14);
        QVERIFY(!w.bbZoom->isEnabled());
    }

    // A plot routine given no element (the hidden entry set from code, never drawn) shows its error box.
    void failedPlotShowsTheErrorBox() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        QStringList errors;
        platform::ScopedErrorBoxInterceptor intercept([&](const QString& text) { errors << text; });
        w.cbElements->setCurrentIndex(w.cbElements->findText(unknownEntry()));
        w.bbGo->click();
        QCOMPARE(errors, QStringList({"DrawAbsorptionGraphic has wrong \"AElements\" argument"}));
        QVERIFY(w.bbZoom->isEnabled());
        QVERIFY(!w.scbMain->isEnabled());
        QCOMPARE(w.st_WaveLength->text(), QString("0"));
    }

    void hintsOverThePlotFollowTheType() {
        auto bench = makeBench();
        Tform_Main& w = bench->w;
        auto* status = w.findChild<platform::HintStatus*>();
        QVERIFY(status);
        // A hint is "short|long": the short part is the tooltip, the long part the status bar's message.
        const auto shortPart = [](const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); };
        const auto longPart = [](const QString& hint) { return hint.section(QLatin1Char('|'), -1); };
        status->showFor(w.imGraphics);
        QCOMPARE(w.imGraphics->toolTip(), shortPart(absorptionHint()));
        QCOMPARE(w.sb_Main->currentMessage(), longPart(absorptionHint()));

        w.rg_Type->setItemIndex(1);  // the status bar shows the new hint at once
        QCOMPARE(w.imGraphics->toolTip(), shortPart(emissionHint()));
        QCOMPARE(w.sb_Main->currentMessage(), longPart(emissionHint()));
        w.rg_Type->setItemIndex(0);
        QCOMPARE(w.sb_Main->currentMessage(), longPart(absorptionHint()));

        status->showFor(w.scbMain);
        QCOMPARE(w.sb_Main->currentMessage(), platform::text("bench.cursor.hint"));
        status->showFor(w.bbZoom);
        QCOMPARE(w.sb_Main->currentMessage(), platform::text("bench.zoom.hint"));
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
