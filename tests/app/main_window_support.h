// What the bench's widget tests share: a window with a scripted random source and a fixed command line,
// and the user's actions on its controls.
#pragma once

#include <QComboBox>
#include <QLocale>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "model/random_source.h"
#include "platform/command_line.h"
#include "support/scripted_random.h"

namespace support {

// The bench model's texts as the window shows them: the list entry of the hidden sample, and the plot
// hints of the two spectrum types.
inline QString unknownEntry() {
    return QString::fromStdString(model::BenchModel::unknownEntry());
}
inline QString absorptionHint() {
    return QString::fromStdString(model::BenchModel::absorptionHint());
}
inline QString emissionHint() {
    return QString::fromStdString(model::BenchModel::emissionHint());
}

// A freshly created main window, as the start-up sequence has it before showing it.
struct Bench {
    explicit Bench(QStringList commandLine = {}) : arguments(std::move(commandLine)) {}

    ScriptedRandomSource source;
    model::ScopedRandomSource scopedSource{source};
    platform::ScopedStartupArguments arguments;
    Tform_Main w;
};

inline std::unique_ptr<Bench> makeBench(QStringList arguments = {}) {
    return std::make_unique<Bench>(std::move(arguments));
}

// The user picks an entry from the open list: the list selects it, then reports the user's choice.
inline void selectEntry(Tform_Main& w, const QString& entry) {
    const int index = w.cbElements->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    w.cbElements->setCurrentIndex(index);
    emit w.cbElements->activated(index);
}

// The user drags the thumb to `position` (the bar reports it as a slider move).
inline void moveBar(QScrollBar* bar, int position) {
    bar->setSliderPosition(position);
}

inline bool isWhite(const spectra::Bitmap& b) {
    return std::all_of(b.bits(), b.bits() + b.width() * b.height(),
                       [](std::uint32_t p) { return (p & 0xffffffu) == 0xffffffu; });
}

}  // namespace support
