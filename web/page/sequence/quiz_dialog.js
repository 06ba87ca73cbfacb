// @ts-check
// The admission quiz dialog of any work (fmQuestions, form_RadQuestions, ...) over the quiz model of
// the module: the model holds the order of the pages and answers, the selections, the pictures'
// positions, the attempts and the caption, and decides what "Готово" and "Выход" do; the dialog lays the
// pages out as designed, passes every choice of the student to the model and shows its state again.
//
//   const result = await showQuizDialog(core, work);   // core.ModalResult value: OK, or Cancel to give up
//   showQuizDialog(core, work, 2);                     // the third attempt, two made in an earlier session

import { format, text } from '../platform/texts.js';
import { Button } from '../platform/button.js';
import { siteFile } from '../platform/site_file.js';
import { Window, make, place } from '../platform/window.js';
import { announce } from '../progress.js';
import { AnswerGroup } from './answer_group.js';
import { showMessageBox } from '../platform/message_box.js';
import { PageControl } from '../platform/page_control.js';

/** @type {(r: XrayCore.Rect) => [number, number, number, number]} */
const box = r => [r.left, r.top, r.width, r.height];

/** @param {XrayCore.Module} core @param {number} work @param {number} [attemptsMade] */
export function createQuizDialog(core, work, attemptsMade = 0) {
    const quiz = new core.Quiz(work);
    // Taken up again after the attempts of an earlier session (a learning system's).
    if (attemptsMade > 0) quiz.continueAfter(attemptsMade);
    // The designed layout of the pages, the pictures' places and the dialog, from the model.
    const layout = core.quizLayout(work);
    const OK = core.ModalResult.OK.value;
    const pageCount = quiz.pageCount();

    // No close box: the student leaves only by answering or by "Выход".
    const win = new Window({ caption: quiz.caption(), width: layout.dialog.clientWidth,
                             height: layout.dialog.clientHeight, modal: true,
                             closable: false });
    win.element.classList.add('seq-quiz');
    win.element.dataset.form = layout.name;
    win.client.style.font = `${layout.fontPixels}px 'Liberation Sans', sans-serif`;

    const pages = [];
    const groups = [];
    const pictures = [];  // per question: null, or { labels, images } of a picture question
    for (let question = 0; question < pageCount; ++question) {
        const designed = layout.pages[question];
        const page = make('div');
        page.dataset.name = `ts${question + 1}`;

        const memo = make('textarea', 'seq-memo');
        memo.readOnly = true;
        memo.value = quiz.questionText(question);
        memo.setAttribute('aria-label', text('quiz.memo.name'));
        memo.dataset.name = `m${question + 1}`;
        place(memo, page, ...box(designed.memo));

        const group = new AnswerGroup({ caption: text('quiz.answers.caption'), items: quiz.items(question), columns: designed.columns,
                                        onChange: index => quiz.select(question, index) });
        group.element.dataset.name = `rg${question + 1}`;

        const pictureQuestion = quiz.pictureQuestionOf(question);
        if (pictureQuestion >= 0) {
            const design = layout.picturePages[pictureQuestion];
            // The letters and pictures come before the group, as the student reads the page.
            const labels = [1, 2, 3, 4].map(n => text(`quiz.position.${n}`)).map((letter, position) => {
                const label = make('div', 'seq-letter', letter);
                place(label, page, ...box(design.letters[position]));
                return label;
            });
            const images = design.pictures.map((file, picture) => {
                const image = make('img', 'seq-picture');
                // The picture in the language of the texts (the unit of the wavelengths is a word).
                image.src = siteFile(`pictures/${core.pictureFile(`${file.file}.png`)}`);
                image.alt = quiz.pictureText(pictureQuestion, picture);
                image.draggable = false;
                image.dataset.name = `i${pictureQuestion + 1}_${picture + 1}`;
                image.style.setProperty('--xw-natural-width', String(file.width));
                place(image, page, 0, 0, file.width, file.height);
                return image;
            });
            // A tap on a picture or on its letter chooses the answer at that picture's position.
            for (const [index, element] of [...labels.entries(), ...images.entries()]) {
                element.addEventListener('click', () => {
                    if (win.element.inert) return;
                    const position = element.classList.contains('seq-letter') ? index
                        : Number(element.dataset.position);
                    group.items[position].focus();
                    group.setIndex(position);
                });
            }
            pictures.push({ question, pictureQuestion, design, labels, images });
        }
        place(group.element, page, ...box(designed.group));
        pages.push(page);
        groups.push(group);
    }

    const pcQuestions = new PageControl({ name: text('quiz.pcQuestions.name'), pages, onSelect: question => {
        quiz.showQuestion(question);
        show();
    } });
    place(pcQuestions.element, win.client, ...box(layout.dialog.pages));

    // The compact arrangement's own parts (platform/compact.css shows them there only): which question of
    // how many, over the strip of numbered tabs, and the previous and the next question under the page.
    const counter = make('div', 'seq-compactonly seq-counter');
    counter.setAttribute('aria-hidden', 'true');
    const step = by => () => {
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
        for (const memo of /** @type {NodeListOf<HTMLTextAreaElement>} */ (win.client.querySelectorAll('.seq-memo'))) {
            memo.style.removeProperty('--xw-content-height');
            if (win.compact && memo.checkVisibility()) {
                memo.style.setProperty('--xw-content-height', `${memo.scrollHeight + 2}px`);
            }
        }
    };
    win.element.addEventListener('xw-arrange', fitMemos);
    window.addEventListener('resize', () => requestAnimationFrame(fitMemos));

    let busy = false;  // while the error box is up, the dialog behind it is inert anyway
    const bOk = new Button({ caption: text('quiz.bOk.text'), onClick: async () => {
        if (busy) return;
        const submission = quiz.bOkClick();
        announce('attempt', submission.attempt);
        if (submission.result === OK) {
            win.close(OK);
            return;
        }
        busy = true;
        // The box first; the reshuffled and cleared quiz after it is dismissed.
        await showMessageBox(core.errorBox(), submission.errorMessage);
        busy = false;
        show();
    } });
    const bQuit = new Button({ caption: text('quiz.bQuit.text'), onClick: () => {
        announce('gave-up', quiz.record());
        win.close(quiz.bQuitClick());
    } });
    bOk.element.dataset.name = 'bOk';
    bQuit.element.dataset.name = 'bQuit';
    // The designed tab order of the buttons follows the order in the page.
    for (const button of layout.quitFirst ? [bQuit, bOk] : [bOk, bQuit]) {
        const designed = button === bOk ? layout.dialog.okButton : layout.dialog.quitButton;
        place(button.element, win.client, ...box(designed));
    }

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
        for (const { question, pictureQuestion, design, labels, images } of pictures) {
            const page = pages[question];
            for (let position = 0; position < 4; ++position) {
                const image = images[quiz.pictureAt(pictureQuestion, position)];
                const { left, top } = design.positions[position];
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
