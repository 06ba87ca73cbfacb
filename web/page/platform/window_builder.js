// @ts-check
// The one builder of the page's windows: the controls of a window described by the model (the module's
// windowDescription(name): client size, caption, font, and each control's kind, designed name, parent,
// rectangle, text, hint, accessible name and Tab order), built into an in-page window. How each kind looks
// and behaves in the page is decided here, once for every window; a window adds only what its model shows.
//
//   const { win, controls } = buildWindow(core.windowDescription('form_Main'), {
//       icon: 'pictures/icon32.png',
//       on: { bbGo: () => ..., scbMain: position => ... },   // the user's actions, by designed name
//                                      // (a button with a modal result then closes the window with it)
//       settings: core.aboutTexts(),   // the texts that build settings give, by the names the controls use
//   });
import { Button } from './button.js';
import { flowControls, noteDescription } from './compact.js';
import { Grid } from './grid.js';
import { comboBox } from './combo_box.js';
import { HintStatus, setHint } from './hints.js';
import { PageControl } from './page_control.js';
import { RadioGroup, groupBox } from './radio_group.js';
import { ScrollBar, TrackBar } from './scroll_bar.js';
import { siteFile } from './site_file.js';
import { fitText, sansFamily, textWidth } from './fit_texts.js';
import { pictureFile, text } from './texts.js';
import { Window, make, place } from './window.js';

// A canvas that shows a plot bitmap 1:1: one canvas pixel per bitmap pixel and per CSS pixel, scaled by
// whole device pixels without smoothing.
export class PlotImage {
    /**
     * @param {number} width
     * @param {number} height
     * @param {string} accessibleName
     */
    constructor(width, height, accessibleName) {
        this.canvas = make('canvas', 'xw-plot');
        this.canvas.width = width;
        this.canvas.height = height;
        this.canvas.setAttribute('role', 'img');
        this.canvas.setAttribute('aria-label', accessibleName);
        this.context = /** @type {CanvasRenderingContext2D} */ (this.canvas.getContext('2d'));
        this.element = this.canvas;
        /** @type {ImageData | undefined} */
        this.image = undefined;
    }

    // Puts the pixels that changed into the canvas: `update` brings the model's RGBA copy up to date and
    // names the changed rectangle (null: none), `pixels` is that copy.
    /**
     * @param {() => XrayCore.PixelRect | null} update
     * @param {() => Uint8Array<ArrayBuffer>} pixels
     * @param {number} width
     * @param {number} height
     */
    update(update, pixels, width, height) {
        const changed = update();
        if (!changed) return;
        // The copy stays where it is in the module's memory, which never grows: one image over it serves
        // every update.
        if (!this.image || this.image.width !== width || this.image.height !== height ||
            this.image.data.byteLength === 0) {
            const bytes = pixels();
            this.image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length),
                                       width, height);
        }
        this.context.putImageData(this.image, 0, 0, changed.x, changed.y, changed.width, changed.height);
    }
}

// A colour of a description, 0xRRGGBB, in CSS.
const cssColour = (/** @type {number} */ value) => `#${value.toString(16).padStart(6, '0')}`;

// A control's own font, as CSS: its size and weight in the windows' sans-serif.
const controlFont = (/** @type {XrayCore.ControlDescription} */ c) => `${c.bold ? 'bold ' : 'normal '}${c.fontPixels}px ${sansFamily}`;

// Builds one control of kind `c.kind`; returns what the window keeps of it (an element, or an object
// with .element). `textOf(c)` is the control's text.
/**
 * @param {XrayCore.ControlDescription} c
 * @param {Handlers} on
 * @param {Window} win
 * @param {(c: XrayCore.ControlDescription) => string} textOf
 */
function buildControl(c, on, win, textOf) {
    const handler = on[c.name] ?? (() => {});
    switch (c.kind) {
    case 'Panel': {
        const panel = make('div', 'xw-panel');
        panel.setAttribute('role', 'group');
        return panel;
    }
    case 'SunkenPanel': {
        const pane = make('div', 'xw-sunkenpanel');
        pane.setAttribute('role', 'group');
        return pane;
    }
    case 'StatusBar': {
        const bar = make('div', 'xw-statusbar');
        const panel = make('div', 'xw-statuspanel');
        panel.setAttribute('role', 'status');
        bar.append(panel);
        new HintStatus(win.element, panel);
        return { element: bar, panel };
    }
    case 'GroupBox': {
        const box = groupBox(textOf(c));
        if (c.fontPixels) {
            box.style.font = controlFont(c);
            /** @type {HTMLElement} */ (box.querySelector('.xw-groupcaption')).style.font = controlFont(c);
        }
        return box;
    }
    case 'RadioGroup': {
        // Items whose texts the model gives are made empty, as many as it says.
        const items = c.items.length ? c.items.map(text) : Array(c.itemCount).fill('');
        return new RadioGroup({ caption: text(c.text), items, index: c.itemIndex, onChange: handler,
                                columns: c.columns });
    }
    case 'ComboBox':
        return comboBox(c.name, handler);
    case 'Label': {
        // A label for another control names it for a screen reader, and a click on it focuses that control.
        const label = make(c.buddy ? 'label' : 'span', c.centred ? 'xw-label xw-centred' : 'xw-label', textOf(c));
        if (c.buddy) /** @type {HTMLLabelElement} */ (label).htmlFor = c.buddy;
        if (c.bold) label.style.fontWeight = 'bold';
        return label;
    }
    case 'Readout': {
        const readout = make('div', 'xw-sunken xw-readout');
        readout.setAttribute('role', 'status');
        return readout;
    }
    case 'Button': {
        // A button with a modal result closes its window with it once its handler has run, unless the
        // handler says false (it asks first, and closes the window itself).
        const onClick = c.modalResult ? () => {
            if (handler() === false) return;
            win.close(c.modalResult);
        } : handler;
        const button = new Button({ caption: textOf(c),
                                    picture: c.picture ? `pictures/${pictureFile(`${c.picture}.png`)}` : null,
                                    onClick });
        if (c.fontPixels) button.element.style.font = controlFont(c);
        return button;
    }
    case 'ScrollBar':
        return new ScrollBar({ width: c.rect.width, height: c.rect.height, name: text(c.accessibleName),
                               smallStep: 1, largeStep: c.pageStep, enabled: !c.disabled, onScroll: handler });
    case 'TrackBar':
        return new TrackBar({ width: c.rect.width, height: c.rect.height, name: text(c.accessibleName), min: 0,
                              max: c.maximum, smallStep: 1, largeStep: c.pageStep, onScroll: handler });
    case 'Image':
        return new PlotImage(c.rect.width, c.rect.height, text(c.accessibleName));
    case 'CaptionPicture': {
        // Drawn unscaled at its control's top-left corner, on its own white.
        const image = make('img', 'xw-captionpicture');
        image.src = siteFile(`pictures/${pictureFile(`${c.picture}.png`)}`);
        return image;
    }
    case 'Divider':
        return make('div', 'xw-divider');
    case 'Bevel':
        return make('div', 'xw-bevel');
    case 'Title': {
        const title = make('div', 'xw-title');
        title.setAttribute('role', 'heading');
        title.setAttribute('aria-level', '1');
        return title;
    }
    case 'PageControl':
        // The captions and the order of the pages are the model's (set); `handler` hears the page chosen.
        return new PageControl({ name: text(c.accessibleName), onSelect: handler });
    case 'TabPage':
        return make('div');
    case 'Memo': {
        const memo = make('textarea', 'xw-memo');
        memo.readOnly = true;
        return memo;
    }
    case 'PictureLetter':
        return make('div', 'xw-pictureletter', textOf(c));
    case 'AnswerPicture': {
        const image = make('img', 'xw-answerpicture');
        image.src = siteFile(`pictures/${pictureFile(`${c.picture}.png`)}`);
        image.draggable = false;
        // The compact arrangement shows it up to half as large again.
        image.style.setProperty('--xw-natural-width', String(c.pictureWidth));
        return image;
    }
    case 'Grid':
        return new Grid(c.items.map(text), handler);
    case 'Edit': {
        const edit = make('input', 'xw-edit');
        edit.type = 'text';
        if (c.maximum) edit.maxLength = c.maximum;
        edit.addEventListener('input', () => handler(edit.value));
        return edit;
    }
    default:
        throw new Error(`no control of kind ${c.kind}`);
    }
}

// What a screen reader calls a control of each kind: where the kind says it in its own way (an image's
// alt text, a divider that is only decoration, a title named by its text, a bar named when built).
/**
 * @param {XrayCore.ControlDescription} c
 * @param {any} built what buildControl made of it, of the type its kind gives
 * @param {HTMLElement} element
 */
function nameControl(c, built, element) {
    if (!c.accessibleName) return;
    const name = text(c.accessibleName);
    switch (c.kind) {
    case 'StatusBar':
        built.panel.setAttribute('aria-label', name);
        return;
    case 'CaptionPicture':
        /** @type {HTMLImageElement} */ (element).alt = name;
        return;
    case 'Divider':
    case 'Bevel':
        element.setAttribute('aria-hidden', 'true');
        return;
    case 'PageControl':
        return;
    case 'Grid':
        built.table.setAttribute('aria-label', name);
        return;
    case 'Title':
    case 'ScrollBar':
    case 'TrackBar':
    case 'Image':
        return;
    default:
        element.setAttribute('aria-label', name);
    }
}

// Labels with a room: each in its designed font when its text fits, else by the windows' one rule; the
// labels of a font group all in the one font in which the longest of their texts fits. A fitted label's
// line is three pixels taller than its font.
/**
 * @param {XrayCore.WindowDescription} description
 * @param {Controls} controls
 * @param {(c: XrayCore.ControlDescription) => string} textOf
 */
function fitLabels(description, controls, textOf) {
    const groups = new Map();
    for (const c of description.controls) {
        if (c.kind !== 'Label' || !c.room) continue;
        const key = c.fontGroup || c.name;
        groups.set(key, [...(groups.get(key) ?? []), c]);
    }
    for (const members of groups.values()) {
        const size = members[0].fontPixels || description.fontPixels;
        const weight = members[0].bold ? 'bold' : 'normal';
        const width = (/** @type {XrayCore.ControlDescription} */ c) => textWidth(textOf(c), size, sansFamily, weight);
        const longest = [...members].sort((a, b) => width(b) - width(a))[0];
        const probe = controls[longest.name];
        fitText(probe, textOf(longest), longest.room, { narrow: true, size, weight });
        const { fontFamily, fontSize } = probe.style;
        for (const c of members) {
            const label = controls[c.name];
            label.style.fontFamily = fontFamily;
            label.style.fontSize = fontSize || `${size}px`;
            label.style.lineHeight = `${size + 3}px`;
            label.classList.add('xw-fitted');
            label.textContent = textOf(c);
        }
    }
}

/**
 * The user's actions, by the designed name of the control: a list's or a bar's gets the index or position,
 * a button's nothing (any: one table holds both, and each window writes its handlers' own types).
 */
/** @typedef {{ [name: string]: (value?: any) => unknown }} Handlers */
/**
 * What the builder made of each control, by designed name: its element, or an object with .element (any:
 * which one a name holds is its kind in the description, known when the page runs; each window names the
 * types of the controls it uses).
 */
/** @typedef {{ [name: string]: any }} Controls */

/**
 * @param {XrayCore.WindowDescription} description
 * @param {object} [options]
 * @param {string | null} [options.icon] the title bar's icon's path in the site
 * @param {boolean} [options.modal]
 * @param {Handlers} [options.on]
 * @param {XrayCore.AboutTexts} [options.settings] the texts that build settings give, by name
 * @returns {{ win: Window, controls: Controls }}
 */
export function buildWindow(description, { icon = null, modal = true, on = {}, settings = {} } = {}) {
    const win = new Window({ caption: text(description.caption), width: description.clientWidth,
                             height: description.clientHeight, modal, closable: description.closable,
                             closeResult: description.closeResult, icon });
    win.element.id = description.name;
    // The window's font, which its controls inherit (a button's and a list's through --xw-font).
    const font = `${description.fontPixels}px ${sansFamily}`;
    win.client.style.setProperty('--xw-font', font);
    win.client.style.font = font;
    if (!description.titleBar) {
        win.titleBar.hidden = true;
        win.element.classList.add('xw-frameless');
    }
    if (description.groundColour >= 0) {
        win.client.style.setProperty('--xw-face', cssColour(description.groundColour));
        win.client.style.background = cssColour(description.groundColour);
    }
    if (description.textColour >= 0) {
        win.client.style.setProperty('--xw-text', cssColour(description.textColour));
        win.client.style.color = cssColour(description.textColour);
    }
    const textOf = (/** @type {XrayCore.ControlDescription} */ c) => (c.setting ? settings[c.setting] ?? '' : c.text ? text(c.text) : '');
    /** @type {Controls} */
    const controls = {};
    for (const c of description.controls) {
        // Any of the kinds' types, each used as its kind allows.
        const built = /** @type {any} */ (buildControl(c, on, win, textOf));
        const element = built.element ?? built;
        element.dataset.name = c.name;
        nameControl(c, built, element);
        if (c.hint) setHint(element, text(c.hint), { tooltip: true });
        if (c.hidden) element.hidden = true;
        if (c.disabled && built instanceof Button) built.enabled = false;
        const parent = c.parent ? (controls[c.parent].element ?? controls[c.parent]) : win.client;
        // A tab page's place is its page control's.
        if (c.kind === 'TabPage') controls[c.parent].addPage(element);
        else place(element, parent, c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        controls[c.name] = built;
    }
    fitLabels(description, controls, textOf);
    // The compact arrangement, for when the page takes it.
    noteDescription(description);
    const { aspect } = flowControls(description, name => controls[name].element ?? controls[name]);
    if (aspect) {
        win.client.classList.add('xw-plotcolumn');
        win.client.style.setProperty('--xw-plot-aspect', String(aspect));
    }
    // Escape presses the window's cancel button, if it has one.
    if (description.cancelButton) {
        win.element.addEventListener('keydown', event => {
            if (event.key === 'Escape') {
                event.preventDefault();
                controls[description.cancelButton].element.click();
            }
        });
    }
    return { win, controls };
}
