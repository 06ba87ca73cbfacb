// The work chooser: which of the laboratory works of the model's table the student does. "Выбрать" closes
// it with OK; the start-up sequence takes the selection from there (model/startup.h).
#pragma once

#include "platform/radio_group.h"
#include "platform/window.h"

class Tform_WorkType : public platform::Form {
    Q_OBJECT
public:
    explicit Tform_WorkType(QWidget* parent = nullptr);

    // The works in the table's order; the selected one is the chosen work.
    platform::RadioGroup* rgMain;
    platform::Button* bGo;
};
