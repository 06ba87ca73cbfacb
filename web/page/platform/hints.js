// @ts-check
// Hints of two parts, "short|long": a control's tooltip shows the short part, and a window's status bar
// shows the long part of the control under the pointer, or of its nearest enclosing control with a hint
// (nothing over controls without one). A hint without "|" is both parts. The long part keeps its leading
// blank, as the desktop shows it.
//
//   setHint(button, 'Получить спектр', { tooltip: true });
//   new HintStatus(win.element, statusBarTextElement);

import { scaleOf } from './window.js';

// The part before "|", or the whole hint.
/**
 * @param {string} hint
 * @returns {string}
 */
export function shortHint(hint) {
    const bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.slice(0, bar);
}

// The part after "|", or the whole hint.
/**
 * @param {string} hint
 * @returns {string}
 */
export function longHint(hint) {
    const bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.slice(bar + 1);
}

/**
 * @param {HTMLElement} element
 * @returns {string}
 */
export function hintOf(element) {
    return element.dataset.hint ?? '';
}

// Gives `element` a hint; with `tooltip` its short part also shows in a tooltip. A status bar showing the
// element's hint is told of the change, so the new text shows at once under a resting pointer.
/**
 * @param {HTMLElement} element
 * @param {string} hint "short|long", or one text for both
 * @param {object} [options]
 * @param {boolean} [options.tooltip]
 */
export function setHint(element, hint, { tooltip = false } = {}) {
    element.dataset.hint = hint;
    if (tooltip) element.dataset.tooltip = 'true';
    else delete element.dataset.tooltip;
    element.setAttribute('aria-description', longHint(hint).trim());
    element.dispatchEvent(new CustomEvent('xw-hintchange', { bubbles: true }));
}

const tooltipDelayMs = 500;
const tooltipLifeMs = 5000;

// Keeps a status bar showing the long hint of what the pointer is over inside `root`, and shows the
// tooltips of the controls that have them.
export class HintStatus {
    /**
     * @param {HTMLElement} root
     * @param {HTMLElement} statusText the status bar's element that shows the long hint
     */
    constructor(root, statusText) {
        this.root = root;
        this.statusText = statusText;
        /** @type {HTMLElement | null} the hinted element under the pointer */
        this.under = null;
        this.tooltip = document.createElement('div');
        this.tooltip.className = 'xw-tooltip';
        this.tooltip.setAttribute('role', 'tooltip');
        this.tooltip.hidden = true;
        root.append(this.tooltip);
        this.timer = 0;
        this.lastPointer = { x: 0, y: 0 };

        root.addEventListener('pointermove', event => {
            if (event.pointerType === 'touch') return;
            this.lastPointer = { x: event.clientX, y: event.clientY };
            this.pointerOver(/** @type {HTMLElement | null} */ (event.target));
        });
        root.addEventListener('pointerleave', event => {
            if (event.pointerType !== 'touch') this.pointerOver(null);
        });
        // A finger has no hover and no tooltips: touching a control shows its long hint in the status bar,
        // until the next touch.
        root.addEventListener('pointerdown', event => {
            this.hideTooltip();
            if (event.pointerType === 'touch') {
                this.under = this.hinted(/** @type {HTMLElement | null} */ (event.target));
                this.show();
            }
        });
        root.addEventListener('keydown', () => this.hideTooltip());
        root.addEventListener('xw-hintchange', () => this.show());
    }

    // The nearest element from `target` up to the root that has a hint.
    /**
     * @param {HTMLElement | null} target
     * @returns {HTMLElement | null}
     */
    hinted(target) {
        for (let e = target; e && e !== this.root.parentElement; e = e.parentElement) {
            if (e.dataset?.hint !== undefined) return e;
            if (e === this.root) break;
        }
        return null;
    }

    /** @param {HTMLElement | null} target */
    pointerOver(target) {
        if (target === this.tooltip) return;
        const hinted = target ? this.hinted(target) : null;
        if (hinted !== this.under) {
            this.under = hinted;
            this.hideTooltip();
            if (hinted?.dataset.tooltip) {
                this.timer = setTimeout(() => this.showTooltip(), tooltipDelayMs);
            }
        }
        this.show();
    }

    show() {
        const text = this.under && this.under.isConnected ? longHint(hintOf(this.under)) : '';
        if (this.statusText.textContent !== text) this.statusText.textContent = text;
        if (!this.tooltip.hidden && this.under) this.tooltip.textContent = shortHint(hintOf(this.under));
    }

    showTooltip() {
        if (!this.under) return;
        this.tooltip.textContent = shortHint(hintOf(this.under));
        this.tooltip.hidden = false;
        // Below and to the right of the pointer, inside the window (in its designed pixels: the window may
        // be shown scaled).
        const box = this.root.getBoundingClientRect();
        const scale = scaleOf(this.root);
        const x = Math.round((this.lastPointer.x - box.left) / scale + 2);
        const y = Math.round((this.lastPointer.y - box.top) / scale + 20);
        const maxX = Math.max(0, this.root.clientWidth - this.tooltip.offsetWidth - 2);
        this.tooltip.style.left = `${Math.min(x, maxX)}px`;
        this.tooltip.style.top = `${y}px`;
        this.timer = setTimeout(() => this.hideTooltip(), tooltipLifeMs);
    }

    hideTooltip() {
        clearTimeout(this.timer);
        if (!this.tooltip.hidden) this.tooltip.hidden = true;
    }
}
