// How fast the page answers, in headless Chromium with its CPU throttled (Chromium's own emulation of a
// slow machine: 4× a low-end Chromebook's stand-in, 6× Chromium's low-end phone preset) and not (a
// benchmark, not a test):
// - load → first window: from the start of navigation to the end of the frame that shows the About box;
//   the one-file edition from disk, and the site with a warm cache (its service worker installed by a
//   first visit);
// - "Получить" and "Увеличить" → next frame: from the click's event to the end of the frame that shows the
//   new plot;
// - a cursor key → next frame (an arrow key held down, repeating every 40 ms), and a drag of the cursor's
//   thumb (mouse moves 16 ms apart) → next frame: from each input event to the end of the next frame
//   after it (p50, p95, max);
// - beside them, the same keys on an empty page that only counts them in a number: the browser's own
//   share of a key's figure (the wait for the next frame, a frame's fixed work), which no page can lower.
// "The end of a frame" is a task posted from that frame's requestAnimationFrame callback: it runs once the
// frame's style, layout and paint are done on the main thread. The times start at the event's own time
// stamp, so a queue of events waiting for a busy page counts too.
//
// The bench is reached through the About box and the chooser, with the build's quiz skip word as the
// page's argument (XRAY_SKIP_WORD, -zxdpd unless set).
//
//   node web/benchmarks/page.mjs SITE_DIR [RATES] [LOADS] [MOVES]      RATES: 1,4,6 unless given
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { withPage } from '../tests/browser.mjs';
import { openBench } from '../tests/student.mjs';

const siteDir = process.argv[2] ?? 'build-web';
const rates = (process.argv[3] ?? '1,4,6').split(',').map(Number);
const loads = Number(process.argv[4] ?? 5);
const moves = Number(process.argv[5] ?? 60);
const skip = encodeURIComponent(process.env.XRAY_SKIP_WORD ?? '-zxdpd');
// The goals, with the CPU throttled 6× (and 4× for a load).
const goals = { load: { 4: 1200, 6: 2000 }, plot: { 6: 100 }, move: { 6: 33 } };

const sorted = values => [...values].sort((a, b) => a - b);
const percentile = (values, p) => sorted(values)[Math.round((values.length - 1) * p)];
const median = values => percentile(values, 0.5);

// Put into every page before its scripts: the end of the frame after each event of the types watched, and
// after the first window.
function frameWatch() {
    const frameEnd = start => new Promise(resolve => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now() - start);
        channel.port2.postMessage(null);
    }));
    window.xrayFrames = { times: [], pending: [] };
    for (const type of ['keydown', 'click', 'pointermove']) {
        window.addEventListener(type, event => {
            if (!event.isTrusted) return;
            window.xrayFrames.pending.push(frameEnd(event.timeStamp).then(time => window.xrayFrames.times.push(time)));
        });
    }
    new MutationObserver((_, observer) => {
        if (document.body?.dataset.stage !== 'about') return;
        observer.disconnect();
        frameEnd(0).then(time => (window.xrayFirstWindow = time));
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-stage'] });
}

// The times recorded since the last call, once every frame they wait for has ended.
async function takeTimes(page) {
    return page.evaluate(async () => {
        await Promise.all(window.xrayFrames.pending);
        const times = window.xrayFrames.times;
        window.xrayFrames.times = [];
        window.xrayFrames.pending = [];
        return times;
    });
}

// The keys `keys`, one after the other, each held down while it repeats: one key down every 40 ms (a
// keyboard's repeat at 25 a second), a key let go only when the next one differs.
async function holdKeys(page, keys) {
    let held = null;
    for (const key of keys) {
        if (held !== null && held !== key) await page.keyboard.up(held);
        held = key;
        const sent = Date.now();
        await page.keyboard.down(key);
        const rest = 40 - (Date.now() - sent);
        if (rest > 0) await new Promise(resolve => setTimeout(resolve, rest));
    }
    if (held !== null) await page.keyboard.up(held);
}

const results = [];
const emptyEdition = 'an empty page';
const ms = value => (value >= 100 ? value.toFixed(0) : value.toFixed(1));

await withPage(siteDir, async ({ page, baseUrl }) => {
    await page.addInitScript(frameWatch);
    const cdp = await page.context().newCDPSession(page);
    const throttle = rate => cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const site = `${baseUrl}/index.html`;
    const oneFile = pathToFileURL(path.resolve(siteDir, 'xray-spectra.html')).href;
    // An empty page, served by the browser itself: one number that a key counts up.
    const emptyPage = 'http://empty.invalid/';
    await page.route(emptyPage, route => route.fulfill({
        contentType: 'text/html; charset=utf-8',
        body: '<!doctype html><title>empty</title><div id="number" tabindex="0">0</div><script>' +
              "number.addEventListener('keydown', e => { e.preventDefault(); number.textContent = +number.textContent + 1; });" +
              '</script>',
    }));

    // The first visit to the site installs its service worker; the loads measured then come from its cache.
    await page.goto(site);
    await page.waitForFunction(() => document.body.dataset.stage === 'about');
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null,
                               { timeout: 60_000 });

    for (const rate of rates) {
        for (const [edition, address] of [['site (warm cache)', site], ['one-file edition', oneFile]]) {
            await throttle(rate);
            const times = [];
            for (let i = 0; i < loads; ++i) {
                await page.goto(address);
                await page.waitForFunction(() => window.xrayFirstWindow !== undefined, null, { timeout: 120_000 });
                times.push(await page.evaluate(() => window.xrayFirstWindow));
            }
            results.push({ rate, edition, what: 'load → first window', times });

            // The bench at its start (absorption), then emission, each plotted and zoomed, the cursor moved.
            await throttle(1);
            await page.goto(`${address}?${skip}`);
            await openBench(page, { work: 0 });
            await throttle(rate);
            const go = page.getByRole('button', { name: 'Получить' });
            const zoom = page.getByRole('button', { name: 'Увеличить' });
            const bar = page.getByRole('scrollbar', { name: 'Курсор спектра' });
            const plots = [], zooms = [];
            await takeTimes(page);
            for (let i = 0; i < loads; ++i) {
                await go.click();
                plots.push(...await takeTimes(page));
                await bar.focus();
                await bar.press('End');
                await takeTimes(page);
                await zoom.click();
                zooms.push(...await takeTimes(page));
            }
            results.push({ rate, edition, what: '"Получить" → next frame', times: plots });
            results.push({ rate, edition, what: '"Увеличить" → next frame', times: zooms });

            await go.click();
            await bar.focus();
            await takeTimes(page);
            await holdKeys(page, Array.from({ length: moves }, (_, i) => (i % 40 < 20 ? 'ArrowRight' : 'ArrowLeft')));
            results.push({ rate, edition, what: 'cursor key → next frame', times: await takeTimes(page) });

            // A drag of the thumb across the bar and back, one mouse move every 16 ms as a finger's.
            const box = await bar.boundingBox();
            const thumb = await bar.evaluate(e => e.querySelector('.xw-scrollthumb').getBoundingClientRect().toJSON());
            const y = thumb.y + thumb.height / 2;
            let x = thumb.x + thumb.width / 2;
            await page.mouse.move(x, y);
            await page.mouse.down();
            await takeTimes(page);
            const step = (box.width - 3 * box.height) / (moves / 2);
            for (let i = 0; i < moves; ++i) {
                x += i < moves / 2 ? step : -step;
                const sent = Date.now();
                await page.mouse.move(x, y);
                const rest = 16 - (Date.now() - sent);
                if (rest > 0) await new Promise(resolve => setTimeout(resolve, rest));
            }
            await page.mouse.up();
            results.push({ rate, edition, what: 'cursor drag → next frame', times: await takeTimes(page) });
            await throttle(1);
        }

        // The floor under the key's figure: the same keys on a page that only writes a number per key.
        await page.goto(emptyPage);
        await page.locator('#number').focus();
        await throttle(rate);
        await takeTimes(page);
        await holdKeys(page, Array(moves).fill('ArrowRight'));
        results.push({ rate, edition: emptyEdition, what: 'key → next frame', times: await takeTimes(page) });
        await throttle(1);
    }
}, { timeoutMs: 1_800_000 });

console.log(`| CPU | Edition | What | Median | p95 | Max | n |`);
console.log('|---|---|---|---|---|---|---|');
for (const r of results) {
    console.log(`| ${r.rate}× | ${r.edition} | ${r.what} | ${ms(median(r.times))} ms | ` +
                `${ms(percentile(r.times, 0.95))} ms | ${ms(Math.max(...r.times))} ms | ${r.times.length} |`);
}
const verdicts = [];
for (const r of results) {
    if (r.edition === emptyEdition) continue;
    const goal = r.what.startsWith('load') ? goals.load[r.rate]
        : r.what.startsWith('cursor') ? goals.move[r.rate] : goals.plot[r.rate];
    if (goal === undefined) continue;
    const figure = r.what.startsWith('cursor') ? percentile(r.times, 0.95) : median(r.times);
    // A cursor's figure beside the same measure on the empty page, the part the page cannot change.
    const floor = results.find(e => e.edition === emptyEdition && e.rate === r.rate);
    const beside = r.what.startsWith('cursor') && floor ? `; an empty page's keys: p95 ${ms(percentile(floor.times, 0.95))} ms` : '';
    verdicts.push(`${figure <= goal ? 'within' : 'OVER'} the goal of ${goal} ms: ${r.rate}×, ${r.edition}, ` +
                  `${r.what} (${r.what.startsWith('cursor') ? 'p95' : 'median'} ${ms(figure)} ms${beside})`);
}
for (const line of verdicts) console.log(`bench-web: page: ${line}`);
console.log(`(load average ${os.loadavg().map(l => l.toFixed(1)).join(' ')}, ${os.cpus().length} cores)`);
