// Every text of both quizzes, whole: each question, each item in designed order, the right answers, the
// answer pictures and their pairs. The expected texts are typed here independently of the quiz data, so a
// slip in either copy fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/quiz_data.h"

namespace {

using model::quizDefinition;

struct QuestionRow {
    int work;
    int question;  // 1-based, as in ts1, m1, rg1
    const char* text;
    std::array<const char*, 4> items;
    int right;  // 1-based item marked right; 0 for a picture question
};

const QuestionRow kQuestions[] = {
    {0,
     1,
     "Тормозное излучение возникает в результате ...",
     {"Излучательной рекомбинации", "Замедления электронов, внедряющихся в вещество",
      "Выбивания внутренних электронов из атомов", "Выбивания внешних электронов из атомов"},
     2},
    {0, 2, "Чему равно максимальное количество электронов в М-слое?", {"8", "16", "18", "32"}, 3},
    {0,
     3,
     "Поглощение рентгеновских фотонов с энергией меньше 1МэВ происходит за счёт :",
     {"Дифракции", "Рассеивания", "Образования пар", "Фотоионизации"},
     4},
    {0,
     4,
     "С каким законом сохранения связано главное квантовое число?",
     {"С законом сохранения энергии", "С законом сохранения импульса", "С законом сохранения заряда",
      "С законом сохранения момента импульса"},
     1},
    {0,
     5,
     "Какие электроны образуют оболочку?",
     {"С одинаковым значением главного квантового числа",
      "С одинаковым значением орбитального квантового числа",
      "С одинаковыми значениями как главного, так и орбитального квантовых чисел",
      "С одинаковыми значениями как главного, так и магнитного орбитального квантовых чисел"},
     3},
    {0,
     6,
     "Какие значения может принимать квантовое число полного момента электрона в состоянии 4f ?",
     {"3/2, 5/2, 7/2", "5/2, 7/2", "5/2, 7/2, 9/2", "3, 4"},
     2},
    {0,
     7,
     "Какой процесс приводит к образованию характеристического рентгеновского излучения?",
     {"Свободно-свободные излучательные переходы", "Переходы между стационарными состояниями атомов",
      "Перестройка электронных оболочек при выбивании внешнего электрона",
      "Перестройка электронных оболочек при выбивании внутреннего электрона"},
     4},
    {0,
     8,
     "С каким законом сохранения связано магнитное квантовое число?",
     {"С законом сохранения магнитного заряда", "С законом сохранения проекции орбитального момента импульса",
      "С законом сохранения полного момента импульса", "С законом сохранения энергии"},
     2},
    {0,
     9,
     "Какие электроны образуют слой?",
     {"С одинаковым значением главного квантового числа",
      "С одинаковым значением орбитального квантового числа",
      "С одинаковым значением главного и орбитального квантовых чисел",
      "С одинаковым значением главного и магнитного орбитального квантововых чисел"},
     1},
    {1, 1, "Каков порядок длины волны рентгеновского излучения?", {"а)", "б)", "в)", "г)"}, 0},
    {1,
     2,
     "Какой физический процесс используется для регистрации рентгеновских лучей?",
     {"Поглощение", "Рассеяние", "Ионизация", "Возбуждение"},
     3},
    {1,
     3,
     "Кокой диспергирующий элемент используется в рентгеновских спектральных приборах?",
     {"Монокристалл", "Поликристалл", "Дифракционная решетка", "Призма"},
     1},
    {1,
     4,
     "Какой вид имеет спектр тормозного рентгеновского излучения?",
     {"Линейчатый", "Полосатый", "Сплошной с резкой длинноволновой границей",
      "Сплошной с резкой коротковолновой границей"},
     4},
    {1,
     5,
     "Что влияет на коротковолновую границу тормозного рентгеновского спектра?",
     {"Работа выхода материала анода", "Ускоряющее напряжение на рентгеновской трубке", "Атомный номер",
      "Атомный вес"},
     2},
    {1,
     6,
     "Чему равна мощность излучения P заряженной частицы, движущейся с ускорением w?",
     {"а)", "б)", "в)", "г)"},
     0},
    {1,
     7,
     "Как влияет на тормозной спектр вещество анода рентгеновской трубки?",
     {"Изменяет величину коротковолновой границы", "Изменяет положение максимума спектральной плотности",
      "Изменяет интегральную интенсивность", "Никак не влияет"},
     3},
};

std::string questionName(const testing::TestParamInfo<QuestionRow>& info) {
    return "work" + std::to_string(info.param.work) + "_question" + std::to_string(info.param.question);
}

class QuizText : public testing::TestWithParam<QuestionRow> {};

INSTANTIATE_TEST_SUITE_P(EveryQuestion, QuizText, testing::ValuesIn(kQuestions), questionName);

TEST_P(QuizText, QuestionAndItemsWhole) {
    const QuestionRow& row = GetParam();
    const model::QuizQuestion& q = quizDefinition(row.work).questions.at(std::size_t(row.question - 1));
    EXPECT_EQ(q.text, row.text);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(q.items[i], row.items[i]) << "item " << i + 1;
}

TEST_P(QuizText, KeyIsTheItemMarkedRight) {
    const QuestionRow& row = GetParam();
    const model::QuizDefinition& quiz = quizDefinition(row.work);
    const int question = row.question - 1;
    const auto keys = std::count_if(quiz.textKey.begin(), quiz.textKey.end(),
                                    [&](const auto& k) { return k.question == question; });
    if (row.right == 0) {
        EXPECT_EQ(keys, 0) << "a picture question is compared by position";
        return;
    }
    ASSERT_EQ(keys, 1);
    EXPECT_EQ(model::rightAnswerText(quiz, question), row.items[std::size_t(row.right - 1)]);
    // The key matches exactly one item of its group.
    EXPECT_EQ(std::count(row.items.begin(), row.items.end(), model::rightAnswerText(quiz, question)), 1);
}

TEST(QuizTexts, EachQuizHasItsQuestionsAndKeysInOrder) {
    EXPECT_EQ(quizDefinition(0).questions.size(), 9u);
    EXPECT_EQ(quizDefinition(1).questions.size(), 7u);
    // Compared in this order; the bremsstrahlung quiz compares its picture questions first, 1 then 6.
    const auto order = [](const model::QuizDefinition& quiz) {
        std::vector<int> questions;
        for (const auto& p : quiz.pictureQuestions) questions.push_back(p.question + 1);
        for (const auto& k : quiz.textKey) questions.push_back(k.question + 1);
        return questions;
    };
    EXPECT_EQ(order(quizDefinition(0)), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(order(quizDefinition(1)), std::vector<int>({1, 6, 2, 3, 4, 5, 7}));
    EXPECT_EQ(quizDefinition(0).shuffledQuestions, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(quizDefinition(1).shuffledQuestions, std::vector<int>({1, 2, 3, 4, 6}));
}

TEST(QuizTexts, CharactersThatLookAlike) {
    const auto text = [](int work, int question) {
        return quizDefinition(work).questions[question - 1].text;
    };
    // Cyrillic М (U+041C) in "М-слое" and "1МэВ", ё in "счёт"; Latin f, P and w.
    EXPECT_NE(text(0, 2).find("\xD0\x9C-слое"), std::string::npos);
    EXPECT_NE(text(0, 3).find("1\xD0\x9C\xD1\x8D\xD0\x92 "), std::string::npos);
    EXPECT_NE(text(0, 3).find("сч\xD1\x91т :"), std::string::npos);
    EXPECT_NE(text(0, 6).find("4f ?"), std::string::npos);
    EXPECT_NE(text(1, 6).find(" P "), std::string::npos);
    EXPECT_NE(text(1, 6).find(" w?"), std::string::npos);
    // The letters of the picture questions' groups are Cyrillic а, б, в, г.
    const std::array<std::string, 4> letters = {"\xD0\xB0)", "\xD0\xB1)", "\xD0\xB2)", "\xD0\xB3)"};
    EXPECT_EQ(quizDefinition(1).questions[0].items, letters);
    EXPECT_EQ(quizDefinition(1).questions[5].items, letters);
}

TEST(QuizTexts, PicturesAndTheirPairs) {
    const model::QuizDefinition& quiz = quizDefinition(1);
    ASSERT_EQ(quiz.pictureQuestions.size(), 2u);
    const model::PictureQuestion& q1 = quiz.pictureQuestions[0];
    const model::PictureQuestion& q6 = quiz.pictureQuestions[1];
    EXPECT_EQ(q1.question, 0);
    EXPECT_EQ(q1.pictures, (std::array<std::string, 4>{"10⁻⁴ – 10⁻⁶ м", "10⁻⁹ – 10⁻¹¹ м", "10⁻¹² – 10⁻¹⁴ м",
                                                       "10⁻¹⁴ – 10⁻¹⁶ м"}));
    EXPECT_EQ(q1.rightPicture, 1);  // i1_2
    EXPECT_EQ(q6.question, 5);
    EXPECT_EQ(q6.pictures, (std::array<std::string, 4>{"P = k · 2e²/(3c³) · w²", "P = k · 2e²/(3c³) · w",
                                                       "P = k · 3c³/(2e²) · w³", "P = k · 3e²/(2c²) · w²"}));
    EXPECT_EQ(q6.rightPicture, 0);  // i2_1, the Larmor formula
    // i1_1 with i2_4, i1_2 with i2_3, i1_3 with i2_2, i1_4 with i2_1.
    EXPECT_EQ(quiz.pairs, (std::vector<std::array<int, 2>>{{0, 3}, {1, 2}, {2, 1}, {3, 0}}));
    EXPECT_TRUE(quizDefinition(0).pictureQuestions.empty());
    EXPECT_TRUE(quizDefinition(0).pairs.empty());
    EXPECT_EQ(model::rightAnswerText(quiz, 0), "10⁻⁹ – 10⁻¹¹ м");
    EXPECT_EQ(model::rightAnswerText(quiz, 5), "P = k · 2e²/(3c³) · w²");
}

TEST(QuizTexts, KeyAsJson) {
    const std::string json = model::quizKeyJson();
    EXPECT_EQ(
        json.rfind("{\n  \"0\": [\n    {\"question\": \"Тормозное излучение возникает в результате ...\", "
                   "\"answers\": [\"Излучательной рекомбинации\", ",
                   0),
        0u);
    EXPECT_NE(
        json.find("{\"question\": \"Каков порядок длины волны рентгеновского излучения?\", \"answers\": "
                  "[\"а)\", \"б)\", \"в)\", \"г)\"], \"right\": \"10⁻⁹ – 10⁻¹¹ м\", \"pictures\": "
                  "[\"10⁻⁴ – 10⁻⁶ м\", \"10⁻⁹ – 10⁻¹¹ м\", \"10⁻¹² – 10⁻¹⁴ м\", \"10⁻¹⁴ – 10⁻¹⁶ м\"]}"),
        std::string::npos);
    EXPECT_NE(json.find("\"right\": \"18\"}"), std::string::npos);
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), 1 + 9 + 7);
    EXPECT_EQ(json.substr(json.size() - 6), "  ]\n}\n");
}

}  // namespace
