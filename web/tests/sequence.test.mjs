// The page's start-up sequence in Chromium or Firefox (XRAY_BROWSER), as a student meets it: the About
// box, the work chooser, the admission quiz of the chosen work (answered through the accessibility tree),
// the error box, the bench last in the chosen mode, and the end of the exercise. Every window state met is
// audited with axe-core against WCAG 2.1 A and AA.
//
//   node sequence.test.mjs SITE_DIR QUIZ_KEY_TOOL [SKIP_WORD]
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audit } from './audit.mjs';
import { browserName, withPage } from './browser.mjs';
import {
    answerQuiz, benchWindow, chooseWork, passAboutBox, pressReady, quizKey, quizWindow, rightPosition,
    shownQuestion, stage, waitForStage, works,
} from './student.mjs';

const [siteDir, quizKeyTool, skipWord = ''] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node sequence.test.mjs SITE_DIR QUIZ_KEY_TOOL [SKIP_WORD]');
    process.exit(2);
}
const key = quizKey(quizKeyTool);
const viewport = { width: 1024, height: 768 };

// A window's box in CSS pixels, and its client area's.
async function boxes(dialog) {
    return dialog.evaluate(element => {
        const outer = element.getBoundingClientRect();
        const client = element.querySelector('.xw-client').getBoundingClientRect();
        return { outer: { x: outer.x, y: outer.y, width: outer.width, height: outer.height },
                 client: { width: client.width, height: client.height } };
    });
}

function assertCentred(outer, what) {
    assert.ok(Math.abs(outer.x + outer.width / 2 - viewport.width / 2) <= 1, `${what} is centred across`);
    assert.ok(Math.abs(outer.y + outer.height / 2 - viewport.height / 2) <= 1, `${what} is centred down`);
}

async function focusedName(page) {
    return page.evaluate(() => document.activeElement?.textContent.trim() ?? '');
}

// Everything behind a modal window is inert: a click on the place of a control behind it reaches nothing.
async function assertBehindInert(page, dialogName) {
    const inert = await page.evaluate(name => {
        const all = [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')];
        const front = all.find(d => d.getAttribute('aria-labelledby') &&
            document.getElementById(d.getAttribute('aria-labelledby')).textContent.trim() === name);
        return [...document.body.children].filter(e => e !== front && e.tagName !== 'SCRIPT' &&
            !e.classList.contains('xw-backdrop')).every(e => e.inert);
    }, dialogName);
    assert.ok(inert, `nothing behind "${dialogName}" reacts`);
}

test('the About box and the work chooser: designed sizes, centred, modal, focus and keys', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        const about = page.getByRole('dialog', { name: 'О программе' });
        const a = await boxes(about);
        assert.deepEqual(a.client, { width: 562, height: 325 });
        // No title bar: the box is its client area and the dialog frame around it.
        assert.ok(a.outer.height - a.client.height <= 8, `no title bar (outer height ${a.outer.height})`);
        assertCentred(a.outer, 'the About box');
        const yellow = await about.locator('.xw-client').evaluate(e => getComputedStyle(e).backgroundColor);
        assert.equal(yellow, 'rgb(255, 255, 225)');
        for (const text of ['Государственный университет', 'Физический факультет', 'Кафедра общей физики',
                            'и спектроскопии', 'Рентгеновские спектры'])
            await about.getByText(text, { exact: true }).waitFor();
        await about.getByRole('group', { name: 'Лабораторная работа:' }).waitFor();
        assert.equal(await focusedName(page), 'OK');
        await assertBehindInert(page, 'О программе');
        assert.deepEqual(await audit(page), [], 'the About box');
        // Escape presses OK.
        await page.keyboard.press('Escape');

        await waitForStage(page, 'chooser');
        assert.equal(await about.count(), 0);
        const chooser = page.getByRole('dialog', { name: 'Выбор работы' });
        const c = await boxes(chooser);
        assert.deepEqual(c.client, { width: 263, height: 128 });
        assertCentred(c.outer, 'the chooser');
        assert.equal(await chooser.getByRole('button', { name: 'Закрыть' }).count(), 0, 'no close box');
        const group = chooser.getByRole('radiogroup', { name: 'Работа' });
        assert.deepEqual(await group.getByRole('radio').allTextContents(), works);
        // Work 1 is selected, and the focus is on it.
        assert.equal(await group.getByRole('radio', { name: works[1] }).getAttribute('aria-checked'), 'true');
        assert.equal(await focusedName(page), works[1]);
        assert.deepEqual(await audit(page), [], 'the chooser');
        // No cancel button: Escape leaves the chooser open.
        await page.keyboard.press('Escape');
        assert.equal(await stage(page), 'chooser');
        assert.equal(await chooser.count(), 1);
        assert.deepEqual(errors, []);
    });
});

// The texts of a window that do not fit: a text outside its box (radio items in their group, labels and
// tabs in the client area) or a question box whose text needs more room than it has.
async function clippedTexts(dialog) {
    return dialog.evaluate(win => {
        const out = [];
        const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
            inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
        const textBox = element => {
            const range = document.createRange();
            range.selectNodeContents(element);
            return range.getBoundingClientRect();
        };
        const client = win.querySelector('.xw-client').getBoundingClientRect();
        for (const item of win.querySelectorAll('[role="radio"]')) {
            if (!item.offsetParent) continue;
            const group = item.closest('[role="radiogroup"]').getBoundingClientRect();
            if (!inside(textBox(item), group)) out.push(`answer "${item.textContent}"`);
        }
        for (const memo of win.querySelectorAll('textarea')) {
            if (memo.offsetParent && memo.scrollHeight > memo.clientHeight) out.push(`question "${memo.value}"`);
        }
        for (const text of win.querySelectorAll('.xw-label, .xw-pictureletter, [role="tab"], .xw-groupcaption, button')) {
            if (text.offsetParent && !inside(textBox(text), client)) out.push(`text "${text.textContent}"`);
        }
        for (const button of win.querySelectorAll('button')) {
            if (button.offsetParent && button.scrollWidth > button.clientWidth) out.push(`button "${button.textContent}"`);
        }
        return out;
    });
}

test('nothing is clipped: every text of the About box, the chooser and every quiz page fits its box', async () => {
    for (const work of [0, 1]) {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            await page.goto(`${baseUrl}/index.html`);
            await waitForStage(page, 'about');
            if (work === 0)
                assert.deepEqual(await clippedTexts(page.getByRole('dialog', { name: 'О программе' })), []);
            await passAboutBox(page);
            await waitForStage(page, 'chooser');
            if (work === 0)
                assert.deepEqual(await clippedTexts(page.getByRole('dialog', { name: 'Выбор работы' })), []);
            await chooseWork(page, work);
            await waitForStage(page, 'quiz');
            const quiz = quizWindow(page);
            const count = await quiz.getByRole('tab').count();
            for (let i = 1; i <= count; ++i) {
                await quiz.getByRole('tab', { name: `Вопрос ${i}`, exact: true }).click();
                assert.deepEqual(await clippedTexts(quiz), [], `quiz ${work}, page ${i}`);
                assert.deepEqual(await audit(page), [], `quiz ${work}, page ${i}`);
            }
            assert.deepEqual(errors, []);
        });
    }
});

test('quiz 0 answered once wrong (error box, attempt 2, all cleared), then right: the bench on absorption', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await passAboutBox(page);
        await chooseWork(page, 0);
        await waitForStage(page, 'quiz');
        const quiz = quizWindow(page);
        assert.equal(await quiz.getAttribute('data-form'), 'fmQuestions');
        const q = await boxes(quiz);
        assert.deepEqual(q.client, { width: 559, height: 371 });
        assertCentred(q.outer, 'the quiz');
        assert.equal(await quiz.getByRole('button', { name: 'Закрыть' }).count(), 0, 'no close box');
        assert.deepEqual(await quiz.getByRole('tab').allTextContents(),
                         Array.from({ length: 9 }, (_, i) => `Вопрос ${i + 1}`));
        // The first page is shown and has the focus; nothing is selected.
        assert.equal(await quiz.getByRole('tab', { selected: true }).textContent(), 'Вопрос 1');
        assert.equal(await focusedName(page), 'Вопрос 1');
        assert.equal(await quiz.locator('[role="radio"][aria-checked="true"]').count(), 0);
        // The designed tab order of the buttons: "Выход" before "Готово".
        assert.deepEqual(await quiz.getByRole('button').allTextContents(), ['Выход', 'Готово']);

        await answerQuiz(page, key, 0, { wrongOn: 4 });
        const shownBefore = await quiz.getByRole('tabpanel').getByRole('textbox').inputValue();
        await pressReady(page);
        const box = page.getByRole('alertdialog', { name: 'Error' });
        await box.waitFor();
        assert.equal((await box.textContent()).includes('Ответы неверны!'), true);
        assert.equal(await focusedName(page), 'OK');
        await assertBehindInert(page, 'Error');
        assert.deepEqual(await audit(page), [], 'the error box');
        await box.getByRole('button', { name: 'OK' }).click();
        await box.waitFor({ state: 'detached' });

        // Attempt 2: the caption says so, every answer is cleared, and the page shown stays shown (under
        // whatever number it now has).
        await page.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();
        // As shown, with its five blanks.
        assert.equal(await quiz.locator('.xw-caption').evaluate(caption => caption.innerText),
                     'Вопросы.     Попытка №2');
        assert.equal(await quiz.locator('[role="radio"][aria-checked="true"]').count(), 0);
        assert.equal(await quiz.getByRole('tabpanel').getByRole('textbox').inputValue(), shownBefore);
        assert.deepEqual(await quiz.getByRole('tab').allTextContents(),
                         Array.from({ length: 9 }, (_, i) => `Вопрос ${i + 1}`));
        assert.equal(await focusedName(page), 'Готово');
        assert.deepEqual(await audit(page), [], 'the quiz at attempt 2');

        await answerQuiz(page, key, 0);
        await pressReady(page);
        await waitForStage(page, 'bench');
        assert.equal(await quiz.count(), 0);
        const bench = benchWindow(page);
        await bench.waitFor();
        // Work 0: the absorption spectrum, with the type selector there to switch.
        const type = bench.getByRole('radiogroup', { name: 'Тип спектра' });
        assert.equal(await type.isVisible(), true);
        assert.equal(await type.getByRole('radio', { checked: true }).count(), 1);
        assert.equal(await type.getByRole('radio').first().getAttribute('aria-checked'), 'true');
        assert.deepEqual(await audit(page), [], 'the bench on absorption');
        await bench.getByRole('button', { name: 'Получить' }).click();
        await bench.getByRole('img', { name: /^Спектр: / }).waitFor();
        assert.deepEqual(await audit(page), [], 'the bench with an absorption plot');
        assert.deepEqual(errors, []);
    });
});

test('quiz 1 with its picture questions: the bench opens on the emission spectrum, without the selector', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await passAboutBox(page);
        await chooseWork(page, 1);
        await waitForStage(page, 'quiz');
        const quiz = quizWindow(page);
        assert.equal(await quiz.getAttribute('data-form'), 'form_RadQuestions');
        assert.deepEqual(await quiz.getByRole('button').allTextContents(), ['Готово', 'Выход']);

        // The picture pages: four letters at fixed places, four pictures of the designed sizes beside them.
        let picturePages = 0;
        for (let i = 1; i <= 7; ++i) {
            await quiz.getByRole('tab', { name: `Вопрос ${i}`, exact: true }).click();
            const entry = await shownQuestion(page, key, 1);
            if (!entry.pictures) continue;
            ++picturePages;
            const panel = quiz.getByRole('tabpanel');
            const pictures = await panel.getByRole('img').evaluateAll(images => images.map(i => ({
                name: i.alt, width: i.naturalWidth, height: i.naturalHeight, complete: i.complete,
                left: i.offsetLeft, top: i.offsetTop })));
            assert.deepEqual(pictures.map(p => p.name).sort(), [...entry.pictures].sort());
            for (const p of pictures) {
                assert.ok(p.complete && p.width > 0, `${p.name} is loaded`);
                assert.equal(p.height, entry.pictures[0].startsWith('P') ? 55 : 20);
            }
            // Position 0 and 1 on one row, 2 and 3 on the next, left column at 45, right at 245.
            assert.deepEqual(pictures.map(p => p.left), [45, 245, 45, 245]);
            assert.equal(pictures[0].top, pictures[1].top);
            assert.equal(pictures[2].top, pictures[3].top);
            assert.deepEqual(await panel.getByRole('radio').allTextContents(), ['а)', 'б)', 'в)', 'г)']);
            await rightPosition(page, entry);
        }
        assert.equal(picturePages, 2);

        await answerQuiz(page, key, 1);
        await pressReady(page);
        await waitForStage(page, 'bench');
        const bench = benchWindow(page);
        await bench.waitFor();
        // Work 1: emission, the selector hidden, the voltage shown.
        assert.equal(await bench.getByRole('radiogroup', { name: 'Тип спектра' }).count(), 0);
        await bench.getByRole('slider', { name: 'Напряжение' }).waitFor();
        assert.deepEqual(await audit(page), [], 'the bench on emission');
        assert.deepEqual(errors, []);
    });
});

test('"Выход" ends the exercise without the bench; the closing screen starts again', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await page.evaluate(() => {
            window.benchEverShown = false;
            new MutationObserver(() => {
                if (document.getElementById('form_Main')?.isConnected) window.benchEverShown = true;
            }).observe(document.body, { childList: true });
        });
        await passAboutBox(page);
        await chooseWork(page, 0);
        await waitForStage(page, 'quiz');
        // One tap is soon made: the page asks first, and "Нет" leaves the quiz as it was.
        const question = page.getByRole('alertdialog', { name: 'Завершение работы' });
        await quizWindow(page).getByRole('button', { name: 'Выход' }).click();
        await question.getByRole('button', { name: 'Нет' }).click();
        await question.waitFor({ state: 'detached' });
        assert.equal(await stage(page), 'quiz');
        await quizWindow(page).getByRole('button', { name: 'Выход' }).click();
        await question.getByRole('button', { name: 'Да' }).click();
        await waitForStage(page, 'ended');
        await page.getByRole('heading', { name: 'Работа завершена' }).waitFor();
        assert.deepEqual(await audit(page), [], 'the closing screen');
        assert.equal(await page.evaluate(() => window.benchEverShown), false);
        assert.equal(await page.getByRole('dialog').count(), 0);
        await page.getByRole('button', { name: 'Начать заново' }).click();
        await waitForStage(page, 'about');
        assert.deepEqual(errors, []);
    });
});

test('a tab that a script opened is closed when the exercise ends', async t => {
    // Tabs opened by the page are followed through Playwright's browser context, which Chromium has here.
    if (browserName !== 'chromium') {
        t.skip('Chromium only');
        return;
    }
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html?opener`);
        await waitForStage(page, 'about');
        const [opened] = await Promise.all([
            page.context().waitForEvent('page'),
            page.evaluate(url => { window.open(url); }, `${baseUrl}/index.html`),
        ]);
        await passAboutBox(opened);
        await chooseWork(opened, 0);
        await waitForStage(opened, 'quiz');
        await quizWindow(opened).getByRole('button', { name: 'Выход' }).click();
        await Promise.all([opened.waitForEvent('close'),
                           opened.getByRole('alertdialog').getByRole('button', { name: 'Да' }).click()]);
        assert.equal(opened.isClosed(), true);
        assert.deepEqual(errors, []);
    });
});

test('closing the bench asks first: No leaves the bench as it was, Escape too, Yes ends the exercise', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await passAboutBox(page);
        await chooseWork(page, 1);
        await waitForStage(page, 'quiz');
        await answerQuiz(page, key, 1);
        await pressReady(page);
        await waitForStage(page, 'bench');
        const bench = benchWindow(page);
        await bench.getByRole('button', { name: 'Получить' }).click();
        const cursor = bench.getByRole('scrollbar', { name: 'Курсор спектра' });
        await cursor.focus();
        for (let i = 0; i < 3; ++i) await cursor.press('PageDown');
        const state = () => page.evaluate(() => ({
            readout: document.querySelector('.xw-readout').textContent,
            title: document.querySelector('.xw-title').textContent,
            cursor: document.querySelector('[data-name=scbMain]').getAttribute('aria-valuenow'),
            plot: document.querySelector('[data-name=imGraphics]').toDataURL(),
        }));
        const before = await state();
        const box = page.getByRole('alertdialog', { name: 'Завершение работы' });
        for (const answer of ['Нет', 'Escape']) {
            await bench.getByRole('button', { name: 'Закрыть' }).click();
            await box.waitFor();
            assert.equal(await box.getByText('Завершить работу? Полученные спектры будут потеряны.').count(), 1);
            if (answer === 'Escape') await page.keyboard.press('Escape');
            else await box.getByRole('button', { name: answer }).click();
            await box.waitFor({ state: 'detached' });
            assert.equal(await stage(page), 'bench', answer);
            assert.deepEqual(await state(), before, `${answer}: the bench as it was`);
            // The bench takes the keys again.
            await cursor.focus();
            await cursor.press('ArrowRight');
            await cursor.press('ArrowLeft');
        }
        await bench.getByRole('button', { name: 'Закрыть' }).click();
        await box.getByRole('button', { name: 'Да' }).click();
        await waitForStage(page, 'ended');
        await page.getByRole('heading', { name: 'Работа завершена' }).waitFor();
        assert.deepEqual(errors, []);
    });
});

test('the skip word as the first argument skips the quiz; elsewhere it does not', async t => {
    if (skipWord === '') {
        t.skip('this build has no skip word');
        return;
    }
    const query = encodeURIComponent(skipWord);
    for (const [search, skips] of [[`?${query}`, true], [`?x&${query}`, false],
                                   [`?${encodeURIComponent(skipWord.toUpperCase())}`, skipWord === skipWord.toUpperCase()]]) {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            await page.goto(`${baseUrl}/index.html${search}`);
            await passAboutBox(page);
            await chooseWork(page, 0);
            await page.waitForFunction(() => ['quiz', 'bench'].includes(document.body?.dataset.stage));
            assert.equal(await stage(page), skips ? 'bench' : 'quiz', search);
            assert.deepEqual(errors, []);
        });
    }
});
