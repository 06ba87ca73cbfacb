// @ts-check
// The admission quiz dialog of any work (fmQuestions, form_RadQuestions, ...) over the quiz model of
// the module: the model describes the window (built by the page's one window builder) and holds the
// order of the pages and answers, the selections, the pictures' positions, the attempts and the caption,
// and decides what "Готово" and "Выход" do; the dialog passes every choice of the student to the model
// and shows its state again.
//
//   const result = await showQuizDialog(core, work);   // core.ModalResult value: OK, or Cancel to give up
//   showQuizDialog(core, work, 2);                     // the third attempt, two made in an earlier session

import { format, text } from '../platform/texts.js';
import { Button } from '../platform/button.js';
import { make } from '../platform/window.js';
import { buildWindow } from '../platform/window_builder.js';
import { announce } from '../progress.js';
import { showMessageBox } from '../platform/message_box.js';

/** @typedef {import('../platform/page_control.js').PageControl} PageControl */
/** @typedef {import('../platform/radio_group.js').RadioGroup} RadioGroup */
/** @typedef {import('../platform/window_builder.js').Handlers} Handlers */

/**
 * A picture question's page: its letters and its pictures.
 * @typedef {object} PicturePage
 * @property {number} question the quiz's question
 * @property {number} pictureQuestion which picture question it is
 * @property {HTMLElement[]} labels the letters, by answer position
 * @property {HTMLImageElement[]} images the pictures, by picture (the model says where each stands)
 */

/** @param {{ answers: { question: string, chosen: string }[] }} attempt */
function withoutKey(attempt) {
    return { ...attempt, answers: attempt.answers.map(({ question, chosen }) => ({ question, chosen })) };
}

/** @param {XrayCore.Module} core @param {number} work @param {number} [attemptsMade] */
export function createQuizDialog(core, work, attemptsMade = 0) {
    const quiz = new core.Quiz(work);
    // Taken up again after the attempts of an earlier session (a learning system's).
    if (attemptsMade > 0) quiz.continueAfter(attemptsMade);
    const OK = core.ModalResult.OK.value;
    const pageCount = quiz.pageCount();

    // The student's choices go to the quiz as they are made.
    /** @type {Handlers} */
    const on = {
        pcQuestions: (/** @type {number} */ question) => {
            quiz.showQuestion(question);
            show();
        },
    };
    for (let question = 0; question < pageCount; ++question) {
        on[`rg${question + 1}`] = (/** @type {number} */ index) => {
            quiz.select(question, index);
            markAnswered();
        };
    }
    // The compact arrangement's numbered tabs mark the questions answered (compact.css).
    function markAnswered() {
        for (let question = 0; question < pageCount; ++question)
            pcQuestions.tabs[question].dataset.answered = String(quiz.selected(question) >= 0);
    }
    let busy = false;  // while the error box is up, the dialog behind it is inert anyway
    on.bOk = async () => {
        if (busy) return;
        const submission = quiz.bOkClick();
        // An attempt not passed is announced without its key: which answers were wrong stays the quiz's
        // to withhold, for anyone listening.
        announce('attempt', submission.attempt.passed ? submission.attempt : withoutKey(submission.attempt));
        if (submission.result === OK) {
            win.close(OK);
            return;
        }
        busy = true;
        // The box first; the reshuffled and cleared quiz after it is dismissed.
        await showMessageBox(core.errorBox(), submission.errorMessage);
        busy = false;
        show();
    };
    // "Выход" gives up the quiz and ends the exercise: one tap is soon made, so the page asks first, as
    // it does before ending the bench (the model's question; "Нет" leaves the quiz as it was).
    on.bQuit = () => {
        if (!busy) askBeforeQuitting();
        return false;
    };
    async function askBeforeQuitting() {
        busy = true;
        const box = core.endExerciseBox();
        const result = await showMessageBox(box);
        busy = false;
        if (result !== box.result) return;
        announce('gave-up', quiz.record());
        win.close(quiz.bQuitClick());
    }
    // No close box: the student leaves only by answering or by "Выход".
    const description = core.quizWindowDescription(work);
    const { win, controls } = buildWindow(description, { on });
    win.element.classList.add('seq-quiz');
    win.element.dataset.form = description.name;

    /** @type {HTMLElement[]} */
    const pages = [];
    /** @type {RadioGroup[]} */
    const groups = [];
    /** @type {PicturePage[]} */
    const pictures = [];  // per picture question
    for (let question = 0; question < pageCount; ++question) {
        pages.push(controls[`ts${question + 1}`]);
        groups.push(controls[`rg${question + 1}`]);
        /** @type {HTMLTextAreaElement} */ (controls[`m${question + 1}`]).value = quiz.questionText(question);
        const pictureQuestion = quiz.pictureQuestionOf(question);
        if (pictureQuestion < 0) continue;
        const numbers = [1, 2, 3, 4];
        const labels = numbers.map(n => /** @type {HTMLElement} */ (controls[`la${pictureQuestion + 1}_${n}`]));
        const images = numbers.map(n => /** @type {HTMLImageElement} */ (controls[`i${pictureQuestion + 1}_${n}`]));
        images.forEach((image, picture) => (image.alt = quiz.pictureText(pictureQuestion, picture)));
        // A tap on a picture or on its letter chooses the answer at that picture's position.
        const group = groups[question];
        for (const [index, element] of [...labels.entries(), ...images.entries()]) {
            element.addEventListener('click', () => {
                if (win.element.inert) return;
                const position = labels.includes(element) ? index : Number(element.dataset.position);
                group.items[position].focus();
                group.setIndex(position);
            });
        }
        pictures.push({ question, pictureQuestion, labels, images });
    }
    const pcQuestions = /** @type {PageControl} */ (controls.pcQuestions);
    // Where each picture stands at each answer position.
    const layout = core.quizLayout(work);

    // The compact arrangement's own parts (platform/compact.css shows them there only): which question of
    // how many, over the strip of numbered tabs, and the previous and the next question under the page.
    const counter = make('div', 'seq-compactonly seq-counter');
    counter.setAttribute('aria-hidden', 'true');
    const step = (/** @type {number} */ by) => () => {
        const position = pcQuestions.order.indexOf(quiz.shownQuestion()) + by;
        if (position < 0 || position >= pageCount) return;
        quiz.showQuestion(pcQuestions.order[position]);
        show();
        window.scrollTo(0, 0);
    };
    const previous = new Button({ caption: text('quiz.compact.previous'), onClick: step(-1) });
    const next = new Button({ caption: text('quiz.compact.next'), onClick: step(1) });
    const steps = make('div', 'seq-compactonly seq-steps');
    steps.append(previous.element, next.element);
    pcQuestions.element.before(counter);
    pcQuestions.element.after(steps);
    // A question box as tall as its text, where the window is as wide as the screen.
    const fitMemos = () => {
        for (const memo of /** @type {NodeListOf<HTMLTextAreaElement>} */ (win.client.querySelectorAll('.xw-memo'))) {
            memo.style.removeProperty('--xw-content-height');
            if (win.compact && memo.checkVisibility()) {
                memo.style.setProperty('--xw-content-height', `${memo.scrollHeight + 2}px`);
            }
        }
    };
    win.element.addEventListener('xw-arrange', fitMemos);
    window.addEventListener('resize', () => requestAnimationFrame(fitMemos));

    const bOk = /** @type {Button} */ (controls.bOk);
    const bQuit = /** @type {Button} */ (controls.bQuit);

    // Shows the model's state: the caption, the tabs, the shown page, every group's items and selection,
    // and where each picture stands (the page's reading order follows the positions).
    function show() {
        win.caption = quiz.caption();
        const order = [];
        const captions = [];
        for (let i = 0; i < pageCount; ++i) {
            order.push(quiz.questionAt(i));
            captions.push(quiz.pageCaption(i));
        }
        pcQuestions.set({ order, captions, shown: quiz.shownQuestion() });
        const position = order.indexOf(quiz.shownQuestion());
        counter.textContent = format('quiz.compact.counter', { number: position + 1, count: pageCount });
        previous.enabled = position > 0;
        next.enabled = position < pageCount - 1;
        groups.forEach((group, question) => group.show(quiz.items(question), quiz.selected(question)));
        markAnswered();
        for (const { question, pictureQuestion, labels, images } of pictures) {
            const page = pages[question];
            for (let position = 0; position < 4; ++position) {
                const image = images[quiz.pictureAt(pictureQuestion, position)];
                const { left, top } = layout.picturePages[pictureQuestion].positions[position];
                image.style.left = `${left}px`;
                image.style.top = `${top}px`;
                image.dataset.position = String(position);
                // Letter, then the picture beside it, position by position, before the answer group.
                page.append(labels[position], image);
            }
            page.append(groups[question].element);
        }
        fitMemos();
    }
    show();

    return {
        win, quiz, pcQuestions, groups, bOk, bQuit,
        show() {
            const closed = win.show();
            pcQuestions.fit();
            fitMemos();
            pcQuestions.focus();
            return closed;
        },
    };
}

/**
 * @param {XrayCore.Module} core
 * @param {number} work
 * @param {number} [attemptsMade]
 * @returns {Promise<number>} a ModalResult value: the dialog has no close box, so its buttons close it
 */
export function showQuizDialog(core, work, attemptsMade = 0) {
    const dialog = createQuizDialog(core, work, attemptsMade);
    return /** @type {Promise<number>} */ (dialog.show().finally(() => dialog.quiz.delete()));
}
