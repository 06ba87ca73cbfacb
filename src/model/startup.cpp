// The start-up decisions.
#include "model/startup.h"

#include "model/catalogue.h"

namespace model {

WorkChoice chooseWork(int work) {
    // Work 1 turns the bench to the emission spectrum and takes the choice away from the student.
    return {work, work == 1};
}

int admissionQuiz(int work, const std::vector<std::string>& arguments, std::string_view skipArgument) {
    if (work != 0 && work != 1) return -1;
    if (!skipArgument.empty() && !arguments.empty() && arguments.front() == skipArgument) return -1;
    return work;
}

bool admitted(ModalResult result) {
    // Any other way out of the quiz (OK, or the preset Abort if it ever came through) lets the student on.
    return result != ModalResult::Cancel;
}

std::string_view openedFromDiskText() {
    return text("page.opened_from_disk");
}

}  // namespace model
