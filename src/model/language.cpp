// The choice of the program's language.
#include "model/language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "model/catalogue.h"
#include "model/pseudo_language.h"
#include "model/texts_embedded.h"

namespace model {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// A name in the form catalogues are compared in: lower case, "_" between its parts.
std::string comparable(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c == '-') c = '_';
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

// The language part of a preference: the locale name without its codeset and modifier.
std::string_view withoutCodesetAndModifier(std::string_view preference) {
    const std::size_t end = preference.find_first_of(".@");
    return end == std::string_view::npos ? preference : preference.substr(0, end);
}

// The catalogue that serves one preference, if any.
std::optional<std::string> servedBy(std::string_view preference, const std::vector<std::string>& available) {
    const std::string_view name = withoutCodesetAndModifier(preference);
    if (name == "C" || name == "POSIX") return std::string(kSourceLanguage);
    std::string wanted = comparable(name);
    while (!wanted.empty()) {
        for (const std::string& catalogue : available)
            if (comparable(catalogue) == wanted) return catalogue;
        const std::size_t cut = wanted.rfind('_');
        if (cut == std::string::npos) break;
        wanted.resize(cut);
    }
    return std::nullopt;
}

}  // namespace

LocaleEnvironment processLocaleEnvironment() {
    return {environmentValue("LANGUAGE"), environmentValue("LC_ALL"), environmentValue("LC_MESSAGES"),
            environmentValue("LANG")};
}

std::vector<std::string> preferredLanguages(const LocaleEnvironment& environment) {
    std::vector<std::string> out;
    std::string_view list = environment.language;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view item = list.substr(0, colon);
        if (!item.empty()) out.emplace_back(item);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // The locale of messages: LC_ALL over LC_MESSAGES over LANG.
    for (const std::string* locale : {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        if (!locale->empty()) {
            out.push_back(*locale);
            break;
        }
    }
    return out;
}

std::vector<std::string> preferredPageLanguages(std::string_view queryLanguage,
                                                const std::vector<std::string>& browserLanguages) {
    std::vector<std::string> out;
    if (!queryLanguage.empty()) out.emplace_back(queryLanguage);
    for (const std::string& language : browserLanguages)
        if (!language.empty()) out.push_back(language);
    return out;
}

std::string chooseLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available) {
    for (const std::string& preference : preferred)
        if (const std::optional<std::string> catalogue = servedBy(preference, available)) return *catalogue;
    return std::string(kSourceLanguage);
}

std::string useDesktopLanguage() {
    // The pseudo-language too, by its name: LANGUAGE=qps-ploc shows where longer texts would not fit.
    std::vector<std::string> available = Catalogue::languages();
    available.emplace_back(kPseudoLanguage);
    const std::string language = chooseLanguage(preferredLanguages(processLocaleEnvironment()), available);
    Catalogue::choose(language);
    return language;
}

std::string pictureFile(std::string_view name, std::string_view language) {
    // The pseudo-language shows the English pictures.
    if (language == kPseudoLanguage) language = "en";
    if (language == kSourceLanguage) return std::string(name);
    // A picture that carries words has a variant in each other language's folder; one without serves all.
    const std::string variant = std::string(language) + "/" + std::string(name);
    const std::vector<std::string_view>& variants = embeddedPictureVariants();
    return std::find(variants.begin(), variants.end(), variant) != variants.end() ? variant
                                                                                  : std::string(name);
}

}  // namespace model
