// The page's language: the model's choice among the compiled-in catalogues, from the query string's lang=
// option and the browser's preferred languages, and the files of the pictures in that language.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/language.h"
#include "model/pseudo_language.h"

using emscripten::val;

namespace {

std::vector<std::string> strings(const val& list) {
    std::vector<std::string> out;
    if (list.isUndefined() || list.isNull()) return out;
    const int length = list["length"].as<int>();
    for (int i = 0; i < length; ++i) out.push_back(list[i].as<std::string>());
    return out;
}

// The language the page speaks for the query's lang= value (empty when none) and the browser's languages;
// lang=qps-ploc names the pseudo-language.
std::string pageLanguage(const std::string& queryLanguage, val browserLanguages) {
    std::vector<std::string> available = model::Catalogue::languages();
    available.emplace_back(model::kPseudoLanguage);
    return model::chooseLanguage(model::preferredPageLanguages(queryLanguage, strings(browserLanguages)),
                                 available);
}

// Chooses the page's language (as pageLanguage decides) for every text from now on, and returns it.
std::string usePageLanguage(const std::string& queryLanguage, val browserLanguages) {
    const std::string language = pageLanguage(queryLanguage, browserLanguages);
    model::Catalogue::choose(language);
    return language;
}

// The file of a picture ("bbGo.png") in the language of the texts: "en/bbGo.png" for one that carries words.
std::string pictureFile(const std::string& name) {
    return model::pictureFile(name, model::Catalogue::current().language());
}

val languages() {
    val out = val::array();
    for (const std::string& language : model::Catalogue::languages()) out.call<void>("push", language);
    return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_language) {
    emscripten::function("pageLanguage", &pageLanguage);
    emscripten::function("usePageLanguage", &usePageLanguage);
    emscripten::function("pictureFile", &pictureFile);
    emscripten::function("languages", &languages);
}
