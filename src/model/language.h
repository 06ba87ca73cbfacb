// Which language the program speaks: the user's preferred languages, taken from the locale variables on
// the desktop or from the browser on the page, against the languages the program has a catalogue for.
// Russian is the program's own language: it is spoken for Russian, for the C and POSIX locales and for
// every language without a catalogue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace model {

// The language of the program's own texts, the one every other catalogue translates.
inline constexpr std::string_view kSourceLanguage = "ru";

// The locale variables a desktop program reads for the language of its messages, as the environment holds
// them; an unset variable is empty.
struct LocaleEnvironment {
    std::string language;    // LANGUAGE: a colon-separated list of languages, most preferred first
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
};

// The four variables of this process's environment.
LocaleEnvironment processLocaleEnvironment();

// The user's languages in order of preference, as gettext and Qt programs read them: every item of
// LANGUAGE, then the locale of messages, which is the first set of LC_ALL, LC_MESSAGES and LANG (a set
// LC_ALL hides the other two). LANGUAGE counts under the C locale too. Empty items are left out; the
// items are returned as written ("en_GB.UTF-8", "C").
std::vector<std::string> preferredLanguages(const LocaleEnvironment& environment);

// The page's preferences: the language its query string names (`lang=en`; empty when none), then the
// browser's preferred languages in the browser's order.
std::vector<std::string> preferredPageLanguages(std::string_view queryLanguage,
                                                const std::vector<std::string>& browserLanguages);

// The language to speak: the first preferred language that one of `available` serves, or the source
// language when none does. A preference is a POSIX locale name (language[_TERRITORY][.codeset][@modifier])
// or a browser's language tag (en-GB, zh-Hant-TW); it is served by the catalogue of the same name or of
// the name shortened at its last "_" or "-" ("en_GB" by "en_GB", then by "en"), compared without regard
// to case and to "-" against "_". "C" and "POSIX" (with any codeset) ask for the program's own texts,
// which the source language always serves. `available` holds catalogue names such as "ru", "en",
// "pt_BR"; the returned name is one of them, or kSourceLanguage.
std::string chooseLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available);

}  // namespace model
