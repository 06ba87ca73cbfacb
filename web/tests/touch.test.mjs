// The page on a phone, in Chromium with touch emulation at device pixel ratio 3: the whole exercise by
// taps alone in the compact arrangement, in portrait (360 x 640), in landscape (640 x 360) and on a small
// phone (320 x 480), in Russian and in English: the About box, the chooser, a quiz failed once and
// passed, a plot, the cursor by a drag on the plot and by its bar, a zoom, the emission spectrum with the
// voltage slider, the hidden sample. In every state reached the phone's measures hold (phone.mjs): texts
// of 16 CSS px or more, targets of 44 x 44 px 8 px apart, nothing overlapping or outside the width, the
// plot across the portrait screen; and a tap at every control's centre reaches it. The bitmaps stay the
// native model's. Then resizing and rotating: compact wherever the bench does not fit, the designed
// windows pixel for pixel again where it does. Last, the browser's zoom (200 % and 400 % of a 1280 x 800
// window): the texts grow with it.
//
//   node touch.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Bench, screenMismatches } from './bench_page.mjs';
import { withPage } from './browser.mjs';
import { compact, devicePixelsOfText, phoneFaults } from './phone.mjs';
import {
    quizKey, quizWindow, rightPosition, shownQuestion, stage, text, useLanguage, waitForStage, works,
} from './student.mjs';

const [siteDir, benchSteps, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node touch.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL');
    process.exit(2);
}
const keys = { ru: quizKey(quizKeyTool), en: quizKey(quizKeyTool, { LANGUAGE: 'en' }) };
const phone = { deviceScaleFactor: 3, hasTouch: true, isMobile: true, timeoutMs: 240_000 };
const browsers = {
    ru: { locale: 'ru-RU', languages: ['ru-RU', 'ru'] },
    en: { locale: 'en-US', languages: ['en-US', 'en'] },
};

// The front window in the compact arrangement, the phone's measures holding, and a tap at the centre of
// every control in it (scrolled into view) reaching that very control.
async function assertUsable(page, what, { portrait = false } = {}) {
    assert.ok(await compact(page), `${what}: the compact arrangement`);
    assert.deepEqual(await phoneFaults(page, { portrait }), [], what);
    const unreachable = await page.evaluate(() => {
        const front = [...document.querySelectorAll('.xw-window')].at(-1);
        const controls = front.querySelectorAll('button, select, textarea, [role=radio], [role=tab], ' +
                                                '[role=scrollbar], [role=slider]');
        const bad = [];
        for (const control of controls) {
            if (!control.checkVisibility()) continue;
            control.scrollIntoView({ block: 'center', inline: 'center', behavior: 'instant' });
            const r = control.getBoundingClientRect();
            const x = r.left + r.width / 2, y = r.top + r.height / 2;
            const name = control.getAttribute('aria-label') ?? control.textContent.trim();
            if (!control.contains(document.elementFromPoint(x, y))) bad.push(`${name}: covered at its centre`);
        }
        return bad;
    });
    assert.deepEqual(unreachable, [], what);
}

// A tap at the centre of what `locator` finds, scrolled into view first.
async function tap(page, locator) {
    await locator.scrollIntoViewIfNeeded();
    const box = await locator.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A finger put down at (x, y), moved through `path` ([x, y] points) and lifted, through Chromium's input
// domain; `after` runs after each move.
async function drag(page, cdp, [x, y], path, after = async () => {}) {
    const point = (px, py) => [{ x: Math.round(px), y: Math.round(py), id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(x, y) });
    for (const [px, py] of path) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(px, py) });
        await after();
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function valueOf(bar) {
    return Number(await bar.getAttribute('aria-valuenow'));
}

// A function for drag()'s `after` that waits until `bar` shows a new position (moves are delivered with
// the next frame) and adds it to `seen`.
function recordMoves(bar, seen, from) {
    let last = from;
    return async () => {
        await bar.evaluate((e, before) => new Promise(resolve => {
            const check = () => (Number(e.getAttribute('aria-valuenow')) !== before ? resolve() : requestAnimationFrame(check));
            check();
        }), last);
        last = await valueOf(bar);
        seen.push(last);
    };
}

const tabName = i => text('quiz.tab').replace('{number}', i);

// The About box, the chooser (`work`) and its quiz, failed once (with `failFirst`) and then passed, all
// by taps: the questions by the numbered strip on the first attempt, by "next" on the second.
async function passSequenceByTouch(page, what, key, { work = 0, failFirst = true, portrait = false } = {}) {
    await waitForStage(page, 'about');
    await assertUsable(page, `${what}: About box`, { portrait });
    await tap(page, page.getByRole('dialog', { name: text('about.caption').trim() })
        .getByRole('button', { name: text('about.ok.text') }));

    await waitForStage(page, 'chooser');
    await assertUsable(page, `${what}: chooser`, { portrait });
    const chooser = page.getByRole('dialog', { name: text('chooser.caption') });
    await tap(page, chooser.getByRole('radio', { name: works[work] }));
    assert.equal(await chooser.getByRole('radio', { name: works[work] }).getAttribute('aria-checked'), 'true');
    await tap(page, chooser.getByRole('button', { name: text('chooser.choose.text') }));

    await waitForStage(page, 'quiz');
    const quiz = quizWindow(page);
    const count = await quiz.getByRole('tab').count();
    for (const wrongOn of failFirst ? [2, 0] : [0]) {
        for (let i = 1; i <= count; ++i) {
            if (wrongOn !== 0 || i === 1) await tap(page, quiz.getByRole('tab', { name: tabName(i), exact: true }));
            else await tap(page, quiz.getByRole('button', { name: text('quiz.compact.next') }));
            assert.equal(await quiz.getByRole('tab', { selected: true }).getAttribute('aria-label'), tabName(i));
            assert.equal(await quiz.locator('.seq-counter').textContent(),
                         text('quiz.compact.counter').replace('{number}', i).replace('{count}', count));
            await assertUsable(page, `${what}: quiz page ${i}`, { portrait });
            const entry = await shownQuestion(page, key, work);
            let position = await rightPosition(page, entry);
            if (i === wrongOn) position = (position + 1) % 4;
            const radio = quiz.getByRole('tabpanel').getByRole('radio').nth(position);
            // A picture answer by a tap on its picture; the others by a tap on the row, at its right end.
            if (entry.pictures) {
                const picture = quiz.getByRole('tabpanel').locator(`img[data-position="${position}"]`);
                await tap(page, picture);
            } else {
                await radio.scrollIntoViewIfNeeded();
                const row = await radio.boundingBox();
                await page.touchscreen.tap(row.x + row.width - 4, row.y + row.height / 2);
            }
            assert.equal(await radio.getAttribute('aria-checked'), 'true', `${what}: quiz page ${i} answered`);
        }
        await tap(page, quiz.getByRole('button', { name: text('quiz.done.text') }));
        if (wrongOn === 0) break;
        const box = page.getByRole('alertdialog', { name: text('error.caption') });
        await box.waitFor();
        await assertUsable(page, `${what}: error box`, { portrait });
        await tap(page, box.getByRole('button', { name: text('error.ok') }));
        await box.waitFor({ state: 'detached' });
    }
    await waitForStage(page, 'bench');
}

const cases = [
    ['portrait', 'ru', { width: 360, height: 640 }],
    ['landscape', 'ru', { width: 640, height: 360 }],
    ['small', 'ru', { width: 320, height: 480 }],
    ['portrait', 'en', { width: 360, height: 640 }],
    ['landscape', 'en', { width: 640, height: 360 }],
    ['small', 'en', { width: 320, height: 480 }],
];

for (const [name, language, viewport] of cases) {
    test(`a phone, ${name} (${viewport.width} x ${viewport.height}), ${language}: the whole exercise by taps`, async () => {
        useLanguage(language);
        const portrait = viewport.height > viewport.width;
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            const cdp = await page.context().newCDPSession(page);
            // The native model replays the actions in Russian names: in English the bitmaps are the same.
            const b = new Bench(page, baseUrl, language === 'ru' ? ',' : '.', { benchSteps, key: keys[language] });
            const bench = page.getByRole('dialog', { name: text('bench.caption') });
            const go = bench.getByRole('button', { name: text('bench.get.text'), exact: true });
            const zoom = bench.getByRole('button', { name: text('bench.zoom.text'), exact: true });
            const mainBar = bench.getByRole('scrollbar', { name: text('bench.cursor.name'), exact: true });
            const zoomBar = bench.getByRole('scrollbar', { name: text('bench.zoom_cursor.name'), exact: true });
            const slider = bench.getByRole('slider', { name: text('bench.voltage.name'), exact: true });
            const list = bench.getByRole('combobox', { name: text('bench.element.name'), exact: true });
            const plot = bench.locator('[data-name=imGraphics]');
            await page.goto(`${baseUrl}/index.html`);
            await passSequenceByTouch(page, `${name} ${language}`, keys[language], { portrait });
            await assertUsable(page, `${name}: bench`, { portrait });

            // The element list takes the focus by a tap; its choice is the phone's own picker.
            await tap(page, list);
            assert.equal(await list.evaluate(e => e === document.activeElement), true);
            await list.selectOption({ label: 'Fe' });
            b.actions.push(`entry:${await list.evaluate(e => e.selectedIndex)}`);
            await tap(page, go);
            b.actions.push('go');
            await assertUsable(page, `${name}: bench with a plot`, { portrait });

            // The cursor by a tap on the plot and by a drag across it: each at the column under the finger.
            const maximum = Number(await mainBar.getAttribute('aria-valuemax'));
            const cursorAt = async x => {
                const box = await plot.boundingBox();
                const column = Math.floor(((x - box.x) / box.width) * 384);
                return Math.min(maximum, Math.max(0, column - 10));
            };
            await plot.scrollIntoViewIfNeeded();
            let box = await plot.boundingBox();
            const y = box.y + box.height / 2;
            const tapX = Math.round(box.x + box.width * 0.3);
            await page.touchscreen.tap(tapX, y);
            assert.equal(await valueOf(mainBar), await cursorAt(tapX), 'a tap on the plot places the cursor');
            b.actions.push(`main:${await valueOf(mainBar)}`);
            const seen = [];
            const path = [0.4, 0.5, 0.6].map(f => [Math.round(box.x + box.width * f), y]);
            await drag(page, cdp, [tapX, y], path, recordMoves(mainBar, seen, await valueOf(mainBar)));
            for (const [i, [x]] of path.entries()) assert.equal(seen[i], await cursorAt(x), `drag on the plot ${seen}`);
            for (const p of seen) b.actions.push(`main:${p}`);

            // The cursor by dragging the bar's thumb; a tap in the channel pages by 10, on the arrow steps by 1.
            await mainBar.scrollIntoViewIfNeeded();
            const bar = await mainBar.boundingBox();
            const thumb = await mainBar.locator('.xw-scrollthumb').boundingBox();
            const start = [thumb.x + thumb.width / 2, thumb.y + thumb.height / 2];
            const moved = [];
            // Three steps toward the channel's left end, each a third of the way the thumb can go there.
            const channel = await mainBar.locator('.xw-scrollchannel').boundingBox();
            const room = thumb.x - channel.x;
            assert.ok(room >= 6, `the thumb has room to go left: ${room} px`);
            await drag(page, cdp, start, [1, 2, 3].map(k => [start[0] - (k * room) / 3, start[1]]),
                       recordMoves(mainBar, moved, await valueOf(mainBar)));
            assert.ok(moved[1] < moved[0] && moved[2] < moved[1], `thumb drag positions ${moved}`);
            for (const p of moved) b.actions.push(`main:${p}`);
            const before = await valueOf(mainBar);
            await page.touchscreen.tap(bar.x + bar.width - bar.height - 16, bar.y + bar.height / 2);
            assert.equal(await valueOf(mainBar), before + 10);
            b.actions.push(`main:${before + 10}`);
            await page.touchscreen.tap(bar.x + bar.width - bar.height / 2, bar.y + bar.height / 2);
            assert.equal(await valueOf(mainBar), before + 11);
            b.actions.push(`main:${before + 11}`);
            if (language === 'ru') await b.matchesNative(`${name}: the cursor by touch`);

            // The zoom, and its cursor by a tap on the right arrow.
            await tap(page, zoom);
            b.actions.push('zoom');
            await zoomBar.scrollIntoViewIfNeeded();
            const zoomBox = await zoomBar.boundingBox();
            const zoomBefore = await valueOf(zoomBar);
            await page.touchscreen.tap(zoomBox.x + zoomBox.width - zoomBox.height / 2, zoomBox.y + zoomBox.height / 2);
            assert.equal(await valueOf(zoomBar), zoomBefore + 1);
            b.actions.push(`zoomcursor:${zoomBefore + 1}`);
            await assertUsable(page, `${name}: bench with the zoom`, { portrait });
            if (language === 'ru') await b.matchesNative(`${name}: the zoom`);

            // The emission spectrum, the voltage by dragging the slider to its end, and a plot.
            await tap(page, bench.getByRole('radio', { name: text('bench.type.emission') }));
            b.actions.push('type:1');
            await assertUsable(page, `${name}: bench on emission`, { portrait });
            await slider.scrollIntoViewIfNeeded();
            const sliderThumb = await slider.locator('.xw-trackthumb').boundingBox();
            const track = await slider.boundingBox();
            const from = [sliderThumb.x + sliderThumb.width / 2, sliderThumb.y + sliderThumb.height / 2];
            const voltages = [];
            await drag(page, cdp, from, [[track.x + track.width / 2, from[1]], [track.x + track.width + 20, from[1]]],
                       recordMoves(slider, voltages, 0));
            assert.ok(voltages[0] > 0 && voltages[0] < 10 && voltages[1] === 10, `slider positions ${voltages}`);
            for (const v of voltages) b.actions.push(`voltage:${v}`);
            await tap(page, go);
            b.actions.push('go');
            if (language === 'ru') await b.matchesNative(`${name}: emission at 115000 V`);

            // The hidden sample (drawn from the page's own random source: not replayed natively).
            const unknown = text('bench.unknown_entry');
            await list.selectOption({ label: unknown });
            b.actions.push(`entry:${await list.evaluate(e => e.selectedIndex)}`);
            await tap(page, go);
            b.actions.push('go');
            await assertUsable(page, `${name}: the hidden sample`, { portrait });

            // Ending: the question first (No goes back to the bench), then Yes and the closing screen.
            const close = bench.getByRole('button', { name: text('page.window.close'), exact: true });
            const question = page.getByRole('alertdialog', { name: text('page.end.caption') });
            await tap(page, close);
            await question.waitFor();
            await assertUsable(page, `${name}: the question before ending`, { portrait });
            await tap(page, question.getByRole('button', { name: text('page.end.no'), exact: true }));
            await question.waitFor({ state: 'detached' });
            assert.equal(await stage(page), 'bench');
            await tap(page, close);
            await tap(page, question.getByRole('button', { name: text('page.end.yes'), exact: true }));
            await waitForStage(page, 'ended');
            assert.deepEqual(await phoneFaults(page, { portrait }), [], `${name}: the closing screen`);
            assert.deepEqual(errors, []);
        }, { ...phone, ...browsers[language], viewport });
    });
}

test('the bremsstrahlung quiz in portrait: its picture questions answered by taps on the pictures', async () => {
    useLanguage('ru');
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await passSequenceByTouch(page, 'portrait, work 1', keys.ru, { work: 1, failFirst: false, portrait: true });
        await assertUsable(page, 'portrait, work 1: bench', { portrait: true });
        assert.deepEqual(errors, []);
    }, { ...phone, ...browsers.ru, viewport: { width: 360, height: 640 } });
});

test('resizing and rotating: compact wherever the bench does not fit, the designed windows again where it does', async () => {
    useLanguage('ru');
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, ',', { benchSteps, key: keys.ru });
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        for (const [width, height] of [[320, 480], [480, 320], [1024, 768]]) {
            await page.setViewportSize({ width, height });
            await page.waitForFunction(w => document.documentElement.clientWidth === w, width);
            await page.waitForFunction(c => [...document.querySelectorAll('.xw-window')].at(-1)
                .classList.contains('xw-compact') === c, width < 1024);
            if (width < 1024) await assertUsable(page, `About box at ${width} x ${height}`);
        }
        await b.open();
        await b.selectElement('U');
        await b.pressGo();
        await b.keys(b.mainBar, 'PageDown', 5, 50);
        await b.pressZoom();
        for (const [width, height] of [[320, 480], [480, 320], [360, 640], [640, 360], [760, 400], [1024, 768]]) {
            await page.setViewportSize({ width, height });
            // The bench's designed window is 743 x 416 with its frame.
            const shouldBe = width < 743 || height < 416;
            await page.waitForFunction(c => [...document.querySelectorAll('.xw-window')].at(-1)
                .classList.contains('xw-compact') === c, shouldBe);
            if (shouldBe) await assertUsable(page, `bench at ${width} x ${height}`, { portrait: height > width });
            // The bar keeps its position and its thumb stands where the position says, at any width.
            assert.equal(await valueOf(b.mainBar), 50);
        }
        // At the designed size again: the screen shows the model's bitmaps pixel for pixel.
        await b.matchesNative('after resizing');
        await page.mouse.move(0, 0);
        for (const image of [b.plot, b.zoomPlot]) assert.deepEqual(await screenMismatches(image, 1), []);
        assert.deepEqual(errors, []);
    }, { locale: 'ru-RU', timeoutMs: 120_000 });
});

// The browser's zoom of a 1280 x 800 window: at 200 % the page has 640 x 400 CSS pixels at two device
// pixels each, at 400 % 320 x 200 at four.
test('the browser zoom enlarges: the readout and a quiz answer at 1.9x and 3.8x their size at 100 %', async () => {
    useLanguage('ru');
    const sizes = {};
    for (const zoom of [1, 2, 4]) {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            await page.goto(`${baseUrl}/index.html`);
            await waitForStage(page, 'about');
            await page.getByRole('button', { name: 'OK' }).click();
            await waitForStage(page, 'chooser');
            // By the key: at some zooms the chooser's button lies where the About box's OK was, and a click
            // there within the double-click time is taken as the rest of the click that closed the box.
            await page.getByRole('button', { name: text('chooser.choose.text') }).press('Enter');
            await waitForStage(page, 'quiz');
            const answer = await devicePixelsOfText(page, '.seq-quiz .xw-page:not([hidden]) .xw-radiotext');
            const b = new Bench(page, baseUrl, ',', { benchSteps, key: keys.ru });
            await b.open();
            await b.pressGo();
            const readout = await devicePixelsOfText(page, '.xw-readout');
            sizes[zoom] = { answer, readout };
            // Nothing outside the viewport's width, no control off the page.
            const outside = await page.evaluate(() => {
                const width = document.documentElement.clientWidth;
                return [...document.querySelectorAll('button, select, [role=radio], [role=scrollbar], [role=slider]')]
                    .filter(e => e.checkVisibility())
                    .filter(e => { const r = e.getBoundingClientRect(); return r.left < -0.5 || r.right > width + 0.5; })
                    .map(e => e.getAttribute('aria-label') ?? e.textContent);
            });
            assert.deepEqual(outside, [], `zoom ${zoom}`);
            if (zoom === 4) assert.deepEqual(await phoneFaults(page), [], 'zoom 400 %');
            assert.deepEqual(errors, []);
        }, { locale: 'ru-RU', viewport: { width: 1280 / zoom, height: 800 / zoom }, deviceScaleFactor: zoom });
    }
    for (const zoom of [2, 4]) {
        for (const what of ['answer', 'readout']) {
            assert.ok(sizes[zoom][what] >= 0.95 * zoom * sizes[1][what],
                      `${what} at ${zoom * 100} %: ${sizes[zoom][what]} device px against ${sizes[1][what]}`);
        }
    }
});
