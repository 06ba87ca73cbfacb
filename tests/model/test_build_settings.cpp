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
    // The Russian row is what the windows showed before there were languages.
    EXPECT_EQ(aboutLines("ru").institution, build_settings::kInstitution);
    EXPECT_EQ(aboutLines("ru").faculty, build_settings::kFaculty);
    EXPECT_EQ(aboutLines("ru").departmentLine1, build_settings::kDepartmentLine1);
    EXPECT_EQ(aboutLines("ru").departmentLine2, build_settings::kDepartmentLine2);
}

}  // namespace
