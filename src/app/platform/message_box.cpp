// The error box.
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

void showErrorBox(const QString& text, QWidget* parent) {
    if (interceptor()) {
        interceptor()(text);
        return;
    }
    const model::MessageBoxDescription& description = model::errorBox();
    // The desktop's message box lays itself out around the text; its one icon is the error icon.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(model::text(description.caption)), text,
                    QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
    box.setObjectName(QString::fromUtf8(description.name.data(), qsizetype(description.name.size())));
    box.button(QMessageBox::Ok)->setText(QString::fromStdString(model::text(description.button)));
    box.exec();
}

void installCoreErrorBox() {
    spectra::SetErrorBoxHandler(
        [](std::string_view text) { showErrorBox(QString::fromUtf8(text.data(), qsizetype(text.size()))); });
}

ScopedErrorBoxInterceptor::ScopedErrorBoxInterceptor(std::function<void(const QString&)> f)
    : m_previous(std::exchange(interceptor(), std::move(f))) {}

ScopedErrorBoxInterceptor::~ScopedErrorBoxInterceptor() {
    interceptor() = std::move(m_previous);
}

}  // namespace platform
