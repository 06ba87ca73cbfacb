// A third laboratory work is data: with the fixture of a further work installed in the test module
// (tests/support/third_work.h: a row of the works' table and its texts), the very bindings the page
// uses describe it in the chooser, walk the start-up sequence for it, give its quiz and its dialog's layout, and run the quiz
// to a pass, though no binding names it. So are a work whose quiz has three picture questions and a
// further spectrum of two plot kinds (tests/support/further_tables.h): the quiz runs to a pass, and the
// bench and the plot kinds draw and read the further spectrum by its rows.
//
//   node third_work.test.mjs MODULE_DIR
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadCore } from './load-core.mjs';

const [moduleDir] = process.argv.slice(2);
if (!moduleDir) {
    console.error('usage: node third_work.test.mjs MODULE_DIR');
    process.exit(2);
}
const core = await loadCore(moduleDir);
const THIRD = 2;

// The start-up sequence's steps for a student who selects `work` in the chooser and gets past every
// window with OK.
function startupSteps(work) {
    const sequence = new core.StartupSequence([], false, null, null);
    try {
        const steps = [];
        for (let step = sequence.next(0, -1); step.kind !== core.StartupStepKind.End;
             step = sequence.next(core.ModalResult.OK.value, work))
            steps.push(step);
        return steps;
    } finally {
        sequence.delete();
    }
}
const stepOf = (steps, kind) => steps.find(s => s.kind === core.StartupStepKind[kind]);

test('the chooser, the start-up decisions and the quiz layout carry the third work', () => {
    core.useThirdWork();
    try {
        const rgMain = core.windowDescription('form_WorkType').controls.find(c => c.name === 'rgMain');
        assert.equal(rgMain.items.length, 3);
        assert.equal(core.text(rgMain.items[THIRD]), 'Третья работа');
        const steps = startupSteps(THIRD);
        assert.deepEqual(stepOf(steps, 'Chosen').choice, { spectrumType: 1, hideTypeSelector: false });
        assert.equal(stepOf(steps, 'Quiz').work, THIRD);
        assert.equal(stepOf(steps, 'Bench').work, THIRD);
        const layout = core.quizLayout(THIRD);
        assert.equal(layout.name, 'form_ThirdQuestions');
        assert.equal(layout.pages.length, 2);
        assert.equal(layout.picturePages.length, 1);
        assert.deepEqual(layout.picturePages[0].pictures.map(p => p.file), ['i1_1', 'i1_2', 'i1_3', 'i1_4']);
    } finally {
        core.dropThirdWork();
    }
    // Gone with the fixture: two works again.
    assert.equal(core.windowDescription('form_WorkType').controls.find(c => c.name === 'rgMain').items.length, 2);
    assert.equal(stepOf(startupSteps(THIRD), 'Quiz'), undefined);
    assert.throws(() => core.quizLayout(THIRD), RangeError);
    assert.throws(() => core.quizWindowDescription(THIRD), RangeError);
});

test('the third work\'s quiz runs to a pass with its own texts', () => {
    core.useThirdWork();
    const quiz = new core.Quiz(THIRD);
    try {
        assert.equal(quiz.pageCount(), 2);
        assert.equal(quiz.questionText(0), 'Первый вопрос третьей работы?');
        assert.equal(quiz.pictureQuestionOf(1), 0);
        const pictures = [0, 1, 2, 3].map(p => quiz.pictureText(0, p));
        assert.deepEqual(pictures, ['картинка один', 'картинка два', 'картинка три', 'картинка четыре']);
        // The right answers: "Ответ три" wherever the shuffle put it, and the position of picture 4.
        quiz.select(0, quiz.items(0).indexOf('Ответ три'));
        quiz.select(1, [0, 1, 2, 3].find(position => quiz.pictureAt(0, position) === 3));
        const submission = quiz.bOkClick();
        assert.equal(submission.result, core.ModalResult.OK.value, submission.errorMessage);
        assert.equal(submission.attempt.work, THIRD);
    } finally {
        quiz.delete();
        core.dropThirdWork();
    }
});

test('a work with three picture questions runs to a pass through the quiz bindings', () => {
    core.useFurtherTables();
    const quiz = new core.Quiz(THIRD);
    try {
        assert.equal(core.quizLayout(THIRD).picturePages.length, 3);
        // Its dialog as a described window: the letters and pictures of each picture question on its page,
        // the third question's pictures (the first's files) under names of their own.
        const dialog = core.quizWindowDescription(THIRD);
        assert.equal(dialog.name, 'form_TripleQuestions');
        const control = name => dialog.controls.find(c => c.name === name);
        assert.deepEqual(['la1_1', 'i1_4', 'la2_2', 'i2_3', 'la3_4', 'i3_2'].map(n => control(n).parent),
                         ['ts2', 'ts2', 'ts3', 'ts3', 'ts4', 'ts4']);
        assert.equal(control('i3_2').kind, 'AnswerPicture');
        assert.equal(control('i3_2').picture, 'i1_2');
        assert.equal(control('rg4').itemCount, 4);
        assert.equal(dialog.controls.length, 1 + 4 * 3 + 3 * 8 + 2);
        assert.equal(quiz.pageCount(), 4);
        assert.deepEqual([1, 2, 3].map(q => quiz.pictureQuestionOf(q)), [0, 1, 2]);
        // The right pictures: 1, 4 and 3 of the three picture questions; the text key "Ответ два".
        const rightPicture = [0, 3, 2];
        const answer = () => {
            quiz.select(0, quiz.items(0).indexOf('Ответ два'));
            for (const i of [0, 1, 2])
                quiz.select(1 + i, [0, 1, 2, 3].find(position => quiz.pictureAt(i, position) === rightPicture[i]));
        };
        // The pictures of a pair stand together: each position holds one picture of each question.
        for (const i of [0, 1, 2])
            assert.deepEqual([0, 1, 2, 3].map(p => quiz.pictureAt(i, p)).sort(), [0, 1, 2, 3]);
        answer();
        quiz.select(3, (quiz.selected(3) + 1) % 4);
        assert.equal(quiz.bOkClick().result, core.ModalResult.None.value);
        answer();
        const submission = quiz.bOkClick();
        assert.equal(submission.result, core.ModalResult.OK.value, submission.errorMessage);
        assert.equal(submission.attempt.work, THIRD);
    } finally {
        quiz.delete();
        core.dropFurtherTables();
    }
});

test('a further spectrum is a plot kind and a type of the bench', () => {
    core.useFurtherTables();
    try {
        const kinds = core.plotKinds();
        assert.deepEqual(kinds.map(k => k.name),
                         ['absorption', 'absorption-zoom', 'emission', 'emission-zoom', 'hard-emission',
                          'hard-emission-zoom']);
        assert.equal(kinds[4].spectrum, 'hard-emission');
        const rgType = core.windowDescription('form_Main').controls.find(c => c.name === 'rg_Type');
        assert.equal(core.text(rgType.items[2]), 'Жёсткий спектр');
        // Drawn by its row: the emission at twice the voltage.
        const words = (kind, voltage) => {
            const bitmap = new core.Bitmap(384, 355);
            try {
                assert.ok(core.drawPlot(kind, 2, voltage, bitmap, 0));
                return Array.from(bitmap.words());
            } finally {
                bitmap.delete();
            }
        };
        assert.deepEqual(words('hard-emission', 21400), words('emission', 42800));
        // The bench plots it at its type's index and shows the emission's caption.
        const bench = new core.BenchModel();
        try {
            bench.FormCreate(384, 355, 181, 355);
            bench.setTypeIndex(2);
            assert.equal(bench.view().typeIndex, 2);
            bench.bbGoClick();
            assert.equal(bench.view().yCaption, 'imY2');
            bench.bbZoomClick();
            assert.equal(bench.view().zoomBarEnabled, true);
        } finally {
            bench.delete();
        }
    } finally {
        core.dropFurtherTables();
    }
    assert.equal(core.plotKinds().length, 4);
});
