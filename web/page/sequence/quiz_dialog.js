// The admission quiz dialogs (fmQuestions of work 0, form_RadQuestions of work 1) over the quiz model of
// the module: the model holds the order of the pages and answers, the selections, the pictures'
// positions, the attempts and the caption, and decides what "Готово" and "Выход" do; the dialog lays the
// pages out as designed, passes every choice of the student to the model and shows its state again.
//
//   const result = await showQuizDialog(core, work);   // core.ModalResult value: OK, or Cancel to give up

import { Button } from '../platform/button.js';
import { siteFile } from '../platform/site_file.js';
import { Window, make, place } from '../platform/window.js';
import { announce } from '../progress.js';
import { AnswerGroup } from './answer_group.js';
import { showErrorBox } from './message_box.js';
import { PageControl } from './page_control.js';

export const clientWidth = 559;
export const clientHeight = 371;

// The designed layout of each question's page, in designed order: the question box and the answer group
// in pixels relative to the page, and the group's columns.
const layouts = [
    {
        name: 'fmQuestions',
        font: "11px 'Liberation Sans', sans-serif",  // Tahoma in the design
        quitFirst: true,
        pages: [
            { memo: [16, 13, 514, 59], group: [90, 98, 359, 123] },
            { memo: [16, 13, 513, 59], group: [93, 98, 356, 111] },
            { memo: [16, 13, 513, 59], group: [90, 98, 359, 123] },
            { memo: [16, 13, 513, 59], group: [93, 98, 352, 111] },
            { memo: [16, 13, 513, 59], group: [16, 98, 513, 153] },
            { memo: [16, 13, 513, 59], group: [100, 96, 349, 143] },
            { memo: [16, 13, 513, 59], group: [56, 98, 449, 163] },
            { memo: [16, 13, 513, 59], group: [80, 98, 394, 163] },
            { memo: [16, 13, 513, 59], group: [40, 98, 465, 163] },
        ],
    },
    {
        name: 'form_RadQuestions',
        font: "10px 'Liberation Sans', sans-serif",  // MS Sans Serif in the design
        quitFirst: false,
        pages: [
            { memo: [20, 13, 514, 59], group: [390, 98, 72, 143] },
            { memo: [20, 13, 514, 59], group: [93, 98, 365, 111], columns: 2 },
            { memo: [20, 13, 514, 59], group: [97, 98, 359, 111], columns: 2 },
            { memo: [20, 13, 514, 59], group: [101, 98, 352, 111] },
            { memo: [20, 13, 514, 59], group: [101, 98, 352, 111] },
            { memo: [20, 13, 514, 59], group: [390, 98, 72, 143] },
            { memo: [20, 13, 514, 59], group: [80, 98, 394, 111] },
        ],
    },
];

// The picture questions' pages (in the model's order of picture questions): the letters beside the four
// answer positions, where the letters and the pictures at each position stand, and the pictures.
const letters = ['a)', 'б)', 'в)', 'г)'];  // the first is a Latin "a", as designed
const picturePages = [
    {
        labels: [[26, 111], [228, 111], [26, 156], [228, 156]],
        places: [[45, 110], [245, 110], [45, 150], [245, 150]],
        files: ['pictures/i1_1.png', 'pictures/i1_2.png', 'pictures/i1_3.png', 'pictures/i1_4.png'],
        sizes: [[92, 20], [98, 20], [104, 20], [104, 20]],
    },
    {
        labels: [[26, 111], [228, 111], [26, 221], [228, 221]],
        places: [[45, 110], [245, 110], [45, 220], [245, 220]],
        files: ['pictures/i2_1.png', 'pictures/i2_2.png', 'pictures/i2_3.png', 'pictures/i2_4.png'],
        sizes: [[108, 55], [102, 55], [108, 55], [110, 55]],
    },
];

export function createQuizDialog(core, work) {
    const quiz = new core.Quiz(work);
    const layout = layouts[work];
    const OK = core.ModalResult.OK.value;
    const pageCount = quiz.pageCount();

    // No close box: the student leaves only by answering or by "Выход".
    const win = new Window({ caption: quiz.caption(), width: clientWidth, height: clientHeight, modal: true,
                             closable: false });
    win.element.classList.add('seq-quiz');
    win.element.dataset.form = layout.name;
    win.client.style.font = layout.font;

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
        memo.setAttribute('aria-label', 'Вопрос');
        memo.dataset.name = `m${question + 1}`;
        place(memo, page, ...designed.memo);

        const group = new AnswerGroup({ caption: 'Ответы', items: quiz.items(question), columns: designed.columns,
                                        onChange: index => quiz.select(question, index) });
        group.element.dataset.name = `rg${question + 1}`;

        const pictureQuestion = quiz.pictureQuestionOf(question);
        if (pictureQuestion >= 0) {
            const design = picturePages[pictureQuestion];
            // The letters and pictures come before the group, as the student reads the page.
            const labels = letters.map((letter, position) => {
                const label = make('div', 'seq-letter', letter);
                const [left, top] = design.labels[position];
                place(label, page, left, top, 16, 13);
                return label;
            });
            const images = design.files.map((file, picture) => {
                const image = make('img', 'seq-picture');
                image.src = siteFile(file);
                image.alt = quiz.pictureText(pictureQuestion, picture);
                image.draggable = false;
                image.dataset.name = `i${pictureQuestion + 1}_${picture + 1}`;
                const [width, height] = design.sizes[picture];
                place(image, page, 0, 0, width, height);
                return image;
            });
            pictures.push({ question, pictureQuestion, design, labels, images });
        }
        place(group.element, page, ...designed.group);
        pages.push(page);
        groups.push(group);
    }

    const pcQuestions = new PageControl({ name: 'Вопросы', pages, onSelect: question => {
        quiz.showQuestion(question);
        show();
    } });
    place(pcQuestions.element, win.client, 0, 0, 559, 339);

    let busy = false;  // while the error box is up, the dialog behind it is inert anyway
    const bOk = new Button({ caption: 'Готово', onClick: async () => {
        if (busy) return;
        const submission = quiz.bOkClick();
        announce('attempt', submission.attempt);
        if (submission.result === OK) {
            win.close(OK);
            return;
        }
        busy = true;
        // The box first; the reshuffled and cleared quiz after it is dismissed.
        await showErrorBox(submission.errorMessage);
        busy = false;
        show();
    } });
    const bQuit = new Button({ caption: 'Выход', onClick: () => {
        announce('gave-up', quiz.record());
        win.close(quiz.bQuitClick());
    } });
    bOk.element.dataset.name = 'bOk';
    bQuit.element.dataset.name = 'bQuit';
    // The designed tab order of the buttons follows the order in the page.
    for (const button of layout.quitFirst ? [bQuit, bOk] : [bOk, bQuit]) {
        const [left, top, width, height] = button === bOk ? [371, 345, 82, 20] : [468, 345, 79, 20];
        place(button.element, win.client, left, top, width, height);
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
        groups.forEach((group, question) => group.show(quiz.items(question), quiz.selected(question)));
        for (const { question, pictureQuestion, design, labels, images } of pictures) {
            const page = pages[question];
            for (let position = 0; position < 4; ++position) {
                const image = images[quiz.pictureAt(pictureQuestion, position)];
                const [left, top] = design.places[position];
                image.style.left = `${left}px`;
                image.style.top = `${top}px`;
                // Letter, then the picture beside it, position by position, before the answer group.
                page.append(labels[position], image);
            }
            page.append(groups[question].element);
        }
    }
    show();

    return {
        win, quiz, pcQuestions, groups, bOk, bQuit,
        show() {
            const closed = win.show();
            pcQuestions.focus();
            return closed;
        },
    };
}

export function showQuizDialog(core, work) {
    const dialog = createQuizDialog(core, work);
    return dialog.show().finally(() => dialog.quiz.delete());
}
