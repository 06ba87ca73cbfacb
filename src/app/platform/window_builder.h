// The one builder of the Qt windows: the controls of a window described by the model (model/windows.h),
// built into a form with their designed names, places, texts, hints, accessible names and Tab order.
// How each kind of control looks and behaves on the desktop is decided here, once for every window.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "model/windows.h"

namespace platform {

class Form;

// A catalogue text as Qt text.
QString text(std::string_view id);

class WindowBuilder {
public:
    // The text of a build setting, by the name a control's description gives it.
    using Settings = std::function<QString(std::string_view name)>;

    // Sets the form's caption, client size and font, and builds every control of `description` into it.
    // A window that draws its own frame passes the widget inside the frame as `client`: the controls go
    // there, and the client gets the designed size, while the window's own size is the caller's.
    WindowBuilder(Form* form, const model::WindowDescription& description, QWidget* client = nullptr,
                  const Settings& settings = {});

    // The control built for the designed name, as the type its kind makes (QLabel, QScrollBar, ...).
    template <typename Control>
    Control* get(std::string_view name) const {
        auto* control = qobject_cast<Control*>(widget(name));
        Q_ASSERT_X(control, "WindowBuilder::get", "no such control of that type");
        return control;
    }
    QWidget* widget(std::string_view name) const;

private:
    QWidget* build(Form* form, const model::ControlDescription& c, QWidget* parent, const QString& text);
    void fitLabels(const model::WindowDescription& d);

    std::map<std::string, QWidget*, std::less<>> m_widgets;
};

// Gives a label the width its text needs, when that is more than its designed width.
void fitWidth(QLabel* label);

}  // namespace platform
