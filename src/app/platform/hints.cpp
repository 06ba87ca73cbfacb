// Hints and the status bar that follows the pointer.
#include "platform/hints.h"

#include <QApplication>
#include <QCursor>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QStatusBar>
#include <QWidget>

namespace platform {
namespace {

constexpr char kHintProperty[] = "platformHint";

}  // namespace

QString shortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QWidget* widget, const QString& hint, bool showTooltip) {
    widget->setProperty(kHintProperty, hint);
    if (showTooltip) widget->setToolTip(shortHint(hint));
    widget->setAccessibleDescription(longHint(hint).trimmed());
}

QString hintOf(const QWidget* widget) {
    return widget->property(kHintProperty).toString();
}

HintStatus::HintStatus(QWidget* window, QStatusBar* bar) : QObject(window), m_window(window), m_bar(bar) {
    qApp->installEventFilter(this);
}

QString HintStatus::longHintFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QString hint = hintOf(w);
        if (!hint.isEmpty()) return longHint(hint);
    }
    return {};
}

void HintStatus::showFor(QWidget* widget) {
    m_under = widget;
    const QString text = widget ? longHintFor(widget) : QString();
    if (text.isEmpty()) {
        m_bar->clearMessage();
    } else {
        m_bar->showMessage(text);
    }
}

bool HintStatus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || w->window() != m_window) break;
            QWidget* under = QApplication::widgetAt(QCursor::pos());
            showFor(under && under->window() == m_window ? under : nullptr);
            break;
        }
        case QEvent::DynamicPropertyChange: {
            // A hint that changes under the pointer shows at once.
            auto* change = static_cast<QDynamicPropertyChangeEvent*>(event);
            if (change->propertyName() == kHintProperty && m_under) showFor(m_under);
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace platform
