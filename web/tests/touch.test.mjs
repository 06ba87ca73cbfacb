// The page on a phone, in Chromium with touch emulation at device pixel ratio 3: the whole exercise by
// touch alone in portrait (360 x 640) and in landscape (640 x 360), every window whole and centred,
// scaled down to fit, with every control's centre on the screen and a tap at that centre reaching the
// control; then resizing and rotating, the windows following, and the plots back at 1:1 showing the
// native bitmaps exactly.
//
//   node touch.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Bench, screenMismatches } from './bench_page.mjs';
import { withPage } from './browser.mjs';
import { quizKey, quizWindow, rightPosition, shownQuestion, waitForStage, works } from './student.mjs';

const [siteDir, benchSteps, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node touch.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL');
    process.exit(2);
}
const key = quizKey(quizKeyTool);
const tools = { benchSteps, key };
const phone = { deviceScaleFactor: 3, hasTouch: true, isMobile: true, locale: 'ru-RU', timeoutMs: 150_000 };

// The front window: its box, and whether it is whole and centred in the viewport (within a pixel).
async function frontWindow(page) {
    return page.evaluate(() => {
        const windows = [...document.querySelectorAll('.xw-window')];
        const front = windows.at(-1);
        const r = front.getBoundingClientRect();
        const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
        return {
            name: front.querySelector('.xw-caption').textContent,
            whole: r.left >= -0.5 && r.top >= -0.5 && r.right <= width + 0.5 && r.bottom <= height + 0.5,
            centred: Math.abs(r.left + r.width / 2 - width / 2) <= 1 && Math.abs(r.top + r.height / 2 - height / 2) <= 1,
            scale: r.width / front.offsetWidth,
            box: [r.left, r.top, r.width, r.height],
            viewport: [width, height],
        };
    });
}

// The front window whole and centred, and every control in it that shows with its centre on the screen
// and a touch there reaching that very control (hit-testing follows the scaling).
async function assertUsable(page, what) {
    const front = await frontWindow(page);
    assert.ok(front.whole && front.centred, `${what}: the window "${front.name}" is whole and centred: ` +
              JSON.stringify(front));
    const outside = await page.evaluate(() => {
        const front = [...document.querySelectorAll('.xw-window')].at(-1);
        const controls = front.querySelectorAll('button, select, textarea, [role=radio], [role=tab], ' +
                                                '[role=scrollbar], [role=slider]');
        const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
        const bad = [];
        for (const control of controls) {
            if (!control.checkVisibility()) continue;
            const r = control.getBoundingClientRect();
            const x = r.left + r.width / 2, y = r.top + r.height / 2;
            const name = control.getAttribute('aria-label') ?? control.textContent.trim();
            if (x < 0 || y < 0 || x >= width || y >= height) bad.push(`${name}: centre off the screen`);
            else if (!control.contains(document.elementFromPoint(x, y))) bad.push(`${name}: covered at its centre`);
        }
        return bad;
    });
    assert.deepEqual(outside, [], what);
    return front;
}

// A tap at the centre of what `locator` finds.
async function tap(page, locator) {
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

// Waits until the viewport has the size given and the front window has followed it (the page hears of a
// resize with the next frame).
async function followsResize(page, width, height) {
    await page.waitForFunction(([w, h]) => {
        const root = document.documentElement;
        if (root.clientWidth !== w || root.clientHeight !== h) return false;
        const r = [...document.querySelectorAll('.xw-window')].at(-1).getBoundingClientRect();
        return Math.abs(r.left + r.width / 2 - w / 2) <= 1 && Math.abs(r.top + r.height / 2 - h / 2) <= 1;
    }, [width, height]);
}

// The About box, the chooser (`work`) and its quiz, failed once (with `failFirst`) and then passed, all
// by taps.
async function passSequenceByTouch(page, what, { work = 0, failFirst = true } = {}) {
    await waitForStage(page, 'about');
    await assertUsable(page, `${what}: About box`);
    await tap(page, page.getByRole('dialog', { name: 'О программе' }).getByRole('button', { name: 'OK' }));

    await waitForStage(page, 'chooser');
    await assertUsable(page, `${what}: chooser`);
    const chooser = page.getByRole('dialog', { name: 'Выбор работы' });
    await tap(page, chooser.getByRole('radio', { name: works[work] }));
    assert.equal(await chooser.getByRole('radio', { name: works[work] }).getAttribute('aria-checked'), 'true');
    await tap(page, chooser.getByRole('button', { name: 'Выбрать' }));

    await waitForStage(page, 'quiz');
    const quiz = quizWindow(page);
    for (const wrongOn of failFirst ? [2, 0] : [0]) {
        const count = await quiz.getByRole('tab').count();
        for (let i = 1; i <= count; ++i) {
            await tap(page, quiz.getByRole('tab', { name: `Вопрос ${i}`, exact: true }));
            assert.equal(await quiz.getByRole('tab', { selected: true }).textContent(), `Вопрос ${i}`);
            await assertUsable(page, `${what}: quiz page ${i}`);
            const entry = await shownQuestion(page, key, work);
            let position = await rightPosition(page, entry);
            if (i === wrongOn) position = (position + 1) % 4;
            const radio = quiz.getByRole('tabpanel').getByRole('radio').nth(position);
            await tap(page, radio);
            assert.equal(await radio.getAttribute('aria-checked'), 'true', `${what}: quiz page ${i} answered`);
        }
        await tap(page, quiz.getByRole('button', { name: 'Готово' }));
        if (wrongOn === 0) break;
        const box = page.getByRole('alertdialog', { name: 'Error' });
        await box.waitFor();
        await assertUsable(page, `${what}: error box`);
        await tap(page, box.getByRole('button', { name: 'OK' }));
        await page.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();
    }
    await waitForStage(page, 'bench');
}

for (const [name, viewport] of [['portrait', { width: 360, height: 640 }], ['landscape', { width: 640, height: 360 }]]) {
    test(`a phone in ${name} (${viewport.width} x ${viewport.height}): the whole exercise by touch`, async t => {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            const cdp = await page.context().newCDPSession(page);
            const b = new Bench(page, baseUrl, ',', tools);
            await page.goto(`${baseUrl}/index.html`);
            await passSequenceByTouch(page, name);
            const bench = await assertUsable(page, `${name}: bench`);
            assert.ok(bench.scale < 1, `${name}: the bench is scaled down (${bench.scale})`);
            t.diagnostic(`${name}: the bench shown at ${(bench.scale * 100).toFixed(1)} % of its designed size`);

            // The element list takes the focus by a tap; its choice is the phone's own picker.
            await tap(page, b.elements);
            assert.equal(await b.elements.evaluate(e => e === document.activeElement), true);
            await b.selectElement('Fe');
            await tap(page, b.go);
            b.actions.push('go');
            assert.equal(await b.readout.textContent(), '0,000');
            await assertUsable(page, `${name}: bench with a plot`);

            // The cursor by dragging the thumb: every position on the way is reported.
            const bar = await b.mainBar.boundingBox();
            const thumb = await b.mainBar.locator('.xw-scrollthumb').boundingBox();
            const start = [thumb.x + thumb.width / 2, thumb.y + thumb.height / 2];
            const seen = [];
            await drag(page, cdp, start, [40, 80, 120].map(dx => [start[0] + dx * bench.scale, start[1]]),
                       recordMoves(b.mainBar, seen, 0));
            assert.ok(seen[0] > 0 && seen[1] > seen[0] && seen[2] > seen[1], `drag positions ${seen}`);
            for (const p of seen) b.actions.push(`main:${p}`);
            // A tap in the channel right of the thumb pages by 10; a tap on the right arrow steps by 1.
            const before = await valueOf(b.mainBar);
            await page.touchscreen.tap(bar.x + bar.width - bar.height * 1.5, bar.y + bar.height / 2);
            assert.equal(await valueOf(b.mainBar), before + 10);
            b.actions.push(`main:${before + 10}`);
            await page.touchscreen.tap(bar.x + bar.width - bar.height / 2, bar.y + bar.height / 2);
            assert.equal(await valueOf(b.mainBar), before + 11);
            b.actions.push(`main:${before + 11}`);
            await b.matchesNative(`${name}: the cursor by touch`);

            // The zoom, and its cursor by a tap on the right arrow.
            await tap(page, b.zoom);
            b.actions.push('zoom');
            const zoomBar = await b.zoomBar.boundingBox();
            const zoomBefore = await valueOf(b.zoomBar);
            await page.touchscreen.tap(zoomBar.x + zoomBar.width - zoomBar.height / 2, zoomBar.y + zoomBar.height / 2);
            assert.equal(await valueOf(b.zoomBar), zoomBefore + 1);
            b.actions.push(`zoomcursor:${zoomBefore + 1}`);
            await b.matchesNative(`${name}: the zoom`);

            // The emission spectrum, the voltage by dragging the slider to its end, and a plot.
            await tap(page, page.getByRole('radio', { name: 'Спектр излучения' }));
            b.actions.push('type:1');
            await assertUsable(page, `${name}: bench on emission`);
            const slider = await b.voltage.locator('.xw-trackthumb').boundingBox();
            const track = await b.voltage.boundingBox();
            const from = [slider.x + slider.width / 2, slider.y + slider.height / 2];
            const voltages = [];
            await drag(page, cdp, from, [[track.x + track.width / 2, from[1]], [track.x + track.width + 20, from[1]]],
                       recordMoves(b.voltage, voltages, 0));
            assert.ok(voltages[0] > 0 && voltages[0] < 10 && voltages[1] === 10, `slider positions ${voltages}`);
            for (const v of voltages) b.actions.push(`voltage:${v}`);
            assert.equal(await b.voltage.getAttribute('aria-valuetext'), 'V = 115000 В');
            await tap(page, b.go);
            b.actions.push('go');
            await b.matchesNative(`${name}: emission at 115000 V`);
            // A touch on a control shows its long hint in the status bar.
            await tap(page, b.go);
            b.actions.push('go');
            assert.equal(await b.statusBar.textContent(), 'Получить спектр');
            assert.deepEqual(errors, []);
        }, { ...phone, viewport });
    });
}

test('the bremsstrahlung quiz in portrait: its picture questions answered by taps', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await passSequenceByTouch(page, 'portrait, work 1', { work: 1, failFirst: false });
        await assertUsable(page, 'portrait, work 1: bench');
        assert.deepEqual(errors, []);
    }, { ...phone, viewport: { width: 360, height: 640 } });
});

test('resizing to 320 x 480, rotating and back: every window whole and centred, the plots 1:1 again', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, ',', tools);
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        // The About box through every size: whole and centred each time, at 1:1 where it fits.
        for (const [width, height, fits] of [[320, 480, false], [480, 320, false], [1024, 768, true]]) {
            await page.setViewportSize({ width, height });
            await followsResize(page, width, height);
            const about = await assertUsable(page, `About box at ${width} x ${height}`);
            assert.equal(about.scale === 1, fits, `About box at ${width} x ${height}: scale ${about.scale}`);
        }
        await b.open();
        await b.selectElement('U');
        await b.pressGo();
        await b.keys(b.mainBar, 'PageDown', 5, 50);
        await b.pressZoom();
        for (const [width, height] of [[320, 480], [480, 320], [360, 640], [640, 360], [1024, 768]]) {
            await page.setViewportSize({ width, height });
            await followsResize(page, width, height);
            const bench = await assertUsable(page, `bench at ${width} x ${height}`);
            assert.equal(bench.scale === 1, width === 1024, `bench at ${width} x ${height}: scale ${bench.scale}`);
        }
        // At the designed size again: the screen shows the model's bitmaps pixel for pixel.
        await b.matchesNative('after resizing');
        await page.mouse.move(0, 0);
        for (const image of [b.plot, b.zoomPlot]) assert.deepEqual(await screenMismatches(image, 1), []);
        assert.deepEqual(errors, []);
    }, { locale: 'ru-RU', timeoutMs: 120_000 });
});
