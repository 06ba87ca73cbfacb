// Screenshots of the start-up sequence in Chromium, for the README and for looking at: the About box, the
// chooser, a picture question of the bremsstrahlung quiz, the error box over a quiz, and the bench after
// the quiz, at device pixel ratios 1 and 2.
//
//   node web/tests/sequence_screenshots.mjs SITE_DIR QUIZ_KEY_TOOL OUT_DIR
import path from 'node:path';
import { withPage } from './browser.mjs';
import { answerQuiz, chooseWork, passAboutBox, pressReady, quizKey, quizWindow, shownQuestion,
         waitForStage } from './student.mjs';

const [siteDir, quizKeyTool, outDir = '.'] = process.argv.slice(2);
const key = quizKey(quizKeyTool);

for (const scale of [1, 2]) {
    const shot = (locator, name) => locator.screenshot({ path: path.join(outDir, `web-${name}-${scale}x.png`) });
    await withPage(siteDir, async ({ page, baseUrl }) => {
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        await shot(page.getByRole('dialog', { name: 'О программе' }), 'about');
        await passAboutBox(page);
        await waitForStage(page, 'chooser');
        await shot(page.getByRole('dialog', { name: 'Выбор работы' }), 'chooser');
        await chooseWork(page, 1);
        await waitForStage(page, 'quiz');
        const quiz = quizWindow(page);
        await quiz.getByRole('button', { name: 'Готово' }).click();
        await shot(page.locator('body'), 'error-box');
        await page.getByRole('alertdialog', { name: 'Error' }).getByRole('button', { name: 'OK' }).click();
        for (let i = 1; i <= 7; ++i) {
            await quiz.getByRole('tab', { name: `Вопрос ${i}`, exact: true }).click();
            const entry = await shownQuestion(page, key, 1);
            if (entry.pictures?.[0].startsWith('P')) break;
        }
        await shot(quiz, 'quiz-pictures');
        await answerQuiz(page, key, 1);
        await pressReady(page);
        await waitForStage(page, 'bench');
        await page.getByRole('button', { name: 'Получить' }).click();
        await shot(page.locator('body'), 'bench');
    }, { deviceScaleFactor: scale });
}
