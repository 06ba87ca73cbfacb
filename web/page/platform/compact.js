// @ts-check
// The compact arrangement of the page's windows, for a phone or a zoomed-in page: the same controls, texts
// and names as the designed window, flowed in one column with readable texts (16 CSS px or more) and
// finger-sized targets (44 × 44 px or more, 8 px apart). compact.css says how each kind looks in it.
//
// The rule: the page is compact on a touch screen (a coarse pointer), and wherever its largest designed
// window (the bench's) would be shown smaller than its designed size, in a viewport too narrow or too short
// for it, the browser's zoom included (zooming in makes the viewport's CSS pixels fewer). Every window of the page then takes the compact
// arrangement, so that a box over a window, or the next window, reads and works alike.
//
// The arrangement itself comes from the window's description (platform/window_builder.js calls flowControls):
// each parent's controls flow top down in its column, row by row, as the model numbers the rows (or in
// the order of the description); two controls of one row stand side by side, the one designed wider
// taking the room the other leaves; a panel lends its controls
// to its parent's column; a picture that the model lays over another control (an axis caption over its
// plot) lies over it at its designed offset, scaled with it.
//
//   noteDesignedWindow(width, height);   // a window of the page, its outer size at the designed arrangement
//   isCompact(viewWidth, viewHeight)     // whether the page is compact in a viewport of that size

// The largest outer size of a window the page shows, in CSS pixels.
const largest = { width: 0, height: 0 };

/**
 * @param {number} width
 * @param {number} height
 */
export function noteDesignedWindow(width, height) {
    largest.width = Math.max(largest.width, width);
    largest.height = Math.max(largest.height, height);
}

// A touch screen's device: a finger, whatever the screen's size, gets the texts and targets of the compact
// arrangement.
export function coarsePointer() {
    return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;
}

/**
 * @param {number} viewWidth
 * @param {number} viewHeight
 * @param {boolean} [touch] whether the device's pointer is a finger
 * @returns {boolean}
 */
export function isCompact(viewWidth, viewHeight, touch = coarsePointer()) {
    return touch || viewWidth < largest.width || viewHeight < largest.height;
}

// The window's outer size from its description: the client area, the title bar and the frame.
/** @param {XrayCore.WindowDescription} description */
export function noteDescription(description) {
    const frame = description.titleBar ? 2 : 8;
    noteDesignedWindow(description.clientWidth + frame, description.clientHeight + frame + (description.titleBar ? 22 : 0));
}

const percent = (/** @type {number} */ part, /** @type {number} */ whole) => `${(100 * part / whole).toFixed(4)}%`;

// Writes the compact arrangement of the controls of `description` into their elements (`elementOf(name)`),
// as CSS custom properties and classes that only compact.css reads: the designed look stays as it is.
/**
 * @param {XrayCore.WindowDescription} description
 * @param {(name: string) => HTMLElement} elementOf
 * @returns {{ aspect?: number }}
 */
export function flowControls(description, elementOf) {
    const byName = new Map(description.controls.map(c => [c.name, c]));
    // A control that another names (its parent, what it lies over): a description naming none is the
    // model's fault, said as such.
    const named = (/** @type {string} */ name) => {
        const c = byName.get(name);
        if (!c) throw new Error(`window ${description.name} names no control ${name}`);
        return c;
    };
    const flat = (/** @type {XrayCore.ControlKind} */ kind) => kind === 'Panel' || kind === 'SunkenPanel';
    // The column a control flows in: its parent's, or the column its panel flows in.
    const columnOf = (/** @type {XrayCore.ControlDescription} */ c) => {
        let parent = c.parent;
        while (parent && flat(named(parent).kind)) parent = named(parent).parent;
        return parent;
    };
    /** @type {Map<string, XrayCore.ControlDescription[]>} */
    const rows = new Map();  // column + row -> the controls of that row, in description order
    for (const c of description.controls) {
        if (c.compactRow < 0 || c.compactOver) continue;
        const key = `${columnOf(c)}/${c.compactRow}`;
        rows.set(key, [...(rows.get(key) ?? []), c]);
    }
    for (const c of description.controls) {
        const element = elementOf(c.name);
        element.classList.add(`xw-kind-${c.kind}`);
        if (c.compactOver) {
            const under = named(c.compactOver);
            element.classList.add('xw-over');
            element.style.setProperty('--xw-over-left', percent(c.rect.left - under.rect.left, under.rect.width));
            element.style.setProperty('--xw-over-top', percent(c.rect.top - under.rect.top, under.rect.width));
            element.style.setProperty('--xw-over-width', percent(c.rect.width, under.rect.width));
            element.style.setProperty('--xw-aspect', `${c.rect.width} / ${c.rect.height}`);
            element.style.setProperty('--xw-row', String(under.compactRow + 1));
            continue;
        }
        if (c.kind === 'Image') {
            // A plot keeps the proportions of its bitmap at any width.
            element.style.setProperty('--xw-aspect', String(c.rect.width / c.rect.height));
        }
        if (c.compactRow < 0) continue;
        element.style.setProperty('--xw-row', String(c.compactRow + 1));
        // The loop above put every control of a row into it.
        const row = /** @type {XrayCore.ControlDescription[]} */ (rows.get(`${columnOf(c)}/${c.compactRow}`));
        if (row.length > 1) {
            // The designed wider one takes the room; the other stands beside it at the width it needs.
            const widest = row.reduce((a, b) => (b.rect.width > a.rect.width ? b : a));
            element.style.setProperty('--xw-column', c === widest ? '1' : '2');
            element.classList.add(c === widest ? 'xw-widest' : 'xw-beside');
        }
    }
    // The first plot sets the width of the column, so that in landscape the plot and its cursor's bar
    // show together.
    const plot = description.controls.find(c => c.kind === 'Image');
    if (plot) return { aspect: plot.rect.width / plot.rect.height };
    return {};
}
