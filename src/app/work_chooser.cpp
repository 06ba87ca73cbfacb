// The work chooser, built from its description.
#include "app/work_chooser.h"

#include "model/windows.h"
#include "platform/window_builder.h"

Tform_WorkType::Tform_WorkType(QWidget* parent)
    // A small tool-window title bar without window menu and close box.
    : platform::Form(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    const platform::WindowBuilder built(this, model::windowDescription("form_WorkType"));
    rgMain = built.get<platform::RadioGroup>("rgMain");
    // Closes with OK (as described); neither the default nor the cancel button: Escape does nothing,
    // Enter presses it only while it has the focus.
    bGo = built.get<platform::Button>("bGo");
}
