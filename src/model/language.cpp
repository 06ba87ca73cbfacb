// The choice of the program's language.
#include "model/language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "model/catalogue.h"
#include "model/pseudo_language.h"

namespace model {

namespace {

// The pictures with words in them: the start button's word, the unit of the wavelength answers.
constexpr std::array<std::string_view, 5> kWordedPictures = {"bbGo.png", "i1_1.png", "i1_2.png", "i1_3.png",
                                                             "i1_4.png"};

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
    const bool worded = std::find(kWordedPictures.begin(), kWordedPictures.end(), name) != kWordedPictures.end();
    if (!worded || language == kSourceLanguage) return std::string(name);
    // The pseudo-language shows the English pictures.
    if (language == kPseudoLanguage) language = "en";
    return std::string(language) + "/" + std::string(name);
}

}  // namespace model
