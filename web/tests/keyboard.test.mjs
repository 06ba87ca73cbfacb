// The whole exercise by the keyboard alone, in Chromium: the About box, the chooser, either quiz (one
// failed attempt with its error box in the first), and a plot on the bench. No mouse event is sent; the
// page is only read (as a screen reader reads it) to know which keys to press.
//
//   node keyboard.test.mjs SITE_DIR QUIZ_KEY_TOOL
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { benchWindow, quizKey, quizWindow, rightPosition, shownQuestion, waitForStage, works } from './student.mjs';

const [siteDir, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node keyboard.test.mjs SITE_DIR QUIZ_KEY_TOOL');
    process.exit(2);
}
const key = quizKey(quizKeyTool);

// The focused element: its role and its name as the accessibility tree gives them.
async function focused(page) {
    return page.evaluate(() => {
        const e = document.activeElement;
        const implicit = { TEXTAREA: 'textbox', BUTTON: 'button', INPUT: 'textbox', SELECT: 'combobox' };
        const role = e.getAttribute('role') ?? implicit[e.tagName] ?? e.tagName.toLowerCase();
        const name = e.getAttribute('aria-label') ?? e.textContent.trim();
        return `${role}: ${name}`;
    });
}

async function press(page, keyName, expectFocus) {
    await page.keyboard.press(keyName);
    if (expectFocus !== undefined) assert.equal(await focused(page), expectFocus, `after ${keyName}`);
}

// Presses Tab until the focus is on `target` ("role: name"), at most `limit` times.
async function tabTo(page, target, limit = 30) {
    for (let i = 0; i < limit; ++i) {
        if (await focused(page) === target) return;
        await page.keyboard.press('Tab');
    }
    assert.fail(`Tab never reached ${target}; the focus is on ${await focused(page)}`);
}

// Answers the shown quiz page by page: from the tab, Tab to the question, Tab to the answers, the arrow
// keys (or Space on the first answer) to select the right one, back to the tabs, and on to the next page.
async function answerByKeys(page, work) {
    const dialog = quizWindow(page);
    const count = await dialog.getByRole('tab').count();
    for (let i = 1; i <= count; ++i) {
        assert.equal(await focused(page), `tab: Вопрос ${i}`);
        const entry = await shownQuestion(page, key, work);
        const position = await rightPosition(page, entry);
        await press(page, 'Tab', 'textbox: Вопрос');
        await page.keyboard.press('Tab');
        assert.match(await focused(page), /^radio: /);
        if (position === 0) await page.keyboard.press('Space');
        for (let step = 0; step < position; ++step) await page.keyboard.press('ArrowDown');
        const checked = dialog.getByRole('tabpanel').getByRole('radio', { checked: true });
        assert.equal(await checked.count(), 1);
        assert.equal(await dialog.getByRole('tabpanel').getByRole('radio').nth(position).getAttribute('aria-checked'),
                     'true');
        await page.keyboard.press('Shift+Tab');
        await press(page, 'Shift+Tab', `tab: Вопрос ${i}`);
        if (i < count) await press(page, 'ArrowRight', `tab: Вопрос ${i + 1}`);
    }
}

for (const work of [0, 1]) {
    test(`work ${work} by the keyboard alone, from the About box to a plot on the bench`, async () => {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            await page.goto(`${baseUrl}/index.html`);
            await waitForStage(page, 'about');
            assert.equal(await focused(page), 'button: OK');
            await page.keyboard.press('Enter');

            await waitForStage(page, 'chooser');
            assert.equal(await focused(page), `radio: ${works[1]}`);
            if (work === 0) await press(page, 'ArrowUp', `radio: ${works[0]}`);
            await press(page, 'Tab', 'button: Выбрать');
            await page.keyboard.press('Enter');

            await waitForStage(page, 'quiz');
            assert.equal(await focused(page), 'tab: Вопрос 1');
            const buttons = work === 0 ? ['Выход', 'Готово'] : ['Готово', 'Выход'];
            if (work === 0) {
                // "Готово" with nothing answered: the error box takes the focus, Enter dismisses it, and
                // the focus is back on "Готово" for attempt 2.
                await tabTo(page, 'button: Готово');
                await page.keyboard.press('Enter');
                await page.getByRole('alertdialog', { name: 'Error' }).waitFor();
                assert.equal(await focused(page), 'button: OK');
                await page.keyboard.press('Enter');
                await page.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();
                assert.equal(await focused(page), 'button: Готово');
                // Back to the tabs: the buttons, the answers and the question of the shown page lie between.
                for (let i = 0; i < 10 && !(await focused(page)).startsWith('tab: '); ++i)
                    await page.keyboard.press('Shift+Tab');
                for (let i = 0; i < 9 && (await focused(page)) !== 'tab: Вопрос 1'; ++i)
                    await page.keyboard.press('ArrowLeft');
            }
            await answerByKeys(page, work);
            // The buttons in their designed order after the page's question and answers.
            await press(page, 'Tab', 'textbox: Вопрос');
            await page.keyboard.press('Tab');
            await press(page, 'Tab', `button: ${buttons[0]}`);
            await press(page, 'Tab', `button: ${buttons[1]}`);
            await tabTo(page, 'button: Готово');
            await page.keyboard.press('Enter');

            await waitForStage(page, 'bench');
            const bench = benchWindow(page);
            await bench.waitFor();
            await tabTo(page, 'button: Получить');
            await page.keyboard.press('Enter');
            const plot = bench.getByRole('img', { name: /^Спектр: / }).first();
            await plot.waitFor();
            const ink = await plot.evaluate(canvas => {
                const d = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                let red = 0;
                for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] < 60 && d[i + 2] < 60) ++red;
                return red;
            });
            assert.ok(ink > 100, `the plot has a red curve (${ink} red pixels)`);
            // The plot is named by its title, the readout says what it shows, its value and the unit.
            const title = await bench.getByRole('heading').textContent();
            assert.equal(await plot.getAttribute('aria-label'), `Спектр: ${title}`);
            const readout = bench.getByRole('status', { name: /^Длина волны: / });
            assert.match(await readout.getAttribute('aria-label'), /^Длина волны: \S+ Ангстрем$/);
            // The cursor moves by keys, and the readout follows.
            const before = await readout.getAttribute('aria-label');
            await tabTo(page, 'scrollbar: Курсор спектра');
            await page.keyboard.press('PageDown');
            assert.notEqual(await readout.getAttribute('aria-label'), before);
            assert.deepEqual(errors, []);
        });
    });
}
