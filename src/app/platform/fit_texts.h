// The windows' one rule for texts that may not fit their boxes (platform::fittingFont), applied to every
// text of a window at once: labels, buttons, radio items and group captions, whatever the language.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace platform {

// A text on one line in a box of fixed width: the text, the pixels it needs in the widget's font now, and
// the pixels the widget has for it (its width less what it draws beside the text: a radio button's circle,
// a button's picture and margins). None for a widget without such a text.
struct TextRoom {
    QString text;
    int needed;
    int room;
};
std::optional<TextRoom> textRoom(const QWidget* widget);

// Sets every text of `root` and its children that does not fit its room in the font the rule gives, and
// every text that fits again in its designed font. A window calls it once built and after each change of
// its texts.
void fitTexts(QWidget* root);

}  // namespace platform
