// The bench in every hand, in Chromium: phones in portrait and landscape, a small phone, a touch tablet,
// and the browser's zoom of a 1280 x 800 window at 200, 300 and 400 % (the viewport divided, the device
// pixel ratio multiplied). In each: the compact arrangement (a touch screen always has it), the phone's
// measures for a finger (phone.mjs: texts of 16 CSS px, targets of 44 px 8 px apart, nothing overlapping
// or wider than the viewport), no text cut off in its box, and after "Получить" the plot and the readout
// on the screen with nothing covering the readout; a wide screen shows the controls beside the plot; the
// zoom takes no room before the first zoom, and after "Увеличить" the zoomed plot is on the screen and a
// tap on it places its cursor; the sound button reachable; the question before ending above all of
// the bench.
//
//   node hands.test.mjs SITE_DIR [SKIP_WORD]
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { compact, phoneFaults } from './phone.mjs';
import { benchWindow, chooseWork, passAboutBox, text, useLanguage, waitForStage } from './student.mjs';

const [siteDir, skipWord = '-zxdpd'] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node hands.test.mjs SITE_DIR [SKIP_WORD]');
    process.exit(2);
}

const touch = { hasTouch: true, isMobile: true };
const cases = [
    ['phone, portrait', { width: 360, height: 640 }, 3, touch, 'ru'],
    ['phone, portrait', { width: 360, height: 640 }, 3, touch, 'en'],
    ['phone, landscape', { width: 640, height: 360 }, 3, touch, 'ru'],
    ['small phone, landscape', { width: 568, height: 320 }, 2, touch, 'ru'],
    ['small phone, portrait', { width: 320, height: 480 }, 2, touch, 'ru'],
    ['tablet', { width: 768, height: 1024 }, 2, touch, 'ru'],
    ['tablet', { width: 768, height: 1024 }, 2, touch, 'en'],
    ['zoom 200 %', { width: 640, height: 400 }, 2, {}, 'ru'],
    ['zoom 300 %', { width: 427, height: 267 }, 3, {}, 'ru'],
    ['zoom 400 %', { width: 320, height: 200 }, 4, {}, 'ru'],
    ['zoom 400 %', { width: 320, height: 200 }, 4, {}, 'en'],
];

// Runs in the page: what is wrong with the front window as a reader sees it now.
function readable() {
    const faults = [];
    const front = [...document.querySelectorAll('.xw-window')].at(-1);
    // A text cut off in its box: an element holding text whose content is wider than its box.
    for (const e of front.querySelectorAll('*')) {
        if (!e.checkVisibility() || ![...e.childNodes].some(n => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
            continue;
        if (e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible')
            faults.push(`"${e.textContent.trim().slice(0, 30)}" cut: ${e.scrollWidth} px in ${e.clientWidth}`);
    }
    if (document.documentElement.scrollWidth > document.documentElement.clientWidth)
        faults.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} px`);
    return faults;
}

// Runs in the page: the box of an element and whether its centre, in the viewport now, shows the element
// itself (nothing lies over it).
function seen(selector) {
    const e = document.querySelector(selector);
    const r = e.getBoundingClientRect();
    const x = r.left + r.width / 2, y = r.top + r.height / 2;
    const top = document.elementFromPoint(x, y);
    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: r.height,
             viewHeight: innerHeight, hit: !!top && (e.contains(top) || top.contains(e)) };
}

const inView = box => box.top >= -0.5 && box.bottom <= box.viewHeight + 0.5;
// At least a third of the plot, or of the screen's height, shows (on a screen of 200 CSS px the readout
// under the plot leaves room for no more).
const mostlyInView = box =>
    Math.min(box.bottom, box.viewHeight) - Math.max(box.top, 0) >= Math.min(box.height, box.viewHeight) / 3 - 0.5;

async function tapOrClick(page, locator, finger) {
    if (!finger) return locator.click();
    await locator.scrollIntoViewIfNeeded();
    const box = await locator.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

for (const [name, viewport, deviceScaleFactor, device, language] of cases) {
    test(`${name}, ${viewport.width} x ${viewport.height}, ${language}`, async () => {
        useLanguage(language);
        const finger = !!device.hasTouch;
        const locale = language === 'ru' ? 'ru-RU' : 'en-US';
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            await page.goto(`${baseUrl}/index.html?${encodeURIComponent(skipWord)}`);
            await passAboutBox(page);
            await chooseWork(page, 0);
            await waitForStage(page, 'bench');
            const bench = benchWindow(page);
            const what = `${name} ${language}`;
            assert.ok(await compact(page), `${what}: compact`);
            const zoomed = () => page.evaluate(() => document.querySelector('[data-name=imZoom]').checkVisibility());
            assert.equal(await zoomed(), false, `${what}: no zoom before the first`);
            assert.deepEqual(await phoneFaults(page), [], `${what}: the bench`);
            assert.deepEqual(await page.evaluate(readable), [], `${what}: the bench`);

            await tapOrClick(page, bench.getByRole('button', { name: text('bench.get.text'), exact: true }), finger);
            await page.waitForFunction(() => document.querySelector('[data-name=bbZoom]').disabled === false);
            const plot = await page.evaluate(seen, '[data-name=imGraphics]');
            const readout = await page.evaluate(seen, '.xw-readout');
            assert.ok(inView(readout) && readout.hit, `${what}: the readout in view, uncovered ${JSON.stringify(readout)}`);
            assert.ok(mostlyInView(plot), `${what}: the plot in view ${JSON.stringify(plot)}`);
            assert.deepEqual(await phoneFaults(page), [], `${what}: with a plot`);
            assert.deepEqual(await page.evaluate(readable), [], `${what}: with a plot`);
            // The controls beside the plot on a wide screen.
            const beside = await page.evaluate(() => {
                const plot = document.querySelector('[data-name=imGraphics]').getBoundingClientRect();
                return document.querySelector('[data-name=bbGo]').getBoundingClientRect().left >= plot.right;
            });
            assert.equal(beside, viewport.width >= 560, `${what}: the controls beside the plot`);

            await tapOrClick(page, bench.getByRole('button', { name: text('bench.zoom.text'), exact: true }), finger);
            await page.waitForFunction(() => document.querySelector('[data-name=imZoom]').checkVisibility());
            const zoom = await page.evaluate(seen, '[data-name=imZoom]');
            assert.ok(mostlyInView(zoom), `${what}: the zoom in view ${JSON.stringify(zoom)}`);
            const zoomBar = bench.getByRole('scrollbar', { name: text('bench.zoom_cursor.name'), exact: true });
            if (finger) {
                // A tap on the zoomed plot places its cursor at the column under the finger.
                const image = bench.locator('[data-name=imZoom]');
                await image.scrollIntoViewIfNeeded();
                const box = await image.boundingBox();
                const x = box.x + box.width * 0.7;
                await page.touchscreen.tap(x, box.y + box.height / 2);
                const column = Math.floor(((x - box.x) / box.width) * 181);
                assert.equal(Number(await zoomBar.getAttribute('aria-valuenow')), Math.min(161, column - 10),
                             `${what}: a tap on the zoomed plot`);
            }
            assert.deepEqual(await phoneFaults(page), [], `${what}: with the zoom`);

            // The sound button: on the page, a finger's size, nothing over it.
            const sound = bench.getByRole('button', { name: text('bench.sound.name'), exact: true });
            await sound.scrollIntoViewIfNeeded();
            const button = await page.evaluate(seen, '.bench-sound');
            assert.ok(button.hit && inView(button) && button.height >= 44, `${what}: the sound button ${JSON.stringify(button)}`);
            await tapOrClick(page, sound, finger);
            assert.equal(await sound.getAttribute('aria-pressed'), 'true');

            // The question before ending, above everything the bench paints.
            await tapOrClick(page, bench.getByRole('button', { name: text('page.window.close'), exact: true }), finger);
            const question = page.getByRole('alertdialog', { name: text('page.end.caption') });
            await question.waitFor();
            const covered = await page.evaluate(() => {
                const box = document.querySelector('.xw-messagebox');
                const bad = [];
                for (const part of box.querySelectorAll('.xw-titlebar, .xw-questionicon, .xw-messagetext, button')) {
                    part.scrollIntoView({ block: 'nearest', behavior: 'instant' });
                    const r = part.getBoundingClientRect();
                    const top = document.elementFromPoint(r.left + r.width / 2, r.top + Math.min(r.height / 2, 10));
                    if (!box.contains(top)) bad.push(`${part.className} under ${top?.className}`);
                }
                return bad;
            });
            assert.deepEqual(covered, [], `${what}: the question`);
            assert.deepEqual(errors, []);
        }, { viewport, deviceScaleFactor, ...device, locale, languages: [locale, language], timeoutMs: 120_000 });
    });
}
