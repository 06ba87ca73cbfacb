// The text catalogue for the page: every text the page shows comes from here, by id, in the language
// chosen at start-up; a template's {name} placeholders are filled from a plain object's properties.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "model/catalogue.h"

using emscripten::val;

namespace {

std::string text(const std::string& id) {
    return model::text(id);
}

// format('quiz.tab', { number: 3 }): every own property of `arguments` fills its placeholder, as text.
std::string format(const std::string& id, val arguments) {
    std::string result = model::text(id);
    if (arguments.isUndefined() || arguments.isNull()) return result;
    const val keys = val::global("Object").call<val>("keys", arguments);
    const int length = keys["length"].as<int>();
    for (int i = 0; i < length; ++i) {
        const std::string name = keys[i].as<std::string>();
        const std::string value = val::global("String")(arguments[name]).as<std::string>();
        result = model::fillTemplate(result, {{name, value}});
    }
    return result;
}

std::string language() {
    return model::Catalogue::current().language();
}

bool chooseLanguage(const std::string& language) {
    return model::Catalogue::choose(language);
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_catalogue) {
    emscripten::function("text", &text);
    emscripten::function("format", &format);
    emscripten::function("language", &language);
    emscripten::function("chooseLanguage", &chooseLanguage);
}
