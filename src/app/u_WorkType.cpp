// The work chooser writes the chosen work into the main window's spectrum-type selector.
#include "app/u_WorkType.h"

#include "app/u_main.h"
#include "model/catalogue.h"
#include "model/startup.h"
#include "platform/fonts.h"

Tform_WorkType* form_WorkType = nullptr;

namespace {
QString T(const std::string& id) {
    return QString::fromStdString(model::text(id));
}
// A small sans-serif, 10 pixels high as designed: the longer work title just fits the group's width.
constexpr int kFontPixels = 10;
}  // namespace

Tform_WorkType::Tform_WorkType(QWidget* parent)
    // A small tool-window title bar without window menu and close box.
    : platform::Form(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("form_WorkType"));
    setWindowTitle(T("chooser.caption"));
    setClientSize(263, 128);
    setFont(platform::sansFont(kFontPixels));

    rgMain =
        new platform::RadioGroup(T("chooser.rgMain.caption"), {T("work.0.title"), T("work.1.title")}, this);
    rgMain->setObjectName(QStringLiteral("rgMain"));
    rgMain->setGeometry(0, 0, 263, 85);
    rgMain->setItemIndex(1);  // no handler is attached: nothing else runs

    // Neither the default nor the cancel button: Escape does nothing, Enter only while it has the focus.
    bGo = new platform::Button(T("chooser.bGo.text"), this);
    bGo->setObjectName(QStringLiteral("bGo"));
    bGo->setGeometry(80, 98, 85, 20);
    bGo->setModalResult(platform::ModalResult::OK);
    bGo->setOnClick([this] { bGoClick(); });
}

void Tform_WorkType::bGoClick() {
    const model::WorkChoice choice = model::chooseWork(rgMain->itemIndex());
    // A change of the selection runs the bench's type handler right here, before the selector may hide.
    form_Main->rg_Type->setItemIndex(choice.spectrumType);
    if (choice.hideTypeSelector) form_Main->hideTypeSelector();
}
