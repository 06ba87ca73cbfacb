// The error-box hook of the core.
#include "spectra/error_hook.h"

#include <iostream>
#include <utility>

namespace spectra {
namespace {

// One function-local static holds the handler that both functions share; it starts empty, so the
// first call falls back to standard error.
ErrorBoxHandler& handler() {
    static ErrorBoxHandler h;
    return h;
}

}  // namespace

void ShowErrorBox(std::string_view text) {
    // An empty std::function tests false, so installing an empty handler restores the fallback.
    if (handler()) {
        handler()(text);
    } else {
        std::cerr << "Error: " << text << '\n';
    }
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler h) {
    // std::exchange stores the new handler and returns the old one, which a caller can later
    // reinstall.
    return std::exchange(handler(), std::move(h));
}

}  // namespace spectra
