// The one builder of the Qt windows: the controls of a window described by the model (model/windows.h),
// built into a form with their designed names, places, texts, hints, accessible names and Tab order.
// How each kind of control looks and behaves on the desktop is decided here, once for every window.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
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
    // Sets the form's caption, client size and font, and builds every control of `description` into it.
    WindowBuilder(Form* form, const model::WindowDescription& description);

    // The control built for the designed name, as the type its kind makes (QLabel, QScrollBar, ...).
    template <typename Control>
    Control* get(std::string_view name) const {
        auto* control = qobject_cast<Control*>(widget(name));
        Q_ASSERT_X(control, "WindowBuilder::get", "no such control of that type");
        return control;
    }
    QWidget* widget(std::string_view name) const;

private:
    QWidget* build(Form* form, const model::ControlDescription& c, QWidget* parent);

    std::map<std::string, QWidget*, std::less<>> m_widgets;
};

// Gives a label the width its text needs, when that is more than its designed width.
void fitWidth(QLabel* label);

}  // namespace platform
