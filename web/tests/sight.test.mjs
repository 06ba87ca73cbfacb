// The bench without sight, in Chromium: what the accessibility tree says of the cursors (their value text
// after the arrow keys and after the keys that find the curve's jumps and peaks, their key shortcuts), the
// plots' names and descriptions, and the sound, heard through an AudioContext that this test puts in the
// page's place and that records the tones instead of playing them. Every text and pitch is held to what
// the native bench model gives after the same actions (the bench_steps tool).
//
//   node sight.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Bench, native } from './bench_page.mjs';
import { withPage } from './browser.mjs';
import { quizKey } from './student.mjs';

const [siteDir, benchSteps, quizKeyTool] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node sight.test.mjs SITE_DIR BENCH_STEPS_TOOL QUIZ_KEY_TOOL');
    process.exit(2);
}
const tools = { benchSteps, key: quizKey(quizKeyTool) };
const ru = { locale: 'ru-RU', timeoutMs: 240_000 };

// An AudioContext that counts how often it is made and records every tone it is asked to start.
function recordingAudio() {
    const audio = { contexts: 0, tones: [] };
    window.xrayAudio = audio;
    const param = () => ({ value: 0, setValueAtTime() {}, linearRampToValueAtTime() {} });
    class Oscillator {
        constructor() {
            this.type = 'sine';
            this.frequency = { value: 440, setValueAtTime: value => { this.frequency.value = value; } };
        }
        connect(node) { return node; }
        start(at) { audio.tones.push({ frequency: this.frequency.value, at }); }
        stop() {}
    }
    class Context {
        constructor() {
            audio.contexts += 1;
            this.currentTime = 0;
            this.state = 'running';
            this.destination = {};
        }
        createOscillator() { return new Oscillator(); }
        createGain() { return { gain: param(), connect: node => node }; }
        resume() { return Promise.resolve(); }
    }
    window.AudioContext = Context;
    window.webkitAudioContext = Context;
}

// The cursor of this accessible name as Chromium's accessibility tree has it: found there by role and name,
// with its key shortcuts. Its value text is its aria-valuetext: Chromium's DevTools protocol leaves the
// tree's "valuetext" property empty for every range widget (a plain slider's too), so it is read from the
// attribute that the tree takes it from.
async function treeCursor(page, name) {
    const client = await page.context().newCDPSession(page);
    try {
        const { nodes } = await client.send('Accessibility.getFullAXTree');
        const found = nodes.filter(n => n.role?.value === 'scrollbar' && n.name?.value === name && !n.ignored);
        assert.equal(found.length, 1, `one scroll bar '${name}' in the tree`);
        const node = found[0];
        const element = page.getByRole('scrollbar', { name, exact: true });
        return {
            value: await element.getAttribute('aria-valuetext') ?? String(node.value?.value),
            keys: node.properties?.find(p => p.name === 'keyshortcuts')?.value?.value,
        };
    } finally {
        await client.detach();
    }
}

async function tones(page) {
    return page.evaluate(() => window.xrayAudio.tones.splice(0).map(t => t.frequency));
}

// Presses `key` on the focused bar once, as the action `action` of bench_steps; the tree's value text and
// the tones the page played then must be the native model's.
async function press(b, bar, key, action, name) {
    await bar.press(key);
    b.actions.push(action);
    const expected = native(b.benchSteps, b.actions).view;
    const cursor = await treeCursor(b.page, name);
    const text = name === 'Курсор спектра' ? expected.mainCursorText : expected.zoomCursorText;
    assert.equal(cursor.value, text, `${key}: the value text`);
    assert.equal(await b.readout.textContent(), expected.readout, `${key}: the readout`);
    const played = await tones(b.page);
    const heard = expected.tones ? expected.tones.split(' ').map(Number).filter(f => f > 0) : [];
    assert.deepEqual(played, heard, `${key}: the tones`);
    return expected;
}

test('the cursors say where they stand, and the keys find the edges; with the sound off nothing is made', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.addInitScript(recordingAudio);
        const b = new Bench(page, baseUrl, ',', tools);
        await b.open();
        // No empty heading before the first plot.
        assert.equal(await page.getByRole('heading').count(), 0);
        await b.selectElement('U');
        await b.pressGo();
        assert.equal(await page.getByRole('heading').count(), 1);
        let expected = native(benchSteps, b.actions).view;
        assert.equal(await b.plot.getAttribute('aria-description'), expected.plotDescription);

        const main = await treeCursor(page, 'Курсор спектра');
        assert.equal(main.keys, "] [ \\ '");
        assert.equal(main.value, expected.mainCursorText);
        await b.mainBar.focus();
        for (let i = 1; i <= 3; ++i) await press(b, b.mainBar, 'ArrowRight', `main:${i}`, 'Курсор спектра');
        // Uranium's K edge, the next edge, and back; each read as a steep fall.
        expected = await press(b, b.mainBar, 'BracketRight', 'next:main', 'Курсор спектра');
        assert.equal(expected.cursor, '15');
        assert.match(expected.mainCursorText, /крутой спад$/);
        await press(b, b.mainBar, 'BracketRight', 'next:main', 'Курсор спектра');
        await press(b, b.mainBar, 'BracketLeft', 'previous:main', 'Курсор спектра');
        await press(b, b.mainBar, 'ArrowLeft', 'main:14', 'Курсор спектра');
        // The play key with the sound off: nothing.
        await press(b, b.mainBar, 'Quote', 'play:main', 'Курсор спектра');
        await b.matchesNative('the main cursor moved by the keys');

        // The zoomed plot named by its element and centre; its cursor the same way, with five digits.
        await b.pressZoom();
        expected = native(benchSteps, b.actions).view;
        const zoomPlot = page.getByRole('img', { name: expected.zoomName });
        assert.equal(await zoomPlot.count(), 1);
        assert.equal(await zoomPlot.getAttribute('aria-description'), expected.zoomDescription);
        await b.zoomBar.focus();
        await press(b, b.zoomBar, 'End', 'zoomcursor:161', 'Курсор увеличенного спектра');
        await press(b, b.zoomBar, 'BracketLeft', 'previous:zoom', 'Курсор увеличенного спектра');
        assert.equal((await treeCursor(page, 'Курсор увеличенного спектра')).keys, "] [ \\ '");
        await b.matchesNative('the zoom cursor moved by the keys');

        assert.equal(await page.evaluate(() => window.xrayAudio.contexts), 0);
        assert.equal(await page.getByRole('button', { name: 'Звук' }).getAttribute('aria-pressed'), 'false');
        assert.deepEqual(errors, []);
    }, ru);
});

test('sound=on: one tone per move at the model\'s pitch, the whole plot on its key; the switch and its button', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.addInitScript(recordingAudio);
        const b = new Bench(page, baseUrl, ',', tools);
        await b.open('?sound=on');
        b.actions.push('option:sound=on');
        const sound = page.getByRole('button', { name: 'Звук' });
        assert.equal(await sound.getAttribute('aria-pressed'), 'true');
        await b.selectElement('Fe');
        await b.pressGo();
        await b.mainBar.focus();
        for (let i = 1; i <= 3; ++i) await press(b, b.mainBar, 'PageDown', `main:${i * 10}`, 'Курсор спектра');
        await press(b, b.mainBar, 'BracketRight', 'next:main', 'Курсор спектра');
        // The whole plot: a tone for every column that shows the curve.
        const expected = await press(b, b.mainBar, 'Quote', 'play:main', 'Курсор спектра');
        assert.ok(expected.tones.split(' ').length === 365);
        assert.equal(await page.evaluate(() => window.xrayAudio.contexts), 1);
        // The sound switch by its key, and by the button beside the window.
        await press(b, b.mainBar, 'Backslash', 'sound', 'Курсор спектра');
        assert.equal(await sound.getAttribute('aria-pressed'), 'false');
        await press(b, b.mainBar, 'ArrowRight', 'main:152', 'Курсор спектра');
        await sound.click();
        b.actions.push('sound');
        assert.equal(await sound.getAttribute('aria-pressed'), 'true');
        await b.mainBar.focus();
        await press(b, b.mainBar, 'ArrowRight', 'main:153', 'Курсор спектра');
        // The button lies outside the designed window.
        const [button, window] = [await sound.boundingBox(), await b.window.boundingBox()];
        assert.ok(button.x >= window.x + window.width || button.y >= window.y + window.height,
                  `the button ${JSON.stringify(button)} beside the window ${JSON.stringify(window)}`);
        assert.ok(button.width >= 44 && button.height >= 44);
        assert.deepEqual(errors, []);
    }, ru);
});
