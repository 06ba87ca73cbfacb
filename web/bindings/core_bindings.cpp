// The core's one hook that the page needs: where a plot routine's failure goes. The page shows it in its
// error box, as the desktop does; the page draws through the bench model (bench_bindings.cpp), and the
// plot routines themselves are bound for the tests only (plot_bindings.cpp).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "spectra/error_hook.h"

using emscripten::val;

namespace {

// The page's error box: a JavaScript function(text), or null for the default (the console).
void setErrorBoxHandler(val handler) {
    if (handler.isNull() || handler.isUndefined()) {
        spectra::SetErrorBoxHandler({});
        return;
    }
    spectra::SetErrorBoxHandler([handler](std::string_view text) { handler(std::string(text)); });
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_core) {
    emscripten::function("setErrorBoxHandler", &setErrorBoxHandler);
}
