// Pictures of every window of the page in the states a student reaches, with the module's clock held
// still (so every shuffle and hidden sample is the same each run): for comparing what a change to the
// windows does, pixel for pixel, before and after. Not a test.
//
//   node web/tests/window_shots.mjs SITE_DIR QUIZ_KEY_TOOL SKIP_WORD OUT_DIR
import path from 'node:path';
import { withPage } from './browser.mjs';
import { benchWindow, chooseWork, passAboutBox, quizKey, quizWindow, shownQuestion, rightPosition,
         waitForStage } from './student.mjs';

const [siteDir, quizKeyTool, skipWord, outDir = '.'] = process.argv.slice(2);
const key = quizKey(quizKeyTool);

// Every clock the module may seed from stands still.
function stillClock() {
    performance.now = () => 123456.75;
    Date.now = () => 1700000000000;
}

async function run(query, body) {
    await withPage(siteDir, async ({ page, baseUrl }) => {
        await page.addInitScript(stillClock);
        await page.goto(`${baseUrl}/index.html${query}`);
        await body(page);
    }, { timeoutMs: 120_000 });
}

// The pointer is taken off every control and CSS transitions are finished, so that no hover or pressed
// look, which comes and goes on timers, is in the pictures; tooltips are left out for the same reason.
async function shot(locator, name) {
    const page = locator.page();
    await page.mouse.move(1, 1);
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
    await locator.screenshot({ path: path.join(outDir, `${name}.png`), animations: 'disabled',
                               style: '.xw-tooltip { visibility: hidden !important; }' });
}

await run('', async page => {
    await waitForStage(page, 'about');
    await shot(page.locator('body'), 'about');
    await passAboutBox(page);
    await waitForStage(page, 'chooser');
    const chooser = page.getByRole('dialog', { name: 'Выбор работы' });
    await shot(page.locator('body'), 'chooser');
    await chooser.getByRole('radio').first().click();
    await shot(chooser, 'chooser-work0');
});

for (const work of [0, 1]) {
    await run('', async page => {
        await passAboutBox(page);
        await chooseWork(page, work);
        await waitForStage(page, 'quiz');
        const quiz = quizWindow(page);
        const tabs = await quiz.getByRole('tab').count();
        for (let i = 1; i <= tabs; ++i) {
            await quiz.getByRole('tab', { name: `Вопрос ${i}`, exact: true }).click();
            await shot(quiz, `quiz${work}-page${i}`);
        }
        await quiz.getByRole('tab', { name: 'Вопрос 1', exact: true }).click();
        const entry = await shownQuestion(page, key, work);
        const position = await rightPosition(page, entry);
        await quiz.getByRole('tabpanel').getByRole('radiogroup').getByRole('radio').nth(position).click();
        await shot(quiz, `quiz${work}-answered`);
        await quiz.getByRole('button', { name: 'Готово' }).click();
        const box = page.getByRole('alertdialog');
        await box.waitFor();
        await shot(page.locator('body'), `quiz${work}-error-box`);
        await box.getByRole('button', { name: 'OK' }).click();
        await box.waitFor({ state: 'detached' });
        await shot(quiz, `quiz${work}-attempt2`);
        if (work === 0) {
            await quiz.getByRole('button', { name: 'Выход' }).click();
            const question = page.getByRole('alertdialog');
            await question.waitFor();
            await shot(page.locator('body'), `quiz${work}-quit-question`);
            await question.getByRole('button', { name: 'Да' }).click();
            await waitForStage(page, 'ended');
            await shot(page.locator('body'), 'closing-screen');
        }
    });
}

async function benchStates(page, prefix) {
    const bench = benchWindow(page);
    const body = page.locator('body');
    await shot(body, `${prefix}-01-shown`);
    await bench.getByRole('button', { name: 'Получить' }).click();
    await shot(body, `${prefix}-02-plot`);
    const bar = bench.getByRole('scrollbar').first();
    await bar.focus();
    for (let i = 0; i < 7; ++i) await bar.press('PageDown');
    await shot(body, `${prefix}-03-cursor`);
    await bench.getByRole('button', { name: 'Увеличить' }).click();
    await shot(body, `${prefix}-04-zoom`);
    const zoomBar = bench.getByRole('scrollbar').nth(1);
    await zoomBar.focus();
    for (let i = 0; i < 30; ++i) await zoomBar.press('ArrowRight');
    await shot(body, `${prefix}-05-zoom-cursor`);
    const list = bench.getByRole('combobox');
    await list.selectOption('Fe');
    await shot(body, `${prefix}-06-fe-selected`);
    const track = bench.getByRole('slider');
    if (await track.isVisible()) {
        await track.focus();
        await track.press('End');
    }
    await shot(body, `${prefix}-07-voltage`);
    await bench.getByRole('button', { name: 'Получить' }).click();
    await bench.getByRole('button', { name: 'Увеличить' }).click();
    await shot(body, `${prefix}-08-fe-plot-zoom`);
    await list.selectOption({ index: await list.locator('option').count() - 1 });
    await bench.getByRole('button', { name: 'Получить' }).click();
    await bench.getByRole('img').first().hover();
    await page.waitForFunction(() => (document.querySelector('[role=status], .xw-status')?.textContent ?? '') !== '');
    await shot(body, `${prefix}-09-hidden-sample`);
    const radios = bench.getByRole('radio');
    if (await radios.count() > 0 && await radios.first().isVisible()) {
        const checked = await radios.first().getAttribute('aria-checked');
        await radios.nth(checked === 'true' ? 1 : 0).click();
        await shot(body, `${prefix}-10-type-changed`);
    }
}

for (const [query, work, prefix] of [[`?${encodeURIComponent(skipWord)}`, 0, 'bench-absorption'],
                                     [`?${encodeURIComponent(skipWord)}`, 1, 'bench-work1'],
                                     ['?-1', 0, 'bench-arg1']]) {
    await run(query, async page => {
        await passAboutBox(page);
        await chooseWork(page, work);
        if (query === '?-1') {
            // No skip word: the quiz of work 0, answered right.
            const quiz = quizWindow(page);
            await waitForStage(page, 'quiz');
            const tabs = await quiz.getByRole('tab').count();
            for (let i = 1; i <= tabs; ++i) {
                await quiz.getByRole('tab', { name: `Вопрос ${i}`, exact: true }).click();
                const entry = await shownQuestion(page, key, work);
                const position = await rightPosition(page, entry);
                await quiz.getByRole('tabpanel').getByRole('radiogroup').getByRole('radio').nth(position).click();
            }
            await quiz.getByRole('button', { name: 'Готово' }).click();
        }
        await waitForStage(page, 'bench');
        await benchStates(page, prefix);
    });
}
console.log('shots written to', outDir);
