// What a window returns when it closes, in both faces: the About box and the chooser close with OK, a
// quiz with OK when passed and Cancel when the student quits, and any close request gives Cancel. The
// start-up decisions (model/startup.h) read it.
#pragma once

namespace model {

enum class ModalResult { None = 0, OK = 1, Cancel = 2, Abort = 3 };

}  // namespace model
