// The quizzes as the works' table shapes them and the catalogues word them, checked for the faults a slip in
// either makes: an id the shape names that no catalogue has, a question of the catalogue that no shape
// reaches, a key that names no answer or two in some language, a reshuffle that would move a picture
// question's letters, pairs that lose a picture, a picture file that is missing, a word that mixes Latin
// and Cyrillic letters, and a key for the tools that disagrees with the quiz.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "model/catalogue.h"
#include "model/quiz_data.h"
#include "model/works.h"

namespace {

using model::Catalogue;
using model::LaboratoryWork;
using model::QuizDefinition;

// The catalogue ids of one quiz: quiz.NAME.qN.text, and .answer.I or .picture.I (I = 1..4).
std::set<std::string> idsOfShape(const model::QuizShape& shape) {
    std::set<std::string> ids;
    for (std::size_t q = 0; q < shape.questions.size(); ++q) {
        const std::string prefix = "quiz." + std::string(shape.name) + ".q" + std::to_string(q + 1);
        ids.insert(prefix + ".text");
        for (int i = 1; i <= model::kAnswersPerQuestion; ++i)
            ids.insert(prefix + (shape.questions[q].pictures ? ".picture." : ".answer.") + std::to_string(i));
    }
    return ids;
}

class EveryWork : public testing::TestWithParam<int> {
protected:
    const LaboratoryWork& work() const { return model::laboratoryWorks()[std::size_t(GetParam())]; }
};

std::string workName(const testing::TestParamInfo<int>& info) {
    return std::string(model::laboratoryWorks()[std::size_t(info.param)].quiz.name);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryWork, testing::Range(0, int(model::laboratoryWorks().size())), workName);

// Every id the shape names is in the source catalogue, and the source catalogue has no text of this quiz
// that the shape leaves out (a question row dropped, an answer where a picture belongs).
TEST_P(EveryWork, TheShapeAndTheCatalogueNameTheSameTexts) {
    const std::set<std::string> named = idsOfShape(work().quiz);
    const Catalogue& source = Catalogue::of(Catalogue::kSourceLanguage);
    for (const std::string& id : named) EXPECT_TRUE(source.has(id)) << id;
    const std::string prefix = "quiz." + std::string(work().quiz.name) + ".";
    for (const std::string& id : source.ids()) {
        if (id.starts_with(prefix)) EXPECT_TRUE(named.contains(id)) << id << " is reached by no question";
    }
    EXPECT_TRUE(source.has(std::string(work().title)));
}

// In every shipped language: the answers of a question differ, and the key names exactly one of them.
TEST_P(EveryWork, InEveryLanguageEachKeyNamesExactlyOneAnswer) {
    for (const std::string& language : Catalogue::languages()) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Catalogue::choose(language));
        const QuizDefinition& quiz = model::quizDefinition(GetParam());
        for (std::size_t q = 0; q < quiz.questions.size(); ++q) {
            SCOPED_TRACE("question " + std::to_string(q + 1));
            const auto& items = quiz.questions[q].items;
            EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), items.size());
            const std::string right = model::rightAnswerText(quiz, int(q));
            if (work().quiz.questions[q].pictures) {
                const auto& p = *std::find_if(quiz.pictureQuestions.begin(), quiz.pictureQuestions.end(),
                                              [&](const auto& pq) { return pq.question == int(q); });
                EXPECT_EQ(std::set<std::string>(p.pictures.begin(), p.pictures.end()).size(), 4u);
                EXPECT_EQ(std::count(p.pictures.begin(), p.pictures.end(), right), 1);
            } else {
                EXPECT_EQ(std::count(items.begin(), items.end(), right), 1);
            }
        }
    }
    Catalogue::choose(Catalogue::kSourceLanguage);
}

// What the quiz model relies on: right answers among the four, the reshuffled questions real and each
// once, never a picture question (its items are the position letters), at most two picture questions,
// whose four pairs hold every picture of each exactly once.
TEST_P(EveryWork, TheShapeIsOneTheQuizModelCanRun) {
    const model::QuizShape& shape = work().quiz;
    ASSERT_FALSE(shape.questions.empty());
    int pictureQuestions = 0;
    for (const auto& q : shape.questions) {
        EXPECT_GE(q.right, 1);
        EXPECT_LE(q.right, model::kAnswersPerQuestion);
        pictureQuestions += q.pictures;
    }
    EXPECT_EQ(std::set<int>(shape.shuffled.begin(), shape.shuffled.end()).size(), shape.shuffled.size());
    for (const int n : shape.shuffled) {
        ASSERT_GE(n, 1);
        ASSERT_LE(n, int(shape.questions.size()));
        EXPECT_FALSE(shape.questions[std::size_t(n - 1)].pictures) << "question " << n;
    }
    EXPECT_TRUE(model::workProblems(GetParam(), work()).empty());
    if (pictureQuestions == 0) {
        EXPECT_TRUE(shape.pairs.empty());
        return;
    }
    ASSERT_EQ(shape.pairs.size(), std::size_t(model::kAnswersPerQuestion));
    for (int i = 0; i < pictureQuestions; ++i) {
        std::set<int> pictures;
        for (const auto& pair : shape.pairs) pictures.insert(pair[std::size_t(i)]);
        EXPECT_EQ(pictures, (std::set<int>{0, 1, 2, 3})) << "picture question " << i + 1;
    }
}

// The layout has a page for each question and a picture page for each picture question, whose pictures
// are files of the program's resources.
TEST_P(EveryWork, TheLayoutFitsTheQuizAndItsPicturesExist) {
    const model::QuizLayout& layout = work().quizLayout;
    const QuizDefinition& quiz = model::quizDefinition(GetParam());
    EXPECT_EQ(layout.pages.size(), quiz.questions.size());
    ASSERT_EQ(layout.picturePages.size(), quiz.pictureQuestions.size());
    for (const model::PicturePageLayout& page : layout.picturePages)
        for (const model::QuizPicture& picture : page.pictures)
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(XRAY_RESOURCES_DIR) /
                                                         (std::string(picture.file) + ".png")))
                << picture.file;
}

// A word of a question or an answer is in one script: a Latin letter among Cyrillic ones (or the other
// way round) is a look-alike slip that a reader does not see and a screen reader mispronounces.
TEST_P(EveryWork, NoWordMixesLatinAndCyrillicLetters) {
    const auto isLatin = [](unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    const auto check = [&](const std::string& text) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            bool latin = false, cyrillic = false;
            for (std::size_t i = start; i < end; ++i) {
                const auto c = static_cast<unsigned char>(text[i]);
                latin |= isLatin(c);
                cyrillic |= c == 0xD0 || c == 0xD1;  // the lead bytes of U+0400..U+047F
            }
            EXPECT_FALSE(latin && cyrillic)
                << "«" << text.substr(start, end - start) << "» in «" << text << "»";
            start = end + 1;
        }
    };
    for (const std::string& language : Catalogue::languages()) {
        ASSERT_TRUE(Catalogue::choose(language));
        for (const model::QuizQuestion& q : model::quizDefinition(GetParam()).questions) {
            check(q.text);
            for (const std::string& item : q.items) check(item);
        }
    }
    Catalogue::choose(Catalogue::kSourceLanguage);
}

// The key for the tools that answer the quizzes is valid JSON and says what the quiz model checks.
TEST(QuizKey, TheJsonKeyIsTheQuizzesOwn) {
    const nlohmann::json key = nlohmann::json::parse(model::quizKeyJson());
    ASSERT_EQ(key.size(), model::laboratoryWorks().size());
    for (std::size_t w = 0; w < key.size(); ++w) {
        const QuizDefinition& quiz = model::quizDefinition(int(w));
        const nlohmann::json& questions = key.at(std::to_string(w));
        ASSERT_EQ(questions.size(), quiz.questions.size());
        for (std::size_t q = 0; q < questions.size(); ++q) {
            EXPECT_EQ(questions[q].at("question"), quiz.questions[q].text);
            EXPECT_EQ(
                questions[q].at("answers").get<std::vector<std::string>>(),
                std::vector<std::string>(quiz.questions[q].items.begin(), quiz.questions[q].items.end()));
            EXPECT_EQ(questions[q].at("right"), model::rightAnswerText(quiz, int(q)));
            const bool pictures = std::any_of(quiz.pictureQuestions.begin(), quiz.pictureQuestions.end(),
                                              [&](const auto& p) { return p.question == int(q); });
            EXPECT_EQ(questions[q].contains("pictures"), pictures);
        }
    }
}

}  // namespace
