// A captioned group of radio buttons with one selected index, -1 when none is selected. Its click handler
// runs whenever the selection changes, by the user or from code, and never when it is set to the value
// it already has. Items may be exchanged; the selected position stays where it is.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QRadioButton;

namespace platform {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns = 1);

    int itemIndex() const { return m_index; }
    // Selects item `index` (-1 clears the selection); runs the click handler if the selection changed.
    void setItemIndex(int index);

    int count() const { return int(m_buttons.size()); }
    QString itemText(int index) const;
    QStringList items() const;
    // Exchanges the texts at positions a and b; the selected position does not move.
    void exchangeItems(int a, int b);
    // Puts `text` at position `index`; the selection does not change.
    void setItemText(int index, const QString& text);

    void setOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }
    QRadioButton* button(int index) const { return m_buttons[std::size_t(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutButtons();
    void updateTabStop();
    void select(int index, bool runHandler);

    std::vector<QRadioButton*> m_buttons;
    int m_columns;
    int m_index = -1;
    bool m_selecting = false;  // while select() sets the buttons itself
    std::function<void()> m_onClick;
};

}  // namespace platform
