// The About box, the work chooser and what the chosen work does to the main window through the start-up
// sequence.
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/work_chooser.h"
#include "platform/window_builder.h"

using platform::ModalResult;

class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<Tform_WorkType> m_chooser;
    int m_typeClicks = 0;

    // The sequence and its windows from the bench's creation to the chooser's step.
    std::unique_ptr<model::StartupSequence> m_sequence;
    std::unique_ptr<StartupWindows> m_windows;
    model::StartupStep m_step;

    // Runs the chooser's step, `act` acting on the chooser from inside its modal loop, and then the step
    // that writes the chosen work into the bench. Returns the chooser's result.
    ModalResult chooseThroughTheSequence(std::function<void(Tform_WorkType&)> act) {
        QTimer robot;
        QObject::connect(&robot, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* chooser = qobject_cast<Tform_WorkType*>(w); chooser && chooser->isVisible()) {
                    robot.stop();
                    act(*chooser);
                    return;
                }
        });
        robot.start(1);
        const ModalResult result = m_windows->run(m_step);
        m_step = m_sequence->next(result, m_windows->selection());
        if (m_step.kind == model::StartupStepKind::Chosen) m_windows->run(m_step);
        return result;
    }

private slots:
    void init() {
        m_chooser = std::make_unique<Tform_WorkType>();
        m_sequence = std::make_unique<model::StartupSequence>(model::StartupOptions{});
        m_windows = std::make_unique<StartupWindows>();
        m_sequence->next();                            // the About box, not shown here
        m_step = m_sequence->next(ModalResult::OK);    // the bench created
        m_windows->run(m_step);
        m_step = m_sequence->next(ModalResult::None);  // the chooser
        QCOMPARE(m_step.kind, model::StartupStepKind::Chooser);
        m_typeClicks = 0;
        // Count the main window's type handler and still run it.
        Tform_Main* bench = m_windows->bench();
        bench->rg_Type->setOnClick([this, bench] {
            ++m_typeClicks;
            bench->rg_TypeClick();
        });
    }

    void cleanup() {
        m_windows.reset();
        m_sequence.reset();
        m_chooser.reset();
    }

    void aboutBoxAsDesigned() {
        TAboutDlg about;
        QCOMPARE(about.client()->size(), QSize(562, 325));
        QCOMPARE(about.size(), QSize(568, 331));  // with the box's own dialog frame
        QCOMPARE(about.windowTitle(), platform::text("about.caption"));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);  // no title bar, no menu, no close box
        QCOMPARE(about.client()->palette().color(QPalette::Window), QColor(255, 255, 225));
        const QImage shot = about.grab().toImage();
        QCOMPARE(shot.pixelColor(100, 100), QColor(255, 255, 225));
        QVERIFY(shot.pixelColor(0, 100) != QColor(255, 255, 225));  // the frame
        QCOMPARE(about.GroupBox1->title(), platform::text("about.GroupBox1.caption"));
        QCOMPARE(about.Label2->text(), platform::text("about.Label2.text"));
        for (QLabel* l : {about.Label5, about.Label6, about.Label1, about.Label3}) {
            QVERIFY(!l->text().isEmpty());
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));  // nothing clipped
        }
        QCOMPARE(about.OKBtn->geometry(), QRect(241, 267, 80, 21));
        // "OK" is drawn in navy on the normal button face, not on the box's pale yellow.
        const QImage ok = about.OKBtn->grab().toImage();
        bool navyCaption = false;
        for (int y = 0; y < ok.height(); ++y)
            for (int x = 0; x < ok.width(); ++x) {
                const QColor c = ok.pixelColor(x, y);
                navyCaption |= c.blue() >= 100 && c.red() < 60 && c.green() < 60;
            }
        QVERIFY(navyCaption);
        const QColor face = ok.pixelColor(5, ok.height() / 2);
        const QColor normal = QApplication::palette().color(QPalette::Button);
        QVERIFY2(qAbs(face.blue() - face.red()) <= qAbs(normal.blue() - normal.red()) + 4,
                 qPrintable(face.name()));  // the pale yellow lacks blue
    }

    void aboutBoxClosesWithEscapeOrEnterOnOk_data() {
        QTest::addColumn<int>("key");
        QTest::addRow("Escape") << int(Qt::Key_Escape);
        QTest::addRow("Enter") << int(Qt::Key_Return);
    }
    void aboutBoxClosesWithEscapeOrEnterOnOk() {
        QFETCH(int, key);
        TAboutDlg about;
        bool okFocused = false;
        QTimer::singleShot(0, &about, [&] {
            okFocused = about.focusWidget() == about.OKBtn;
            QTest::keyClick(about.OKBtn, Qt::Key(key));
        });
        QCOMPARE(about.showModal(), ModalResult::OK);
        QVERIFY(okFocused);
    }

    void chooserAsDesigned() {
        QCOMPARE(m_chooser->windowTitle(), platform::text("chooser.caption"));
        QCOMPARE(m_chooser->size(), QSize(263, 128));
        QVERIFY(m_chooser->windowFlags() & Qt::Tool);
        QVERIFY(!(m_chooser->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(m_chooser->windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(m_chooser->rgMain->title(), platform::text("chooser.rgMain.caption"));
        QCOMPARE(m_chooser->rgMain->items(),
                 QStringList({platform::text("work.0.title"), platform::text("work.1.title")}));
        QCOMPARE(m_chooser->rgMain->itemIndex(), 1);
        QCOMPARE(m_chooser->bGo->text(), platform::text("chooser.bGo.text"));
        m_chooser->show();  // lays the items out at the designed size
        QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
        for (int i = 0; i < 2; ++i) {
            QRadioButton* b = m_chooser->rgMain->button(i);
            QVERIFY2(
                b->sizeHint().width() <= b->width(),
                qPrintable(QString("%1: %2 > %3").arg(b->text()).arg(b->sizeHint().width()).arg(b->width())));
        }
        m_chooser->hide();
    }

    void chooserIgnoresEscapeAndEnterAwayFromItsButton() {
        m_chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chooser.get()));
        m_chooser->rgMain->button(1)->setFocus();
        QTest::keyClick(m_chooser->rgMain->button(1), Qt::Key_Escape);
        QTest::keyClick(m_chooser->rgMain->button(1), Qt::Key_Return);
        QVERIFY(m_chooser->isVisible());
        QCOMPARE(m_typeClicks, 0);
        m_chooser->hide();
    }

    void pressingChooseAtOnceChoosesWorkOne() {
        QCOMPARE(chooseThroughTheSequence([](Tform_WorkType& chooser) { chooser.bGo->click(); }), ModalResult::OK);
        const Tform_Main* bench = m_windows->bench();
        QCOMPARE(bench->rg_Type->itemIndex(), 1);
        QCOMPARE(m_typeClicks, 1);
        QVERIFY(bench->rg_Type->isHidden());
        QVERIFY(!bench->GroupBox3->isHidden());  // the emission spectrum's voltage group
        QCOMPARE(m_step.work, 1);
    }

    void workZeroLeavesTheSelectorAlone() {
        const ModalResult result = chooseThroughTheSequence([](Tform_WorkType& chooser) {
            chooser.rgMain->button(0)->click();
            chooser.bGo->setFocus();
            QTest::keyClick(chooser.bGo, Qt::Key_Return);  // Enter on the focused button presses it
            chooser.close();  // a failed press must not leave the test waiting
        });
        QCOMPARE(result, ModalResult::OK);
        const Tform_Main* bench = m_windows->bench();
        QCOMPARE(bench->rg_Type->itemIndex(), 0);
        QCOMPARE(m_typeClicks, 0);
        QVERIFY(!bench->rg_Type->isHidden());
        QVERIFY(bench->GroupBox3->isHidden());
        QCOMPARE(m_step.work, 0);
    }

    void closingTheChooserOtherwiseWritesNothing() {
        QCOMPARE(chooseThroughTheSequence([](Tform_WorkType& chooser) { chooser.close(); }), ModalResult::Cancel);
        const Tform_Main* bench = m_windows->bench();
        QCOMPARE(bench->rg_Type->itemIndex(), 0);
        QCOMPARE(m_typeClicks, 0);
        QVERIFY(!bench->rg_Type->isHidden());
        QCOMPARE(m_windows->selection(), 1);  // the gate still gets a work to check
        QCOMPARE(m_step.work, 1);
        QVERIFY(!m_step.choice);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
