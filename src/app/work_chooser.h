// The work chooser: which of the laboratory works of the model's table the student does.
#pragma once

#include "platform/radio_group.h"
#include "platform/window.h"

class Tform_WorkType : public platform::Form {
    Q_OBJECT
public:
    explicit Tform_WorkType(QWidget* parent = nullptr);

    // The works in the table's order (0: characteristic spectra, 1: bremsstrahlung); the number of the
    // chosen work from here on.
    platform::RadioGroup* rgMain;
    platform::Button* bGo;

    void bGoClick();
};

extern Tform_WorkType* form_WorkType;
