// Hints of two parts, "short|long": the tooltip shows the short part, a window's status bar the long part
// of the control under the pointer, or of its nearest enclosing control that has a hint.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QStatusBar;
class QWidget;

namespace platform {

QString shortHint(const QString& hint);  // the part before "|", or the whole hint
QString longHint(const QString& hint);   // the part after "|" (its leading blank kept), or the whole hint

// Gives `widget` a hint; with `showTooltip` its short part also becomes the tooltip.
void setHint(QWidget* widget, const QString& hint, bool showTooltip);
QString hintOf(const QWidget* widget);

// Keeps a status bar showing the long hint of what the pointer is over, inside one window.
class HintStatus : public QObject {
    Q_OBJECT
public:
    HintStatus(QWidget* window, QStatusBar* bar);

    // The long hint for a pointer over `widget`: its own, or that of its nearest enclosing control with a
    // hint; empty when there is none.
    static QString longHintFor(const QWidget* widget);
    // Shows the hint for a pointer over `widget` (nullptr: nothing).
    void showFor(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QStatusBar* m_bar;
    QPointer<QWidget> m_under;
};

}  // namespace platform
