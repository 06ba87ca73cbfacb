// Pictures of every window in the states a student reaches, with a fixed random source, on the offscreen
// platform: for comparing what a change to the windows does, pixel for pixel, before and after.
//
//   QT_QPA_PLATFORM=offscreen window_shots OUT_DIR
//   LANGUAGE=en QT_QPA_PLATFORM=offscreen window_shots OUT_DIR      (in the language the program would speak)
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/quiz_dialog.h"
#include "app/work_chooser.h"
#include "model/language.h"
#include "model/random_source.h"
#include "platform/command_line.h"
#include "platform/radio_group.h"
#include "support/scripted_random.h"

namespace {

QString outDir;
int failures = 0;

void shoot(QWidget* w, const QString& name) {
    QApplication::processEvents();
    const QString path = outDir + "/" + name + ".png";
    if (!w->grab().toImage().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
    }
}

void selectEntry(Tform_Main& w, const QString& entry) {
    const int index = w.cbElements->findText(entry);
    w.cbElements->setCurrentIndex(index);
    emit w.cbElements->activated(index);
}

void benchStates(const QString& prefix, const QStringList& arguments, int typeIndex, bool hideSelector) {
    support::ScriptedRandomSource source(7);
    model::ScopedRandomSource scoped(source);
    platform::ScopedStartupArguments args(arguments);
    Tform_Main w;
    w.writeChoice({typeIndex, hideSelector});  // a type of -1 leaves the type alone
    w.show();
    shoot(&w, prefix + "-01-shown");
    w.bbGo->click();
    shoot(&w, prefix + "-02-plot");
    w.scbMain->setSliderPosition(70);
    shoot(&w, prefix + "-03-cursor");
    w.bbZoom->click();
    shoot(&w, prefix + "-04-zoom");
    w.scbZoom->setSliderPosition(30);
    shoot(&w, prefix + "-05-zoom-cursor");
    selectEntry(w, "Fe");
    shoot(&w, prefix + "-06-fe-selected");
    w.Voltage_Track->setValue(10);
    shoot(&w, prefix + "-07-voltage");
    w.bbGo->click();
    w.bbZoom->click();
    shoot(&w, prefix + "-08-fe-plot-zoom");
    selectEntry(w, QString::fromStdString(model::BenchModel::unknownEntry()));
    w.bbGo->click();
    shoot(&w, prefix + "-09-hidden-sample");
    if (w.rg_Type->isVisible()) {
        w.rg_Type->setItemIndex(1 - w.rg_Type->itemIndex());
        shoot(&w, prefix + "-10-type-changed");
        w.scbMain->setSliderPosition(200);
        shoot(&w, prefix + "-11-other-formula");
    }
}

void quizStates(int work, const QString& prefix) {
    support::ScriptedRandomSource source(11);
    model::ScopedRandomSource scoped(source);
    QuizForm d(work);
    d.show();
    for (int i = 0; i < d.pcQuestions->count(); ++i) {
        d.pcQuestions->setCurrentIndex(i);
        shoot(&d, prefix + QString("-page%1").arg(i + 1));
    }
    // An answer picked on the first page shown, then "Готово" with answers missing: the error box.
    d.pcQuestions->setCurrentIndex(0);
    for (int k = 1; k <= d.pageCount(); ++k)
        if (d.pcQuestions->currentWidget() == d.ts(k)) d.rg(k)->setItemIndex(1);
    shoot(&d, prefix + "-answered");
    QTimer::singleShot(0, [prefix] {
        QWidget* box = QApplication::activeModalWidget();
        if (auto* m = qobject_cast<QMessageBox*>(box)) {
            shoot(m, prefix + "-error-box");
            m->accept();
        } else {
            std::fprintf(stderr, "no error box\n");
            ++failures;
        }
    });
    d.bOk->click();
    shoot(&d, prefix + "-attempt2");
}

}  // namespace

int main(int argc, char** argv) {
    model::useDesktopLanguage();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shots OUT_DIR\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    {
        TAboutDlg about;
        about.show();
        shoot(&about, "about");
    }
    {
        Tform_WorkType chooser;
        chooser.show();
        shoot(&chooser, "chooser");
        chooser.rgMain->setItemIndex(0);
        shoot(&chooser, "chooser-work0");
    }
    quizStates(0, "quiz0");
    quizStates(1, "quiz1");
    benchStates("bench-absorption", {}, -1, false);
    benchStates("bench-work1", {}, 1, true);
    benchStates("bench-arg1", {"-1"}, -1, false);
    return failures ? 1 : 0;
}
