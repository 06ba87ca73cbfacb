// @ts-check
// The page's entry: the start-up sequence of the exercise, walked by the model (core.StartupSequence, as
// on the desktop): the About box, then the bench's main window is created (hidden), the work chooser, the
// chosen work written into the bench, the admission quiz of that work unless the page's first argument is
// the build's skip word, and last the main window. Giving up the quiz or closing the main window ends the
// exercise. The loop below shows what each step asks and hands the window's result back.
//
// The page's command line is its query string (index.html?-1, index.html?<skip word>): see
// firstArgument. document.body.dataset.stage names the step the page is at, for anyone watching it, and
// progress.js announces the steps to a learning system's reporter where there is one.
//
// Inside a learning system (graded runs) three things differ: an earlier session that the learning system
// kept is taken up (a student who passed goes from the About box straight to that work's bench as it was;
// one who had not continues the same work's quiz, its attempts counted on), the bench's state is announced
// as it changes, and ending the bench asks the question of the hidden sample before the exercise ends. The
// model decides at the start whether the run counts or is for the record only (review: a finished attempt,
// or the learning system's lesson mode), and the page shows its line; a review asks nothing and is not
// recorded.
import { createMainWindow, firstArgument, loadFonts } from './bench/main_window.js';
import { attachRecord } from './bench/record_window.js';
import { announce, earlierSession, graded, learningSystemState, studentName } from './progress.js';
import { showAboutBox } from './sequence/about_box.js';
import { endExercise } from './sequence/closing_screen.js';
import { askBeforeEnding } from './sequence/end_question.js';
import { noteDescription } from './platform/compact.js';
import { askIdentification } from './sequence/identify_dialog.js';
import { showNoticeLine, showReportLine } from './sequence/report_line.js';
import { showMessageBox } from './platform/message_box.js';
import { showQuizDialog } from './sequence/quiz_dialog.js';
import { showWorkChooser } from './sequence/work_chooser.js';
import { pageCommandLine } from './platform/command_line.js';
import { coreOptions } from './platform/core_file.js';
import { text, useCatalogue } from './platform/texts.js';

const status = /** @type {HTMLElement} */ (document.getElementById('status'));

/** @param {string} name */
function stage(name) {
    document.body.dataset.stage = name;
}

async function main() {
    // The fonts load while the module compiles.
    const fontsLoaded = loadFonts();
    const core = await createXrayCore(await coreOptions());
    // The language of every text: the query's lang= option, then the browser's languages (the model
    // chooses among its catalogues).
    const language = core.usePageLanguage(pageCommandLine(location.search).options.get('lang') ?? '',
                                          [...(navigator.languages ?? [])]);
    document.documentElement.lang = language;
    useCatalogue(core);
    // The bench's window is the page's largest: where it would not fit, every window is compact from the
    // first.
    noteDescription(core.windowDescription('form_Main'));
    document.title = text('page.title');
    // A plot routine's failure shows the same error box as the desktop's.
    core.setErrorBoxHandler(text => {
        showMessageBox(core.errorBox(), text);
    });
    await fontsLoaded;
    status.hidden = true;
    // A browser that runs the page from disk after all (Firefox does) needs no word about a web server.
    /** @type {HTMLElement} */ (document.getElementById('opened-from-disk')).hidden = true;
    const argument = firstArgument(location.search);
    showReportLine();

    const sequence = new core.StartupSequence(argument === '' ? [] : [argument], graded(), earlierSession(),
                                              learningSystemState());
    // Graded: the model decided whether the run counts or is for the record only, and says which.
    const opening = sequence.opening();
    if (graded()) {
        announce('started', { review: opening.review, lessonStatus: opening.lessonStatus, score: opening.score });
        if (opening.notice) showNoticeLine(opening.notice);
    }
    const Step = core.StartupStepKind;
    // Created at the CreateBench step, which comes before every step that uses it.
    let bench = /** @type {import('./bench/main_window.js').MainWindow} */ (/** @type {unknown} */ (null));
    /** @type {number | null} */
    let result = 0;
    let selection = -1;
    let resumed = false;
    /** @type {{ work: number, window: ReturnType<typeof attachRecord> } | null} */
    let labRecord = null;
    for (let step = sequence.next(0, -1); step.kind !== Step.End; step = sequence.next(result, selection)) {
        result = 0;
        switch (step.kind) {
        case Step.About: {
            stage('about');
            const aboutClosed = showAboutBox(core);
            performance.mark('xray-first-window');
            result = await aboutClosed;
            break;
        }
        case Step.CreateBench:
            bench = createMainWindow(core);  // its FormCreate runs now; shown last
            break;
        case Step.Chooser:
            stage('chooser');
            ({ result, work: selection } = await showWorkChooser(core));
            break;
        case Step.Chosen:
            if (step.choice) bench.writeChoice(step.choice);
            if (step.benchState) bench.restore(step.benchState);
            resumed = step.resumed;
            announce('work-chosen', { work: step.work, resumed: step.resumed });
            break;
        case Step.Quiz:
            stage('quiz');
            result = await showQuizDialog(core, step.work, step.attemptsMade);
            break;
        case Step.Bench:
            if (step.quizPassed) announce('quiz-passed', { work: step.work });
            stage('bench');
            announce('bench', { work: step.work, state: bench.model.state() });
            if (graded() && !opening.review) announceBenchStates(bench, step.work);
            askBeforeEnding(core, bench.window);
            // The lab record: Insert at the bench records the readout and shows the record beside it.
            // Graded, it travels in the learning system's suspend data (taken up with the earlier session), and
            // a review shows it without changing it.
            labRecord = { work: step.work,
                          window: graded() ? attachRecord(core, bench, step.work,
                                                          reportedStorage(core, step.work, resumed), {
                                                              readOnly: opening.review, studentName: studentName() })
                              : attachRecord(core, bench, step.work) };
            result = await bench.show(step.firstArgument);
            break;
        case Step.Identify:
            // Inside a learning system the student's decision to end the bench is followed by the bench's
            // question.
            stage('identify');
            announce('identified', { work: step.work, ...(await askIdentification(core, bench.model)) });
            break;
        }
    }
    sequence.delete();
    // The bench ended: the record, judged, goes to the learning system now, after the bench's answer.
    if (graded() && !opening.review && labRecord) {
        const { work, window: recordWindow } = labRecord;
        announce('record-report', {
            work, interactions: recordWindow.record.interactions(work, bench.model.state().plotted),
            times: recordWindow.times(),
        });
    }
    end(opening.review);
}

// Announces the bench's state whenever a shown view has a different one.
/** @param {import('./bench/main_window.js').MainWindow} bench @param {number} work */
function announceBenchStates(bench, work) {
    let last = JSON.stringify(bench.model.state());
    bench.window.element.addEventListener('bench-shown', () => {
        const state = bench.model.state();
        const now = JSON.stringify(state);
        if (now === last) return;
        last = now;
        announce('bench-state', { work, state });
    });
}

// The record's storage inside a learning system: what the earlier session kept, when it was taken up; each
// change announced to the reporter, which carries it in the suspend data (from the first reading on).
/**
 * @param {XrayCore.Module} core @param {number} work @param {boolean} resumed
 * @returns {Pick<Storage, 'getItem' | 'setItem'>}
 */
function reportedStorage(core, work, resumed) {
    const kept = resumed ? earlierSession()?.record ?? '' : '';
    const blank = new core.LabRecord();
    const empty = blank.encode();
    blank.delete();
    let carried = kept;
    return {
        getItem: () => kept || null,
        setItem: (_key, data) => {
            if (data === carried || (data === empty && !carried)) return;
            carried = data;
            announce('record', { work, data });
        },
    };
}

/** @param {boolean} review */
function end(review) {
    stage('ended');
    announce('ended');
    endExercise(review);
}

main().catch(error => {
    // Before the first step the page's files or its core did not load or start: load_check.js says so.
    if (document.body.dataset.stage === undefined && globalThis.xrayFilesDamaged) {
        globalThis.xrayFilesDamaged(error);
        throw error;
    }
    // The page's build wrote this template into the page.
    status.textContent = (status.dataset.failed ?? '{error}').replace('{error}', String(error));
    status.hidden = false;
    stage('error');
    throw error;
});
