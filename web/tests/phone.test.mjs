// The compact arrangement at 360 x 640 in the browser of the run (Chromium, or Firefox ESR, which cannot
// emulate touch: it is driven by clicks): the About box, the chooser, the quiz on every page, the error
// box, the bench with a plot and a zoom, the question before ending and the closing screen, each with the
// phone's measures (phone.mjs): texts of 16 CSS px or more, targets of 44 x 44 px 8 px apart, nothing
// overlapping or outside the width, the plot across the screen.
//
//   node phone.test.mjs SITE_DIR QUIZ_KEY_TOOL
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { compact, phoneFaults } from './phone.mjs';
import {
    benchWindow, chooseWork, passAboutBox, pressReady, quizKey, quizWindow, rightPosition, shownQuestion, stage,
    text, waitForStage,
} from './student.mjs';

const [siteDir, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node phone.test.mjs SITE_DIR QUIZ_KEY_TOOL');
    process.exit(2);
}
const key = quizKey(quizKeyTool);

async function measured(page, what) {
    assert.deepEqual(await phoneFaults(page, { portrait: true }), [], what);
}

test('a phone at 360 x 640: every window compact and measured, from the About box to the closing screen', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        assert.equal(await compact(page), true, 'the About box is compact');
        await measured(page, 'About box');
        await passAboutBox(page);
        await waitForStage(page, 'chooser');
        await measured(page, 'chooser');
        await chooseWork(page, 0);

        await waitForStage(page, 'quiz');
        const quiz = quizWindow(page);
        const count = await quiz.getByRole('tab').count();
        for (let i = 1; i <= count; ++i) {
            await quiz.getByRole('tab', { name: text('quiz.tab').replace('{number}', i), exact: true }).click();
            await measured(page, `quiz page ${i}`);
            const entry = await shownQuestion(page, key, 0);
            // The first answer wrong, the others right.
            const position = (await rightPosition(page, entry) + (i === 1 ? 1 : 0)) % 4;
            await quiz.getByRole('tabpanel').getByRole('radio').nth(position).click();
        }
        await pressReady(page);
        const box = page.getByRole('alertdialog', { name: text('error.caption') });
        await box.waitFor();
        await measured(page, 'error box');
        await box.getByRole('button', { name: text('error.ok') }).click();
        await box.waitFor({ state: 'detached' });
        for (let i = 1; i <= count; ++i) {
            await quiz.getByRole('tab', { name: text('quiz.tab').replace('{number}', i), exact: true }).click();
            const entry = await shownQuestion(page, key, 0);
            await quiz.getByRole('tabpanel').getByRole('radio').nth(await rightPosition(page, entry)).click();
        }
        await pressReady(page);

        await waitForStage(page, 'bench');
        const bench = benchWindow(page);
        await measured(page, 'bench');
        const go = bench.getByRole('button', { name: text('bench.get.text'), exact: true });
        await go.focus();
        await go.press('Enter');
        await page.waitForFunction(() => document.querySelector('.xw-title').textContent !== '');
        const bar = bench.getByRole('scrollbar', { name: text('bench.cursor.name'), exact: true });
        await bar.focus();
        for (let i = 0; i < 5; ++i) await bar.press('PageDown');
        await bench.getByRole('button', { name: text('bench.zoom.text'), exact: true }).click();
        await measured(page, 'bench with a plot and a zoom');

        await bench.getByRole('button', { name: text('page.window.close'), exact: true }).click();
        const question = page.getByRole('alertdialog', { name: text('page.end.caption') });
        await question.waitFor();
        await measured(page, 'the question before ending');
        await question.getByRole('button', { name: text('page.end.no'), exact: true }).click();
        await question.waitFor({ state: 'detached' });
        assert.equal(await stage(page), 'bench');
        await bench.getByRole('button', { name: text('page.window.close'), exact: true }).click();
        await question.getByRole('button', { name: text('page.end.yes'), exact: true }).click();
        await waitForStage(page, 'ended');
        await measured(page, 'closing screen');
        assert.deepEqual(errors, []);
    }, { viewport: { width: 360, height: 640 }, locale: 'ru-RU', timeoutMs: 180_000 });
});
