// @ts-check
// In-page windows: a title bar with the caption and a close box, over a client area of a designed size in
// CSS pixels, centred in the viewport. A modal window makes everything behind it inert (no pointer, no
// keys, no focus, hidden from screen readers) until it closes.
//
// Where the page's largest window does not fit the viewport at its designed size (a phone, a small or
// zoomed-in browser window), every window takes the compact arrangement instead (compact.js): the window
// fills the viewport's width and its controls flow in a column, and the page scrolls up and down. It
// follows every resize and rotation, back to the designed arrangement where that fits again; a window
// shown at the designed arrangement in a viewport a little too small for it is scaled down as a whole
// (pointer positions inside it are taken back to designed pixels with scaleOf()). Focus behaves as in a
// desktop dialog: a press on something that takes no focus leaves the focus where it was, Tab and
// Shift+Tab go round within the front modal window, and the second click of a double-click on a button that closed a window does not reach what lies behind.
//
//   const win = new Window({ caption: 'Заголовок', width: 741, height: 392, modal: true });
//   place(control, win.client, left, top, width, height);   // children at designed places
//   const result = await win.show();                         // resolves with close()'s argument
//
// A close request (the close box, or requestClose() from code) asks `onCloseRequest`, when given; it
// returns false to keep the window open. Without it the window closes with `closeResult`, the model's
// result for a closed window (a description's closeResult).

import { isCompact } from './compact.js';
import { siteFile } from './site_file.js';
import { text } from './texts.js';

// Puts `element` into `parent` at a designed place, in CSS pixels from the parent's client area.
/**
 * @template {HTMLElement} E
 * @param {E} element
 * @param {HTMLElement} parent
 * @param {number} left
 * @param {number} top
 * @param {number} width
 * @param {number} height
 * @returns {E}
 */
export function place(element, parent, left, top, width, height) {
    Object.assign(element.style, {
        position: 'absolute',
        left: `${left}px`,
        top: `${top}px`,
        width: `${width}px`,
        height: `${height}px`,
    });
    element.classList.add('xw-placed');
    parent.append(element);
    return element;
}

// Makes an element of `tag` with the class names given, and optional text.
/**
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag
 * @param {string} [className]
 * @param {string} [text]
 * @returns {HTMLElementTagNameMap[K]}
 */
export function make(tag, className = '', text = '') {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text) element.textContent = text;
    return element;
}

// How much `element` is shown scaled (1: at its designed size), from its box on the screen.
/**
 * @param {HTMLElement} element
 * @returns {number}
 */
export function scaleOf(element) {
    const width = element.offsetWidth;
    return width > 0 ? element.getBoundingClientRect().width / width : 1;
}

// The controls that Tab stops at inside `root`, in document order (the page uses no positive tabindex).
/**
 * @param {HTMLElement} root
 * @returns {HTMLElement[]}
 */
export function tabStops(root) {
    // A button, list, text box or input can be disabled; an element with a tabindex has no such property.
    const candidates = /** @type {NodeListOf<HTMLElement & { disabled?: boolean }>} */ (
        root.querySelectorAll('button, select, textarea, input, [tabindex]'));
    return [...candidates].filter(e => e.tabIndex >= 0 && !e.disabled && !e.inert && e.checkVisibility());
}

// Whether a press on `target` would move the focus to it (or to an ancestor that takes focus).
/**
 * @param {Element | null} target
 * @param {HTMLElement} root
 * @returns {boolean}
 */
function takesFocus(target, root) {
    for (let e = target; e && e !== root.parentElement; e = e.parentElement) {
        if (e.matches('button:not(:disabled), select:not(:disabled), textarea, input, label, [tabindex]'))
            return true;
    }
    return false;
}

// The modal windows shown, the front one last.
/** @type {Window[]} */
const shownModals = [];

// Tab and Shift+Tab go round the front modal window's stops, also when the focus was lost to the page.
document.addEventListener('keydown', event => {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const front = shownModals.at(-1);
    if (!front) return;
    const stops = tabStops(front.element);
    if (stops.length === 0) {
        event.preventDefault();
        return;
    }
    // The focus is always on one of the page's HTML elements (the body when nothing else has it).
    const at = stops.indexOf(/** @type {HTMLElement} */ (document.activeElement));
    const inside = front.element.contains(document.activeElement);
    let to = null;
    if (event.shiftKey) {
        if (at === 0 || !inside) to = stops.at(-1);
    } else if (at === stops.length - 1 || !inside) {
        to = stops[0];
    }
    if (to) {
        event.preventDefault();
        to.focus();
    }
});

// After a click closed a window, the rest of that double-click (or double tap) is swallowed: it would
// otherwise land on whatever the closed window covered. A press counts as the rest while it comes
// within the double-click time and near the place of the click.
const doubleClickMs = 500;
const doubleClickRoom = 16;
/** @type {MouseEvent | null} */
let clickNow = null;     // the click being dispatched, if any
/** @type {{ event: MouseEvent, time: number, x: number, y: number } | null} */
let closedByClick = null;

window.addEventListener('click', event => {
    clickNow = event;
    setTimeout(() => {
        if (clickNow === event) clickNow = null;
    });
}, true);

for (const type of ['pointerdown', 'mousedown', 'touchstart', 'pointerup', 'mouseup', 'touchend', 'click',
                    'dblclick']) {
    window.addEventListener(type, event => {
        if (!closedByClick || event === closedByClick.event) return;
        const point = /** @type {TouchEvent} */ (event).changedTouches?.[0] ?? /** @type {MouseEvent} */ (event);
        const near = Math.abs(point.clientX - closedByClick.x) <= doubleClickRoom &&
            Math.abs(point.clientY - closedByClick.y) <= doubleClickRoom;
        if (event.timeStamp - closedByClick.time > doubleClickMs || !near) {
            closedByClick = null;
            return;
        }
        if (event.cancelable) event.preventDefault();
        event.stopImmediatePropagation();
    }, { capture: true, passive: false });
}

let nextId = 1;
/**
 * @param {string} prefix
 * @returns {string}
 */
export function uniqueId(prefix) {
    return `${prefix}-${nextId++}`;
}

/** What a window's close() gives: the model's modal result (a ModalResult value), or null. */
/** @typedef {number | null} CloseResult */

export class Window {
    /**
     * @param {object} options
     * @param {string} options.caption
     * @param {number} options.width the client area's designed width
     * @param {number} options.height
     * @param {boolean} [options.modal]
     * @param {(() => boolean | void) | null} [options.onCloseRequest] false keeps the window open
     * @param {boolean} [options.closable] whether it has a close box
     * @param {CloseResult} [options.closeResult] what a close request closes it with
     * @param {string | null} [options.icon] the title bar's icon's path in the site
     */
    constructor({ caption, width, height, modal = true, onCloseRequest = null, closable = true,
                  closeResult = null, icon = null }) {
        this.modal = modal;
        this.onCloseRequest = onCloseRequest;
        this.closeResult = closeResult;
        this.element = make('div', 'xw-window');
        this.element.setAttribute('role', 'dialog');
        if (modal) this.element.setAttribute('aria-modal', 'true');
        const captionId = uniqueId('xw-caption');
        this.element.setAttribute('aria-labelledby', captionId);

        this.titleBar = make('div', 'xw-titlebar');
        if (icon) {
            const image = make('img', 'xw-titleicon');
            image.src = siteFile(icon);
            image.alt = '';
            this.titleBar.append(image);
        }
        this.captionElement = make('span', 'xw-caption', caption);
        this.captionElement.id = captionId;
        this.titleBar.append(this.captionElement);
        if (closable) {
            const close = make('button', 'xw-closebox');
            close.type = 'button';
            // A Tab stop (unlike the desktop's), so that a keyboard user can close the window too.
            close.setAttribute('aria-label', text('page.window.close'));
            close.addEventListener('click', () => this.requestClose());
            this.titleBar.append(close);
        }

        this.client = make('div', 'xw-client');
        this.client.style.width = `${width}px`;
        this.client.style.height = `${height}px`;
        this.element.append(this.titleBar, this.client);

        this.backdrop = modal ? make('div', 'xw-backdrop') : null;
        /** @type {HTMLElement[]} */
        this.inerted = [];
        /** @type {Promise<CloseResult> | null} */
        this.closed = null;
        /** @type {((result: CloseResult) => void) | null} */
        this.resolveClosed = null;
        this.compact = false;
        this.onResize = () => this.centre();

        // A press on the window or around it that would take no focus leaves it where it is.
        const keepFocus = (/** @type {MouseEvent} */ event) => {
            if (!takesFocus(/** @type {Element | null} */ (event.target), this.element)) event.preventDefault();
        };
        this.element.addEventListener('mousedown', keepFocus);
        this.backdrop?.addEventListener('mousedown', event => event.preventDefault());
    }

    get caption() {
        return this.captionElement.textContent;
    }

    set caption(text) {
        this.captionElement.textContent = text;
    }

    // Shows the window centred; resolves when it closes, with close()'s argument.
    /** @returns {Promise<CloseResult>} */
    show() {
        if (this.closed) return this.closed;
        if (this.modal) {
            // Everything already on the page stops reacting; what was inert before stays so afterwards.
            for (const sibling of /** @type {HTMLCollectionOf<HTMLElement>} */ (document.body.children)) {
                if (!sibling.inert) {
                    sibling.inert = true;
                    this.inerted.push(sibling);
                }
            }
            if (this.backdrop) document.body.append(this.backdrop);
        }
        document.body.append(this.element);
        if (this.modal) shownModals.push(this);
        this.centre();
        // A compact window is read from its top.
        if (this.compact && !this.element.classList.contains('xw-messagebox')) window.scrollTo(0, 0);
        window.addEventListener('resize', this.onResize);
        window.visualViewport?.addEventListener('resize', this.onResize);
        this.closed = new Promise(resolve => (this.resolveClosed = resolve));
        return this.closed;
    }

    // Takes the arrangement that the viewport calls for; tells the window's parts (the event
    // 'xw-arrange', whose detail is whether it is compact) when that changes.
    /** @param {boolean} compact */
    arrange(compact) {
        document.documentElement.classList.toggle('xw-compact-page', compact);
        if (compact === this.compact) return;
        this.compact = compact;
        this.element.classList.toggle('xw-compact', compact);
        if (compact) {
            this.element.style.transform = '';
            this.element.style.left = '';
            this.element.style.top = '';
            this.element.dataset.scale = '1';
        }
        this.element.dispatchEvent(new CustomEvent('xw-arrange', { detail: compact }));
    }

    // At the designed size where the window fits, at whole CSS pixels (a half-pixel offset would
    // resample the plots and blur the text); otherwise scaled down as a whole to the viewport; or, where
    // the page is compact, in the compact arrangement.
    centre() {
        // The smaller of the two measures: a desktop scroll bar takes room from innerWidth, and a phone's
        // address bar from innerHeight.
        const viewWidth = Math.min(document.documentElement.clientWidth || Infinity, window.innerWidth);
        const viewHeight = Math.min(document.documentElement.clientHeight || Infinity, window.innerHeight);
        this.arrange(isCompact(viewWidth, viewHeight));
        if (this.compact) return;
        const width = this.element.offsetWidth;
        const height = this.element.offsetHeight;
        const scale = Math.min(1, viewWidth / width, viewHeight / height);
        if (scale < 1) {
            this.element.style.transform = `scale(${scale})`;
            this.element.style.left = `${(viewWidth - width * scale) / 2}px`;
            this.element.style.top = `${(viewHeight - height * scale) / 2}px`;
        } else {
            this.element.style.transform = '';
            this.element.style.left = `${Math.floor((viewWidth - width) / 2)}px`;
            this.element.style.top = `${Math.floor((viewHeight - height) / 2)}px`;
        }
        this.element.dataset.scale = String(scale);
    }

    // A close request by the user: the handler may keep the window open.
    requestClose() {
        if (!this.resolveClosed) return;
        if (this.onCloseRequest) {
            if (this.onCloseRequest() === false) return;
        }
        this.close(this.closeResult);
    }

    /** @param {CloseResult} result */
    close(result) {
        if (!this.resolveClosed) return;
        if (clickNow && clickNow.detail > 0) {
            closedByClick = { event: clickNow, time: clickNow.timeStamp, x: clickNow.clientX, y: clickNow.clientY };
        }
        const index = shownModals.indexOf(this);
        if (index >= 0) shownModals.splice(index, 1);
        window.removeEventListener('resize', this.onResize);
        window.visualViewport?.removeEventListener('resize', this.onResize);
        this.element.remove();
        this.backdrop?.remove();
        for (const sibling of this.inerted) sibling.inert = false;
        this.inerted = [];
        const resolve = this.resolveClosed;
        this.resolveClosed = null;
        resolve(result);
    }
}
