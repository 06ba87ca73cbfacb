// The start-up sequence as the web page runs it: the model walks the steps (About box, the bench created,
// the work chooser or the earlier session taken up, the admission quiz, the bench, the hidden sample's
// question) and the page shows what each step asks.
//
//   const sequence = new core.StartupSequence(['-1'], graded, earlier, lms);  // the reporter's, or null
//   sequence.opening();   // { review, notice, lessonStatus, score }
//   for (let step = sequence.next(0, -1); step.kind !== core.StartupStepKind.End;
//        step = sequence.next(result, selection)) { ... }
//   sequence.delete();
//
// The earlier session comes from a learning system's stored data, through the reporter: anything in it
// that is not a whole number where one belongs makes it an earlier session that cannot be taken up.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "build_settings.h"
#include "model/startup.h"

using emscripten::val;

namespace {

// A JavaScript number that is a whole number in int's range; nothing for anything else.
std::optional<int> wholeNumber(const val& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.as<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<int>::min()) ||
        d > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(d);
}

// The reporter's { work, attempts, passed, gaveUp, ended, bench: null | { element, type, voltage, unknown,
// plotted } } (unknown and plotted: the hidden samples' seeds).
std::optional<model::EarlierSession> earlierSession(const val& earlier) {
    if (earlier.isNull() || earlier.isUndefined() || earlier.typeOf().as<std::string>() != "object")
        return std::nullopt;
    model::EarlierSession session;
    const std::optional<int> work = wholeNumber(earlier["work"]);
    const std::optional<int> attempts = wholeNumber(earlier["attempts"]);
    // What cannot be read is no session to take up: a work that is none.
    session.work = work && attempts ? *work : -1;
    session.attempts = attempts.value_or(0);
    session.passed = earlier["passed"].isTrue();
    session.gaveUp = earlier["gaveUp"].isTrue();
    session.ended = earlier["ended"].isTrue();
    const val bench = earlier["bench"];
    if (!bench.isNull() && !bench.isUndefined()) {
        int fields[5];
        const char* names[5] = {"element", "type", "voltage", "unknown", "plotted"};
        for (int i = 0; i < 5; ++i) {
            const std::optional<int> n =
                bench.typeOf().as<std::string>() == "object" ? wholeNumber(bench[names[i]]) : std::nullopt;
            if (!n) {
                session.work = -1;
                return session;
            }
            fields[i] = *n;
        }
        session.bench = model::BenchState{.element = fields[0], .type = fields[1], .voltagePosition = fields[2],
                                          .unknown = fields[3], .plottedUnknown = fields[4]};
    }
    return session;
}

class StartupBinding {
public:
    // `arguments`: the page's arguments (its query string's items, the named options left out); `graded`:
    // inside a learning system; `earlier`: the session it kept, or null; `lms`: { mode, status } as the
    // learning system's cmi.core.lesson_mode and lesson_status were found, or null.
    StartupBinding(val arguments, bool graded, val earlier, val lms)
        : m_sequence(options(arguments, graded, earlier, lms)) {}

    // How the run opens (model::StartupOpening): { review, notice, lessonStatus, score }.
    val opening() const {
        const model::StartupOpening& o = m_sequence.opening();
        val out = val::object();
        out.set("review", o.review);
        out.set("notice", o.notice);
        out.set("lessonStatus", o.lessonStatus);
        out.set("score", o.score);
        return out;
    }

    // The next step (see model::StartupStep), after the step just shown closed with `result` (a
    // ModalResult's value) and, after the chooser, with "Работа"'s `selection`.
    val next(val result, val selection) {
        const model::StartupStep s = m_sequence.next(model::ModalResult(wholeNumber(result).value_or(0)),
                                                     wholeNumber(selection).value_or(-1));
        val out = val::object();
        out.set("kind", s.kind);
        out.set("work", s.work);
        out.set("resumed", s.resumed);
        val choice = val::null();
        if (s.choice) {
            choice = val::object();
            choice.set("spectrumType", s.choice->spectrumType);
            choice.set("hideTypeSelector", s.choice->hideTypeSelector);
        }
        out.set("choice", choice);
        val state = val::null();
        if (s.benchState) {
            state = val::object();
            state.set("element", s.benchState->element);
            state.set("type", s.benchState->type);
            state.set("voltage", s.benchState->voltagePosition);
            state.set("unknown", s.benchState->unknown);
            state.set("plotted", s.benchState->plottedUnknown);
        }
        out.set("benchState", state);
        out.set("attemptsMade", s.attemptsMade);
        out.set("quizPassed", s.quizPassed);
        out.set("firstArgument", s.firstArgument);
        return out;
    }

private:
    static model::StartupOptions options(const val& arguments, bool graded, const val& earlier, const val& lms) {
        model::StartupOptions o;
        if (arguments.isArray()) {
            const int length = arguments["length"].as<int>();
            for (int i = 0; i < length; ++i)
                o.arguments.push_back(arguments[i].isString() ? arguments[i].as<std::string>() : std::string());
        }
        o.skipArgument = build_settings::kQuizSkipArgument;
        o.graded = graded;
        o.earlier = earlierSession(earlier);
        if (!lms.isNull() && !lms.isUndefined() && lms.typeOf().as<std::string>() == "object") {
            const auto textOf = [&](const char* name) {
                const val v = lms[name];
                return v.isString() ? v.as<std::string>() : std::string();
            };
            o.lessonMode = textOf("mode");
            o.lessonStatus = textOf("status");
        }
        return o;
    }

    model::StartupSequence m_sequence;
};

}  // namespace

EMSCRIPTEN_BINDINGS(xray_startup) {
    using namespace emscripten;

    enum_<model::StartupStepKind>("StartupStepKind")
        .value("About", model::StartupStepKind::About)
        .value("CreateBench", model::StartupStepKind::CreateBench)
        .value("Chooser", model::StartupStepKind::Chooser)
        .value("Chosen", model::StartupStepKind::Chosen)
        .value("Quiz", model::StartupStepKind::Quiz)
        .value("Bench", model::StartupStepKind::Bench)
        .value("Identify", model::StartupStepKind::Identify)
        .value("End", model::StartupStepKind::End);

    class_<StartupBinding>("StartupSequence")
        .constructor<val, bool, val, val>()
        .function("next", &StartupBinding::next)
        .function("opening", &StartupBinding::opening);
}
