// The pseudo-language: longer, accented, and formatted and split as the original.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/pseudo_language.h"

namespace {

using model::characterCount;
using model::pseudoText;

TEST(PseudoLanguage, AccentedInBracketsAndFortyPercentLongerThanTheLongerOriginal) {
    const std::string pseudo = pseudoText("Получить", "Obtain");
    EXPECT_EQ(pseudo.substr(0, 11), "[Öbtáíñ");
    EXPECT_EQ(pseudo.back(), ']');
    EXPECT_GE(characterCount(pseudo), (characterCount("Получить") * 14 + 9) / 10);
    // The English text is the longer one here.
    const std::string longer = pseudoText("Выход", "Exit the quiz");
    EXPECT_GE(characterCount(longer), (characterCount("Exit the quiz") * 14 + 9) / 10);
}

TEST(PseudoLanguage, PlaceholdersSeparatorsAndLinesStay) {
    const std::string title = pseudoText("Спектр: {title}", "Spectrum: {title}");
    EXPECT_NE(title.find("{title}"), std::string::npos);
    const std::string hint = pseudoText("Спектр | Длинная подсказка", "Spectrum | Long hint");
    const std::size_t bar = hint.find(" | ");
    ASSERT_NE(bar, std::string::npos);
    EXPECT_EQ(hint.find('|', bar + 2), std::string::npos);
    EXPECT_EQ(hint.front(), '[');
    EXPECT_EQ(hint[bar - 1], ']');
    EXPECT_EQ(hint[bar + 3], '[');
    const std::string lines = pseudoText("Раз\nДва\n", "One\nTwo\n");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
    EXPECT_EQ(lines.back(), '\n');
    EXPECT_EQ(pseudoText("", ""), "");
    EXPECT_NE(pseudoText("Вопросы.     Попытка №{attempt}", "Questions.     Attempt No. {attempt}").find("{attempt}"),
              std::string::npos);
}

TEST(PseudoLanguage, WithoutEnglishTheSourceIsUsed) {
    const std::string pseudo = pseudoText("Готово", "");
    EXPECT_NE(pseudo.find("Готово"), std::string::npos);
    EXPECT_GE(characterCount(pseudo), (characterCount("Готово") * 14 + 9) / 10);
}

}  // namespace
