// The bench's main window in the page, used as a user and a screen reader would: every control is found
// by its role and accessible name, driven by mouse and keys, and read back. After each group of actions
// the page's canvases must equal, byte for byte, the bitmaps that the native bench model draws after the
// same actions (the bench_steps tool), and its readouts and title must be the model's.
//
// The page starts with the About box, the chooser (work 0 here, which leaves the bench as created) and the
// admission quiz, answered with the model's key, so the bench opens as the command line alone decides.
//
//   node main_window.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { openBench, quizKey, waitForStage } from './student.mjs';

const [siteDir = 'build-web', benchSteps, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node main_window.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL');
    process.exit(2);
}
const key = quizKey(quizKeyTool);

const caption = 'Моделирование спектров излучения и поглощения';
const entries = ['Ba', 'Ca', 'Er', 'Fe', 'Kr', 'Pd', 'Pt', 'Ra', 'Sn', 'U', 'Неизвестный'];
const absorptionTitle = 'Зависимость коэффициента поглощения от длины волны для ';
const emissionTitle = 'Зависимость спектральной плотности интенсивности от длины волны для ';
const plotSize = { graphics: [384, 355], zoom: [181, 355] };

// What the native bench model shows after `actions` (see bench_steps.cpp).
function native(actions) {
    const dir = mkdtempSync(path.join(tmpdir(), 'xray-bench-steps-'));
    try {
        execFileSync(benchSteps, [dir, ...actions]);
        const view = Object.fromEntries(readFileSync(path.join(dir, 'view.txt'), 'utf8').trim().split('\n')
            .map(line => line.split('\t')));
        return {
            graphics: readFileSync(path.join(dir, 'graphics.rgba')),
            zoom: readFileSync(path.join(dir, 'zoom.rgba')),
            view,
        };
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

// The page's window, its controls by role and name, and the actions done so far in the bench_steps
// language, so that the native model can replay them.
class Bench {
    constructor(page, baseUrl, separator) {
        this.page = page;
        this.baseUrl = baseUrl;
        this.actions = separator ? [`separator:${separator}`] : [];
        this.window = page.getByRole('dialog', { name: caption });
        this.typeGroup = page.getByRole('radiogroup', { name: 'Тип спектра' });
        this.elements = page.getByRole('combobox', { name: 'Элемент' });
        this.go = page.getByRole('button', { name: 'Получить' });
        this.zoom = page.getByRole('button', { name: 'Увеличить' });
        this.mainBar = page.getByRole('scrollbar', { name: 'Курсор спектра' });
        this.zoomBar = page.getByRole('scrollbar', { name: 'Курсор увеличенного спектра' });
        this.voltage = page.getByRole('slider', { name: 'Напряжение' });
        this.readout = page.getByRole('status', { name: 'Длина волны' });
        this.statusBar = page.getByRole('status', { name: 'Подсказка' });
        this.title = page.getByRole('heading');
        this.plot = page.getByRole('img', { name: /^Спектр/ });
        this.zoomPlot = page.getByRole('img', { name: 'Увеличенный спектр' });
    }

    async open(query = '') {
        await this.page.goto(`${this.baseUrl}/index.html${query}`);
        await openBench(this.page, { work: 0, key });
    }

    async selectElement(name) {
        await this.elements.selectOption({ label: name });
        this.actions.push(`entry:${entries.indexOf(name)}`);
    }

    async pressGo() {
        await this.go.click();
        this.actions.push('go');
    }

    async pressZoom() {
        await this.zoom.click();
        this.actions.push('zoom');
    }

    async chooseType(name, index) {
        await this.page.getByRole('radio', { name }).click();
        this.actions.push(`type:${index}`);
    }

    // Presses `key` on a bar `times` times; each press is one scroll notification with the position the
    // bar then shows, which must be `expected` after the last.
    async keys(bar, key, times, expected) {
        await bar.focus();
        const verb = bar === this.mainBar ? 'main' : bar === this.zoomBar ? 'zoomcursor' : 'voltage';
        for (let i = 0; i < times; ++i) {
            const before = await bar.getAttribute('aria-valuenow');
            await bar.press(key);
            const after = await bar.getAttribute('aria-valuenow');
            // A track bar reports changes only; a scroll bar reports every step.
            if (verb !== 'voltage' || after !== before) this.actions.push(`${verb}:${after}`);
        }
        assert.equal(Number(await bar.getAttribute('aria-valuenow')), expected, `${key} x${times}`);
    }

    // The canvas's pixels, RGBA, as a Buffer.
    async pixels(image) {
        const base64 = await image.evaluate(canvas => {
            const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
            let binary = '';
            for (let i = 0; i < data.length; i += 0x8000)
                binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
            return btoa(binary);
        });
        return Buffer.from(base64, 'base64');
    }

    // Both canvases, the readout, the title and the voltage label equal the native model's after the
    // same actions.
    async matchesNative(what) {
        const expected = native(this.actions);
        for (const [name, image] of [['graphics', this.plot], ['zoom', this.zoomPlot]]) {
            const actual = await this.pixels(image);
            assert.equal(actual.length, expected[name].length, `${what}: ${name} size`);
            if (!actual.equals(expected[name])) {
                let i = 0;
                while (actual[i] === expected[name][i]) ++i;
                const pixel = i >> 2;
                const width = plotSize[name][0];
                assert.fail(`${what}: ${name} differs first at x ${pixel % width}, y ${Math.floor(pixel / width)}` +
                            ` after ${this.actions.join(' ')}`);
            }
        }
        assert.equal(await this.readout.textContent(), expected.view.readout, `${what}: readout`);
        assert.equal(await this.titleText(), expected.view.title ?? '', `${what}: title`);
        return expected;
    }

    async titleText() {
        return (await this.title.count()) ? this.title.textContent() : '';
    }
}

const ru = { locale: 'ru-RU', timeoutMs: 150_000 };

test('absorption: an element, "Получить", the cursor by keys and mouse, the zoom and its cursor', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, ',');
        await b.open();

        // The window at start.
        await assert.doesNotReject(b.window.waitFor());
        assert.equal(await b.window.getAttribute('aria-modal'), 'true');
        assert.deepEqual(await b.elements.locator('option').allTextContents(), entries);
        assert.equal(await b.elements.inputValue(), 'Ba');
        assert.equal(await page.getByRole('radio', { name: 'Спектр поглощения' }).getAttribute('aria-checked'), 'true');
        assert.equal(await b.zoom.isDisabled(), true);
        assert.equal(await b.mainBar.getAttribute('aria-disabled'), 'true');
        assert.equal(await b.zoomBar.getAttribute('aria-disabled'), 'true');
        assert.equal(await b.voltage.isVisible(), false);
        assert.equal(await b.readout.textContent(), '0');
        assert.equal(await b.titleText(), '');
        await b.matchesNative('at start');

        await b.selectElement('Fe');
        await b.pressGo();
        assert.equal(await b.readout.textContent(), '0,000');
        assert.equal(await b.titleText(), absorptionTitle + 'Fe');
        assert.equal(await b.zoom.isEnabled(), true);
        assert.equal(await page.getByRole('img', { name: /^Ось абсцисс/ }).isVisible(), true);
        assert.equal(await page.getByRole('img', { name: /^Ось ординат: k/ }).isVisible(), true);
        await b.matchesNative('Fe plotted');

        // The keys of the cursor's bar; the readouts of the worked examples.
        await b.keys(b.mainBar, 'PageDown', 20, 200);
        assert.equal(await b.readout.textContent(), '2,790');
        await b.keys(b.mainBar, 'ArrowRight', 1, 201);
        await b.keys(b.mainBar, 'ArrowUp', 2, 199);
        await b.keys(b.mainBar, 'ArrowDown', 1, 200);
        await b.keys(b.mainBar, 'End', 1, 364);
        assert.equal(await b.readout.textContent(), '10,300');
        await b.keys(b.mainBar, 'PageDown', 1, 364);
        await b.keys(b.mainBar, 'Home', 1, 0);
        await b.keys(b.mainBar, 'ArrowLeft', 1, 0);
        await b.keys(b.mainBar, 'PageDown', 20, 200);
        await b.keys(b.mainBar, 'PageUp', 1, 190);
        await b.matchesNative('main cursor moved by keys');

        // "Увеличить" and the zoom cursor, read with five significant digits.
        await b.pressZoom();
        await b.matchesNative('zoomed');
        await b.keys(b.zoomBar, 'End', 1, 161);
        await b.keys(b.zoomBar, 'PageUp', 3, 158);
        await b.keys(b.zoomBar, 'ArrowLeft', 2, 156);
        await b.matchesNative('zoom cursor moved');

        // The mouse: an arrow steps by one, a press in the channel pages toward the pointer, a drag of
        // the thumb follows the pointer.
        const bar = await b.mainBar.boundingBox();
        await page.mouse.click(bar.x + bar.width - 8, bar.y + 8);
        b.actions.push('main:191');
        assert.equal(await b.mainBar.getAttribute('aria-valuenow'), '191');
        await page.mouse.click(bar.x + bar.width - 30, bar.y + 8);
        b.actions.push('main:201');
        assert.equal(await b.mainBar.getAttribute('aria-valuenow'), '201');
        await page.mouse.click(bar.x + 8, bar.y + 8);
        b.actions.push('main:200');
        await b.matchesNative('main cursor moved by mouse');
        // Dragging the thumb reports every position on the way; the end is where the pointer leaves it.
        const thumbX = bar.x + 16 + ((bar.width - 48) * 200) / 364 + 8;
        await page.mouse.move(thumbX, bar.y + 8);
        await page.mouse.down();
        const positions = [];
        for (const dx of [-40, -80, -120]) {
            await page.mouse.move(thumbX + dx, bar.y + 8);
            positions.push(Number(await b.mainBar.getAttribute('aria-valuenow')));
        }
        await page.mouse.up();
        assert.ok(positions[0] < 200 && positions[1] < positions[0] && positions[2] < positions[1],
                  `drag positions ${positions}`);
        for (const p of positions) b.actions.push(`main:${p}`);
        // A zoomed plot stays as it was while the main cursor moves; the readout follows the main cursor.
        await b.matchesNative('main cursor dragged');

        // Another element: "Увеличить" disabled, nothing else changes.
        await b.selectElement('U');
        assert.equal(await b.zoom.isDisabled(), true);
        await b.matchesNative('U selected');
        await b.pressGo();
        await b.matchesNative('U plotted');

        assert.deepEqual(errors, []);
    }, ru);
});

test('emission: the type group, 115000 V, the plot, its cursors and the readouts of the worked examples', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, ',');
        await b.open();

        await b.chooseType('Спектр излучения', 1);
        assert.equal(await b.voltage.isVisible(), true);
        assert.equal(await page.getByText('V = 11000 В', { exact: true }).isVisible(), true);
        await b.keys(b.voltage, 'End', 1, 10);
        assert.equal(await page.getByText('V = 115000 В', { exact: true }).isVisible(), true);
        assert.equal(await b.voltage.getAttribute('aria-valuetext'), 'V = 115000 В');
        await b.pressGo();
        assert.equal(await b.titleText(), emissionTitle + 'Ba при напряжении 115000В');
        assert.equal(await b.readout.textContent(), '0,000');
        assert.equal(await page.getByRole('img', { name: /^Ось ординат: Iλ/ }).isVisible(), true);
        assert.equal(await page.getByRole('img', { name: /^Ось ординат: k/ }).isVisible(), false);
        await b.matchesNative('Ba at 115000 V');

        // The worked examples: CursorX 100 reads 1,950; the zoom cursor at 0, 80, 161 reads 1,850,
        // 1,949, 2,050.
        await b.keys(b.mainBar, 'PageDown', 10, 100);
        assert.equal(await b.readout.textContent(), '1,950');
        await b.pressZoom();
        await b.keys(b.zoomBar, 'Home', 1, 0);
        assert.equal(await b.readout.textContent(), '1,850');
        await b.keys(b.zoomBar, 'ArrowRight', 80, 80);
        assert.equal(await b.readout.textContent(), '1,949');
        await b.keys(b.zoomBar, 'End', 1, 161);
        assert.equal(await b.readout.textContent(), '2,050');
        await b.matchesNative('emission zoomed');

        // The track bar's keys: a page is two positions; the label follows at once, the plot stays.
        await b.keys(b.voltage, 'PageUp', 1, 8);
        assert.equal(await b.voltage.getAttribute('aria-valuetext'), 'V = 94200 В');
        await b.keys(b.voltage, 'Home', 1, 0);
        await b.keys(b.voltage, 'ArrowRight', 1, 1);
        assert.equal(await page.getByText('V = 21400 В', { exact: true }).isVisible(), true);
        assert.equal(await b.titleText(), emissionTitle + 'Ba при напряжении 115000В');
        await b.pressZoom();
        await b.matchesNative('zoomed again at 21400 V');
        await b.selectElement('Kr');
        await b.pressGo();
        assert.equal(await b.titleText(), emissionTitle + 'Kr при напряжении 21400В');
        await b.matchesNative('Kr at 21400 V');

        // Back to absorption by the keyboard: one Tab stop, arrows move the selection. The voltage group
        // hides, "Увеличить" is disabled, the emission plot stays, and the absorption formula reads its
        // scale, as wide as an E-form.
        await page.getByRole('radio', { name: 'Спектр излучения' }).focus();
        await page.keyboard.press('ArrowUp');
        b.actions.push('type:0');
        assert.equal(await page.getByRole('radio', { name: 'Спектр поглощения' }).getAttribute('aria-checked'), 'true');
        assert.equal(await b.voltage.isVisible(), false);
        assert.equal(await b.zoom.isDisabled(), true);
        await b.keys(b.mainBar, 'End', 1, 364);
        assert.equal(await b.readout.textContent(), '1,25E007');
        await b.matchesNative('absorption formula on the emission plot');
        // The widest readout still fits into its box.
        assert.ok(await b.readout.evaluate(e => e.scrollWidth <= e.clientWidth), 'readout clipped');
        await b.keys(b.mainBar, 'Home', 1, 0);
        await b.keys(b.mainBar, 'PageDown', 10, 100);
        assert.equal(await b.readout.textContent(), '88,100');

        assert.deepEqual(errors, []);
    }, ru);
});

test('the query string is the command line: its first item only, exactly', async () => {
    // query, type index, selector shown, voltage group shown
    const cases = [
        ['', 0, true, false],
        ['?-1', 1, false, true],
        ['?-12', 0, true, false],
        ['?-1&-12', 1, false, true],
        ['?-12&-1', 0, true, false],
        ['?%2D1', 1, false, true],
        ['?-01', 0, true, false],
        ['?-1%20', 0, true, false],
        ['?zxdpd&-1', 0, true, false],
        ['?%E0%A4%A', 0, true, false],
    ];
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        for (const [query, type, selector, voltage] of cases) {
            const b = new Bench(page, baseUrl);
            await b.open(query);
            assert.equal(await b.typeGroup.isVisible(), selector, `${query}: selector`);
            assert.equal(await b.voltage.isVisible(), voltage, `${query}: voltage`);
            const checked = await page.getByRole('radio', { name: 'Спектр излучения', includeHidden: true })
                .getAttribute('aria-checked');
            assert.equal(checked, String(type === 1), `${query}: type`);
            // The first Tab stop that shows takes the focus: the type group's item, else the element list.
            const first = selector ? page.getByRole('radio', { checked: true }) : b.elements;
            assert.equal(await first.evaluate(e => e === document.activeElement), true, `${query}: focus`);
        }
        assert.deepEqual(errors, []);
    }, ru);
});

test('hints: the long part in the status bar, the short part in a tooltip', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl);
        await b.open();
        // control, status bar text, tooltip text (null: no tooltip)
        const cases = [
            [b.plot, ' Зависимость коэффициента поглощения от длины волны', 'Спектр '],
            [b.go, 'Получить спектр', 'Получить спектр'],
            [b.zoom, 'Показать увеличенный спектр', 'Показать увеличенный спектр'],
            [b.elements, 'Элемент', 'Элемент'],
            [b.mainBar, 'Измерение длины волны.', 'Измерение длины волны.'],
            [b.readout, '', null],
            [b.zoomPlot, '', null],
        ];
        for (const [control, status, tooltip] of cases) {
            await page.mouse.move(0, 0);
            await control.hover({ force: true });
            assert.equal(await b.statusBar.textContent(), status);
            const tip = page.getByRole('tooltip');
            if (tooltip === null) {
                await page.waitForTimeout(700);
                assert.equal(await tip.isVisible(), false);
            } else {
                await tip.waitFor({ state: 'visible', timeout: 3000 });
                assert.equal(await tip.textContent(), tooltip);
            }
        }
        // The type switches the plot's hint; the status bar shows the new one at once.
        await b.plot.hover();
        await b.chooseType('Спектр излучения', 1);
        await b.plot.hover();
        assert.equal(await b.statusBar.textContent(), ' Зависимость спектральной плотности интенсивности от длины волны');
        assert.deepEqual(errors, []);
    }, ru);
});

test('the hidden sample: the title never names it, and it stays the same until chosen again', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, '.');
        await b.open();
        await b.selectElement('Неизвестный');
        await b.pressGo();
        assert.equal(await b.titleText(), absorptionTitle + 'Неизвестный');
        const first = await b.pixels(b.plot);
        await b.pressGo();
        assert.ok(first.equals(await b.pixels(b.plot)), 'the hidden sample changed without a new choice');
        // The longest title of all fits into the title bar.
        await b.chooseType('Спектр излучения', 1);
        await b.keys(b.voltage, 'End', 1, 10);
        await b.pressGo();
        assert.equal(await b.titleText(), emissionTitle + 'Неизвестный при напряжении 115000В');
        assert.ok(await b.title.evaluate(e => e.scrollWidth <= e.clientWidth), 'title clipped');
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000, locale: 'en-US' });
});

// The canvas on the screen: each bitmap pixel a block of scale x scale device pixels of its own colour.
for (const scale of [1, 2]) {
    test(`device pixel ratio ${scale}: the plots on the screen are the bitmaps, by whole pixels`, async () => {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            const b = new Bench(page, baseUrl, '.');
            await b.open('?-12');
            await b.selectElement('Pt');
            await b.pressGo();
            await b.keys(b.mainBar, 'PageDown', 13, 130);
            await b.pressZoom();
            await b.keys(b.zoomBar, 'End', 1, 161);
            await b.keys(b.zoomBar, 'ArrowLeft', 3, 158);
            assert.equal(await b.readout.textContent(), (await b.matchesNative('Pt')).view.readout);
            assert.match(await b.readout.textContent(), /^\d+\.\d{3}$/);
            await page.mouse.move(0, 0);
            for (const image of [b.plot, b.zoomPlot]) {
                const shot = (await image.screenshot({ animations: 'disabled' })).toString('base64');
                const mismatches = await image.evaluate(async (canvas, { shot, scale }) => {
                    const picture = new Image();
                    picture.src = `data:image/png;base64,${shot}`;
                    await picture.decode();
                    const width = canvas.width, height = canvas.height;
                    if (picture.width !== width * scale || picture.height !== height * scale)
                        return [`screenshot ${picture.width} x ${picture.height}`];
                    const decoded = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
                    decoded.drawImage(picture, 0, 0);
                    const screen = decoded.getImageData(0, 0, picture.width, picture.height).data;
                    const bitmap = canvas.getContext('2d').getImageData(0, 0, width, height).data;
                    // Only where the plot itself shows: the title and the axis captions lie over parts of it.
                    const box = canvas.getBoundingClientRect();
                    const covers = [...canvas.closest('[role=dialog]').querySelectorAll('*')]
                        .filter(e => e !== canvas && !e.contains(canvas) && e.checkVisibility())
                        .map(e => e.getBoundingClientRect())
                        .filter(r => r.right > box.left && r.left < box.right && r.bottom > box.top &&
                                     r.top < box.bottom);
                    const covered = (x, y) => covers.some(r => x >= r.left && x < r.right && y >= r.top &&
                                                               y < r.bottom);
                    const bad = [];
                    let compared = 0;
                    for (let y = 0; y < height && bad.length < 5; ++y)
                        for (let x = 0; x < width && bad.length < 5; ++x) {
                            if (covered(box.left + x + 0.5, box.top + y + 0.5)) continue;
                            ++compared;
                            const p = (y * width + x) * 4;
                            for (let dy = 0; dy < scale; ++dy)
                                for (let dx = 0; dx < scale; ++dx) {
                                    const s = ((y * scale + dy) * picture.width + x * scale + dx) * 4;
                                    if (screen[s] !== bitmap[p] || screen[s + 1] !== bitmap[p + 1] ||
                                        screen[s + 2] !== bitmap[p + 2])
                                        bad.push(`device pixel ${x * scale + dx},${y * scale + dy}`);
                                }
                        }
                    // Most of the plot is uncovered.
                    if (compared < width * height * 0.8) bad.push(`only ${compared} pixels compared`);
                    return bad;
                }, { shot, scale });
                assert.deepEqual(mismatches, []);
            }
            assert.equal(await page.evaluate(() => window.devicePixelRatio), scale);
            assert.deepEqual(errors, []);
        }, { timeoutMs: 60_000, deviceScaleFactor: scale, locale: 'en-US' });
    });
}

// The wheel, as on the desktop: three small steps a notch, never more than a large step (the zoom cursor's
// is 1), a scroll bar to the right and the track bar to the left as the wheel turns down; each move is one
// scroll notification, so the plots and the readout follow as the native model's do.
test('the wheel moves the cursors and the voltage by the desktop\'s steps', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, '.');
        await b.open();
        await b.chooseType('Спектр излучения', 1);
        const turn = async (bar, notches, expected, verb) => {
            const box = await bar.boundingBox();
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            for (let i = 0; i < Math.abs(notches); ++i) {
                const before = await bar.getAttribute('aria-valuenow');
                await page.mouse.wheel(0, Math.sign(notches) * 100);
                await page.waitForFunction(([element, old]) => element.getAttribute('aria-valuenow') !== old,
                                           [await bar.elementHandle(), before]);
                b.actions.push(`${verb}:${await bar.getAttribute('aria-valuenow')}`);
            }
            assert.equal(Number(await bar.getAttribute('aria-valuenow')), expected, `${verb} after ${notches}`);
        };
        await turn(b.voltage, -2, 4, 'voltage');    // up: the track bar right, two positions a notch
        await turn(b.voltage, 1, 2, 'voltage');     // down: left
        await b.pressGo();
        await turn(b.mainBar, 4, 12, 'main');       // down: right, three a notch
        await turn(b.mainBar, -1, 9, 'main');
        await b.pressZoom();
        await turn(b.zoomBar, 3, 3, 'zoomcursor');  // its large step is 1
        await b.matchesNative('after the wheel');
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000, locale: 'en-US' });
});

test('the window is modal, and closing it ends the program', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl);
        await b.open();
        // Nothing behind the window reacts or is read out.
        assert.equal(await page.locator('#status').evaluate(e => e.inert), true);
        assert.equal(await page.evaluate(() => document.fonts.check("11px 'Liberation Sans'")), true);
        // The Tab key goes through the controls in their order, starting at the type group's selected item.
        for (const stop of [page.getByRole('radio', { name: 'Спектр поглощения' }), b.elements, b.go]) {
            assert.equal(await stop.evaluate(e => e === document.activeElement), true);
            await page.keyboard.press('Tab');
        }
        await page.getByRole('button', { name: 'Закрыть' }).click();
        await waitForStage(page, 'ended');
        assert.equal(await b.window.count(), 0);
        await page.getByRole('heading', { name: 'Работа завершена' }).waitFor();
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000 });
});
