// The About box's lines as the build set them: one row per language, the Russian row first, and the
// Russian lines for a language the build has none for.
#include <gtest/gtest.h>

#include <set>

#include "build_settings.h"

namespace {

using build_settings::aboutLines;
using build_settings::kAboutLines;

TEST(AboutLines, OneRowPerLanguageRussianFirst) {
    std::set<std::string_view> languages;
    for (const auto& row : kAboutLines) EXPECT_TRUE(languages.insert(row.language).second) << row.language;
    EXPECT_EQ(kAboutLines[0].language, "ru");
    EXPECT_TRUE(languages.count("en"));
}

TEST(AboutLines, EachLanguageItsOwnRowElseTheRussianOne) {
    EXPECT_EQ(aboutLines("en").language, "en");
    EXPECT_EQ(&aboutLines("ru"), &kAboutLines[0]);
    EXPECT_EQ(&aboutLines("de"), &kAboutLines[0]);
    EXPECT_EQ(&aboutLines(""), &kAboutLines[0]);
    // The Russian row is the settings without a language's suffix, as the windows showed them before
    // there were languages.
    EXPECT_EQ(aboutLines("ru").institution, XRAY_RU_INSTITUTION);
    EXPECT_EQ(aboutLines("ru").faculty, XRAY_RU_FACULTY);
    EXPECT_EQ(aboutLines("ru").departmentLine1, XRAY_RU_DEPARTMENT_LINE1);
    EXPECT_EQ(aboutLines("ru").departmentLine2, XRAY_RU_DEPARTMENT_LINE2);
}

}  // namespace
