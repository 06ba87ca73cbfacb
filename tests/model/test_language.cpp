// The choice of the program's language: from the locale variables on the desktop, from the query string and
// the browser on the page, against the catalogues the program has.
#include <gtest/gtest.h>

#include "model/language.h"

namespace {

using model::chooseLanguage;
using model::LocaleEnvironment;

const std::vector<std::string> kShipped = {"ru", "en"};

struct DesktopRow {
    const char* name;
    LocaleEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    const char* spoken;
};

const DesktopRow kDesktopRows[] = {
    {"nothingSet", {"", "", "", ""}, "ru"},
    {"englishLocale", {"", "", "", "en_US.UTF-8"}, "en"},
    {"russianLocale", {"", "", "", "ru_RU.UTF-8"}, "ru"},
    {"languageWithoutCatalogue", {"", "", "", "de_DE.UTF-8"}, "ru"},
    {"cLocale", {"", "C", "", ""}, "ru"},
    {"cUtf8Locale", {"", "", "", "C.UTF-8"}, "ru"},
    {"posixLocale", {"", "", "", "POSIX"}, "ru"},
    {"languageEnglishUnderTheCLocale", {"en", "C", "", ""}, "en"},
    {"languageEnglishWithoutAnyLocale", {"en", "", "", ""}, "en"},
    {"languageBeforeTheLocale", {"en", "", "", "ru_RU.UTF-8"}, "en"},
    {"languageRussianBeforeAnEnglishLocale", {"ru", "", "", "en_US.UTF-8"}, "ru"},
    {"firstLanguageWithACatalogueWins", {"de:fr:en:ru", "", "", "ru_RU.UTF-8"}, "en"},
    {"languageListWithoutCatalogueFallsToTheLocale", {"de:fr", "", "", "en_GB.UTF-8"}, "en"},
    {"emptyItemsOfTheList", {"::en:", "", "", ""}, "en"},
    {"cInTheListAsksForTheOwnTexts", {"C:en", "", "", ""}, "ru"},
    // POSIX is the C locale's other name. As the locale (LANG or LC_ALL, with or without LANGUAGE before it)
    // it is the last preference and gives Russian anyway; only in the list does it stop a later language.
    {"posixInTheListAsksForTheOwnTexts", {"POSIX:en", "", "", ""}, "ru"},
    {"lcAllHidesLang", {"", "C", "", "en_US.UTF-8"}, "ru"},
    {"lcAllHidesLcMessages", {"", "ru_RU.UTF-8", "en_US.UTF-8", ""}, "ru"},
    {"lcMessagesHidesLang", {"", "", "en_US.UTF-8", "ru_RU.UTF-8"}, "en"},
    {"lcMessagesAlone", {"", "", "en_IE.UTF-8", ""}, "en"},
    {"codesetAndModifier", {"", "", "", "en_US.ISO-8859-15@euro"}, "en"},
    {"modifierAlone", {"", "", "", "en@quot"}, "en"},
    {"caseIgnored", {"EN_us", "", "", ""}, "en"},
    {"noPrefixMatch", {"", "", "", "english"}, "ru"},
};

class DesktopLanguage : public testing::TestWithParam<DesktopRow> {};

INSTANTIATE_TEST_SUITE_P(Rows, DesktopLanguage, testing::ValuesIn(kDesktopRows),
                         [](const testing::TestParamInfo<DesktopRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(DesktopLanguage, FirstPreferredLanguageWithACatalogueElseRussian) {
    const DesktopRow& row = GetParam();
    EXPECT_EQ(chooseLanguage(model::preferredLanguages(row.environment), kShipped), row.spoken);
}

TEST(DesktopLanguage, PreferencesAreTheLanguageListThenTheLocaleOfMessages) {
    EXPECT_EQ(model::preferredLanguages({"fr:en_GB", "", "de_DE.UTF-8", "ru_RU.UTF-8"}),
              (std::vector<std::string>{"fr", "en_GB", "de_DE.UTF-8"}));
    EXPECT_EQ(model::preferredLanguages({"", "", "", ""}), std::vector<std::string>{});
}

TEST(DesktopLanguage, ReadsTheProcessEnvironment) {
    ASSERT_EQ(setenv("LANGUAGE", "en:de", 1), 0);
    ASSERT_EQ(setenv("LC_ALL", "C", 1), 0);
    ASSERT_EQ(unsetenv("LC_MESSAGES"), 0);
    ASSERT_EQ(setenv("LANG", "ru_RU.UTF-8", 1), 0);
    const LocaleEnvironment environment = model::processLocaleEnvironment();
    EXPECT_EQ(environment.language, "en:de");
    EXPECT_EQ(environment.lcAll, "C");
    EXPECT_EQ(environment.lcMessages, "");
    EXPECT_EQ(environment.lang, "ru_RU.UTF-8");
}

// A further catalogue with a territory: served by its own name, never by a sibling territory.
TEST(DesktopLanguage, CatalogueOfATerritory) {
    const std::vector<std::string> available = {"ru", "en", "pt_BR"};
    EXPECT_EQ(chooseLanguage({"pt_BR.UTF-8"}, available), "pt_BR");
    EXPECT_EQ(chooseLanguage({"pt-br"}, available), "pt_BR");
    EXPECT_EQ(chooseLanguage({"pt_PT.UTF-8", "en"}, available), "en");
    EXPECT_EQ(chooseLanguage({"pt"}, available), "ru");
}

struct PageRow {
    const char* name;
    const char* query;  // the value of lang= in the query string, empty when none
    std::vector<std::string> browser;
    const char* spoken;
};

const PageRow kPageRows[] = {
    {"englishBrowser", "", {"en-US", "en"}, "en"},
    {"russianBrowser", "", {"ru-RU", "ru", "en-US"}, "ru"},
    {"browserLanguagesWithoutCatalogue", "", {"de-DE", "fr"}, "ru"},
    {"secondBrowserLanguage", "", {"de-DE", "en-GB"}, "en"},
    {"scriptSubtag", "", {"zh-Hant-TW", "en"}, "en"},
    {"noBrowserLanguages", "", {}, "ru"},
    {"queryRussianOverEnglishBrowser", "ru", {"en-US", "en"}, "ru"},
    {"queryEnglishOverRussianBrowser", "en", {"ru-RU"}, "en"},
    {"queryWithoutCatalogueLeavesTheBrowsers", "de", {"en-GB"}, "en"},
    {"queryInCapitals", "EN", {"ru"}, "en"},
};

class PageLanguage : public testing::TestWithParam<PageRow> {};

INSTANTIATE_TEST_SUITE_P(Rows, PageLanguage, testing::ValuesIn(kPageRows),
                         [](const testing::TestParamInfo<PageRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(PageLanguage, QueryThenBrowserLanguagesElseRussian) {
    const PageRow& row = GetParam();
    EXPECT_EQ(chooseLanguage(model::preferredPageLanguages(row.query, row.browser), kShipped), row.spoken);
}

TEST(PictureFile, PicturesWithWordsHaveAVariantPerLanguage) {
    EXPECT_EQ(model::pictureFile("bbGo.png", "ru"), "bbGo.png");
    EXPECT_EQ(model::pictureFile("bbGo.png", "en"), "en/bbGo.png");
    EXPECT_EQ(model::pictureFile("i1_3.png", "en"), "en/i1_3.png");
    EXPECT_EQ(model::pictureFile("i1_3.png", "ru"), "i1_3.png");
    for (const char* wordless : {"bbZoom.png", "imX.png", "imY.png", "imY2.png", "i2_1.png", "icon32.png"})
        EXPECT_EQ(model::pictureFile(wordless, "en"), wordless);
}

}  // namespace
