// Shared by the quiz dialog tests and the gate's: answering a dialog through its controls from the quiz
// model's own key, and a robot that acts on a quiz dialog from inside its modal loop.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "app/quiz_dialog.h"
#include "model/quiz_data.h"
#include "platform/radio_group.h"

// Selects `text` in `group`; false when the group has no such item.
inline bool selectText(platform::RadioGroup* group, const QString& text) {
    const int i = int(group->items().indexOf(text));
    group->setItemIndex(i);
    return i >= 0;
}

// Selects the right answer of every question through the answer groups: the letter of the right picture's
// position, wherever it was placed, and the right text, wherever it was shuffled to.
inline void answerAllRight(const QuizForm& dialog) {
    const model::QuizDefinition& def = dialog.quiz().definition();
    for (std::size_t i = 0; i < def.pictureQuestions.size(); ++i)
        dialog.rg(def.pictureQuestions[i].question + 1)->setItemIndex(dialog.quiz().correctPosition(int(i)));
    for (const auto& key : def.textKey)
        selectText(dialog.rg(key.question + 1), QString::fromStdString(key.right));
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
                shown = quiz->objectName();
                m_action(*quiz);
                return;
            }
        });
        m_timer.start(1);
    }

    QString shown;  // the designed name of the dialog shown; empty while none has been

private:
    QTimer m_timer;
    std::function<void(QuizForm&)> m_action;
};
