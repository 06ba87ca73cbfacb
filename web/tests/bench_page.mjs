// The bench's main window as the page's tests drive it: its controls by role and accessible name, the
// actions done so far in the bench_steps language (so that the native bench model can replay them), and
// the page's canvases and readouts held to what the native model shows after the same actions.
//
//   const b = new Bench(page, baseUrl, ',', { benchSteps, key });
//   await b.open(); await b.selectElement('Fe'); await b.pressGo(); await b.matchesNative('Fe plotted');
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { openBench } from './student.mjs';

export const caption = 'Моделирование спектров излучения и поглощения';
export const entries = ['Ba', 'Ca', 'Er', 'Fe', 'Kr', 'Pd', 'Pt', 'Ra', 'Sn', 'U', 'Неизвестный'];
export const absorptionTitle = 'Зависимость коэффициента поглощения от длины волны для ';
export const emissionTitle = 'Зависимость спектральной плотности интенсивности от длины волны для ';
export const plotSize = { graphics: [384, 355], zoom: [181, 355] };

// What the native bench model shows after `actions` (see bench_steps.cpp).
export function native(benchSteps, actions) {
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
export class Bench {
    constructor(page, baseUrl, separator, { benchSteps, key }) {
        this.page = page;
        this.benchSteps = benchSteps;
        this.key = key;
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
        await openBench(this.page, { work: 0, key: this.key });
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
        const expected = native(this.benchSteps, this.actions);
        // The zoom's canvas by its place: in the compact arrangement it takes no room (and has no role in
        // the accessibility tree) before the first zoom.
        for (const [name, image] of [['graphics', this.plot], ['zoom', this.page.locator('[data-name=imZoom]')]]) {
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

// Where a canvas on the screen differs from its own pixels: each bitmap pixel must show as a block of
// scale x scale device pixels of its colour, wherever nothing else lies over the plot (the title and the
// axis captions do). Empty when the screen shows the bitmap exactly.
export async function screenMismatches(image, scale) {
    const shot = (await image.screenshot({ animations: 'disabled' })).toString('base64');
    return image.evaluate(async (canvas, { shot, scale }) => {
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
}
