// The quiz mechanism: reshuffle with its exact order of draws, the check against the key, attempts.
#include "model/quiz.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "model/catalogue.h"
#include "model/random_source.h"

namespace model {

namespace {

// Eleven exchanges of two pages, each followed by one exchange of items in every shuffled group.
constexpr int kShufflePasses = 11;

}  // namespace

Quiz::Quiz(int work) : m_def(quizDefinition(work)) {
    const std::size_t n = m_def.questions.size();
    for (std::size_t q = 0; q < n; ++q) {
        m_pages.push_back(int(q));
        m_items.push_back(m_def.questions[q].items);
    }
    m_selected.assign(n, -1);
    m_correctPosition.assign(m_def.pictureQuestions.size(), 0);
    FormCreate();
}

int Quiz::pageIndexOf(int question) const {
    const auto at = std::find(m_pages.begin(), m_pages.end(), question);
    if (at == m_pages.end()) throw std::out_of_range("no page for question " + std::to_string(question));
    return int(at - m_pages.begin());
}

std::string Quiz::pageCaption(int pageIndex) {
    return format("quiz.tab", {{"number", std::to_string(pageIndex + 1)}});
}

void Quiz::showQuestion(int question) {
    pageIndexOf(question);  // a question of this quiz, or out_of_range
    m_shown = question;
}

const std::array<std::string, kAnswersPerQuestion>& Quiz::items(int question) const {
    return m_items.at(std::size_t(question));
}

void Quiz::select(int question, int index) {
    m_selected.at(std::size_t(question)) = index >= 0 && index < kAnswersPerQuestion ? index : -1;
}

int Quiz::positionOfPicture(int pictureQuestion, int picture) const {
    for (int position = 0; position < kAnswersPerQuestion; ++position)
        if (m_def.pairs.at(std::size_t(m_pairAt[std::size_t(position)])).at(std::size_t(pictureQuestion)) ==
            picture)
            return position;
    throw std::out_of_range("no such picture");
}

int Quiz::pictureAt(int pictureQuestion, int position) const {
    if (pictureQuestion < 0 || std::size_t(pictureQuestion) >= m_def.pictureQuestions.size())
        throw std::out_of_range("no picture question " + std::to_string(pictureQuestion));
    return m_def.pairs.at(std::size_t(m_pairAt.at(std::size_t(position)))).at(std::size_t(pictureQuestion));
}

void Quiz::FormCreate() {
    randomizeQuestions();
    m_attemptNo = 1;
    m_caption = text("quiz.caption");
    m_shown = m_pages.front();
    clearSelections();
}

void Quiz::randomizeQuestions() {
    model::RandomSource& random = model::randomSource();
    random.reseedFromClock();
    if (!m_def.pairs.empty()) randomizeImages();
    const auto pages = std::uint32_t(m_pages.size());
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        const int P1 = m_pages[random.below(pages)];
        const int P2 = m_pages[random.below(pages)];
        // The page of the second draw comes first.
        changeTabSheets(P2, P1);
        for (const int question : m_def.shuffledQuestions) {
            const auto x = random.below(kAnswersPerQuestion);
            const auto y = random.below(kAnswersPerQuestion);
            // The texts move; the selected position stays where it is.
            std::swap(m_items[std::size_t(question)][y], m_items[std::size_t(question)][x]);
        }
    }
}

void Quiz::randomizeImages() {
    model::RandomSource& random = model::randomSource();
    std::array<int, kAnswersPerQuestion> placed{};
    for (int position = 0; position < kAnswersPerQuestion; ++position) {
        // Drawn again until it hits a pair not yet placed: a uniformly random arrangement.
        const auto before = placed.begin() + position;
        int pair;
        do pair = int(random.below(kAnswersPerQuestion));
        while (std::find(placed.begin(), before, pair) != before);
        placed[std::size_t(position)] = pair;
        placePair(pair, position);
    }
}

void Quiz::placePair(int pair, int position) {
    m_pairAt.at(std::size_t(position)) = pair;
    const std::vector<int>& pictures = m_def.pairs.at(std::size_t(pair));
    for (std::size_t i = 0; i < m_def.pictureQuestions.size(); ++i)
        if (pictures.at(i) == m_def.pictureQuestions[i].rightPicture)
            m_correctPosition[i] = std::uint8_t(position);
}

void Quiz::changeTabSheets(int questionA, int questionB) {
    const int a = pageIndexOf(questionA);
    const int b = pageIndexOf(questionB);
    if (a == b) return;
    // Moving A to B's place and B to A's old place leaves every other page where it was.
    std::swap(m_pages[std::size_t(a)], m_pages[std::size_t(b)]);
}

bool Quiz::allCorrect() const {
    for (const int s : m_selected)
        if (s < 0) return false;
    for (std::size_t i = 0; i < m_def.pictureQuestions.size(); ++i)
        if (m_selected[std::size_t(m_def.pictureQuestions[i].question)] != m_correctPosition[i]) return false;
    // By text, not by position: wherever the shuffle moved a right answer, it stays right.
    for (const QuizDefinition::TextKey& key : m_def.textKey) {
        const std::size_t q = std::size_t(key.question);
        if (m_items[q][std::size_t(m_selected[q])] != key.right) return false;
    }
    return true;
}

bool Quiz::answerRight(int question) const {
    const int selected = m_selected.at(std::size_t(question));
    if (selected < 0) return false;
    for (std::size_t i = 0; i < m_def.pictureQuestions.size(); ++i)
        if (m_def.pictureQuestions[i].question == question) return selected == m_correctPosition[i];
    for (const QuizDefinition::TextKey& key : m_def.textKey)
        if (key.question == question) return m_items[std::size_t(question)][std::size_t(selected)] == key.right;
    return false;
}

std::vector<Quiz::Answer> Quiz::answers() const {
    std::vector<Answer> out;
    for (int q = 0; q < pageCount(); ++q) {
        const int selected = m_selected[std::size_t(q)];
        // The designed index of what stands at the selected position.
        int designed = -1;
        if (selected >= 0) {
            const auto& items = m_def.questions[std::size_t(q)].items;
            const auto at = std::find(items.begin(), items.end(), m_items[std::size_t(q)][std::size_t(selected)]);
            designed = int(at - items.begin());
            for (std::size_t i = 0; i < m_def.pictureQuestions.size(); ++i)
                if (m_def.pictureQuestions[i].question == q)
                    designed = m_def.pairs.at(std::size_t(m_pairAt[std::size_t(selected)])).at(i);
        }
        // The right answer's designed index: its key text among the items, or the right picture.
        int right = -1;
        for (const QuizDefinition::TextKey& key : m_def.textKey)
            if (key.question == q) {
                const auto& items = m_def.questions[std::size_t(q)].items;
                right = int(std::find(items.begin(), items.end(), key.right) - items.begin());
            }
        for (const PictureQuestion& p : m_def.pictureQuestions)
            if (p.question == q) right = p.rightPicture;
        const auto letter = [](int index) {
            return index >= 0 && index < kAnswersPerQuestion ? std::string(1, char('a' + index)) : std::string();
        };
        out.push_back({questionId(q), letter(designed), answerRight(q), letter(right)});
    }
    return out;
}

std::string Quiz::questionId(int question) {
    return "q" + std::to_string(question + 1);
}

Quiz::Submission Quiz::bOkClick() {
    if (allCorrect()) return {ModalResult::OK, {}, m_attemptNo, answers()};
    Submission failed{ModalResult::None, text("quiz.wrong"), m_attemptNo, answers()};
    randomizeQuestions();
    clearSelections();
    // The counter stops at its largest value rather than wrap round to a "Попытка №0".
    if (m_attemptNo < std::numeric_limits<std::uint16_t>::max()) ++m_attemptNo;
    m_caption = format("quiz.caption.attempt", {{"attempt", std::to_string(m_attemptNo)}});
    // The page that was shown stays shown, under its new number.
    return failed;
}

void Quiz::continueAfter(int attemptsMade) {
    if (attemptsMade < 1) return;
    const int largest = std::numeric_limits<std::uint16_t>::max();
    m_attemptNo = std::uint16_t(attemptsMade >= largest ? largest : attemptsMade + 1);
    m_caption = format("quiz.caption.attempt", {{"attempt", std::to_string(m_attemptNo)}});
}

int admissionScore(int attemptNo) {
    if (attemptNo < 1) return 0;
    return std::max(1, (200 + attemptNo) / (2 * attemptNo));
}

void Quiz::clearSelections() {
    std::fill(m_selected.begin(), m_selected.end(), -1);
}

}  // namespace model
