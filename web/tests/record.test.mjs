// The lab record in the page, in Chromium (and Firefox ESR as web.firefox.record): readings recorded by the
// bench's key and by "Записать", still there after a reload, relabelled and noted; the CSV's bytes; the
// print dialog and the print view holding the report alone; on a phone the record as a screen of its own.
//
//   node record.test.mjs SITE_DIR SKIP_WORD
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { phoneFaults } from './phone.mjs';
import { openBench, text } from './student.mjs';

const [siteDir, skipWord] = process.argv.slice(2);
if (!skipWord) {
    console.error('usage: node record.test.mjs SITE_DIR SKIP_WORD');
    process.exit(2);
}
const query = `?${encodeURIComponent(skipWord)}`;

// The record window and its rows' cells, as the page shows them.
const recordWindow = page => page.getByRole('dialog', { name: text('record.caption') });
async function rows(page) {
    return page.evaluate(() => [...document.querySelectorAll('#form_Record tbody tr')]
        .map(row => [...row.cells].map(cell => cell.textContent)));
}

// Plots Pd's absorption spectrum and moves the main cursor `steps` to the right by the keyboard.
async function plotAndMove(page, steps) {
    await page.getByRole('combobox', { name: text('bench.element.name') }).selectOption({ label: 'Pd' });
    await page.getByRole('button', { name: text('bench.get.text') }).click();
    const bar = page.getByRole('scrollbar', { name: text('bench.cursor.name') });
    await bar.focus();
    for (let i = 0; i < steps; ++i) await page.keyboard.press('ArrowRight');
    return bar;
}

const readoutText = page => page.evaluate(() => document.querySelector('.xw-readout').textContent.trim());

test('readings recorded by key and by button survive a reload; the CSV, printing', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html${query}`);
        await page.evaluate(() => localStorage.clear());
        await openBench(page, { work: 0 });
        const bar = await plotAndMove(page, 60);
        const first = await readoutText(page);
        await page.keyboard.press('Insert');
        const window = recordWindow(page);
        await window.waitFor();
        await bar.focus();
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('Insert');
        await bar.focus();
        await page.keyboard.press('ArrowRight');
        const third = await readoutText(page);
        await window.getByRole('button', { name: text('record.record.text') }).click();
        let shown = await rows(page);
        assert.equal(shown.length, 3);
        assert.deepEqual(shown[0].slice(0, 4), ['1', first, 'основной', 'Pd']);
        assert.equal(shown[2][1], third);
        // The third reading, selected, is the K edge, with a note.
        await window.getByRole('combobox', { name: text('record.feature.name') })
            .selectOption({ label: text('record.feature.k_edge') });
        await window.getByRole('textbox', { name: text('record.note.name') }).focus();
        await page.keyboard.type('край; "K"');

        await page.reload();
        await openBench(page, { work: 0 });
        await plotAndMove(page, 1);
        await page.keyboard.press('Insert');
        await recordWindow(page).waitFor();
        shown = await rows(page);
        assert.equal(shown.length, 4);
        assert.equal(shown[2][6], text('record.feature.k_edge'));
        assert.equal(shown[2][7], 'край; "K"');

        // The CSV as the page hands it to the browser's download: UTF-8 with its mark, ";" and the decimal
        // comma of the Russian texts whatever the readout's separator; "Печать" opens the print dialog.
        await page.evaluate(() => {
            const made = URL.createObjectURL;
            URL.createObjectURL = blob => {
                window.csvBlob = blob;
                return made.call(URL, blob);
            };
            window.print = () => (window.printed = true);
        });
        await recordWindow(page).getByRole('button', { name: text('record.csv.text') }).click();
        const bytes = await page.evaluate(async () => [...new Uint8Array(await window.csvBlob.arrayBuffer())]);
        assert.deepEqual(bytes.slice(0, 3), [0xef, 0xbb, 0xbf]);
        const csv = Buffer.from(bytes).toString('utf8');
        assert.ok(csv.startsWith('\uFEFF№;λ, Å;Курсор;Элемент;Спектр;U, В;Что это;Заметка\r\n'), JSON.stringify(csv.slice(0, 70)));
        assert.ok(csv.includes(`\r\n3;${third.replace(".", ",")};основной;Pd;поглощения;;K-край;"край; ""K"""\r\n`), JSON.stringify({ third, csv }));
        await recordWindow(page).getByRole('button', { name: text('record.print.text') }).click();
        assert.equal(await page.evaluate(() => window.printed), true);

        // The print view (where the browser can be asked for it): the report's heading, the table and the
        // law; not the bench.
        if (page.emulateMedia) {
            await page.emulateMedia({ media: 'print' });
            const printed = await page.evaluate(() => ({
                bench: document.querySelector('.bench-window')?.checkVisibility() ?? false,
                heading: document.querySelector('.record-print')?.checkVisibility() ?? false,
                text: document.querySelector('#form_Record')?.innerText ?? '',
            }));
            assert.equal(printed.bench, false);
            assert.equal(printed.heading, true);
            assert.ok(printed.text.includes(text('record.report.title')));
            assert.ok(printed.text.includes(third));
        }
        assert.deepEqual(errors, []);
    });
});

test('on a phone at 360 x 640 the record is a screen of its own, one tap from the bench and back', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html${query}`);
        await page.evaluate(() => localStorage.clear());
        await openBench(page, { work: 0 });
        const benchHidden = () => page.evaluate(() => document.querySelector('.bench-window').hidden);
        await page.getByRole('button', { name: text('record.open.text') }).click();
        const window = recordWindow(page);
        await window.waitFor();
        assert.equal(await benchHidden(), true);
        assert.deepEqual(await phoneFaults(page, { portrait: true }), [], 'the record screen');
        await window.getByRole('button', { name: text('page.window.close') }).click();
        await window.waitFor({ state: 'detached' });
        assert.equal(await benchHidden(), false);
        assert.deepEqual(errors, []);
    }, { viewport: { width: 360, height: 640 }, locale: 'ru-RU', timeoutMs: 120_000 });
});
