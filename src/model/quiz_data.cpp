// The shape of both admission quizzes (questions, keys, shuffled groups, picture pairs); their texts are
// the catalogue's.
#include "model/quiz_data.h"

#include <map>
#include <stdexcept>

#include "model/catalogue.h"

namespace model {

namespace {

// A question's texts from the catalogue: quiz.NAME.qN.text and its four answers quiz.NAME.qN.answer.I
// (I = 1..4, the designed order), or, for a picture question, the four letters quiz.letter.I.
QuizQuestion question(const std::string& quiz, int n, bool pictures) {
    const std::string prefix = "quiz." + quiz + ".q" + std::to_string(n);
    QuizQuestion q;
    q.text = text(prefix + ".text");
    for (int i = 1; i <= kAnswersPerQuestion; ++i)
        q.items[std::size_t(i - 1)] =
            text(pictures ? "quiz.letter." + std::to_string(i) : prefix + ".answer." + std::to_string(i));
    return q;
}

// What the pictures 1..4 of picture question n show: quiz.NAME.qN.picture.I.
std::array<std::string, kAnswersPerQuestion> pictureTexts(const std::string& quiz, int n) {
    std::array<std::string, kAnswersPerQuestion> texts;
    for (int i = 1; i <= kAnswersPerQuestion; ++i)
        texts[std::size_t(i - 1)] =
            text("quiz." + quiz + ".q" + std::to_string(n) + ".picture." + std::to_string(i));
    return texts;
}

// A quiz from its shape: the questions (1-based, each with the 1-based number of its right answer, or of
// its right picture for a picture question), the questions whose items a reshuffle exchanges, and the
// picture pairs.
struct QuizShape {
    int work;
    std::string name;  // the catalogue's name of the quiz
    struct Question {
        int right;
        bool pictures = false;
    };
    std::vector<Question> questions;
    std::vector<int> shuffled;  // 1-based
    std::vector<std::array<int, 2>> pairs;
};

QuizDefinition build(const QuizShape& shape) {
    QuizDefinition q;
    q.work = shape.work;
    for (std::size_t i = 0; i < shape.questions.size(); ++i) {
        const int n = int(i) + 1;
        const QuizShape::Question& s = shape.questions[i];
        q.questions.push_back(question(shape.name, n, s.pictures));
        if (s.pictures)
            q.pictureQuestions.push_back({n - 1, pictureTexts(shape.name, n), s.right - 1});
        else
            q.textKey.push_back({n - 1, q.questions.back().items[std::size_t(s.right - 1)]});
    }
    for (const int n : shape.shuffled) q.shuffledQuestions.push_back(n - 1);
    q.pairs = shape.pairs;
    return q;
}

// The characteristic-spectra quiz (work 0): nine questions, every one shuffled.
const QuizShape kCharacteristic = {
    0, "characteristic", {{2}, {3}, {4}, {1}, {3}, {2}, {4}, {2}, {1}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}};

// The bremsstrahlung quiz (work 1): questions 1 and 6 are answered by pictures, whose four pairs move
// together (pairs[k] = the picture of question 1 and that of question 6 that share a position); the right
// one of question 6 is the Larmor formula.
const QuizShape kBremsstrahlung = {1,
                                   "bremsstrahlung",
                                   {{2, true}, {3}, {1}, {4}, {2}, {1, true}, {3}},
                                   {2, 3, 4, 5, 7},
                                   {{0, 3}, {1, 2}, {2, 1}, {3, 0}}};

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;  // UTF-8 passes unchanged
        }
    }
    out += '"';
}

}  // namespace

const QuizDefinition& quizDefinition(int work) {
    if (work < 0 || work >= kQuizCount) throw std::out_of_range("no quiz for work " + std::to_string(work));
    // Built once for each language they are asked in.
    static std::map<std::string, std::array<QuizDefinition, kQuizCount>> built;
    const std::string& language = Catalogue::current().language();
    auto found = built.find(language);
    if (found == built.end())
        found = built.emplace(language, std::array{build(kCharacteristic), build(kBremsstrahlung)}).first;
    return found->second[std::size_t(work)];
}

std::string rightAnswerText(const QuizDefinition& quiz, int question) {
    for (const PictureQuestion& p : quiz.pictureQuestions)
        if (p.question == question) return p.pictures[std::size_t(p.rightPicture)];
    for (const QuizDefinition::TextKey& k : quiz.textKey)
        if (k.question == question) return k.right;
    throw std::out_of_range("no key for question " + std::to_string(question));
}

std::string quizKeyJson() {
    // {"0": [{"question": ..., "answers": [...], "right": ..., "pictures": [...]}, ...], "1": [...]}
    std::string out = "{";
    for (int work = 0; work < kQuizCount; ++work) {
        const QuizDefinition& quiz = quizDefinition(work);
        out += work ? ",\n" : "\n";
        out += "  \"" + std::to_string(work) + "\": [";
        for (std::size_t q = 0; q < quiz.questions.size(); ++q) {
            out += q ? ",\n    {" : "\n    {";
            out += "\"question\": ";
            appendJsonString(out, quiz.questions[q].text);
            out += ", \"answers\": [";
            for (std::size_t i = 0; i < quiz.questions[q].items.size(); ++i) {
                if (i) out += ", ";
                appendJsonString(out, quiz.questions[q].items[i]);
            }
            out += "], \"right\": ";
            appendJsonString(out, rightAnswerText(quiz, int(q)));
            for (const PictureQuestion& p : quiz.pictureQuestions) {
                if (p.question != int(q)) continue;
                out += ", \"pictures\": [";
                for (std::size_t i = 0; i < p.pictures.size(); ++i) {
                    if (i) out += ", ";
                    appendJsonString(out, p.pictures[i]);
                }
                out += "]";
            }
            out += "}";
        }
        out += "\n  ]";
    }
    out += "\n}\n";
    return out;
}

}  // namespace model
