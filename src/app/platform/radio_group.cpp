// The radio group lays its buttons out itself, evenly below the caption, columns filled top to bottom.
#include "platform/radio_group.h"

#include "platform/fit_texts.h"

#include <QEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QRadioButton>

namespace platform {
namespace {

constexpr int kSideMargin = 5;  // between the frame's inside and the buttons
constexpr int kMaxButtonHeight = 20;

}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(caption, parent), m_columns(std::max(columns, 1)) {
    setAccessibleName(caption);
    for (const QString& text : items) {
        // The buttons stay auto-exclusive, so that assistive tools see radio buttons, not check boxes.
        auto* b = new QRadioButton(text, this);
        const int position = int(m_buttons.size());
        // Every way a button becomes checked selects its item: a click, or the "Toggle" action of a
        // screen reader, which checks the button without a click.
        connect(b, &QRadioButton::toggled, this, [this, position](bool checked) {
            if (checked && !m_selecting) select(position, true);
        });
        b->installEventFilter(this);
        m_buttons.push_back(b);
    }
    updateTabStop();
    layoutButtons();
}

QString RadioGroup::itemText(int index) const {
    return m_buttons[std::size_t(index)]->text();
}

QStringList RadioGroup::items() const {
    QStringList list;
    for (const auto* b : m_buttons) list << b->text();
    return list;
}

void RadioGroup::exchangeItems(int a, int b) {
    if (a == b) return;
    const QString t = m_buttons[std::size_t(a)]->text();
    m_buttons[std::size_t(a)]->setText(m_buttons[std::size_t(b)]->text());
    m_buttons[std::size_t(b)]->setText(t);
}

void RadioGroup::setItemText(int index, const QString& text) {
    m_buttons[std::size_t(index)]->setText(text);
}

void RadioGroup::setItemIndex(int index) {
    select(index, true);
}

void RadioGroup::select(int index, bool runHandler) {
    if (index < -1 || index >= count()) index = -1;
    const bool changed = index != m_index;
    m_index = index;
    m_selecting = true;
    for (int i = 0; i < count(); ++i) {
        QRadioButton* b = m_buttons[std::size_t(i)];
        if (i == index || !b->isChecked()) continue;
        // An auto-exclusive button refuses to be unchecked, and none may stay checked for -1.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (index >= 0) m_buttons[std::size_t(index)]->setChecked(true);
    m_selecting = false;
    updateTabStop();
    if (changed && runHandler && m_onClick) m_onClick();
}

// The group is one stop of the Tab key, at its selected item (the first when none is selected), as a
// radio group on the desktop is; the arrow keys then move the selection within it.
void RadioGroup::updateTabStop() {
    const int stop = m_index >= 0 ? m_index : 0;
    for (int i = 0; i < count(); ++i)
        m_buttons[std::size_t(i)]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || count() == 0) return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return QGroupBox::eventFilter(watched, event);
    }
    const auto it = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (it == m_buttons.end()) return false;
    const int to = (int(it - m_buttons.begin()) + step + count()) % count();
    m_buttons[std::size_t(to)]->setFocus(Qt::TabFocusReason);
    select(to, true);  // the user's choice, as a click is
    return true;
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    layoutButtons();
    if (isVisible()) fitTexts(this);  // the items have their room now
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // The caption's room, and with it the rows, depends on the font and the style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) layoutButtons();
}

void RadioGroup::layoutButtons() {
    const int rows = (count() + m_columns - 1) / m_columns;
    if (rows == 0) return;
    // The rows share the frame's inside evenly; where the caption goes depends on the style.
    const QRect inside = contentsRect();
    const int left = inside.left() + kSideMargin;
    const int columnWidth = (inside.width() - 2 * kSideMargin) / m_columns;
    const int rowHeight = inside.height() / rows;
    const int buttonHeight = std::min(rowHeight, kMaxButtonHeight);
    for (int i = 0; i < count(); ++i) {
        const int column = i / rows, row = i % rows;
        m_buttons[std::size_t(i)]->setGeometry(
            left + column * columnWidth, inside.top() + row * rowHeight + (rowHeight - buttonHeight) / 2,
            columnWidth, buttonHeight);
    }
}

}  // namespace platform
