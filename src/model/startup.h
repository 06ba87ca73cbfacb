// The start-up sequence and its decisions: the steps from the About box to the end of the exercise, what
// the work chooser does to the bench, which quiz the admission gate shows, and whether the program goes on
// to the bench after it. Each face runs the sequence as a loop that does what the step asks and hands the
// result back:
//
//   model::StartupSequence sequence({.arguments = args, .skipArgument = skipWord});
//   for (model::StartupStep step = sequence.next(); step.kind != model::StartupStepKind::End;
//        step = sequence.next(result, chooserSelection)) { ... show what `step` asks ... }
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/bench_model.h"
#include "model/modal_result.h"

namespace model {

// The effect of choosing a work ("Выбрать"), as its row of the works' table (model/works.h) says
// (WorkChoice, which BenchModel::writeChoice writes into the bench). A number that is no work gives type
// -1, which the bench ignores, and hides nothing.
WorkChoice chooseWork(int work);

// The quiz the gate shows for the chosen `work`: the work's own, or -1 for none. No quiz when the number is
// no work of the table,
// or when the first of the command-line `arguments` (the program's path left out) is `skipArgument`,
// compared exactly; an empty `skipArgument` turns skipping off.
int admissionQuiz(int work, const std::vector<std::string>& arguments, std::string_view skipArgument);

// Whether the start-up goes on to the bench after the quiz closed with `result`: only Cancel ends it.
bool admitted(ModalResult result);

// Where an earlier session that a learning system kept left the exercise: the work, the quiz attempts
// submitted, whether the quiz was passed or given up, whether the exercise ended (the bench's question
// answered or the quiz given up), and the bench's state if the bench was reached.
struct EarlierSession {
    int work = -1;
    int attempts = 0;
    bool passed = false;
    std::optional<BenchState> bench = std::nullopt;
    bool gaveUp = false;
    bool ended = false;
};

struct StartupOptions {
    // The command line's arguments, the program's path and the named options left out (the page: its query
    // string's items).
    std::vector<std::string> arguments = {};
    // The first argument that skips the admission quiz (the build's word); empty: none does.
    std::string skipArgument = {};
    // Inside a learning system: no word skips the quiz, an earlier session may be taken up, and ending the
    // bench is followed by the question of the hidden sample.
    bool graded = false;
    // The session the learning system kept, if any; looked at in graded runs only.
    std::optional<EarlierSession> earlier = std::nullopt;
    // The learning system's cmi.core.lesson_mode ("normal", "review", "browse"; empty when unknown) and
    // the cmi.core.lesson_status it holds, as found at the start; looked at in graded runs only.
    std::string lessonMode = {};
    std::string lessonStatus = {};
};

// How a graded run opens (StartupSequence::opening): for the record only (review) or counting; the line
// that says so (empty: none); and the status and score the learning system should hold from the start
// (an empty status: leave the one it holds; score -1: none yet).
struct StartupOpening {
    bool review = false;
    std::string notice;
    std::string lessonStatus;
    int score = -1;
};

enum class StartupStepKind {
    About,        // show the About box; however it closes, the sequence goes on
    CreateBench,  // create the bench's main window, hidden (its FormCreate runs now)
    Chooser,      // show the work chooser; hand back its result and the selection of "Работа"
    Chosen,       // the work is chosen: write `choice` into the bench, then restore `benchState`, if given
    Quiz,         // show the admission quiz of `work`, continuing after `attemptsMade` earlier attempts
    Bench,        // show the bench (FormShow with `firstArgument`) until the student closes it
    Identify,     // ask the question of the hidden sample
    End,          // the exercise is over
};

struct StartupStep {
    StartupStepKind kind = StartupStepKind::End;
    // From Chosen on: the chosen work (the chooser's selection, however it closed, or the earlier
    // session's).
    int work = -1;
    // From Chosen on: the earlier session was taken up instead of asking the chooser.
    bool resumed = false;
    // Chosen: what choosing the work writes into the bench (as "Выбрать" does), or nothing when the chooser
    // was closed otherwise.
    std::optional<WorkChoice> choice = std::nullopt;
    // Chosen: the bench as the earlier session left it, written after the choice.
    std::optional<BenchState> benchState = std::nullopt;
    // Quiz: the attempts an earlier session submitted (Quiz::continueAfter), 0 for a fresh quiz.
    int attemptsMade = 0;
    // Bench: a quiz was shown and the student passed it.
    bool quizPassed = false;
    // Bench: the first argument of the command line, "" when none (BenchModel::FormShow).
    std::string firstArgument = {};
};

// The start-up sequence: About box → the bench created → work chooser (or the earlier session taken up) →
// admission quiz → bench → (graded runs) the hidden sample's question → end. Giving up the quiz ends it.
class StartupSequence {
public:
    explicit StartupSequence(StartupOptions options);

    // The first call gives the first step; each further call the step after the one just shown, which
    // closed with `result`. `selection` is the chooser's selection of "Работа" after a Chooser step, and is
    // not looked at after any other. After End, End again.
    StartupStep next(ModalResult result = ModalResult::None, int selection = -1);

    // How the run opens, decided at its construction. A graded run is for the record only when the
    // learning system says so (lesson mode "review" or "browse") or when the earlier session ended the
    // exercise (the bench's question answered, or the quiz given up, which is final): it then shows the
    // result (the earlier session's bench if the quiz was passed, otherwise straight the end), asks
    // nothing and records nothing. A counting run sends the status the earlier session earned (so that a
    // status the learning system lost is mended), or "incomplete".
    const StartupOpening& opening() const { return m_opening; }

private:
    StartupStep afterBenchCreated();
    StartupStep afterChosen();
    StartupStep benchStep(bool quizPassed) const;
    StartupStep step(StartupStepKind kind) const;

    StartupOptions m_options;
    StartupOpening m_opening;
    StartupStep m_step;
    bool m_started = false;
};

// What the web edition says, in one line, when its site's page (index.html) is opened from disk, where
// browsers refuse to load its scripts: the site needs a web server, and the one-file edition is the file
// to open from disk.
std::string_view openedFromDiskText();

}  // namespace model
