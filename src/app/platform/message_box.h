// The program's message boxes as the model describes them (the error box: caption "Error", error icon, one
// OK button), and the seam through which the tests see them instead of a modal window.
#pragma once

#include <QString>
#include <functional>

#include "model/windows.h"

class QWidget;

namespace platform {

// Shows the box modally with `text` (the description's own text when empty) and returns, when the user has
// closed it, the result of the button pressed: the description's result, or a question's noResult for No,
// Escape and the close box. An intercepted box returns the description's result.
model::ModalResult showMessageBox(const model::MessageBoxDescription& description, const QString& text = {},
                                  QWidget* parent = nullptr);

// Routes the core's failures (a plot given a wrong element index or a voltage of 0) to the error box.
void installCoreErrorBox();

// Tests replace the modal boxes with a function of their own for the lifetime of this object.
class ScopedErrorBoxInterceptor {
public:
    explicit ScopedErrorBoxInterceptor(std::function<void(const QString&)> interceptor);
    ~ScopedErrorBoxInterceptor();
    ScopedErrorBoxInterceptor(const ScopedErrorBoxInterceptor&) = delete;
    ScopedErrorBoxInterceptor& operator=(const ScopedErrorBoxInterceptor&) = delete;

private:
    std::function<void(const QString&)> m_previous;
};

}  // namespace platform
