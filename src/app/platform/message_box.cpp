// The program's message boxes.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "model/catalogue.h"
#include "model/windows.h"
#include "spectra/error_hook.h"

namespace platform {
namespace {

std::function<void(const QString&)>& interceptor() {
    static std::function<void(const QString&)> f;
    return f;
}

}  // namespace

model::ModalResult showMessageBox(const model::MessageBoxDescription& description, const QString& text,
                                  QWidget* parent) {
    const QString shown = text.isEmpty() && !description.text.empty()
                              ? QString::fromStdString(model::text(description.text))
                              : text;
    if (interceptor()) {
        interceptor()(shown);
        return description.result;
    }
    const bool question = !description.noButton.empty();
    // The desktop's message box lays itself out around the text.
    QMessageBox box(description.icon == model::MessageIcon::Question ? QMessageBox::Question : QMessageBox::Critical,
                    QString::fromStdString(model::text(description.caption)), shown,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QString::fromUtf8(description.name.data(), qsizetype(description.name.size())));
    box.button(question ? QMessageBox::Yes : QMessageBox::Ok)
        ->setText(QString::fromStdString(model::text(description.button)));
    if (!question) {
        box.exec();
        return description.result;
    }
    box.button(QMessageBox::No)->setText(QString::fromStdString(model::text(description.noButton)));
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? description.result : description.noResult;
}

void installCoreErrorBox() {
    spectra::SetErrorBoxHandler([](std::string_view text) {
        showMessageBox(model::errorBox(), QString::fromUtf8(text.data(), qsizetype(text.size())));
    });
}

ScopedErrorBoxInterceptor::ScopedErrorBoxInterceptor(std::function<void(const QString&)> f)
    : m_previous(std::exchange(interceptor(), std::move(f))) {}

ScopedErrorBoxInterceptor::~ScopedErrorBoxInterceptor() {
    interceptor() = std::move(m_previous);
}

}  // namespace platform
