// The error box of the program (caption "Error", error icon, one OK button) and the seam through which
// the tests see it instead of a modal window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Shows the error box modally and returns when the user has closed it.
void showErrorBox(const QString& text, QWidget* parent = nullptr);

// Routes the core's failures (a plot given a wrong element index or a voltage of 0) to the error box.
void installCoreErrorBox();

// Tests replace the modal box with a function of their own for the lifetime of this object.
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
