// The admission quizzes built from the works' table: each quiz's shape (model/works.cpp) with its texts
// from the catalogue.
#include "model/quiz_data.h"

#include <map>
#include <stdexcept>

#include "model/catalogue.h"
#include "model/works.h"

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

QuizDefinition build(int work, const QuizShape& shape) {
    QuizDefinition q;
    q.work = work;
    const std::string name(shape.name);
    for (std::size_t i = 0; i < shape.questions.size(); ++i) {
        const int n = int(i) + 1;
        const QuizShape::Question& s = shape.questions[i];
        q.questions.push_back(question(name, n, s.pictures));
        if (s.pictures)
            q.pictureQuestions.push_back({n - 1, pictureTexts(name, n), s.right - 1});
        else
            q.textKey.push_back({n - 1, q.questions.back().items[std::size_t(s.right - 1)]});
    }
    for (const int n : shape.shuffled) q.shuffledQuestions.push_back(n - 1);
    q.pairs = shape.pairs;
    return q;
}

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
    if (!isWork(work)) throw std::out_of_range("no quiz for work " + std::to_string(work));
    // Built once for each catalogue they are asked in and each table of works; kept, since a quiz in
    // progress holds its definition.
    static std::map<std::pair<const Catalogue*, int>, std::vector<QuizDefinition>> built;
    const auto key = std::pair(&Catalogue::current(), laboratoryWorksRevision());
    auto found = built.find(key);
    if (found == built.end()) {
        std::vector<QuizDefinition> quizzes;
        for (std::size_t w = 0; w < laboratoryWorks().size(); ++w)
            quizzes.push_back(build(int(w), laboratoryWorks()[w].quiz));
        found = built.emplace(key, std::move(quizzes)).first;
    }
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
    for (int work = 0; work < int(laboratoryWorks().size()); ++work) {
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
