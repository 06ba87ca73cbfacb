// The start-up decisions.
#include "model/startup.h"

#include "model/catalogue.h"
#include "model/works.h"

namespace model {

WorkChoice chooseWork(int work) {
    // A number that is no work leaves the bench as it is.
    if (!isWork(work)) return {-1, false};
    const LaboratoryWork& w = laboratoryWorks()[std::size_t(work)];
    return {w.spectrumType, w.hideTypeSelector};
}

int admissionQuiz(int work, const std::vector<std::string>& arguments, std::string_view skipArgument) {
    if (!isWork(work)) return -1;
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
