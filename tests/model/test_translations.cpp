// Every shipped translation is complete and fits the Russian texts it translates: each id of the Russian
// catalogue has a text, no id is unknown to Russian (a misspelt id would never be shown), and each text
// keeps the placeholders and the hint separator of its Russian text. A failure names the language and id.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "model/catalogue.h"

namespace {

using model::Catalogue;

std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[A-Za-z_][A-Za-z0-9_]*\})");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

std::string joined(const std::multiset<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out.empty() ? "none" : out;
}

class Translation : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Shipped, Translation, testing::ValuesIn([] {
                             std::vector<std::string> others;
                             for (const std::string& language : Catalogue::languages())
                                 if (language != Catalogue::kSourceLanguage) others.push_back(language);
                             return others;
                         }()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_P(Translation, HasEveryTextOfTheSourceAndNoOther) {
    const Catalogue& source = Catalogue::of(Catalogue::kSourceLanguage);
    const Catalogue& translation = Catalogue::of(GetParam());
    ASSERT_EQ(translation.language(), GetParam());
    for (const std::string& id : translation.missingIds())
        ADD_FAILURE() << GetParam() << ".json has no text for the id " << id;
    for (const std::string& id : translation.ids())
        if (!source.has(id)) ADD_FAILURE() << GetParam() << ".json has the id " << id << ", which Russian has not";
}

TEST_P(Translation, KeepsThePlaceholdersAndTheHintSeparator) {
    const Catalogue& source = Catalogue::of(Catalogue::kSourceLanguage);
    const Catalogue& translation = Catalogue::of(GetParam());
    for (const std::string& id : source.ids()) {
        if (!translation.has(id)) continue;  // named by the test above
        const std::string& original = source.text(id);
        const std::string& text = translation.text(id);
        EXPECT_EQ(joined(placeholders(text)), joined(placeholders(original)))
            << GetParam() << ": the placeholders of " << id << " (\"" << text << "\")";
        EXPECT_EQ(std::count(text.begin(), text.end(), '|'), std::count(original.begin(), original.end(), '|'))
            << GetParam() << ": the hint separators of " << id << " (\"" << text << "\")";
        EXPECT_EQ(text.empty(), original.empty()) << GetParam() << ": " << id << " is empty in one language";
    }
}

// The catalogues are read as compiled in: English is one of them, so the test above runs at least once.
TEST(Translation, EnglishIsShipped) {
    const std::vector<std::string> languages = Catalogue::languages();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());
}

}  // namespace
