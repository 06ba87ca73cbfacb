// The focus as in a desktop dialog, in Chromium and in Firefox (XRAY_BROWSER): a click on something that
// takes no focus leaves the focus where it was; Tab and Shift+Tab go round inside the front modal window;
// the second click of a double-click on a button that closes a window reaches nothing behind it; and the
// bench's close box is a Tab stop that ends the exercise from the keyboard.
//
//   node focus.test.mjs SITE_DIR QUIZ_KEY_TOOL
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { openBench, quizKey, quizWindow, waitForStage, works } from './student.mjs';

const [siteDir, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node focus.test.mjs SITE_DIR QUIZ_KEY_TOOL');
    process.exit(2);
}
const key = quizKey(quizKeyTool);

// The focused element as "role: name" (the name as a screen reader gets it for these controls).
async function focused(page) {
    return page.evaluate(() => {
        const e = document.activeElement;
        const implicit = { TEXTAREA: 'textbox', BUTTON: 'button', SELECT: 'combobox', BODY: 'body' };
        const role = e.getAttribute('role') ?? implicit[e.tagName] ?? e.tagName.toLowerCase();
        const name = e.tagName === 'BODY' ? ''
            : e.getAttribute('aria-label') ?? e.labels?.[0]?.textContent ?? e.textContent.trim();
        return `${role}: ${name}`;
    });
}

// Presses `keyName` and expects the focus on each of `stops` in turn.
async function cycle(page, keyName, stops) {
    for (const stop of stops) {
        await page.keyboard.press(keyName);
        assert.equal(await focused(page), stop, `after ${keyName}`);
    }
}

test('clicks on what takes no focus leave it; the arrows go on moving the cursor', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        const bench = await openBench(page, { work: 0, key });
        await bench.getByRole('button', { name: 'Получить' }).click();
        const bar = bench.getByRole('scrollbar', { name: 'Курсор спектра' });
        await bar.focus();
        await page.keyboard.press('ArrowRight');
        assert.equal(await bar.getAttribute('aria-valuenow'), '1');
        // The plot, an empty part of the parameter panel, the status bar, the title, around the window.
        const plot = await bench.getByRole('img', { name: /^Спектр: / }).boundingBox();
        const panel = await bench.getByRole('group', { name: 'Параметры спектра' }).boundingBox();
        const box = await bench.boundingBox();
        const places = [
            ['the plot', plot.x + plot.width / 2, plot.y + plot.height / 2],
            ['the panel between its groups', panel.x + panel.width / 2, panel.y + 78],
            ['the status bar', box.x + box.width / 2, box.y + box.height - 6],
            ['the title bar', box.x + box.width / 3, box.y + 8],
            ['outside the window', Math.max(1, box.x - 8), Math.max(1, box.y - 8)],
        ];
        let position = 1;
        for (const [where, x, y] of places) {
            await page.mouse.click(x, y);
            assert.equal(await focused(page), 'scrollbar: Курсор спектра', `a click on ${where}`);
            await page.keyboard.press('ArrowRight');
            assert.equal(await bar.getAttribute('aria-valuenow'), String(++position), `the arrow after ${where}`);
        }
        assert.deepEqual(errors, []);
    });
});

test('Tab and Shift+Tab go round inside each modal window', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        await cycle(page, 'Tab', ['button: OK', 'button: OK']);
        await cycle(page, 'Shift+Tab', ['button: OK']);
        await page.keyboard.press('Enter');

        await waitForStage(page, 'chooser');
        const chosen = `radio: ${works[1]}`;
        await cycle(page, 'Tab', ['button: Выбрать', chosen, 'button: Выбрать']);
        await cycle(page, 'Shift+Tab', [chosen, 'button: Выбрать', chosen]);
        await page.getByRole('button', { name: 'Выбрать' }).click();

        // Quiz 1: its tabs, the page's question and answers, "Готово", "Выход", and round again.
        await waitForStage(page, 'quiz');
        assert.equal(await focused(page), 'tab: Вопрос 1');
        await cycle(page, 'Shift+Tab', ['button: Выход', 'button: Готово']);
        await cycle(page, 'Tab', ['button: Выход', 'tab: Вопрос 1', 'textbox: Вопрос']);
        assert.deepEqual(errors, []);
    });
});

test('the bench: its close box is a Tab stop, and Enter on it asks before ending the exercise', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await openBench(page, { work: 1, key });
        // Work 1 hides the type selector: the element list is the first stop, the close box before it.
        assert.equal(await focused(page), 'combobox: Элемент');
        await cycle(page, 'Shift+Tab', ['button: Закрыть']);
        // Round the window: every stop once, back at the close box.
        const seen = [];
        for (let i = 0; i < 12; ++i) {
            await page.keyboard.press('Tab');
            const now = await focused(page);
            if (now === 'button: Закрыть') break;
            seen.push(now);
        }
        // The sound button beside the window is the round's last stop.
        assert.deepEqual(seen, ['combobox: Элемент', 'button: Получить', 'slider: Напряжение', 'button: Звук']);
        assert.equal(await focused(page), 'button: Закрыть');
        // The close box asks first, starting on "Нет"; Shift+Tab goes to "Да".
        await page.keyboard.press('Enter');
        await page.getByRole('alertdialog', { name: 'Завершение работы' }).waitFor();
        assert.equal(await focused(page), 'button: Нет');
        await page.keyboard.press('Shift+Tab');
        assert.equal(await focused(page), 'button: Да');
        await page.keyboard.press('Enter');
        await waitForStage(page, 'ended');
        await page.getByRole('heading', { name: 'Работа завершена' }).waitFor();
        assert.deepEqual(errors, []);
    });
});

test('a double-click on a closing button reaches nothing behind the window it closed', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        await page.getByRole('dialog', { name: 'О программе' }).getByRole('button', { name: 'OK' }).dblclick();
        await waitForStage(page, 'chooser');
        // The chooser opens as designed: the second work selected and focused, the arrows at work.
        const chooser = page.getByRole('dialog', { name: 'Выбор работы' });
        await chooser.waitFor();
        assert.equal(await focused(page), `radio: ${works[1]}`);
        await page.keyboard.press('ArrowUp');
        assert.equal(await focused(page), `radio: ${works[0]}`);
        await page.keyboard.press('ArrowDown');
        await chooser.getByRole('button', { name: 'Выбрать' }).click();

        // The error box over the quiz: its OK lies over the quiz's page.
        await waitForStage(page, 'quiz');
        const quiz = quizWindow(page);
        await quiz.getByRole('button', { name: 'Готово' }).click();
        const box = page.getByRole('alertdialog', { name: 'Error' });
        await box.waitFor();
        const question = await quiz.getByRole('tabpanel').getByRole('textbox').inputValue();
        const under = await box.getByRole('button', { name: 'OK' }).boundingBox();
        await box.getByRole('button', { name: 'OK' }).dblclick();
        await box.waitFor({ state: 'detached' });
        await page.getByRole('dialog', { name: /Попытка №2$/ }).waitFor();
        // What lay under OK got nothing: no answer chosen, the same question shown (under whatever number
        // the reshuffle gave it), the focus back on "Готово".
        assert.equal(await quiz.locator('[role="radio"][aria-checked="true"]').count(), 0);
        assert.equal(await quiz.getByRole('tabpanel').getByRole('textbox').inputValue(), question);
        assert.equal(await focused(page), 'button: Готово');
        const hit = await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.closest('[role=dialog]') !== null,
                                        { x: under.x + under.width / 2, y: under.y + under.height / 2 });
        assert.ok(hit, 'the error box\'s OK lay over the quiz');
        assert.deepEqual(errors, []);
    });
});
