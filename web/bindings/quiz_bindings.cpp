// The admission quizzes as the web page sees them: the model's quiz (its shuffles, checks and attempts),
// and the settings chosen when the program was built (the About box's institution lines). The start-up
// sequence is startup_bindings.cpp's. The page shows what these decide and decides nothing itself.
//
// JavaScript passes plain numbers, and the model's accessors throw std::out_of_range on a wrong index,
// which this build (without C++ exceptions) would turn into an abort of the whole module. So every entry
// point checks its numbers first and throws a JavaScript RangeError instead.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

#include "binding_support.h"
#include "build_settings.h"
#include "model/catalogue.h"
#include "model/quiz.h"
#include "model/quiz_data.h"
#include "model/startup.h"
#include "model/works.h"

using emscripten::val;
using web_bindings::throwRangeError;

namespace {

int checkedWork(int work) {
    if (!model::isWork(work))
        throwRangeError("there is no quiz of work " + std::to_string(work));
    return work;
}

val stringArray(const std::vector<std::string>& texts) {
    val out = val::array();
    for (const std::string& text : texts) out.call<void>("push", text);
    return out;
}

// One quiz dialog's model, with every index checked before it reaches the model.
class QuizBinding {
public:
    explicit QuizBinding(int work) : m_quiz(checkedWork(work)) {}

    int work() const { return m_quiz.definition().work; }
    int pageCount() const { return m_quiz.pageCount(); }
    int questionAt(int pageIndex) const { return m_quiz.questionAt(checkedPage(pageIndex)); }
    std::string pageCaption(int pageIndex) const { return model::Quiz::pageCaption(checkedPage(pageIndex)); }
    int shownQuestion() const { return m_quiz.shownQuestion(); }
    void showQuestion(int question) { m_quiz.showQuestion(checkedQuestion(question)); }

    std::string questionText(int question) const {
        return m_quiz.definition().questions[std::size_t(checkedQuestion(question))].text;
    }
    val items(int question) const {
        const auto& items = m_quiz.items(checkedQuestion(question));
        return stringArray({items.begin(), items.end()});
    }
    int selected(int question) const { return m_quiz.selected(checkedQuestion(question)); }
    // Any index outside 0..3 clears the selection, as the model's select does.
    void select(int question, int index) { m_quiz.select(checkedQuestion(question), index); }

    // Which picture question (0, 1, ...) a question is, or -1 for a question answered by text.
    int pictureQuestionOf(int question) const {
        const auto& pictures = m_quiz.definition().pictureQuestions;
        checkedQuestion(question);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].question == question) return int(i);
        return -1;
    }
    // The picture (0..3, the number of its control less one) of a picture question that stands at
    // `position` now, and what each picture shows.
    int pictureAt(int pictureQuestion, int position) const {
        checkedPictureQuestion(pictureQuestion);
        if (position < 0 || position >= model::kAnswersPerQuestion)
            throwRangeError("there is no answer position " + std::to_string(position));
        return m_quiz.pictureAt(pictureQuestion, position);
    }
    std::string pictureText(int pictureQuestion, int picture) const {
        checkedPictureQuestion(pictureQuestion);
        if (picture < 0 || picture >= model::kAnswersPerQuestion)
            throwRangeError("there is no picture " + std::to_string(picture));
        return m_quiz.definition().pictureQuestions[std::size_t(pictureQuestion)].pictures[std::size_t(picture)];
    }

    int attemptNo() const { return m_quiz.attemptNo(); }
    // Taken up again after `attemptsMade` attempts of an earlier session.
    void continueAfter(int attemptsMade) { m_quiz.continueAfter(attemptsMade); }
    // The attempt in progress as it stands: {work, number, answers}, the answers [{question, chosen, right}]
    // in designed question order.
    val record() const {
        val out = val::object();
        out.set("work", work());
        out.set("number", attemptNo());
        out.set("answers", answersOf(m_quiz.answers()));
        return out;
    }
    std::string caption() const { return m_quiz.caption(); }

    // "Готово": {result, errorMessage, attempt}. With a message the quiz has already been reshuffled and
    // cleared and counts the next attempt; the page shows the message first and the new state after it.
    // `attempt` records what was submitted: {work, number, answers, passed, score}.
    val bOkClick() {
        const model::Quiz::Submission submission = m_quiz.bOkClick();
        val out = val::object();
        out.set("result", int(submission.result));
        out.set("errorMessage", submission.errorMessage);
        const bool passed = submission.result == model::ModalResult::OK;
        val attempt = val::object();
        attempt.set("work", work());
        attempt.set("number", int(submission.attemptNo));
        attempt.set("answers", answersOf(submission.answers));
        attempt.set("passed", passed);
        attempt.set("score", passed ? model::admissionScore(submission.attemptNo) : 0);
        out.set("attempt", attempt);
        return out;
    }
    int bQuitClick() const { return int(m_quiz.bQuitClick()); }

private:
    static val answersOf(const std::vector<model::Quiz::Answer>& answers) {
        val out = val::array();
        for (const model::Quiz::Answer& answer : answers) {
            val a = val::object();
            a.set("question", answer.questionId);
            a.set("chosen", answer.chosen);
            a.set("right", answer.right);
            a.set("rightChoice", answer.rightChoice);
            out.call<void>("push", a);
        }
        return out;
    }

    int checkedPage(int pageIndex) const {
        if (pageIndex < 0 || pageIndex >= m_quiz.pageCount())
            throwRangeError("there is no page " + std::to_string(pageIndex));
        return pageIndex;
    }
    int checkedQuestion(int question) const {
        if (question < 0 || question >= m_quiz.pageCount())
            throwRangeError("there is no question " + std::to_string(question));
        return question;
    }
    void checkedPictureQuestion(int pictureQuestion) const {
        if (pictureQuestion < 0 || pictureQuestion >= int(m_quiz.definition().pictureQuestions.size()))
            throwRangeError("there is no picture question " + std::to_string(pictureQuestion));
    }

    model::Quiz m_quiz;
};

// The About box's institution lines as the build set them, in the language of the texts, by the names the
// window's description gives them.
val aboutTexts() {
    val out = val::object();
    const build_settings::AboutLines& lines = build_settings::aboutLines(model::Catalogue::current().language());
    for (const build_settings::AboutLineName& n : build_settings::kAboutLineNames)
        out.set(std::string(n.name), std::string(lines.*n.line));
    return out;
}

std::string openedFromDiskText() {
    return std::string(model::openedFromDiskText());
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_quiz) {
    using namespace emscripten;

    enum_<model::ModalResult>("ModalResult")
        .value("None", model::ModalResult::None)
        .value("OK", model::ModalResult::OK)
        .value("Cancel", model::ModalResult::Cancel)
        .value("Abort", model::ModalResult::Abort);

    class_<QuizBinding>("Quiz")
        .constructor<int>()
        .function("work", &QuizBinding::work)
        .function("pageCount", &QuizBinding::pageCount)
        .function("questionAt", &QuizBinding::questionAt)
        .function("pageCaption", &QuizBinding::pageCaption)
        .function("shownQuestion", &QuizBinding::shownQuestion)
        .function("showQuestion", &QuizBinding::showQuestion)
        .function("questionText", &QuizBinding::questionText)
        .function("items", &QuizBinding::items)
        .function("selected", &QuizBinding::selected)
        .function("select", &QuizBinding::select)
        .function("pictureQuestionOf", &QuizBinding::pictureQuestionOf)
        .function("pictureAt", &QuizBinding::pictureAt)
        .function("pictureText", &QuizBinding::pictureText)
        .function("record", &QuizBinding::record)
        .function("continueAfter", &QuizBinding::continueAfter)
        .function("caption", &QuizBinding::caption)
        .function("bOkClick", &QuizBinding::bOkClick)
        .function("bQuitClick", &QuizBinding::bQuitClick);

    function("aboutTexts", &aboutTexts);
    function("openedFromDiskText", &openedFromDiskText);
}
