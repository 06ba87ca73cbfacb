// The platform layer: radio groups, modal results and key handling, hints, the fitting of texts.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/fit_texts.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"
#include "platform/window.h"

using platform::Button;
using platform::Form;
using platform::ModalResult;
using platform::RadioGroup;

// Each test builds standalone platform widgets with no bench or model behind them.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void radioGroupRunsItsHandlerOnEveryChangeOnly() {
        QWidget parent;
        RadioGroup group("Тип", {"a", "b", "c"}, &parent);
        int clicks = 0;
        group.setOnClick([&] { ++clicks; });
        // A new group has nothing selected, shown as index -1.
        QCOMPARE(group.itemIndex(), -1);
        group.setItemIndex(1);
        QCOMPARE(clicks, 1);
        group.setItemIndex(1);  // unchanged: nothing runs
        QCOMPARE(clicks, 1);
        group.button(2)->click();  // the user's click
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(clicks, 2);
        QVERIFY(!group.button(1)->isChecked());
        group.button(2)->click();  // clicking the selected item changes nothing
        QCOMPARE(clicks, 2);
        QVERIFY(group.button(2)->isChecked());
        // Clearing the selection is a change too: the handler runs and no button stays checked.
        group.setItemIndex(-1);
        QCOMPARE(clicks, 3);
        for (int i = 0; i < 3; ++i) QVERIFY(!group.button(i)->isChecked());
    }

    // Only the selected button, or the first one when nothing is selected, takes Tab focus
    // (StrongFocus); the others take focus by click only, so Tab stops in the group once.
    void arrowKeysMoveTheSelectionAndTabStopsOnceAtIt() {
        QWidget window;
        RadioGroup group("Работа", {"a", "b", "c"}, &window);
        int clicks = 0;
        group.setOnClick([&] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(group.button(0)->focusPolicy(), Qt::StrongFocus);  // nothing selected: the first item
        QCOMPARE(group.button(1)->focusPolicy(), Qt::ClickFocus);
        group.button(0)->setFocus();
        // Down selects the next item and moves the focus with it, running the handler as a click
        // would.
        QTest::keyClick(group.button(0), Qt::Key_Down);
        QCOMPARE(group.itemIndex(), 1);
        QCOMPARE(clicks, 1);
        QVERIFY(group.button(1)->hasFocus());
        QCOMPARE(group.button(1)->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(group.button(0)->focusPolicy(), Qt::ClickFocus);
        // Up from b selects a (second run), and Up again from a wraps to c (third run).
        QTest::keyClick(group.button(1), Qt::Key_Up);
        QTest::keyClick(group.button(0), Qt::Key_Up);  // wraps round to the last item
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(clicks, 3);
    }

    // A screen reader sees radio buttons, and its "Toggle" action (no click) selects like a click does.
    void screenReaderSeesRadioButtonsAndSelectsThroughThem() {
        QWidget parent;
        RadioGroup group("Ответы", {"a", "b", "c"}, &parent);
        int clicks = 0;
        group.setOnClick([&] { ++clicks; });
        group.setItemIndex(0);
        // The counter is reset after the code selection, so only the accessible action's run is
        // counted.
        clicks = 0;
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(group.button(2));
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::RadioButton);
        QCOMPARE(item->text(QAccessible::Name), QString("c"));
        QVERIFY(item->actionInterface());
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(clicks, 1);
        QVERIFY(item->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(group.button(0))->state().checked);
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());  // already selected
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(clicks, 1);
        // A selection cleared by code also shows in the accessible state.
        group.setItemIndex(-1);
        QVERIFY(!item->state().checked);
    }

    void exchangeMovesTextsNotTheSelection() {
        QWidget parent;
        RadioGroup group("Ответы", {"1", "2", "3", "4"}, &parent);
        group.setItemIndex(0);
        // Only the texts of items 0 and 3 swap; the selection stays on index 0, which now reads
        // "4".
        group.exchangeItems(0, 3);
        QCOMPARE(group.items(), QStringList({"4", "2", "3", "1"}));
        QCOMPARE(group.itemIndex(), 0);
        QCOMPARE(group.itemText(group.itemIndex()), QString("4"));
    }

    void twoColumnsFillTopToBottom() {
        QWidget parent;
        // With two columns, items fill each column top to bottom: 1 and 2 on the left, 3 at the
        // top of the right column.
        RadioGroup group("Ответы", {"1", "2", "3", "4"}, &parent, 2);
        group.setGeometry(0, 0, 300, 100);
        QCOMPARE(group.button(0)->x(), group.button(1)->x());
        QVERIFY(group.button(1)->y() > group.button(0)->y());
        QVERIFY(group.button(2)->x() > group.button(0)->x());
        QCOMPARE(group.button(2)->y(), group.button(0)->y());
    }

    // A button's preset modal result is on the form before its handler runs, and the handler can
    // still replace it.
    void presetResultIsAppliedBeforeTheHandler() {
        Form form;
        auto* quit = new Button("Выход", &form);
        quit->setModalResult(ModalResult::Abort);
        ModalResult seen = ModalResult::None;
        quit->setOnClick([&] {
            seen = form.modalResult();
            form.setModalResult(ModalResult::Cancel);
        });
        // The click is queued, so it runs inside the modal loop that showModal starts.
        QTimer::singleShot(0, quit, &QPushButton::click);
        QCOMPARE(form.showModal(), ModalResult::Cancel);
        QCOMPARE(seen, ModalResult::Abort);
    }

    void presetResultClosesAfterTheHandler() {
        Form form;
        auto* ok = new Button("OK", &form);
        ok->setModalResult(ModalResult::OK);
        bool visibleInHandler = false;
        // The handler sees the form still shown; the preset result closes it only after the
        // handler returns.
        ok->setOnClick([&] { visibleInHandler = form.isVisible(); });
        QTimer::singleShot(0, ok, &QPushButton::click);
        QCOMPARE(form.showModal(), ModalResult::OK);
        QVERIFY(visibleInHandler);
        QVERIFY(!form.isVisible());
    }

    // Closing the window without a result ends the modal loop with Cancel.
    void closeRequestGivesCancel() {
        Form form;
        QTimer::singleShot(0, &form, &QWidget::close);
        QCOMPARE(form.showModal(), ModalResult::Cancel);
    }

    void escapeAndEnterPressOnlyWhatTheyShould() {
        Form form;
        auto* a = new Button("A", &form);
        auto* b = new Button("B", &form);
        // Moving b keeps the two buttons from lying on top of each other.
        b->move(0, 40);
        int aClicks = 0, bClicks = 0;
        a->setOnClick([&] { ++aClicks; });
        b->setOnClick([&] { ++bClicks; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(&form, Qt::Key_Escape);  // no cancel button: nothing happens
        QVERIFY(form.isVisible());
        form.setFocus();
        QTest::keyClick(&form, Qt::Key_Return);  // no button has the focus: nothing is pressed
        QCOMPARE(aClicks + bClicks, 0);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(bClicks, 1);
        QCOMPARE(aClicks, 0);
        // With a cancel button set, Escape presses it even while another button has the focus.
        form.setCancelButton(a);
        QTest::keyClick(b, Qt::Key_Escape);
        QCOMPARE(aClicks, 1);
        // With a default button, Enter still presses the focused button, and the default one only when no
        // button has the focus.
        form.setDefaultButton(a);
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(bClicks, 2);
        QCOMPARE(aClicks, 1);
        // Focusing the form itself leaves no button focused, which is when Enter falls to the
        // default button.
        form.setFocus();
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(aClicks, 2);
        QCOMPARE(bClicks, 2);
    }

    void pageControlMovesPagesWithTheirTabs() {
        platform::PageControl pages(nullptr);
        QWidget* page[4];
        for (int i = 0; i < 4; ++i) pages.addTab(page[i] = new QWidget, QString::number(i));
        pages.setCurrentWidget(page[1]);
        // Moving page 1 to index 3 gives the order 0, 2, 3, 1; the current page stays current.
        pages.setPageIndex(page[1], 3);  // the pages in between shift to the left
        QCOMPARE(pages.widget(0), page[0]);
        QCOMPARE(pages.widget(1), page[2]);
        QCOMPARE(pages.widget(2), page[3]);
        QCOMPARE(pages.pageIndex(page[1]), 3);
        QCOMPARE(pages.tabText(3), QString("1"));
        QCOMPARE(pages.currentWidget(), page[1]);
        pages.setPageIndex(page[3], 0);  // and to the right
        // The order is now 3, 0, 2, 1, and tab texts travel with their pages, so tab 0 reads "3".
        QCOMPARE(pages.pageIndex(page[3]), 0);
        QCOMPARE(pages.pageIndex(page[0]), 1);
        QCOMPARE(pages.pageIndex(page[2]), 2);
        QCOMPARE(pages.tabText(0), QString("3"));
        QCOMPARE(pages.currentWidget(), page[1]);
    }

    void hintsSplitAtTheBar() {
        // The text splits at the bar with no trimming, so each side keeps its spaces; a hint with
        // no bar serves as both parts.
        QCOMPARE(platform::shortHint("Спектр | Зависимость"), QString("Спектр "));
        QCOMPARE(platform::longHint("Спектр | Зависимость"), QString(" Зависимость"));
        QCOMPARE(platform::shortHint("Элемент"), QString("Элемент"));
        QCOMPARE(platform::longHint("Элемент"), QString("Элемент"));
    }

    void statusBarShowsTheNearestEnclosingHint() {
        QWidget window;
        auto* bar = new QStatusBar(&window);
        auto* panel = new QWidget(&window);
        auto* inner = new QLabel("x", panel);
        auto* hinted = new QLabel("y", panel);
        auto* plain = new QLabel("z", &window);
        // The last argument decides the tooltip: true sets the short part as tooltip, false leaves
        // the tooltip empty.
        platform::setHint(panel, "Панель|Длинная подсказка панели", false);
        platform::setHint(hinted, "Кнопка| Получить спектр", true);
        QCOMPARE(hinted->toolTip(), QString("Кнопка"));
        QVERIFY(panel->toolTip().isEmpty());
        platform::HintStatus status(&window, bar);
        // The inner label has no hint of its own, so the bar shows the long part from its nearest
        // hinted ancestor, the panel.
        status.showFor(inner);
        QCOMPARE(bar->currentMessage(), QString("Длинная подсказка панели"));
        status.showFor(hinted);
        QCOMPARE(bar->currentMessage(), QString(" Получить спектр"));
        // Nothing up the chain of a plain label has a hint, so the bar is cleared.
        status.showFor(plain);
        QCOMPARE(bar->currentMessage(), QString());
        status.showFor(hinted);
        // Changing the hint of the widget now under the pointer updates the bar at once, without
        // another showFor.
        platform::setHint(hinted, "Новая|Новая длинная", true);  // a hint changed under the pointer
        QCOMPARE(bar->currentMessage(), QString("Новая длинная"));
    }

    // A text once set smaller to fit its box goes back to the box's designed font when a text that fits
    // replaces it, in every kind of widget whose text is fitted.
    void aFittedTextGrowsBackWhenAShortOneReplacesIt() {
        // fitTexts makes a text's font smaller when the text would not fit its widget, and puts
        // back the designed font once the text fits again.
        QWidget window;
        auto* label = new QLabel(&window);
        auto* button = new QPushButton(&window);
        auto* radio = new QRadioButton(&window);
        auto* group = new QGroupBox(&window);
        const QFont designed = platform::sansFont(11);
        const std::pair<QWidget*, std::function<void(const QString&)>> widgets[] = {
            {label, [&](const QString& text) { label->setText(text); }},
            {button, [&](const QString& text) { button->setText(text); }},
            {radio, [&](const QString& text) { radio->setText(text); }},
            {group, [&](const QString& text) { group->setTitle(text); }},
        };
        int top = 0;
        for (const auto& [widget, setText] : widgets) {
            widget->setFont(designed);
            // Every widget gets a 120 by 30 box, placed 40 pixels below the previous one so none
            // overlap.
            widget->setGeometry(0, top, 120, 30);
            top += 40;
        }
        window.show();
        for (const auto& [widget, setText] : widgets) {
            const char* kind = widget->metaObject()->className();
            // This sentence is too long for 120 pixels at the designed font, so fitting must
            // shrink it.
            setText("Зависимость коэффициента поглощения от длины волны");
            platform::fitTexts(&window);
            QVERIFY2(widget->font().pixelSize() < designed.pixelSize(), kind);
            setText("Спектр");
            platform::fitTexts(&window);
            // The whole font must equal the designed one, not just its size, so a shrink leaves
            // nothing behind.
            QVERIFY2(widget->font() == designed, qPrintable(QStringLiteral("%1 keeps %2").arg(
                                                          QString::fromLatin1(kind), widget->font().toString())));
        }
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
