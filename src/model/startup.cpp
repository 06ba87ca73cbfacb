// The start-up sequence and its decisions.
#include "model/startup.h"

#include <algorithm>
#include <utility>

#include "model/catalogue.h"
#include "model/quiz.h"
#include "model/works.h"

namespace model {

WorkChoice chooseWork(int work) {
    // A number that is no work leaves the bench as it is.
    if (!isWork(work)) return {-1, false};
    const LaboratoryWork& w = laboratoryWorks()[std::size_t(work)];
    return {w.spectrumType, w.hideTypeSelector};
}

int admissionQuiz(int work, const std::vector<std::string>& arguments, std::string_view skipArgument) {
    if (!isWork(work)) return -1;
    if (!skipArgument.empty() && !arguments.empty() && arguments.front() == skipArgument) return -1;
    return work;
}

bool admitted(ModalResult result) {
    // Any other way out of the quiz (OK, or the preset Abort if it ever came through) lets the student on.
    return result != ModalResult::Cancel;
}

namespace {

// Whether an earlier session can be taken up: a work of the table, a count of attempts, and a bench state
// (if any) that the bench model accepts (tried on a bench of its own). Anything else starts afresh.
bool resumable(const EarlierSession& earlier) {
    return isWork(earlier.work) && earlier.attempts >= 0 && !(earlier.passed && earlier.gaveUp);
}

// Whether a bench state can be set up (tried on a bench of its own).
bool benchAccepts(const BenchState& state) {
    BenchModel probe;
    probe.FormCreate({1, 1}, {1, 1});
    return probe.restore(state);
}

StartupOpening openingOf(const StartupOptions& o) {
    StartupOpening out;
    if (!o.graded) return out;
    const bool reviewMode = o.lessonMode == "review" || o.lessonMode == "browse";
    const std::optional<EarlierSession>& e = o.earlier;
    out.review = reviewMode || (e && (e->ended || e->gaveUp));
    // What the earlier session earned: passed at attempt n, given up, or nothing decided yet.
    std::string earned = "incomplete";
    if (e && e->passed) {
        earned = "passed";
        out.score = admissionScore(std::max(1, e->attempts));
    } else if (e && e->gaveUp) {
        earned = "failed";
        out.score = 0;
    }
    // A status passed stays passed: a later session cannot undo it (a fresh start after data that could
    // not be read).
    if (!reviewMode && !(o.lessonStatus == "passed" && earned == "incomplete")) out.lessonStatus = earned;
    if (!reviewMode && earned == "incomplete") out.score = -1;
    if (out.review) {
        if (earned == "passed")
            out.notice = format("page.review.passed", {{"score", std::to_string(out.score)}});
        else if (earned == "failed")
            out.notice = text("page.review.failed");
        else
            out.notice = text("page.review");
    }
    return out;
}

}  // namespace

StartupSequence::StartupSequence(StartupOptions options) : m_options(std::move(options)) {
    // Inside a learning system the quiz counts: no word skips it. Outside one there is no earlier session.
    if (m_options.graded)
        m_options.skipArgument.clear();
    else
        m_options.earlier.reset();
    if (m_options.earlier && !resumable(*m_options.earlier)) m_options.earlier.reset();
    // A bench state the bench refuses is dropped alone: the rest of the earlier session still holds.
    if (m_options.earlier && m_options.earlier->bench && !benchAccepts(*m_options.earlier->bench))
        m_options.earlier->bench.reset();
    m_opening = openingOf(m_options);
}

StartupStep StartupSequence::step(StartupStepKind kind) const {
    StartupStep s;
    s.kind = kind;
    s.work = m_step.work;
    s.resumed = m_step.resumed;
    return s;
}

StartupStep StartupSequence::next(ModalResult result, int selection) {
    if (!m_started) {
        m_started = true;
        m_step = step(StartupStepKind::About);
        return m_step;
    }
    switch (m_step.kind) {
        case StartupStepKind::About:
            m_step = step(StartupStepKind::CreateBench);
            break;
        case StartupStepKind::CreateBench:
            m_step = afterBenchCreated();
            break;
        case StartupStepKind::Chooser:
            // Only the selection counts for the work, however the chooser closed; only "Выбрать" (its OK)
            // writes the choice into the bench.
            m_step = step(StartupStepKind::Chosen);
            m_step.work = selection;
            if (result == ModalResult::OK) m_step.choice = chooseWork(selection);
            break;
        case StartupStepKind::Chosen:
            m_step = afterChosen();
            break;
        case StartupStepKind::Quiz:
            m_step = admitted(result) ? benchStep(true) : step(StartupStepKind::End);
            break;
        case StartupStepKind::Bench:
            m_step = step(m_options.graded && !m_opening.review ? StartupStepKind::Identify : StartupStepKind::End);
            break;
        case StartupStepKind::Identify:
        case StartupStepKind::End:
            m_step = step(StartupStepKind::End);
            break;
    }
    return m_step;
}

StartupStep StartupSequence::afterBenchCreated() {
    // The earlier session is tried once the bench exists, as its own bench would be.
    if (!m_options.earlier) return step(StartupStepKind::Chooser);
    const EarlierSession& earlier = *m_options.earlier;
    StartupStep s = step(StartupStepKind::Chosen);
    s.work = earlier.work;
    s.resumed = true;
    s.choice = chooseWork(earlier.work);
    s.benchState = earlier.bench;
    return s;
}

StartupStep StartupSequence::afterChosen() {
    // A student who passed in the earlier session goes straight to the bench; for the record only, one
    // who had not is shown the end.
    if (m_step.resumed && m_options.earlier->passed) return benchStep(false);
    if (m_step.resumed && m_opening.review) return step(StartupStepKind::End);
    const int quiz = admissionQuiz(m_step.work, m_options.arguments, m_options.skipArgument);
    if (quiz < 0) return benchStep(false);
    StartupStep s = step(StartupStepKind::Quiz);
    s.work = quiz;
    if (m_step.resumed) s.attemptsMade = m_options.earlier->attempts;
    return s;
}

StartupStep StartupSequence::benchStep(bool quizPassed) const {
    StartupStep s = step(StartupStepKind::Bench);
    s.quizPassed = quizPassed;
    if (!m_options.arguments.empty()) s.firstArgument = m_options.arguments.front();
    return s;
}

std::string_view openedFromDiskText() {
    return text("page.opened_from_disk");
}

}  // namespace model
