// How fast the page is, in headless Chromium (a benchmark, not a test):
// - page load: from the start of navigation to the first window (the About box) shown (the mark
//   'xray-first-window'); and the same for the site and for the one-file edition (from file://) with the
//   CPU throttled 4 times (Chromium's own emulation of a slow machine, a low-end Chromebook's stand-in),
//   median of 5 each, against the goal of 1.5 s;
// (performance.now() is coarsened to 0.1 ms in a page that is not cross-origin isolated.)
// - a cursor move: from a key press on the cursor's scroll bar to the canvas repainted with the moved
//   cursor and the readout rewritten. Every handler of the page runs synchronously, so the time between
//   the key's event entering the page (window, capture phase) and leaving it (window, bubble phase)
//   covers the model's two cursor lines, the RGBA copy of the bitmap and putImageData.
//
// The bench is reached through the About box and the chooser, with the build's quiz skip word as the
// page's argument (XRAY_SKIP_WORD, -zxdpd unless set).
//
//   node web/benchmarks/page.mjs SITE_DIR [LOADS] [MOVES]
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { withPage } from '../tests/browser.mjs';
import { openBench } from '../tests/student.mjs';

const siteDir = process.argv[2] ?? 'build-web';
const loads = Number(process.argv[3] ?? 10);
const moves = Number(process.argv[4] ?? 400);

const median = values => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * p)];
const ms = value => `${value.toFixed(3)} ms`;

await withPage(siteDir, async ({ page, baseUrl }) => {
    const loadTimes = [];
    for (let i = 0; i < loads; ++i) {
        await page.goto(`${baseUrl}/index.html`);
        await page.waitForFunction(() => document.body.dataset.stage === 'about');
        loadTimes.push(await page.evaluate(() => performance.getEntriesByName('xray-first-window')[0].startTime));
    }
    console.log(`page load to the main window: median ${ms(median(loadTimes))}, ` +
                `min ${ms(Math.min(...loadTimes))}, max ${ms(Math.max(...loadTimes))} (${loads} loads)`);

    // A school computer: the CPU throttled 4 times, the site and the one-file edition, 5 loads each.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    for (const [edition, address] of [['the site', `${baseUrl}/index.html`],
                                      ['the one-file edition', pathToFileURL(path.resolve(siteDir, 'xray-spectra.html')).href]]) {
        const times = [];
        for (let i = 0; i < 5; ++i) {
            await page.goto(address);
            await page.waitForFunction(() => document.body.dataset.stage === 'about', null, { timeout: 60_000 });
            times.push(await page.evaluate(() => performance.getEntriesByName('xray-first-window')[0].startTime));
        }
        const verdict = median(times) < 1500 ? 'under' : 'OVER';
        console.log(`CPU throttled 4×, ${edition} to the first window: median ${ms(median(times))} ` +
                    `(${verdict} the goal of 1.5 s), min ${ms(Math.min(...times))}, max ${ms(Math.max(...times))} (5 loads)`);
    }
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

    const skip = encodeURIComponent(process.env.XRAY_SKIP_WORD ?? '-zxdpd');
    for (const [type, work] of [['absorption', 0], ['emission', 1]]) {
        await page.goto(`${baseUrl}/index.html?${skip}`);
        await openBench(page, { work });
        await page.getByRole('button', { name: 'Получить' }).click();
        const bar = page.getByRole('scrollbar', { name: 'Курсор спектра' });
        await bar.focus();
        await page.evaluate(() => {
            window.moveTimes = [];
            window.addEventListener('keydown', () => (window.moveStart = performance.now()), true);
            window.addEventListener('keydown', () => window.moveTimes.push(performance.now() - window.moveStart));
        });
        for (let i = 0; i < moves; ++i) await bar.press(i % 40 < 20 ? 'ArrowRight' : 'ArrowLeft');
        const times = await page.evaluate(() => window.moveTimes);
        console.log(`cursor move (${type}), key press to repainted canvas: median ${ms(median(times))}, ` +
                    `90th percentile ${ms(percentile(times, 0.9))}, max ${ms(Math.max(...times))} (${moves} moves)`);
        // The same moves back to back, from key events made in the page: the page's own work alone, warm.
        const warm = await bar.evaluate((element, count) => {
            const times = [];
            for (let i = 0; i < count; ++i) {
                const start = performance.now();
                element.dispatchEvent(new KeyboardEvent('keydown', { key: i % 40 < 20 ? 'ArrowRight' : 'ArrowLeft',
                                                                     bubbles: true }));
                times.push(performance.now() - start);
            }
            return times;
        }, moves * 5);
        console.log(`  back to back, from events made in the page: median ${ms(median(warm))}, ` +
                    `90th percentile ${ms(percentile(warm, 0.9))}`);
    }

    // Where a cursor move's time goes: the same steps on a model of its own, each timed over many moves.
    const parts = await page.evaluate(async count => {
        const core = await createXrayCore();
        const bench = new core.BenchModel();
        bench.FormCreate(384, 355, 181, 355);
        bench.FormShow('');
        bench.bbGoClick();
        bench.updateGraphics();
        const canvas = document.createElement('canvas');
        canvas.width = 384;
        canvas.height = 355;
        const context = canvas.getContext('2d');
        const time = (step) => {
            const start = performance.now();
            for (let i = 0; i < count; ++i) step(i);
            return ((performance.now() - start) / count);
        };
        const scroll = time(i => bench.scbMainScroll(i % 300));
        const view = time(() => bench.view());
        const update = time(i => {
            bench.scbMainScroll(i % 300);
            bench.updateGraphics();
        }) - scroll;
        const bytes = bench.graphicsPixels();
        const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), 384, 355);
        const putColumns = time(i => context.putImageData(image, 0, 0, i % 300, 0, 1, 355));
        const putAll = time(() => context.putImageData(image, 0, 0));
        // The machine's pace: a plain JavaScript comparison of two arrays of as many words as the plot has.
        const a = new Uint32Array(384 * 355), b = new Uint32Array(384 * 355);
        let differing = 0;
        const scan = time(() => {
            for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) ++differing;
        }) + differing;
        return { scroll, view, update, putColumns, putAll, scan };
    }, 2000);
    console.log(`  of which: the model's cursor move and readout ${ms(parts.scroll)}, its view ${ms(parts.view)}, ` +
                `the RGBA copy ${ms(parts.update)}, putImageData of one column ${ms(parts.putColumns)} ` +
                `(of the whole plot ${ms(parts.putAll)})`);
    console.log(`  for the machine's pace: a JavaScript loop comparing 136320 words takes ${ms(parts.scan)}`);
}, { timeoutMs: 300_000 });
