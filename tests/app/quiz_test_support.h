// Shared by the quiz tests: a random source that records every draw and may follow a script, and helpers
// that read a quiz dialog's pages and answer groups.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/quiz_form.h"
#include "platform/radio_group.h"
#include "spectra/random_source.h"
#include "support/scripted_random.h"
#include "app/u_RadQuestions1.h"

using RecordingRandomSource = support::ScriptedRandomSource;

constexpr int kShufflePasses = 11;

// Where a reshuffle leaves the pages (designed numbers from left to right) and the items of the shuffled
// groups (in the order the groups draw).
struct Arrangement {
    std::vector<int> pages;
    std::vector<QStringList> items;
};

// Replays the 11 passes of one reshuffle from the recorded draws starting at `at`, on the arrangement it
// started from: in each pass, exchange the pages at the two drawn positions, then in each shuffled group
// the items at the two drawn positions.
inline Arrangement replayPasses(Arrangement a, const std::vector<RecordingRandomSource::Event>& events,
                                std::size_t at) {
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        const auto r1 = events[at++].value, r2 = events[at++].value;
        std::swap(a.pages[r1], a.pages[r2]);
        for (QStringList& items : a.items) {
            const auto x = events[at++].value, y = events[at++].value;
            items.swapItemsAt(y, x);
        }
    }
    return a;
}

// The right answers of the characteristic-spectra quiz, questions 1..9.
inline const QStringList kCharacteristicRight = {
    "Замедления электронов, внедряющихся в вещество",
    "18",
    "Фотоионизации",
    "С законом сохранения энергии",
    "С одинаковыми значениями как главного, так и орбитального квантовых чисел",
    "5/2, 7/2",
    "Перестройка электронных оболочек при выбивании внутреннего электрона",
    "С законом сохранения проекции орбитального момента импульса",
    "С одинаковым значением главного квантового числа",
};

// The designed numbers (1..N) of the pages, from the leftmost tab to the rightmost.
inline std::vector<int> pageOrder(const QuizForm& quiz) {
    std::vector<int> order;
    for (int i = 0; i < quiz.pcQuestions->count(); ++i)
        for (int k = 1; k <= quiz.pageCount(); ++k)
            if (quiz.pcQuestions->widget(i) == quiz.ts(k)) order.push_back(k);
    return order;
}

inline QStringList tabCaptions(const QuizForm& quiz) {
    QStringList captions;
    for (int i = 0; i < quiz.pcQuestions->count(); ++i) captions << quiz.pcQuestions->tabText(i);
    return captions;
}

inline QStringList numberedCaptions(int n) {
    QStringList captions;
    for (int i = 1; i <= n; ++i) captions << QStringLiteral("Вопрос %1").arg(i);
    return captions;
}

// Selects `text` in `group`; false when the group has no such item.
inline bool selectText(platform::RadioGroup* group, const QString& text) {
    const int i = int(group->items().indexOf(text));
    group->setItemIndex(i);
    return i >= 0;
}

// Selects the right answer of every question of the characteristic-spectra quiz.
inline void answerCharacteristicQuiz(const QuizForm& quiz) {
    for (int k = 1; k <= 9; ++k) selectText(quiz.rg(k), kCharacteristicRight[k - 1]);
}

// The right answers of the bremsstrahlung quiz that are compared by text, questions 2, 3, 4, 5 and 7.
inline const QStringList kBremsstrahlungRightTexts = {
    "Ионизация",
    "Монокристалл",
    "Сплошной с резкой коротковолновой границей",
    "Ускоряющее напряжение на рентгеновской трубке",
    "Изменяет интегральную интенсивность",
};
inline constexpr int kBremsstrahlungTextQuestions[] = {2, 3, 4, 5, 7};

// Selects the right answer of every question of the bremsstrahlung quiz: the letters beside the right
// pictures, wherever they were placed, and the right texts.
inline void answerBremsstrahlungQuiz(const QuizForm& quiz) {
    quiz.rg(1)->setItemIndex(Tform_RadQuestions::CorrectImage1);
    quiz.rg(6)->setItemIndex(Tform_RadQuestions::CorrectImage6);
    for (int i = 0; i < 5; ++i)
        selectText(quiz.rg(kBremsstrahlungTextQuestions[i]), kBremsstrahlungRightTexts[i]);
}

// Runs `action` on the first visible quiz dialog as soon as one is shown, from inside its modal loop.
class QuizRobot : public QObject {
public:
    explicit QuizRobot(std::function<void(QuizForm&)> action) : m_action(std::move(action)) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* quiz = qobject_cast<QuizForm*>(w);
                if (!quiz || !quiz->isVisible()) continue;
                m_timer.stop();
                shownClass = QString::fromLatin1(quiz->metaObject()->className());
                m_action(*quiz);
                return;
            }
        });
        m_timer.start(1);
    }

    QString shownClass;  // empty while no quiz has been shown

private:
    QTimer m_timer;
    std::function<void(QuizForm&)> m_action;
};
