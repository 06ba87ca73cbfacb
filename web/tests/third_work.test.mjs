// A third laboratory work is data: with the fixture of a further work installed in the test module
// (tests/support/third_work.h: a row of the works' table and its texts), the very bindings the page
// uses describe it in the chooser, decide for it, give its quiz and its dialog's layout, and run the quiz
// to a pass, though no binding names it.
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

test('the chooser, the start-up decisions and the quiz layout carry the third work', () => {
    core.useThirdWork();
    try {
        const rgMain = core.windowDescription('form_WorkType').controls.find(c => c.name === 'rgMain');
        assert.equal(rgMain.items.length, 3);
        assert.equal(core.text(rgMain.items[THIRD]), 'Третья работа');
        assert.deepEqual(core.chooseWork(THIRD), { spectrumType: 1, hideTypeSelector: false });
        assert.equal(core.admissionQuiz(THIRD, [], true), THIRD);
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
    assert.equal(core.admissionQuiz(THIRD, [], true), -1);
    assert.throws(() => core.quizLayout(THIRD), RangeError);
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
