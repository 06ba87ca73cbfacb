// The exercise's progress as events on the window, for a reporter the page itself does not know: the
// learning-system package's report script (web/scorm/report.js), loaded before the page's own scripts only
// there. Outside a learning system nobody listens and nothing changes.
//
// Each step is a CustomEvent 'xray-progress' on window whose detail is { step, ...facts }; the facts are
// the models' own:
//   work-chosen  { work }                                    the chooser closed (the work's number)
//   attempt      { work, number, answers, passed, score }    "Готово" pressed: the quiz model's record, with
//                                                            answers [{ question, chosen, right }]
//   gave-up      { work, number, answers }                   "Выход" pressed: the attempt as it stood
//   quiz-passed  { work }                                    the gate let the student through to the bench
//   bench        { work }                                    the main window shown
//   ended        {}                                          the exercise ended (bench closed, quiz given up)

export function announce(step, facts = {}) {
    window.dispatchEvent(new CustomEvent('xray-progress', { detail: { step, ...facts } }));
}

// Whether the exercise is graded: a reporter that found a learning system marks the document with
// data-learning-system before the page's scripts run. There the quiz counts, so no word skips it.
export function graded() {
    return document.documentElement.dataset.learningSystem !== undefined;
}
