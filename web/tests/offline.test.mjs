// The one-file edition (xray-spectra.html) opened straight from disk with every network request
// blocked: it loads, runs the whole start-up sequence and draws on the bench a plot identical, pixel for
// pixel, to the native core's bitmap of the same plot.
//
//   node offline.test.mjs SITE_DIR QUIZ_KEY_TOOL PLOT_CASES_TOOL
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { withPage } from './browser.mjs';
import { answerQuiz, benchWindow, chooseWork, passAboutBox, pressReady, quizKey, waitForStage } from './student.mjs';

const [siteDir, quizKeyTool, plotCasesTool] = process.argv.slice(2);
if (!plotCasesTool) {
    console.error('usage: node offline.test.mjs SITE_DIR QUIZ_KEY_TOOL PLOT_CASES_TOOL');
    process.exit(2);
}
const key = quizKey(quizKeyTool);
const offlineFile = path.resolve(siteDir, 'xray-spectra.html');

// The native core's pixels (0xffRRGGBB words) of one plot case (web/tests/plot_cases.cpp).
function nativePixels(plotCase) {
    const dir = mkdtempSync(path.join(tmpdir(), 'xray-offline-'));
    try {
            const table = path.join(dir, 'case.json');
            writeFileSync(table, JSON.stringify([plotCase]));
            const raw = execFileSync(plotCasesTool, [table, '--raw', plotCase.name], { maxBuffer: 1 << 24 });
            return new Uint32Array(raw.buffer, raw.byteOffset, raw.length / 4);
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

test('the offline file runs from file:// without any network, and its plot equals the native bitmap', async () => {
    assert.ok(statSync(offlineFile).size < 3 * 1024 * 1024, 'the offline file is under 3 MB');
    // Alone in a directory of its own: nothing of the site lies beside it to be loaded by mistake.
    const alone = mkdtempSync(path.join(tmpdir(), 'xray-offline-page-'));
    const copy = path.join(alone, 'xray-spectra.html');
    copyFileSync(offlineFile, copy);
    try {
        await withPage(siteDir, async ({ page, errors }) => {
            // Nothing but the file itself (and what it carries as data: URLs) may load.
            const requests = [];
            page.on('request', request => requests.push(request.url()));
            await page.context().route(url => !url.protocol.startsWith('file') && !url.protocol.startsWith('data'),
                                       route => route.abort('internetdisconnected'));
            await page.context().setOffline(true);

            const address = pathToFileURL(copy).href;
            await page.goto(address);
            await passAboutBox(page);
            await chooseWork(page, 0);
            await waitForStage(page, 'quiz');
            await answerQuiz(page, key, 0);
            await pressReady(page);
            await waitForStage(page, 'bench');
            const bench = benchWindow(page);
            // Every picture comes from the file: the caption pictures, the title bar's icon, the buttons'
            // pictures (drawn into canvases once loaded).
            await page.waitForFunction(() => [...document.images].every(image => image.complete) &&
                [...document.querySelectorAll('canvas.xw-glyph')].every(glyph => glyph.width > 0));
            const pictures = await page.evaluate(() => [...document.images].map(image =>
                ({ name: image.dataset.name ?? image.className, shown: image.naturalWidth > 0 })));
            assert.ok(pictures.length >= 4, `${pictures.length} pictures on the page`);
            assert.deepEqual(pictures.filter(p => !p.shown), [], 'every picture is shown');
            await bench.getByRole('combobox', { name: 'Элемент' }).selectOption('Fe');
            await bench.getByRole('button', { name: 'Получить' }).click();

            // "Получить" draws the absorption plot of Fe (element 2) and the cursor at offset 0 over it.
            const plot = bench.getByRole('img', { name: /^Спектр: / }).first();
            await plot.waitFor();
            const shown = await plot.evaluate(canvas => ({
                width: canvas.width, height: canvas.height,
                rgba: [...canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data],
            }));
            const native = nativePixels({ name: 'page', plot: 'absorption', element: 2, size: [384, 355], cursors: [0] });
            assert.deepEqual([shown.width, shown.height], [384, 355]);
            let differing = 0, first = -1;
            for (let i = 0; i < native.length; ++i) {
                const w = native[i];
                const same = shown.rgba[4 * i] === ((w >>> 16) & 0xff) && shown.rgba[4 * i + 1] === ((w >>> 8) & 0xff) &&
                    shown.rgba[4 * i + 2] === (w & 0xff) && shown.rgba[4 * i + 3] === 255;
                if (!same) {
                    ++differing;
                    if (first < 0) first = i;
                }
            }
            assert.equal(differing, 0, `${differing} pixels differ, the first at (${first % 384}, ${Math.floor(first / 384)})`);

            const elsewhere = requests.filter(url => url !== address && !url.startsWith('data:'));
            assert.deepEqual(elsewhere, [], 'no request leaves the file');
            assert.deepEqual(errors, []);
        });
    } finally {
        rmSync(alone, { recursive: true, force: true });
    }
});
