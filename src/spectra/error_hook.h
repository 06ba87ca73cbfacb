// How a plot routine reports a failure: through one replaceable hook. The program installs a modal
// message box; until then (and in the core's own tests) the default writes the text to standard error.
#pragma once

#include <functional>
#include <string_view>

namespace spectra {

using ErrorBoxHandler = std::function<void(std::string_view text)>;

// Shows the error text and returns once the user has closed the box.
void ShowErrorBox(std::string_view text);

// Installs a handler (an empty one restores the default) and returns the previous one.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

}  // namespace spectra
