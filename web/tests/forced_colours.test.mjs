// The page in forced colours (a high-contrast theme of the system, emulated by Chromium): every state stays
// visible on the screen. Each case compares the screen's pixels of a control in two states, or with its
// mark and without it: the checked radio's dot against the unchecked, the scroll bars' arrows, the close
// box's cross and the error icon against their blank boxes, the focused button against the unfocused, the
// enabled button against the disabled.
//
//   node forced_colours.test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { benchWindow, chooseWork, passAboutBox, quizWindow, waitForStage } from './student.mjs';

const [siteDir, skipWord = '-zxdpd'] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node forced_colours.test.mjs SITE_DIR [SKIP_WORD]');
    process.exit(2);
}

// The screen's pixels under what `locator` finds; `style` is CSS put on the page for that picture only.
async function pixels(page, locator, style = '') {
    await page.mouse.move(1, 1);
    const box = await locator.boundingBox();
    return page.screenshot({ clip: box, animations: 'disabled', style });
}

async function differs(page, locator, blankStyle, what) {
    const shown = await pixels(page, locator);
    const blank = await pixels(page, locator, blankStyle);
    assert.ok(!shown.equals(blank), `${what}: its mark shows in forced colours`);
}

for (const scheme of ['dark', 'light']) {
    test(`forced colours (${scheme} theme): radios, focus, buttons, scroll arrows, close box and error icon`, async () => {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            await page.emulateMedia({ forcedColors: 'active', colorScheme: scheme });
            assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
            await page.goto(`${baseUrl}/index.html`);
            await passAboutBox(page);

            // The chooser's radios: the checked one's mark differs from the unchecked one's.
            await waitForStage(page, 'chooser');
            const radios = page.getByRole('radio');
            const marks = [radios.nth(0).locator('.xw-radiomark'), radios.nth(1).locator('.xw-radiomark')];
            const checked = await radios.nth(1).getAttribute('aria-checked') === 'true' ? 1 : 0;
            assert.ok(!(await pixels(page, marks[checked])).equals(await pixels(page, marks[1 - checked])),
                      'the checked radio shows its dot');
            await chooseWork(page, 0);

            // The quiz's error box: its icon.
            await waitForStage(page, 'quiz');
            await quizWindow(page).getByRole('button', { name: 'Готово' }).click();
            const box = page.getByRole('alertdialog');
            await box.waitFor();
            await differs(page, box.locator('.xw-erroricon'), '.xw-erroricon { visibility: hidden; }', 'the error icon');
            await box.getByRole('button', { name: 'OK' }).click();
            await box.waitFor({ state: 'detached' });

            await page.goto(`${baseUrl}/index.html?${encodeURIComponent(skipWord)}`);
            await passAboutBox(page);
            await chooseWork(page, 0);
            await waitForStage(page, 'bench');
            const bench = benchWindow(page);
            const go = bench.getByRole('button', { name: 'Получить' });
            const zoom = bench.getByRole('button', { name: 'Увеличить' });
            // The disabled "Увеличить" against the enabled one, after a plot.
            const disabled = await pixels(page, zoom);
            await go.click();
            await page.waitForFunction(() => !document.querySelector('[data-name=bbZoom]').disabled);
            assert.ok(!disabled.equals(await pixels(page, zoom)), 'a disabled button differs from an enabled one');
            // The focused button against the unfocused one.
            await page.evaluate(() => document.activeElement?.blur());
            const unfocused = await pixels(page, go);
            await go.focus();
            await page.keyboard.press('Shift+Tab');
            await page.keyboard.press('Tab');
            assert.ok(!unfocused.equals(await pixels(page, go)), 'the focused button shows its focus');
            // The arrows of both bars and the close box's cross.
            const bar = bench.getByRole('scrollbar', { name: 'Курсор спектра', exact: true });
            for (const arrow of ['.xw-less', '.xw-more']) {
                await differs(page, bar.locator(arrow), `${arrow}::after { visibility: hidden; }`, `the arrow ${arrow}`);
            }
            assert.ok(!(await pixels(page, bar.locator('.xw-less'))).equals(await pixels(page, bar.locator('.xw-more'))),
                      'the two arrows differ');
            await differs(page, bench.getByRole('button', { name: 'Закрыть' }),
                          '.xw-closebox::before, .xw-closebox::after { visibility: hidden; }', 'the close box');
            assert.deepEqual(errors, []);
        }, { locale: 'ru-RU', timeoutMs: 90_000 });
    });
}
