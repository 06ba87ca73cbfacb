// The text catalogues: each compiled-in language reads as a flat object of texts, templates are filled by
// name, a text missing in a language comes from Russian, and the lists of missing ids name them by id.
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/catalogue.h"

namespace {

using model::Catalogue;

// Restores the language chosen before the test.
struct LanguageGuard {
    std::string before = Catalogue::current().language();
    ~LanguageGuard() { Catalogue::choose(before); }
};

TEST(Catalogue, RussianIsTheSourceAndTheLanguageAtStart) {
    ASSERT_FALSE(Catalogue::languages().empty());
    EXPECT_EQ(Catalogue::languages().front(), "ru");
    EXPECT_EQ(Catalogue::current().language(), "ru");
    EXPECT_EQ(model::text("bench.get.text"), "Получить");
    EXPECT_EQ(model::text("quiz.caption.attempt"), "Вопросы.     Попытка №{attempt}");
}

TEST(Catalogue, EveryLanguageReadsAndNamesWhatItLacks) {
    for (const std::string& language : Catalogue::languages()) {
        const Catalogue& c = Catalogue::of(language);
        EXPECT_EQ(c.language(), language);
        EXPECT_FALSE(c.ids().empty()) << language;
        // Every text it lacks is listed by id, and shows in Russian.
        for (const std::string& id : c.missingIds()) {
            EXPECT_FALSE(c.has(id)) << language << ": " << id;
            EXPECT_EQ(c.text(id), Catalogue::of("ru").text(id)) << language << ": " << id;
        }
        if (!c.missingIds().empty())
            ADD_FAILURE() << language << " lacks " << c.missingIds().size() << " texts";
    }
}

TEST(Catalogue, TemplatesAreFilledByName) {
    struct Case {
        const char* pattern;
        std::initializer_list<model::TextArgument> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"Вопрос {number}", {{"number", "3"}}, "Вопрос 3"},
        {"{a} и {b}, снова {a}", {{"a", "1"}, {"b", "2"}}, "1 и 2, снова 1"},
        {"V = {voltage} В", {}, "V = {voltage} В"},             // no value: the placeholder stays
        {"{не закрыта", {{"не закрыта", "x"}}, "{не закрыта"},  // an unclosed brace is text
        {"{value}", {{"value", "{value}"}}, "{value}"},         // a value is not filled again
        {"", {{"x", "1"}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model::fillTemplate(c.pattern, c.arguments), c.expected) << c.pattern;
    EXPECT_EQ(model::format("bench.voltage.value", {{"voltage", "21400"}}), "V = 21400 В");
}

TEST(Catalogue, AnUnknownIdShowsAsItselfAndAnUnknownLanguageIsRefused) {
    LanguageGuard guard;
    EXPECT_EQ(model::text("no.such.id"), "no.such.id");
    EXPECT_FALSE(Catalogue::choose("xx"));
    EXPECT_EQ(Catalogue::current().language(), "ru");
    EXPECT_EQ(Catalogue::of("xx").language(), "ru");
}

TEST(Catalogue, ABrokenCatalogueIsRefusedWithItsFault) {
    for (const char* json : {"", "[]", "{\"a\": 1}", "{\"a\": \"b\"", "{\"a\": {\"b\": \"c\"}}"})
        EXPECT_THROW(Catalogue("xx", json), std::runtime_error) << json;
    const Catalogue fine("xx", R"({"bench.get.text": "Get"})");
    EXPECT_EQ(fine.text("bench.get.text"), "Get");
    EXPECT_EQ(fine.text("bench.zoom.text"), "Увеличить");  // from Russian
    EXPECT_TRUE(fine.has("bench.get.text"));
    EXPECT_FALSE(fine.has("bench.zoom.text"));
}

}  // namespace
