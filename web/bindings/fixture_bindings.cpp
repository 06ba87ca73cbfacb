// The test module's fixtures of further rows of the tables: a third laboratory work
// (tests/support/third_work.h), and a third work with three picture questions together with a further
// spectrum of two plot kinds (tests/support/further_tables.h). Installed, the tables have the further
// rows and the fixture's texts are current, so a test shows that the page's bindings carry what no
// binding names. The site's module never has them.
#include <emscripten/bind.h>

#include <memory>

#include "support/further_tables.h"
#include "support/third_work.h"

namespace {

std::unique_ptr<support::ThirdWork> fixture;
std::unique_ptr<support::FurtherTables> further;

void useThirdWork() {
    fixture = std::make_unique<support::ThirdWork>();
}

void dropThirdWork() {
    fixture.reset();
}

void useFurtherTables() {
    further = std::make_unique<support::FurtherTables>();
}

void dropFurtherTables() {
    further.reset();
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_fixtures) {
    emscripten::function("useThirdWork", &useThirdWork);
    emscripten::function("dropThirdWork", &dropThirdWork);
    emscripten::function("useFurtherTables", &useFurtherTables);
    emscripten::function("dropFurtherTables", &dropFurtherTables);
}
