// The work chooser writes the chosen work into the main window's spectrum-type selector.
#include "app/work_chooser.h"

#include "app/main_window.h"
#include "model/startup.h"
#include "model/windows.h"
#include "platform/window_builder.h"

Tform_WorkType* form_WorkType = nullptr;

Tform_WorkType::Tform_WorkType(QWidget* parent)
    // A small tool-window title bar without window menu and close box.
    : platform::Form(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    const platform::WindowBuilder built(this, model::windowDescription("form_WorkType"));
    rgMain = built.get<platform::RadioGroup>("rgMain");

    // Closes with OK (as described); neither the default nor the cancel button: Escape does nothing,
    // Enter presses it only while it has the focus.
    bGo = built.get<platform::Button>("bGo");
    bGo->setOnClick([this] { bGoClick(); });
}

void Tform_WorkType::bGoClick() {
    const model::WorkChoice choice = model::chooseWork(rgMain->itemIndex());
    // A change of the selection runs the bench's type handler right here, before the selector may hide.
    form_Main->rg_Type->setItemIndex(choice.spectrumType);
    if (choice.hideTypeSelector) form_Main->hideTypeSelector();
}
