// Scroll bars as the desktop has them: moved by the keys the system way, and one handler that hears every
// scroll notification with the position it brings.
#pragma once

#include <functional>

class QObject;
class QScrollBar;

namespace platform {

// Lets `bar` take the focus and move with the keys as a system scroll bar does: the arrows by a step, the
// page keys by a page, Home and End to the ends. (Qt's own scroll-bar key handling runs the arrows
// backwards, since its controls are inverted for the wheel.)
void useSystemScrollKeys(QScrollBar* bar);

// Runs `handler` for every scroll notification of `bar` with the position it brings, and gives the bar the
// system keys. A user's action (a step, a page, each step of a drag, the wheel, the keyboard) arrives
// through actionTriggered while the bar still stands at its old value; the value change that follows then
// brings the position that the handler has already taken (`current`), and is passed over. A value set from
// outside any action (a screen reader) still reaches the handler through valueChanged.
void connectScroll(QScrollBar* bar, QObject* context, std::function<void(int)> handler,
                   std::function<int()> current);

}  // namespace platform
