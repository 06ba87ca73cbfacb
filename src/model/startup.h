// The decisions of the start-up sequence: what the work chooser does to the bench, which quiz the admission
// gate shows, and whether the program goes on to the bench after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/modal_result.h"

namespace model {

// The effect of choosing a work ("Выбрать"), as its row of the works' table (model/works.h) says: the
// bench's spectrum type (0 absorption, 1 emission) and whether the spectrum-type selector is hidden. A
// number that is no work gives type -1, which the bench ignores, and hides nothing.
struct WorkChoice {
    int spectrumType;
    bool hideTypeSelector;
};
WorkChoice chooseWork(int work);

// The quiz the gate shows for the chosen `work`: the work's own, or -1 for none. No quiz when the number is
// no work of the table,
// or when the first of the command-line `arguments` (the program's path left out) is `skipArgument`,
// compared exactly; an empty `skipArgument` turns skipping off.
int admissionQuiz(int work, const std::vector<std::string>& arguments, std::string_view skipArgument);

// Whether the start-up goes on to the bench after the quiz closed with `result`: only Cancel ends it.
bool admitted(ModalResult result);

// What the web edition says, in one line, when its site's page (index.html) is opened from disk, where
// browsers refuse to load its scripts: the site needs a web server, and the one-file edition is the file
// to open from disk.
std::string_view openedFromDiskText();

}  // namespace model
