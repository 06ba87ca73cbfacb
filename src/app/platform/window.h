// Windows with modal results, as the program's dialogs and its main window use them: exec() returns the
// modal result; a button's preset result is applied before its click handler, and the window closes when
// the handler has returned with a result set; any close request gives Cancel.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <functional>

#include "model/modal_result.h"

namespace platform {

// The model's modal results, so a window's result reaches the start-up decisions as it is.
using ModalResult = model::ModalResult;

class Form;

// A push button that may carry a preset modal result for its window.
class Button : public QPushButton {
    Q_OBJECT
public:
    Button(const QString& text, Form* form, QWidget* parent = nullptr);

    void setModalResult(ModalResult r) { m_modalResult = r; }
    ModalResult modalResult() const { return m_modalResult; }
    // The click handler; it runs after the preset result has been applied to the window.
    void setOnClick(std::function<void()> handler) { m_onClick = std::move(handler); }

private:
    void handleClicked();

    Form* m_form;
    ModalResult m_modalResult = ModalResult::None;
    std::function<void()> m_onClick;
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Shows the window modally and returns its modal result once it has closed.
    ModalResult showModal();

    ModalResult modalResult() const { return m_modalResult; }
    // Sets the result; the window closes when the handler that set it returns to the window.
    void setModalResult(ModalResult r) { m_modalResult = r; }
    // Closes the window now if a result is set (called after every button handler).
    void closeIfResultSet();

    // Enter presses the button that has the keyboard focus; when no button has it, the default button if
    // there is one, otherwise nothing. Escape presses the cancel button if there is one, otherwise nothing.
    void setDefaultButton(QPushButton* b) { m_defaultButton = b; }
    void setCancelButton(QPushButton* b) { m_cancelButton = b; }

    // Fixes the client area to the designed size. (The window is centred when first shown: showEvent.)
    void setClientSize(int width, int height);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ModalResult m_modalResult = ModalResult::None;
    QPushButton* m_defaultButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_centred = false;
};

}  // namespace platform
