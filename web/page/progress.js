// @ts-check
// The exercise's progress as events on the window, for a reporter the page itself does not know: the
// learning-system package's report script (web/scorm/report.js), loaded before the page's own scripts only
// there. Outside a learning system nobody listens and nothing changes.
//
// Each step is a CustomEvent 'xray-progress' on window whose detail is { step, ...facts }; the facts are
// the models' own:
//   started      { review, lessonStatus, score }             the run's opening as the model decided it: for
//                                                            the record only (review: nothing is recorded),
//                                                            or the status and score to hold from the start
//   work-chosen  { work, resumed }                           the chooser closed (the work's number), or the
//                                                            earlier session taken up (resumed: true)
//   attempt      { work, number, answers, passed, score }    "Готово" pressed: the quiz model's record, with
//                                                            answers [{ question, chosen }] (and, once
//                                                            passed, right and rightChoice)
//   gave-up      { work, number, answers }                   "Выход" pressed: the attempt as it stood
//   quiz-passed  { work }                                    the gate let the student through to the bench
//   bench        { work, state }                             the main window shown; state: the bench model's
//                                                            { element, type, voltage, unknown, plotted }
//   bench-state  { work, state }                             the bench's state changed (graded runs only)
//   identified   { work, skipped, chosen, right, correct }   the hidden sample's question answered (graded
//                                                            runs only): the bench model's judgement
//   record       { work, data }                              the lab record changed (graded runs only): the
//                                                            model's compact text of it, no true value in it
//   record-report { work, interactions, times }              the bench ended (graded runs only): the record as
//                                                            the model reports it, each reading judged
//                                                            ({ id, response, right, result }), and the
//                                                            time of day each reading was taken (HHMMSS)
//   ended        {}                                          the exercise ended (bench closed, quiz given up)
//
// The reporter speaks back through window.xrayScormReport (earlierSession, reportUnsaved) and the
// 'xray-report' event (watchReport).

/** @param {string} step @param {object} [facts] */
export function announce(step, facts = {}) {
    window.dispatchEvent(new CustomEvent('xray-progress', { detail: { step, ...facts } }));
}

// Whether the exercise is graded: a reporter that found a learning system marks the document with
// data-learning-system="scorm-1.2" before the page's scripts run. There the quiz counts, so no word skips
// it.
export function graded() {
    return document.documentElement.dataset.learningSystem === 'scorm-1.2';
}

// Whether the page is a learning system's package opened where it finds none: its reporter marks the
// document with data-learning-system="none", and the page says that nothing is recorded.
export function unrecorded() {
    return document.documentElement.dataset.learningSystem === 'none';
}

// The learning system's lesson mode and status as the reporter found them at the start, or null.
/** @returns {XrayCore.LearningSystemState | null} */
export function learningSystemState() {
    return graded() ? window.xrayScormReport?.learningSystem ?? null : null;
}

// The earlier session that the learning system kept, as the reporter read it at the start:
// { work, attempts, passed, samples, bench } (bench: null, or the bench model's state), or null.
/** @returns {XrayEarlierSession | null} */
export function earlierSession() {
    return graded() ? window.xrayScormReport?.resume ?? null : null;
}

// The student's name as the learning system gives it, or ''.
/** @returns {string} */
export function studentName() {
    return graded() ? window.xrayScormReport?.studentName ?? '' : '';
}

// What the reporter could not save: null when all is saved (or no reporter), else the run-time's error.
/** @returns {string | null} */
export function reportUnsaved() {
    return window.xrayScormReport?.unsaved ?? null;
}

// Calls `callback(unsaved)` now and whenever the reporter's word on it changes.
/** @param {(unsaved: string | null) => void} callback */
export function watchReport(callback) {
    callback(reportUnsaved());
    window.addEventListener('xray-report',
                            event => callback(/** @type {CustomEvent} */ (event).detail?.unsaved ?? null));
}
