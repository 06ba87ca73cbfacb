// Every text the program shows, by id: one catalogue per language (resources/texts/LANG.json, a flat JSON
// object of id → text, compiled into the program). Russian is the source language; a text missing in the
// chosen language is taken from Russian. A template's placeholders are written {name} and filled by
// format().
//
//   model::Catalogue::choose("ru");                           // once, at start-up ("ru" if never called)
//   model::text("bench.get.text")                             // "Получить"
//   model::format("quiz.tab", {{"number", "3"}})              // "Вопрос 3"
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace model {

// A placeholder's name and the text put in its place.
using TextArgument = std::pair<std::string_view, std::string>;

class Catalogue {
public:
    // The source language, which every other falls back to.
    static constexpr std::string_view kSourceLanguage = "ru";

    // The catalogue of `language` as compiled in; an unknown language gives the source catalogue.
    static const Catalogue& of(std::string_view language);
    // The languages compiled in, the source language first.
    static std::vector<std::string> languages();
    // The catalogue the program shows its texts from; the source language until choose() is called.
    static const Catalogue& current();
    // Chooses the language of every text from now on; false (and nothing changes) for a language that
    // is not compiled in. The pseudo-language (kPseudoLanguage, model/pseudo_language.h) can be chosen
    // too, though it is not one of languages().
    static bool choose(std::string_view language);
    // Makes `catalogue` the current one: texts of one's own (a test's fixture), with the source
    // language's for the ids it lacks. The caller keeps it alive until another is chosen.
    static void use(const Catalogue& catalogue);

    const std::string& language() const { return m_language; }
    // The text of `id` in this language, else in the source language; an id that no catalogue has gives
    // the id itself, so a missing text shows as its name and never as nothing.
    const std::string& text(std::string_view id) const;
    // The text of `id` with each {name} of `arguments` replaced by its value; other braces stay.
    std::string format(std::string_view id, std::initializer_list<TextArgument> arguments) const;
    // Whether this language itself has `id` (without falling back).
    bool has(std::string_view id) const;
    // Every id of this language, sorted.
    std::vector<std::string> ids() const;
    // The ids of the source language that this language lacks, sorted.
    std::vector<std::string> missingIds() const;

    // Reads a catalogue from its JSON text; throws std::runtime_error naming the fault when the text is not
    // a JSON object of strings.
    Catalogue(std::string language, std::string_view json);

private:
    std::string m_language;
    std::map<std::string, std::string, std::less<>> m_texts;
};

// The current catalogue's text and template.
const std::string& text(std::string_view id);
std::string format(std::string_view id, std::initializer_list<TextArgument> arguments);

// Fills a template's {name} placeholders.
std::string fillTemplate(std::string_view pattern, std::initializer_list<TextArgument> arguments);

}  // namespace model
