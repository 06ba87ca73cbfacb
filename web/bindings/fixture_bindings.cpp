// The test module's fixture of a further laboratory work (tests/support/third_work.h): installed, the
// works' table has three rows and the fixture's texts are current, so a test shows that the page's
// bindings carry a work that no binding names. The site's module never has it.
#include <emscripten/bind.h>

#include <memory>

#include "support/third_work.h"

namespace {

std::unique_ptr<support::ThirdWork> fixture;

void useThirdWork() {
    fixture = std::make_unique<support::ThirdWork>();
}

void dropThirdWork() {
    fixture.reset();
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_fixtures) {
    emscripten::function("useThirdWork", &useThirdWork);
    emscripten::function("dropThirdWork", &dropThirdWork);
}
