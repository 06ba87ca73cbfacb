// @ts-check
// The bench's main window as an in-page window: the designed layout in CSS pixels, the desktop's texts,
// hints and pictures, and the bench model (from the WebAssembly module) behind every control. The window
// hands each user action to the model and then shows the model's view; it decides nothing itself.
//
//   const bench = createMainWindow(core);        // the model is created: FormCreate has run
//   bench.writeChoice(step.choice);              // what choosing the work writes (the start-up sequence's)
//   await bench.show(firstArgument);             // FormShow, then the window until it is closed

import { buildWindow } from '../platform/window_builder.js';
import { pageCommandLine } from '../platform/command_line.js';
import { fitText } from '../platform/fit_texts.js';
import { hintOf, setHint } from '../platform/hints.js';
import { text } from '../platform/texts.js';
import { SoundButton, TonePlayer } from './sound.js';

/** @typedef {import('../platform/button.js').Button} Button */
/** @typedef {import('../platform/radio_group.js').RadioGroup} RadioGroup */
/** @typedef {import('../platform/scroll_bar.js').ScrollBar} ScrollBar */
/** @typedef {import('../platform/scroll_bar.js').TrackBar} TrackBar */
/** @typedef {import('../platform/window_builder.js').PlotImage} PlotImage */

// The window's fonts, before any text is measured: Liberation Sans and its narrow cut, from the site.
export async function loadFonts() {
    await Promise.all(["11px 'Liberation Sans'", "bold 12px 'Liberation Sans'", "11px 'Liberation Sans Narrow'"]
        .map(font => document.fonts.load(font, 'Ая0')));
}

// The decimal separator of the page's language (the one its texts are in), as the browser formats numbers
// for it; the browser's own language where the page names none.
export function decimalSeparator(locale = document.documentElement.lang || navigator.language) {
    try {
        const part = new Intl.NumberFormat(locale).formatToParts(1.5).find(p => p.type === 'decimal');
        return part?.value ?? '.';
    } catch {
        return '.';
    }
}

// The first argument of the page's command line (its query string; see platform/command_line.js), ""
// when there is none.
export function firstArgument(search = location.search) {
    return pageCommandLine(search).arguments[0] ?? '';
}

// Sets a property of a control only when it changes: setting even the same value of some (hidden,
// disabled, a list's selection) makes the browser restyle.
/**
 * @template {object} T
 * @template {keyof T} K
 * @param {T} target
 * @param {K} property
 * @param {T[K]} value
 */
function change(target, property, value) {
    if (target[property] !== value) target[property] = value;
}

// The keys of a focused cursor, by the key's place on the keyboard (so that they are the same keys under
// every layout) or by the character it gives: the next and the previous place where the curve jumps or
// peaks, the sound switch, the whole plot heard. The model names them for aria-keyshortcuts.
/** @type {{ code: string, key: string, act: (bench: XrayCore.BenchModel, range: number) => void }[]} */
const cursorKeys = [
    { code: 'BracketRight', key: ']', act: (bench, range) => bench.nextPlace(range) },
    { code: 'BracketLeft', key: '[', act: (bench, range) => bench.previousPlace(range) },
    { code: 'Backslash', key: '\\', act: bench => bench.toggleSound() },
    { code: 'Quote', key: "'", act: (bench, range) => bench.playSpectrum(range) },
];

/**
 * What the window builder made of the controls that the window shows the model's view in, by the kind
 * that form_Main's description gives each.
 * @typedef {object} BenchControls
 * @property {HTMLElement} stTitle
 * @property {RadioGroup} rg_Type
 * @property {HTMLSelectElement} cbElements
 * @property {Button} bbZoom
 * @property {HTMLElement} GroupBox3
 * @property {HTMLElement} Voltage_lb
 * @property {TrackBar} Voltage_Track
 * @property {HTMLElement} st_WaveLength
 * @property {PlotImage} imGraphics
 * @property {HTMLImageElement} imX
 * @property {ScrollBar} scbMain
 * @property {PlotImage} imZoom
 * @property {ScrollBar} scbZoom
 */

/** The bench's window and its model, as createMainWindow makes them. */
/** @typedef {ReturnType<typeof createMainWindow>} MainWindow */

/**
 * @param {XrayCore.Module} core
 * @param {string} [search] the page's query string
 */
export function createMainWindow(core, search = location.search) {
    const bench = new core.BenchModel();
    bench.setDecimalSeparator(decimalSeparator());
    // sound=on in the query string: the sound on from the start.
    bench.setSoundOption(pageCommandLine(search).options.get('sound') ?? '');
    const player = new TonePlayer();
    const soundButton = new SoundButton({ name: text('bench.sound.name'), onToggle: () => act(() => bench.toggleSound())() });
    // Set while the view is being shown: the controls' own change handlers then pass nothing on.
    let showing = false;
    // What the screen is to show once the view is shown: the new plot, or the new zoom (followFinger).
    /** @type {'plot' | 'zoom' | null} */
    let following = null;
    /**
     * @template {unknown[]} A
     * @param {(...args: A) => void} operation
     * @returns {(...args: A) => void}
     */
    const act = operation => (...args) => {
        if (showing) return;
        operation(...args);
        show();
    };
    const description = core.windowDescription('form_Main');
    const { win, controls } = buildWindow(description, {
        icon: 'pictures/icon32.png',
        on: {
            rg_Type: act((/** @type {number} */ index) => bench.chooseType(index)),
            cbElements: act((/** @type {number} */ index) => bench.cbElementsChange(index)),
            bbGo: act(() => {
                bench.bbGoClick();
                following = 'plot';
            }),
            bbZoom: act(() => {
                bench.bbZoomClick();
                following = 'zoom';
            }),
            Voltage_Track: act((/** @type {number} */ position) => bench.Voltage_TrackChange(position)),
            scbMain: act((/** @type {number} */ position) => bench.scbMainScroll(position)),
            scbZoom: act((/** @type {number} */ position) => bench.scbZoomScroll(position)),
        },
    });
    win.element.classList.add('bench-window');
    win.client.style.background = '#ffffff';
    const { stTitle, rg_Type, cbElements, bbZoom, GroupBox3, Voltage_lb, Voltage_Track, st_WaveLength,
            imGraphics, imX, scbMain, imZoom, scbZoom } = /** @type {BenchControls} */ (controls);
    // The y axis's caption pictures, one for each the plot kinds name.
    const yCaptions = core.captionPictures()
        .map(name => ({ name, picture: /** @type {HTMLImageElement} */ (controls[name]) }));
    // The room of a text that is fitted to its box, as the description gives it.
    const room = (/** @type {string} */ name) =>
        /** @type {XrayCore.ControlDescription} */ (description.controls.find(c => c.name === name)).room;
    const readoutRoom = room('st_WaveLength');
    const titleRoom = room('stTitle');
    const graphicsSize = { width: imGraphics.canvas.width, height: imGraphics.canvas.height };
    const zoomSize = { width: imZoom.canvas.width, height: imZoom.canvas.height };
    const zoomName = text('bench.zoom_spectrum.name');

    // The cursors' own keys, named for a screen reader.
    for (const [bar, range] of /** @type {[ScrollBar, XrayCore.PlotRangeIndex][]} */ ([[scbMain, 0], [scbZoom, 1]])) {
        bar.element.setAttribute('aria-keyshortcuts', core.cursorKeyShortcuts());
        bar.element.addEventListener('keydown', event => {
            if (!bar.enabled || event.altKey || event.ctrlKey || event.metaKey) return;
            const key = cursorKeys.find(k => k.code === event.code || k.key === event.key);
            if (!key) return;
            event.preventDefault();
            act(() => key.act(bench, range))();
        });
    }
    // What a screen reader says of a plot: its name, and its axes' ranges once it shows a plot. Set only
    // when it changes: a cursor move changes neither.
    /**
     * @param {HTMLElement} element
     * @param {string} attribute
     * @param {string} value '' removes the attribute
     */
    const label = (element, attribute, value) => {
        if (element.getAttribute(attribute) === (value || null)) return;
        if (value) element.setAttribute(attribute, value);
        else element.removeAttribute(attribute);
    };

    // The entries the list shows.
    /** @type {string[]} */
    let shownEntries = [];

    // Shows the model's view in the controls. Only what changed is written (a cursor move changes the
    // readout, the bar and two columns of a plot), so the browser restyles and repaints no more than that;
    // only a plot whose bitmap changed is repainted.
    function show() {
        const v = bench.view();
        showing = true;
        try {
            rg_Type.setIndex(v.typeIndex);
            change(rg_Type, 'visible', v.typeSelectorVisible);

            if (shownEntries.length !== v.entries.length || shownEntries.some((e, i) => e !== v.entries[i])) {
                cbElements.replaceChildren(...v.entries.map(entry => new Option(entry)));
                shownEntries = v.entries;
            }
            change(cbElements, 'selectedIndex', v.entry);

            change(bbZoom, 'enabled', v.zoomEnabled);
            change(GroupBox3, 'hidden', !v.voltageGroupVisible);
            Voltage_Track.setPosition(v.voltagePosition);
            Voltage_Track.valueText = v.voltageLabel;
            if (Voltage_lb.textContent !== v.voltageLabel) Voltage_lb.textContent = v.voltageLabel;

            if (st_WaveLength.textContent !== v.readout) {
                fitText(st_WaveLength, v.readout, readoutRoom, { narrow: true });
            }
            // Read out as the desktop names it: what, the value, the unit.
            if (st_WaveLength.getAttribute('aria-label') !== v.readoutName)
                st_WaveLength.setAttribute('aria-label', v.readoutName);
            if (stTitle.textContent !== v.title) {
                fitText(stTitle, v.title, titleRoom);
                imGraphics.canvas.setAttribute('aria-label', v.plotName);
            }
            // No empty heading before the first plot.
            label(stTitle, 'aria-hidden', v.title === '' ? 'true' : '');
            label(imGraphics.canvas, 'aria-description', v.plotDescription);
            label(imZoom.canvas, 'aria-label', v.zoomName || zoomName);
            label(imZoom.canvas, 'aria-description', v.zoomDescription);
            if (hintOf(imGraphics.canvas) !== v.plotHint) setHint(imGraphics.canvas, v.plotHint, { tooltip: true });

            /** @type {[ScrollBar, number, number, boolean, string][]} */
            const bars = [[scbMain, v.mainBarMaximum, v.mainBarPosition, v.mainBarEnabled, v.mainCursorText],
                          [scbZoom, v.zoomBarMaximum, v.zoomBarPosition, v.zoomBarEnabled, v.zoomCursorText]];
            for (const [bar, maximum, position, enabled, valueText] of bars) {
                bar.setRange(0, maximum);
                bar.setPosition(position);
                bar.enabled = enabled;
                bar.valueText = valueText;
            }
            soundButton.pressed = v.soundOn;
            player.play(bench.takeTones());

            change(imX, 'hidden', !v.xCaptionVisible);
            // The y axis's caption that the plot shown names; the others stay hidden.
            for (const { name, picture } of yCaptions) change(picture, 'hidden', v.yCaption !== name);

            imGraphics.update(() => bench.updateGraphics(), () => bench.graphicsPixels(), graphicsSize.width,
                              graphicsSize.height);
            imZoom.update(() => bench.updateZoom(), () => bench.zoomPixels(), zoomSize.width, zoomSize.height);
            win.element.classList.toggle('bench-unzoomed', !v.zoomBarEnabled);
        } finally {
            showing = false;
        }
        if (following) followFinger(following);
        following = null;
        win.element.dispatchEvent(new CustomEvent('bench-shown'));
    }

    // In the compact arrangement the screen follows the finger: after "Получить" the title, the new plot
    // and the readout are in view (the readout first where not all of them fit), after "Увеличить" the
    // zoomed plot and its bar.
    /** @param {'plot' | 'zoom'} what */
    function followFinger(what) {
        if (!win.compact) return;
        const instant = /** @type {ScrollBehavior} */ ('instant');
        if (what === 'plot') {
            stTitle.scrollIntoView({ block: 'start', behavior: instant });
            const readout = /** @type {HTMLElement} */ (st_WaveLength.closest('.xw-groupbox') ?? st_WaveLength);
            if (readout.getBoundingClientRect().bottom > innerHeight) readout.scrollIntoView({ block: 'end', behavior: instant });
        } else {
            scbZoom.element.scrollIntoView({ block: 'end', behavior: instant });
            if (imZoom.canvas.getBoundingClientRect().top < 0) imZoom.canvas.scrollIntoView({ block: 'start', behavior: instant });
        }
    }

    // In the compact arrangement a tap on a plot, or a drag across it, places its cursor at that column
    // (the model says which position that is): one finger is enough for either cursor.
    placeByFinger(imGraphics, scbMain, graphicsSize.width, column => bench.mainCursorAt(column));
    placeByFinger(imZoom, scbZoom, zoomSize.width, column => bench.zoomCursorAt(column));
    /**
     * @param {PlotImage} image
     * @param {ScrollBar} bar
     * @param {number} width the bitmap's width
     * @param {(column: number) => number} cursorAt
     */
    function placeByFinger(image, bar, width, cursorAt) {
        let placing = false;
        const place = (/** @type {PointerEvent} */ event) => {
            const box = image.canvas.getBoundingClientRect();
            if (box.width === 0) return;
            const position = cursorAt(Math.floor(((event.clientX - box.left) / box.width) * width));
            if (position !== bar.position) bar.scrollTo(position);
        };
        image.canvas.addEventListener('pointerdown', event => {
            if (!win.compact || !bar.enabled || event.button !== 0) return;
            placing = true;
            image.canvas.setPointerCapture(event.pointerId);
            place(event);
        });
        image.canvas.addEventListener('pointermove', event => {
            if (placing) place(event);
        });
        for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
            image.canvas.addEventListener(type, () => (placing = false));
        }
    }

    // In the compact arrangement the readout's box stands in the plot's panel, beside the cursor's bar,
    // so that the controls' panel can be a column of its own (two columns on a wide screen); back in its
    // designed place otherwise.
    keepReadoutWithPlot(/** @type {HTMLElement} */ (controls.GroupBox2), /** @type {HTMLElement} */ (controls.Panel2));
    /**
     * @param {HTMLElement} readoutBox
     * @param {HTMLElement} plotPanel
     */
    function keepReadoutWithPlot(readoutBox, plotPanel) {
        const home = /** @type {HTMLElement} */ (readoutBox.parentElement);
        const next = readoutBox.nextSibling;
        win.element.addEventListener('xw-arrange', event => {
            if (/** @type {CustomEvent<boolean>} */ (event).detail) plotPanel.append(readoutBox);
            else home.insertBefore(readoutBox, next);
        });
    }

    bench.FormCreate(graphicsSize.width, graphicsSize.height, zoomSize.width, zoomSize.height);
    show();

    return {
        model: bench,
        window: win,
        // What choosing a work writes into the bench ({ spectrumType, hideTypeSelector }, the model's
        // chooseWork), as the model writes it.
        /** @param {XrayCore.WorkChoice} choice */
        writeChoice(choice) {
            bench.writeChoice(choice.spectrumType, choice.hideTypeSelector);
            show();
        },
        // The bench as an earlier session left it ({ element, type, voltage, unknown, plotted }); false,
        // and nothing changed, for a state the model refuses.
        /** @param {XrayCore.BenchState} state */
        restore(state) {
            const done = bench.restore(state.element, state.type, state.voltage, state.unknown, state.plotted);
            show();
            return done;
        },
        // Shows the window (FormShow with the first argument) and resolves when it is closed.
        show(firstArgumentText = '') {
            const closed = win.show();
            soundButton.show(win.element);
            closed.then(() => {
                soundButton.remove();
                player.stop();
            });
            bench.FormShow(firstArgumentText);
            show();
            // The first stop of the Tab key takes the focus, as in a window just shown.
            [.../** @type {NodeListOf<HTMLElement>} */ (win.client.querySelectorAll('[tabindex="0"], select, button:not(:disabled)'))]
                .find(control => control.checkVisibility())?.focus({ preventScroll: true });
            return closed;
        },
    };
}
