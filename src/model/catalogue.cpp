// The text catalogues: read once from the JSON compiled into the program (texts_embedded.cpp, generated
// from resources/texts/*.json), looked up by id.
#include "model/catalogue.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "model/pseudo_language.h"
#include "model/texts_embedded.h"

namespace model {

namespace {

struct Catalogues {
    std::vector<std::unique_ptr<Catalogue>> all;  // the source language first
    const Catalogue* current = nullptr;
    std::unique_ptr<Catalogue> pseudo;  // made when first chosen; not a shipped language
};

Catalogues& catalogues() {
    static Catalogues c = [] {
        Catalogues made;
        for (const EmbeddedTexts& e : embeddedTexts()) {
            auto catalogue = std::make_unique<Catalogue>(std::string(e.language), e.json);
            if (e.language == Catalogue::kSourceLanguage)
                made.all.insert(made.all.begin(), std::move(catalogue));
            else
                made.all.push_back(std::move(catalogue));
        }
        if (made.all.empty() || made.all.front()->language() != Catalogue::kSourceLanguage)
            throw std::logic_error("no catalogue of the source language is compiled in");
        made.current = made.all.front().get();
        return made;
    }();
    return c;
}

const Catalogue& source() {
    return *catalogues().all.front();
}

}  // namespace

Catalogue::Catalogue(std::string language, std::string_view json) : m_language(std::move(language)) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("catalogue " + m_language + ": " + e.what());
    }
    if (!parsed.is_object()) throw std::runtime_error("catalogue " + m_language + ": not a JSON object");
    for (const auto& [id, value] : parsed.items()) {
        if (!value.is_string())
            throw std::runtime_error("catalogue " + m_language + ": the text of " + id + " is not a string");
        m_texts.emplace(id, value.get<std::string>());
    }
}

const Catalogue& Catalogue::of(std::string_view language) {
    for (const auto& c : catalogues().all)
        if (c->language() == language) return *c;
    return source();
}

std::vector<std::string> Catalogue::languages() {
    std::vector<std::string> list;
    for (const auto& c : catalogues().all) list.push_back(c->language());
    return list;
}

const Catalogue& Catalogue::current() {
    return *catalogues().current;
}

bool Catalogue::choose(std::string_view language) {
    for (const auto& c : catalogues().all) {
        if (c->language() == language) {
            catalogues().current = c.get();
            return true;
        }
    }
    if (language == kPseudoLanguage) {
        // Every text of the source language, in the pseudo-language (from the English text where there is
        // one).
        Catalogues& all = catalogues();
        if (!all.pseudo) {
            nlohmann::json texts = nlohmann::json::object();
            for (const auto& [id, original] : source().m_texts)
                texts[id] = pseudoText(original, of("en").has(id) ? of("en").text(id) : std::string());
            all.pseudo = std::make_unique<Catalogue>(std::string(kPseudoLanguage), texts.dump());
        }
        all.current = all.pseudo.get();
        return true;
    }
    return false;
}

void Catalogue::use(const Catalogue& catalogue) {
    catalogues().current = &catalogue;
}

const std::string& Catalogue::text(std::string_view id) const {
    if (const auto found = m_texts.find(id); found != m_texts.end()) return found->second;
    const Catalogue& fallback = source();
    if (&fallback != this) {
        if (const auto found = fallback.m_texts.find(id); found != fallback.m_texts.end())
            return found->second;
    }
    // Kept for the program's lifetime, so that the reference stays valid.
    static std::map<std::string, std::string, std::less<>> unknown;
    return unknown.try_emplace(std::string(id), std::string(id)).first->second;
}

std::string Catalogue::format(std::string_view id, std::initializer_list<TextArgument> arguments) const {
    return fillTemplate(text(id), arguments);
}

bool Catalogue::has(std::string_view id) const {
    return m_texts.find(id) != m_texts.end();
}

std::vector<std::string> Catalogue::ids() const {
    std::vector<std::string> list;
    for (const auto& entry : m_texts) list.push_back(entry.first);
    return list;
}

std::vector<std::string> Catalogue::missingIds() const {
    std::vector<std::string> list;
    for (const auto& entry : source().m_texts)
        if (!has(entry.first)) list.push_back(entry.first);
    return list;
}

const std::string& text(std::string_view id) {
    return Catalogue::current().text(id);
}

std::string format(std::string_view id, std::initializer_list<TextArgument> arguments) {
    return Catalogue::current().format(id, arguments);
}

std::string fillTemplate(std::string_view pattern, std::initializer_list<TextArgument> arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view name = pattern.substr(i + 1, close - i - 1);
                const auto argument = std::find_if(arguments.begin(), arguments.end(),
                                                   [&](const TextArgument& a) { return a.first == name; });
                if (argument != arguments.end()) {
                    out += argument->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace model
