// The bench's main window as an in-page window: the designed layout in CSS pixels, the desktop's texts,
// hints and pictures, and the bench model (from the WebAssembly module) behind every control. The window
// hands each user action to the model and then shows the model's view; it decides nothing itself.
//
//   const bench = createMainWindow(core);        // the model is created: FormCreate has run
//   bench.setTypeIndex(1); bench.hideTypeSelector();   // what the work chooser writes, if any
//   await bench.show(firstArgument);             // FormShow, then the window until it is closed
//
// or, in one call: await showMainWindow(core, { firstArgument, typeIndex, hideTypeSelector }).

import { Button } from '../platform/button.js';
import { pageCommandLine } from '../platform/command_line.js';
import { HintStatus, setHint, hintOf } from '../platform/hints.js';
import { RadioGroup, groupBox } from '../platform/radio_group.js';
import { ScrollBar, TrackBar } from '../platform/scroll_bar.js';
import { siteFile } from '../platform/site_file.js';
import { Window, make, place } from '../platform/window.js';

export const caption = 'Моделирование спектров излучения и поглощения';
export const clientWidth = 741;
export const clientHeight = 392;
// The image controls' designed sizes; the model sizes the bitmaps and the cursor ranges from them.
export const graphicsSize = { width: 384, height: 355 };
export const zoomSize = { width: 181, height: 355 };

// The window's fonts, before any text is measured: Liberation Sans and its narrow cut, from the site.
export async function loadFonts() {
    await Promise.all(["11px 'Liberation Sans'", "bold 12px 'Liberation Sans'", "11px 'Liberation Sans Narrow'"]
        .map(font => document.fonts.load(font, 'Ая0')));
}

// The decimal separator of the user's language, as the browser formats numbers for it.
export function decimalSeparator(locale = navigator.language) {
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

// A caption picture over the plot: drawn unscaled at its control's top-left corner, on its own white.
function captionPicture(parent, name, left, top, width, height, accessibleName) {
    const image = make('img', 'bench-caption');
    image.src = siteFile(`pictures/${name}.png`);
    image.alt = accessibleName;
    image.dataset.name = name;
    place(image, parent, left, top, width, height);
    image.hidden = true;
    return image;
}

function label(parent, text, left, top, width, height) {
    return place(make('span', 'xw-label', text), parent, left, top, width, height);
}

// Writes `text` into a box of fixed size, in the designed 11 px when it fits into `room` pixels, else
// (Liberation Sans Narrow first, when `narrow`) at the largest smaller size that fits, down to 7 px. Only
// the texts that can outgrow their boxes need it: the longest titles and the E-form readouts.
const sansFamily = "'Liberation Sans', sans-serif";
const narrowFamily = "'Liberation Sans Narrow', 'Liberation Sans', sans-serif";
const measureContext = document.createElement('canvas').getContext('2d');

function textWidth(text, size, family) {
    measureContext.font = `${size}px ${family}`;
    return measureContext.measureText(text).width;
}

function fitText(element, text, room, { narrow = false } = {}) {
    let family = sansFamily;
    let size = 11;
    if (textWidth(text, size, family) > room) {
        if (narrow) family = narrowFamily;
        while (size > 7 && textWidth(text, size, family) > room) --size;
    }
    element.style.fontFamily = family === sansFamily ? '' : family;
    element.style.fontSize = size === 11 ? '' : `${size}px`;
    element.textContent = text;
}

// A canvas that shows a plot bitmap 1:1: one canvas pixel per bitmap pixel and per CSS pixel, scaled by
// whole device pixels without smoothing.
class PlotImage {
    constructor(parent, left, top, size, accessibleName) {
        this.canvas = make('canvas', 'bench-plot');
        this.canvas.width = size.width;
        this.canvas.height = size.height;
        this.canvas.setAttribute('role', 'img');
        this.canvas.setAttribute('aria-label', accessibleName);
        place(this.canvas, parent, left, top, size.width, size.height);
        this.context = this.canvas.getContext('2d');
    }

    // Puts the pixels that changed into the canvas: `update` brings the model's RGBA copy up to date and
    // names the changed rectangle (null: none), `pixels` is that copy.
    update(update, pixels, width, height) {
        const changed = update();
        if (!changed) return;
        const bytes = pixels();
        const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length),
                                    width, height);
        this.context.putImageData(image, 0, 0, changed.x, changed.y, changed.width, changed.height);
    }
}

export function createMainWindow(core) {
    const bench = new core.BenchModel();
    bench.setDecimalSeparator(decimalSeparator());
    const win = new Window({ caption, width: clientWidth, height: clientHeight, modal: true,
                             icon: 'pictures/icon32.png' });
    win.element.classList.add('bench-window');
    win.element.id = 'form_Main';
    const client = win.client;
    client.style.background = '#ffffff';

    // Set while the view is being shown: the controls' own change handlers then pass nothing on.
    let showing = false;
    const controls = {};

    // ---- The title over both plots ----
    const stTitle = place(make('div', 'bench-title'), client, 171, 0, 571, 20);
    stTitle.setAttribute('role', 'heading');
    stTitle.setAttribute('aria-level', '1');
    controls.stTitle = stTitle;

    // ---- The parameter panel ----
    const Panel1 = place(make('div', 'bench-panel'), client, 0, 0, 170, 373);
    Panel1.setAttribute('role', 'group');
    Panel1.setAttribute('aria-label', 'Параметры спектра');

    const rg_Type = new RadioGroup({
        caption: 'Тип спектра',
        items: ['Спектр поглощения', 'Спектр излучения'],
        index: 0,
        onChange: index => {
            if (showing) return;
            bench.setTypeIndex(index);
            show();
        },
    });
    place(rg_Type.element, Panel1, 3, 7, 164, 65);

    const GroupBox1 = place(groupBox('Получить спектр'), Panel1, 3, 85, 164, 137);
    const cbElements = make('select', 'xw-select');
    cbElements.id = 'cbElements';
    // The label names the list for a screen reader, and a click on it focuses the list.
    const Label1 = place(make('label', 'xw-label', 'Элемент'), GroupBox1, 16, 20, 44, 13);
    Label1.htmlFor = cbElements.id;
    place(cbElements, GroupBox1, 16, 33, 131, 21);
    setHint(cbElements, 'Элемент', { tooltip: true });
    cbElements.addEventListener('change', () => {
        bench.cbElementsChange(cbElements.selectedIndex);
        show();
    });

    const bbGo = new Button({
        caption: 'Получить',
        picture: 'pictures/bbGo.png',
        onClick: () => {
            bench.bbGoClick();
            show();
        },
    });
    place(bbGo.element, GroupBox1, 28, 72, 107, 20);
    setHint(bbGo.element, 'Получить спектр', { tooltip: true });

    const bbZoom = new Button({
        caption: 'Увеличить',
        picture: 'pictures/bbZoom.png',
        onClick: () => {
            bench.bbZoomClick();
            show();
        },
    });
    place(bbZoom.element, GroupBox1, 28, 104, 107, 20);
    setHint(bbZoom.element, 'Показать увеличенный спектр', { tooltip: true });

    const GroupBox2 = place(groupBox('Длина волны'), Panel1, 3, 234, 164, 46);
    const st_WaveLength = place(make('div', 'xw-sunken bench-readout'), GroupBox2, 27, 19, 48, 16);
    st_WaveLength.setAttribute('role', 'status');
    st_WaveLength.setAttribute('aria-label', 'Длина волны');
    label(GroupBox2, 'Ангстрем', 80, 20, 49, 13);

    const GroupBox3 = place(groupBox('Напряжение'), Panel1, 3, 293, 164, 72);
    const Voltage_lb = label(GroupBox3, '', 26, 20, 59, 13);
    const Voltage_Track = new TrackBar({
        width: 121, height: 27, name: 'Напряжение', min: 0, max: core.voltagePositions - 1,
        smallStep: 1, largeStep: 2,
        onScroll: position => {
            bench.Voltage_TrackChange(position);
            show();
        },
    });
    place(Voltage_Track.element, GroupBox3, 20, 39, 121, 27);
    setHint(Voltage_Track.element, 'Напряжение', { tooltip: true });

    // ---- The plot pane ----
    const Panel2 = place(make('div', 'bench-plotpane'), client, 170, 0, 389, 373);
    const imGraphics = new PlotImage(Panel2, 1, 1, graphicsSize, 'Спектр');
    const imY = captionPicture(Panel2, 'imY', 24, 26, 43, 42, 'Ось ординат: k, коэффициент поглощения');
    const imX = captionPicture(Panel2, 'imX', 352, 296, 32, 30, 'Ось абсцисс: λ, длина волны');
    const spl = place(make('div', 'bench-divider'), Panel2, 385, 1, 3, 355);
    spl.setAttribute('aria-hidden', 'true');
    const imY2 = captionPicture(Panel2, 'imY2', 24, 26, 43, 42,
                                'Ось ординат: Iλ, спектральная плотность интенсивности');
    const scbMain = new ScrollBar({
        width: 387, height: 16, name: 'Курсор спектра', smallStep: 1, largeStep: 10, enabled: false,
        onScroll: position => {
            bench.scbMainScroll(position);
            show();
        },
    });
    place(scbMain.element, Panel2, 1, 356, 387, 16);
    setHint(scbMain.element, 'Измерение длины волны.', { tooltip: true });

    // ---- The zoomed plot ----
    const imZoom = new PlotImage(client, 560, 0, zoomSize, 'Увеличенный спектр');
    const scbZoom = new ScrollBar({
        width: 181, height: 16, name: 'Курсор увеличенного спектра', smallStep: 1, largeStep: 1,
        enabled: false,
        onScroll: position => {
            bench.scbZoomScroll(position);
            show();
        },
    });
    place(scbZoom.element, client, 560, 356, 181, 16);

    // ---- The status bar: one panel, the long hint of what the pointer is over ----
    const sb_Main = place(make('div', 'xw-statusbar'), client, 0, 373, 741, 19);
    const statusPanel = make('div', 'xw-statuspanel');
    statusPanel.setAttribute('role', 'status');
    statusPanel.setAttribute('aria-label', 'Подсказка');
    sb_Main.append(statusPanel);
    new HintStatus(win.element, statusPanel);

    // Shows the model's view in the controls; only a plot whose bitmap changed is repainted.
    function show() {
        const v = bench.view();
        showing = true;
        try {
            rg_Type.setIndex(v.typeIndex);
            rg_Type.visible = v.typeSelectorVisible;

            if (cbElements.options.length !== v.entries.length ||
                [...cbElements.options].some((o, i) => o.text !== v.entries[i])) {
                cbElements.replaceChildren(...v.entries.map(entry => new Option(entry)));
            }
            cbElements.selectedIndex = v.entry;

            bbZoom.enabled = v.zoomEnabled;
            GroupBox3.hidden = !v.voltageGroupVisible;
            Voltage_Track.setPosition(v.voltagePosition);
            Voltage_Track.valueText = v.voltageLabel;
            if (Voltage_lb.textContent !== v.voltageLabel) Voltage_lb.textContent = v.voltageLabel;

            if (st_WaveLength.textContent !== v.readout) fitText(st_WaveLength, v.readout, 44, { narrow: true });
            // Read out as the desktop names it: what, the value, the unit.
            st_WaveLength.setAttribute('aria-label', `Длина волны: ${v.readout} Ангстрем`);
            if (stTitle.textContent !== v.title) {
                fitText(stTitle, v.title, 567);
                imGraphics.canvas.setAttribute('aria-label', v.title ? `Спектр: ${v.title}` : 'Спектр');
            }
            if (hintOf(imGraphics.canvas) !== v.plotHint) setHint(imGraphics.canvas, v.plotHint, { tooltip: true });

            for (const [bar, maximum, position, enabled] of [
                [scbMain, v.mainBarMaximum, v.mainBarPosition, v.mainBarEnabled],
                [scbZoom, v.zoomBarMaximum, v.zoomBarPosition, v.zoomBarEnabled]]) {
                bar.setRange(0, maximum);
                bar.setPosition(position);
                bar.enabled = enabled;
            }

            imX.hidden = !v.xCaptionVisible;
            imY.hidden = !v.absorptionCaptionVisible;
            imY2.hidden = !v.emissionCaptionVisible;

            imGraphics.update(() => bench.updateGraphics(), () => bench.graphicsPixels(), graphicsSize.width,
                              graphicsSize.height);
            imZoom.update(() => bench.updateZoom(), () => bench.zoomPixels(), zoomSize.width, zoomSize.height);
        } finally {
            showing = false;
        }
        win.element.dispatchEvent(new CustomEvent('bench-shown'));
    }

    bench.FormCreate(graphicsSize.width, graphicsSize.height, zoomSize.width, zoomSize.height);
    show();

    return {
        model: bench,
        window: win,
        setTypeIndex(index) {
            bench.setTypeIndex(index);
            show();
        },
        hideTypeSelector() {
            bench.hideTypeSelector();
            show();
        },
        // Shows the window (FormShow with the first argument) and resolves when it is closed.
        show(firstArgumentText = '') {
            const closed = win.show();
            bench.FormShow(firstArgumentText);
            show();
            // The first stop of the Tab key takes the focus, as in a window just shown.
            [...win.client.querySelectorAll('[tabindex="0"], select, button:not(:disabled)')]
                .find(control => control.checkVisibility())?.focus();
            return closed;
        },
    };
}

// Shows the main window in a given mode and resolves when it is closed: `typeIndex` and
// `hideTypeSelector` as the work chooser writes them, then `firstArgument` as the command line gives it.
export async function showMainWindow(core, { firstArgument: argument = '', typeIndex = null,
                                             hideTypeSelector = false } = {}) {
    await loadFonts();
    const bench = createMainWindow(core);
    if (typeIndex !== null) bench.setTypeIndex(typeIndex);
    if (hideTypeSelector) bench.hideTypeSelector();
    return bench.show(argument);
}
