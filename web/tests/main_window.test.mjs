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
import { test } from 'node:test';
import { Bench, absorptionTitle, emissionTitle, entries, screenMismatches } from './bench_page.mjs';
import { browserName, withPage } from './browser.mjs';
import { quizKey, waitForStage } from './student.mjs';

const [siteDir = 'build-web', benchSteps, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node main_window.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL');
    process.exit(2);
}
const tools = { benchSteps, key: quizKey(quizKeyTool) };

const ru = { locale: 'ru-RU', timeoutMs: 150_000 };

test('absorption: an element, "Получить", the cursor by keys and mouse, the zoom and its cursor', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, ',', tools);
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
            // A drag moves the thumb once a frame: the move shows by the frame after next.
            await b.mainBar.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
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
        const b = new Bench(page, baseUrl, ',', tools);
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
        // A short value is back in the readout's designed font, not in the E-form's fitted one.
        assert.deepEqual(await b.readout.evaluate(e => [e.style.fontFamily, e.style.fontSize]), ['', '']);

        assert.deepEqual(errors, []);
    }, ru);
});

// The windows' rule for texts that may not fit (platform/fit_texts.js): a text once set smaller to fit its box
// goes back to the designed font when a text that fits replaces it, in the narrow cut or not, at any
// designed size and weight.
test('a fitted text is back at its designed font when a short text replaces it', async () => {
    // the options of the fit, the box's designed font
    const cases = [
        [{ narrow: true }, "11px 'Liberation Sans'"],
        [{ narrow: false }, "11px 'Liberation Sans'"],
        [{ narrow: true, size: 12, weight: 'bold' }, "bold 12px 'Liberation Sans'"],
    ];
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        for (const [options, font] of cases) {
            // The box's font (family, size, weight) as designed, with the long text, with the short one.
            const [designed, long, short] = await page.evaluate(async ([options, font]) => {
                const { fitText } = await import('./platform/fit_texts.js');
                await document.fonts.load(font);
                await document.fonts.load(font.replace('Sans', 'Sans Narrow'));
                // The box takes its designed font from where it stands, as a window's controls do.
                const parent = document.createElement('div');
                parent.style.font = `${font}, sans-serif`;
                const box = parent.appendChild(document.createElement('span'));
                document.body.append(parent);
                const shown = () => {
                    const style = getComputedStyle(box);
                    return [style.fontFamily, style.fontSize, style.fontWeight];
                };
                const seen = [shown()];
                fitText(box, 'Зависимость коэффициента поглощения от длины волны', 120, options);
                seen.push(shown());
                fitText(box, 'Спектр', 120, options);
                seen.push(shown());
                parent.remove();
                return seen;
            }, [options, font]);
            const label = JSON.stringify(options);
            assert.notEqual(long[1], designed[1], `${label}: the long text was not set smaller`);
            assert.deepEqual(short, designed, `${label}: the short text kept the fitted font`);
        }
        assert.deepEqual(errors, []);
    }, { timeoutMs: 120_000 });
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
            const b = new Bench(page, baseUrl, undefined, tools);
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
        const b = new Bench(page, baseUrl, undefined, tools);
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
        const b = new Bench(page, baseUrl, ',', tools);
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

// A choice in the element list counts even when it chooses the entry already selected, as the desktop's
// list reports it: "Увеличить" is disabled, and the hidden sample is drawn anew. The list's pop-up is
// opened by Alt+Down and closed by Enter on the entry it opened on; Escape, or a click on the list's
// label, choose nothing. Headless Firefox opens no pop-up for a list, so this runs in Chromium only.
test('choosing the element already selected in the list counts as a choice', {
    skip: browserName === 'firefox' && 'headless Firefox opens no pop-up list',
}, async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        // The module's clock stands still, so the hidden sample's draws are the same each run.
        await page.addInitScript(() => {
            performance.now = () => 123456.75;
            Date.now = () => 1700000000000;
        });
        const b = new Bench(page, baseUrl, ',', tools);
        await b.open();
        const reChoose = async (name, closeKey = 'Enter') => {
            await b.elements.focus();
            await page.keyboard.press('Alt+ArrowDown');
            await page.keyboard.press(closeKey);
            if (closeKey === 'Enter') b.actions.push(`entry:${entries.indexOf(name)}`);
            assert.equal(await b.elements.inputValue(), name);
        };

        await b.selectElement('Fe');
        await b.pressGo();
        assert.equal(await b.zoom.isEnabled(), true);
        // What chooses nothing.
        await reChoose('Fe', 'Escape');
        await page.locator('label[for="cbElements"]').click();
        assert.equal(await b.zoom.isEnabled(), true, 'Escape or the label chose the element');
        await reChoose('Fe');
        await page.waitForFunction(() => document.querySelector('[data-name="bbZoom"]').disabled);
        await b.matchesNative('Fe chosen again');
        // A choice in the pop-up that changes the selection, as before.
        await b.elements.focus();
        await page.keyboard.press('Alt+ArrowDown');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
        b.actions.push(`entry:${entries.indexOf('Kr')}`);
        assert.equal(await b.elements.inputValue(), 'Kr');
        await b.pressGo();
        await b.matchesNative('Kr chosen in the pop-up');

        await b.selectElement('Неизвестный');
        await b.pressGo();
        const first = await b.pixels(b.plot);
        await reChoose('Неизвестный');
        await b.pressGo();
        assert.ok(!first.equals(await b.pixels(b.plot)), 'no new hidden sample was drawn');
        assert.deepEqual(errors, []);
    }, { timeoutMs: 90_000, locale: 'ru-RU' });
});

// The canvas on the screen: each bitmap pixel a block of scale x scale device pixels of its own colour.
for (const scale of [1, 2]) {
    test(`device pixel ratio ${scale}: the plots on the screen are the bitmaps, by whole pixels`, async () => {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            const b = new Bench(page, baseUrl, ',', tools);
            await b.open('?-12');
            await b.selectElement('Pt');
            await b.pressGo();
            await b.keys(b.mainBar, 'PageDown', 13, 130);
            await b.pressZoom();
            await b.keys(b.zoomBar, 'End', 1, 161);
            await b.keys(b.zoomBar, 'ArrowLeft', 3, 158);
            assert.equal(await b.readout.textContent(), (await b.matchesNative('Pt')).view.readout);
            // The separator of the page's language (Russian), in a browser set to English.
            assert.match(await b.readout.textContent(), /^\d+,\d{3}$/);
            await page.mouse.move(0, 0);
            for (const image of [b.plot, b.zoomPlot]) {
                const mismatches = await screenMismatches(image, scale);
                assert.deepEqual(mismatches, []);
            }
            assert.equal(await page.evaluate(() => window.devicePixelRatio), scale);
            assert.deepEqual(errors, []);
        }, { timeoutMs: 60_000, deviceScaleFactor: scale, locale: 'en-US' });
    });
}

// The wheel, as on the desktop: three small steps a notch, never more than a large step (the zoom cursor's
// is 1), a scroll bar to the right and the track bar to the left as the wheel turns down; each move is one
// scroll notification, so the plots and the readout follow as the native model's do. A notch is a wheel
// event of 100 pixels, as the browsers send one.
test('the wheel moves the cursors and the voltage by the desktop\'s steps', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const b = new Bench(page, baseUrl, ',', tools);
        await b.open();
        await b.chooseType('Спектр излучения', 1);
        const turn = async (bar, notches, expected, verb) => {
            for (let i = 0; i < Math.abs(notches); ++i) {
                const before = await bar.getAttribute('aria-valuenow');
                await bar.evaluate((element, deltaY) => element.dispatchEvent(
                    new WheelEvent('wheel', { deltaY, deltaMode: 0, bubbles: true, cancelable: true })),
                Math.sign(notches) * 100);
                const after = await bar.getAttribute('aria-valuenow');
                // A track bar reports changes only; a scroll bar reports every move.
                if (verb !== 'voltage' || after !== before) b.actions.push(`${verb}:${after}`);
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
        const b = new Bench(page, baseUrl, undefined, tools);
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
        await page.getByRole('alertdialog', { name: 'Завершение работы' }).getByRole('button', { name: 'Да' }).click();
        await waitForStage(page, 'ended');
        assert.equal(await b.window.count(), 0);
        await page.getByRole('heading', { name: 'Работа завершена' }).waitFor();
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000 });
});
