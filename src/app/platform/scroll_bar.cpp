// The system keys of a scroll bar, and its notifications gathered into one handler.
#include "platform/scroll_bar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

namespace platform {

namespace {

class ScrollKeys : public QObject {
public:
    explicit ScrollKeys(QScrollBar* bar) : QObject(bar) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* bar = static_cast<QScrollBar*>(watched);
        QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                action = QAbstractSlider::SliderSingleStepSub;
                break;
            case Qt::Key_Right:
            case Qt::Key_Down:
                action = QAbstractSlider::SliderSingleStepAdd;
                break;
            case Qt::Key_PageUp:
                action = QAbstractSlider::SliderPageStepSub;
                break;
            case Qt::Key_PageDown:
                action = QAbstractSlider::SliderPageStepAdd;
                break;
            case Qt::Key_Home:
                action = QAbstractSlider::SliderToMinimum;
                break;
            case Qt::Key_End:
                action = QAbstractSlider::SliderToMaximum;
                break;
            default:
                return false;
        }
        bar->triggerAction(action);
        return true;
    }
};

}  // namespace

void useSystemScrollKeys(QScrollBar* bar) {
    new ScrollKeys(bar);
}

void connectScroll(QScrollBar* bar, QObject* context, std::function<void(int)> handler,
                   std::function<int()> current) {
    // Each drag step is reported as an action only while the bar tracks its thumb.
    bar->setTracking(true);
    useSystemScrollKeys(bar);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, context,
                     [bar, handler](int) { handler(bar->sliderPosition()); });
    QObject::connect(bar, &QAbstractSlider::valueChanged, context, [handler, current](int value) {
        if (value != current()) handler(value);
    });
}

}  // namespace platform
