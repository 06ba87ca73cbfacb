// Modal results and key handling of the program's windows.
#include "platform/window.h"

#include "platform/fit_texts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <utility>

namespace platform {

Button::Button(const QString& text, Form* form, QWidget* parent)
    : QPushButton(text, parent ? parent : form), m_form(form) {
    // The window decides what Enter does; a focused button never turns into a default of its own.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, &Button::handleClicked);
}

void Button::handleClicked() {
    if (m_modalResult != ModalResult::None) m_form->setModalResult(m_modalResult);
    if (m_onClick) m_onClick();
    m_form->closeIfResultSet();
}

Form::Form(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setSizeGripEnabled(false);
}

ModalResult Form::showModal() {
    m_modalResult = ModalResult::None;
    exec();
    return m_modalResult == ModalResult::None ? ModalResult::Cancel : m_modalResult;
}

void Form::closeIfResultSet() {
    if (m_modalResult != ModalResult::None) done(int(m_modalResult));
}

void Form::reject() {
    // The close box, the window menu's Close and Alt+F4 all arrive here: they give Cancel.
    m_modalResult = ModalResult::Cancel;
    done(int(ModalResult::Cancel));
}

void Form::setClientSize(int width, int height) {
    setFixedSize(width, height);
}

void Form::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return: {
            // The focused button first, as the desktop does; the default button only when none has it.
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            QPushButton* target = focused ? focused : m_defaultButton;
            if (target && target->isEnabled() && target->isVisible()) target->click();
            event->accept();
            return;
        }
        case Qt::Key_Escape:
            if (m_cancelButton && m_cancelButton->isEnabled()) m_cancelButton->click();
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fitTexts(this);  // the texts as the window shows them, in whatever language
    // Centred when first shown; a window the user has moved stays where it is when restored.
    if (std::exchange(m_centred, true)) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace platform
