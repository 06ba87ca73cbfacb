// @ts-check
// Horizontal scroll bars and track bars with the desktop's keys and mouse.
//
// Each is made for its designed size (width, height in CSS pixels), at which it is then placed.
//   const bar = new ScrollBar({ width: 387, height: 16, name: 'Курсор', max: 364, smallStep: 1, largeStep: 10,
//                               onScroll: position => ... });
//   const track = new TrackBar({ width: 121, height: 27, name: 'Напряжение', max: 10, smallStep: 1, largeStep: 2,
//                                onScroll: position => ... });
//
// The keys: Left and Up a small step down, Right and Down a small step up, Page Up and Page Down a large
// step, Home and End to the ends. The mouse, a pen or a finger: a scroll bar's arrows step (repeating
// while held), a press in its channel pages toward the pointer (repeating until the thumb gets there),
// the thumb follows a drag; a track bar's channel pages toward the pointer and its slider follows a drag.
// A drag reports once a frame at most, the position under the pointer's last move, and its end at once.
// The wheel moves both by the desktop's steps: three small steps a notch, at most a large step at a time
// (with Ctrl or Shift, a large step); a scroll bar moves right as the wheel turns down, a track bar left.
//
// The handler gets the new position, already held to the range, before the bar moves there; it may set
// the bar's position itself (setPosition), otherwise the bar then moves to the position it reported. A
// scroll bar reports every notification, also one that leaves its position as it was (a step at an end);
// a track bar reports changes only. A disabled bar takes no focus and ignores the keys and the mouse.

import { make, scaleOf } from './window.js';

const repeatDelayMs = 400;
// The desktop's wheel: small steps per notch, and how much a notch is in each of the browser's delta modes
// (pixels, lines, pages).
const wheelSteps = 3;
const notchIn = [100, 3, 1];
const repeatEveryMs = 50;
// The room left and right of a track bar's channel.
const trackMargin = 8;

/**
 * What a scroll bar or a track bar is made with.
 * @typedef {object} BarOptions
 * @property {number} width the designed width in CSS pixels
 * @property {number} height the designed height
 * @property {string} [name] what a screen reader calls the bar
 * @property {number} [min]
 * @property {number} [max]
 * @property {number} [position]
 * @property {number} [smallStep]
 * @property {number} [largeStep]
 * @property {boolean} [enabled]
 * @property {((position: number) => void) | null} [onScroll]
 */

class Bar {
    // Each kind makes its channel and thumb, says which way the wheel turned down moves it, and gives the
    // designed widths of the channel and the thumb (measure() takes the laid-out ones).
    /** @type {HTMLElement} */ channel;
    /** @type {HTMLElement} */ thumb;
    /** @type {number} */ wheelDown;
    /** @type {number} */ channelWidth;
    /** @type {number} */ thumbWidth;
    // The frame that a drag's next move waits for (0: none).
    dragFrame = 0;
    // The pointer's x at a drag's last move, until the thumb follows it (null: it has).
    /** @type {number | null} */ dragX = null;

    /**
     * @param {object} options
     * @param {string} options.role
     * @param {string} options.className
     * @param {string} [options.name] what a screen reader calls the bar
     * @param {number} [options.min]
     * @param {number} [options.max]
     * @param {number} [options.position]
     * @param {number} [options.smallStep]
     * @param {number} [options.largeStep]
     * @param {((position: number) => void) | null} [options.onScroll]
     * @param {boolean} options.reportUnchanged
     */
    constructor({ role, className, name, min = 0, max = 0, position = 0, smallStep = 1, largeStep = 1,
                  onScroll = null, reportUnchanged }) {
        this.min = min;
        this.max = max;
        this.position = position;
        this.smallStep = smallStep;
        this.largeStep = largeStep;
        this.onScroll = onScroll;
        this.reportUnchanged = reportUnchanged;
        this.isEnabled = true;
        this.repeat = 0;
        this.element = make('div', className);
        this.element.setAttribute('role', role);
        this.element.setAttribute('aria-orientation', 'horizontal');
        if (name) this.element.setAttribute('aria-label', name);
        this.element.addEventListener('keydown', event => this.key(event));
        this.element.addEventListener('wheel', event => this.wheel(event), { passive: false });
        this.wheelRest = 0;
        this.element.addEventListener('pointerup', () => this.stopRepeat());
        this.element.addEventListener('pointercancel', () => this.stopRepeat());
        this.element.addEventListener('lostpointercapture', () => this.stopRepeat());
    }

    get enabled() {
        return this.isEnabled;
    }

    set enabled(on) {
        if (on === this.isEnabled && this.element.hasAttribute('aria-disabled')) return;
        this.isEnabled = on;
        this.element.classList.toggle('xw-disabled', !on);
        this.element.setAttribute('aria-disabled', String(!on));
        if (on) this.element.tabIndex = 0;
        else {
            this.element.removeAttribute('tabindex');
            if (document.activeElement === this.element) this.element.blur();
            this.stopRepeat();
        }
    }

    /**
     * @param {number} min
     * @param {number} max
     */
    setRange(min, max) {
        if (min === this.min && max === this.max) return;
        this.min = min;
        this.max = Math.max(min, max);
        this.position = this.clamp(this.position);
        this.render();
    }

    /** @param {number} position */
    setPosition(position) {
        this.positionSet = true;
        const to = this.clamp(position);
        if (to === this.position) return;
        this.position = to;
        this.render();
    }

    // What a screen reader says for the position, e.g. the quantity it sets; empty: the number.
    // Written only when it changes: setting even the same value makes the browser restyle.
    /** @param {string} text */
    set valueText(text) {
        if ((this.element.getAttribute('aria-valuetext') ?? '') === (text || '')) return;
        if (text) this.element.setAttribute('aria-valuetext', text);
        else this.element.removeAttribute('aria-valuetext');
    }

    /**
     * @param {number} position
     * @returns {number}
     */
    clamp(position) {
        return Math.min(this.max, Math.max(this.min, Math.round(position)));
    }

    // One notification of the user's action, with its new position.
    /** @param {number} position */
    scrollTo(position) {
        const to = this.clamp(position);
        if (to === this.position && !this.reportUnchanged) return;
        this.positionSet = false;
        this.onScroll?.(to);
        if (!this.positionSet) this.setPosition(to);
    }

    /** @param {KeyboardEvent} event */
    key(event) {
        if (!this.isEnabled || event.altKey || event.ctrlKey || event.metaKey) return;
        /** @type {{ [key: string]: (() => number) | undefined }} */
        const moves = {
            ArrowLeft: () => this.position - this.smallStep,
            ArrowUp: () => this.position - this.smallStep,
            ArrowRight: () => this.position + this.smallStep,
            ArrowDown: () => this.position + this.smallStep,
            PageUp: () => this.position - this.largeStep,
            PageDown: () => this.position + this.largeStep,
            Home: () => this.min,
            End: () => this.max,
        };
        const move = moves[event.key];
        if (!move) return;
        event.preventDefault();
        this.scrollTo(move());
    }

    // The wheel turned by `event`: whole steps move the bar, a remainder waits for the next turn the same
    // way. `wheelDown` is the sign of the move that turning the wheel down makes.
    /** @param {WheelEvent} event */
    wheel(event) {
        if (!this.isEnabled) return;
        event.preventDefault();
        const horizontal = Math.abs(event.deltaX) > Math.abs(event.deltaY);
        const notches = (horizontal ? event.deltaX : event.deltaY) / (notchIn[event.deltaMode] ?? 1);
        if (notches === 0) return;
        let steps;
        if (event.ctrlKey || event.shiftKey) {
            steps = Math.max(-this.largeStep, Math.min(this.largeStep, Math.trunc(notches * this.largeStep)));
            this.wheelRest = 0;
        } else {
            if (this.wheelRest !== 0 && Math.sign(this.wheelRest) !== Math.sign(notches)) this.wheelRest = 0;
            this.wheelRest += wheelSteps * notches * this.smallStep;
            steps = Math.max(-this.largeStep, Math.min(this.largeStep, Math.trunc(this.wheelRest)));
            this.wheelRest -= Math.trunc(this.wheelRest);
        }
        if (steps === 0) return;
        this.scrollTo(this.position + (horizontal ? 1 : this.wheelDown) * steps);
    }

    // Runs `step` now and then repeatedly while the button is held, as long as it returns true.
    /** @param {() => boolean} step */
    startRepeat(step) {
        this.stopRepeat();
        if (!step()) return;
        const again = () => {
            if (step()) this.repeat = setTimeout(again, repeatEveryMs);
        };
        this.repeat = setTimeout(again, repeatDelayMs);
    }

    stopRepeat() {
        clearTimeout(this.repeat);
        this.repeat = 0;
        // A drag ends where the pointer was last.
        if (this.dragging) this.dragTo();
        this.dragging = false;
    }

    // The channel's place on the screen and its scale.
    channelBox() {
        return { box: this.channel.getBoundingClientRect(), scale: scaleOf(this.channel) };
    }

    // The position whose thumb centre is nearest to the pointer's x in the channel, less `grab` designed
    // pixels (where the thumb was taken, from its centre). The window may be shown scaled.
    /**
     * @param {number} clientX
     * @param {number} [grab]
     * @param {{ box: DOMRect, scale: number }} [channel] the channel's place, when already taken
     * @returns {number}
     */
    positionAt(clientX, grab = 0, { box, scale } = this.channelBox()) {
        const travel = box.width / scale - this.thumbWidth;
        if (travel <= 0 || this.max === this.min) return this.min;
        const x = (clientX - box.left) / scale - grab - this.thumbWidth / 2;
        return this.clamp(this.min + (x / travel) * (this.max - this.min));
    }

    thumbLeft() {
        const travel = this.channelWidth - this.thumbWidth;
        if (this.max === this.min) return 0;
        return Math.round((travel * (this.position - this.min)) / (this.max - this.min));
    }

    // Presses in the channel beside the thumb page toward the pointer; the thumb itself is dragged.
    /** @param {PointerEvent} event */
    channelPress(event) {
        if (!this.isEnabled || event.button !== 0) return;
        event.preventDefault();
        this.element.focus();
        this.element.setPointerCapture(event.pointerId);
        if (event.target === this.thumb) {
            this.dragging = true;
            // Taken once: nothing but the thumb moves during a drag, and reading the layout at every move
            // would make the browser lay the page out anew each time.
            this.dragBox = this.channelBox();
            this.grab = (event.clientX - this.thumb.getBoundingClientRect().left) / this.dragBox.scale -
                this.thumbWidth / 2;
            this.dragX = null;
            return;
        }
        const target = this.positionAt(event.clientX);
        const direction = Math.sign(target - this.position);
        this.startRepeat(() => {
            const now = this.position;
            if (direction === 0 || (direction > 0 ? now >= target : now <= target)) return false;
            this.scrollTo(now + direction * this.largeStep);
            return this.position !== now;
        });
    }

    // A drag moves the thumb once a frame, to where the pointer was last, however many moves came.
    /** @param {PointerEvent} event */
    pointerMove(event) {
        if (!this.dragging || !this.isEnabled) return;
        this.dragX = event.clientX;
        this.dragFrame ||= requestAnimationFrame(() => this.dragTo());
    }

    dragTo() {
        cancelAnimationFrame(this.dragFrame);
        this.dragFrame = 0;
        if (!this.dragging || !this.isEnabled || this.dragX === null) return;
        const to = this.positionAt(this.dragX, this.grab, this.dragBox);
        this.dragX = null;
        if (to !== this.position) this.scrollTo(to);
    }

    setupChannel() {
        this.channel.addEventListener('pointerdown', event => this.channelPress(event));
        this.element.addEventListener('pointermove', event => this.pointerMove(event));
        // The channel and the thumb as laid out: the designed ones, or a compact arrangement's wider bar.
        // (A disabled scroll bar hides its thumb: the thumb is measured again once it shows.)
        const observer = new ResizeObserver(() => this.measure());
        observer.observe(this.channel);
        observer.observe(this.thumb);
    }

    measure() {
        const channel = this.channel.offsetWidth, thumb = this.thumb.offsetWidth;
        if (channel === 0 || thumb === 0 || (channel === this.channelWidth && thumb === this.thumbWidth)) return;
        this.channelWidth = channel;
        this.thumbWidth = thumb;
        this.render();
    }

    render() {
        for (const [name, value] of /** @type {[string, number][]} */ ([['aria-valuemin', this.min],
                                     ['aria-valuemax', this.max], ['aria-valuenow', this.position]])) {
            if (this.element.getAttribute(name) !== String(value)) this.element.setAttribute(name, String(value));
        }
        const left = `${this.thumbLeft()}px`;
        if (this.thumb.style.left !== left) this.thumb.style.left = left;
    }
}

export class ScrollBar extends Bar {
    /** @param {BarOptions} options */
    constructor(options) {
        super({ ...options, role: 'scrollbar', className: 'xw-scrollbar', reportUnchanged: true });
        this.wheelDown = 1;
        // No page size: the thumb is a plain square box.
        this.thumbWidth = 16;
        // The arrows are square boxes of the bar's height at both ends.
        this.channelWidth = options.width - 2 * options.height;
        const less = make('div', 'xw-scrollarrow xw-less');
        const more = make('div', 'xw-scrollarrow xw-more');
        this.channel = make('div', 'xw-scrollchannel');
        this.thumb = make('div', 'xw-scrollthumb');
        this.channel.append(this.thumb);
        this.element.append(less, this.channel, more);
        for (const [arrow, sign] of /** @type {[HTMLElement, number][]} */ ([[less, -1], [more, 1]])) {
            arrow.addEventListener('pointerdown', event => {
                if (!this.isEnabled || event.button !== 0) return;
                event.preventDefault();
                this.element.focus();
                this.element.setPointerCapture(event.pointerId);
                this.startRepeat(() => {
                    const now = this.position;
                    this.scrollTo(now + sign * this.smallStep);
                    return this.position !== now;
                });
            });
        }
        this.setupChannel();
        this.enabled = options.enabled ?? true;
        this.render();
    }
}

export class TrackBar extends Bar {
    /** @param {BarOptions} options */
    constructor(options) {
        super({ ...options, role: 'slider', className: 'xw-trackbar', reportUnchanged: false });
        this.wheelDown = -1;
        this.thumbWidth = 11;
        this.channelWidth = options.width - 2 * trackMargin;
        this.channel = make('div', 'xw-trackarea');
        this.groove = make('div', 'xw-trackgroove');
        this.thumb = make('div', 'xw-trackthumb');
        this.ticks = make('div', 'xw-trackticks');
        this.channel.append(this.groove, this.thumb, this.ticks);
        this.element.append(this.channel);
        this.setupChannel();
        this.enabled = options.enabled ?? true;
        this.render();
    }

    render() {
        super.render();
        // One tick per position, below the slider, under the thumb's centre at that position.
        const count = this.max - this.min + 1;
        if (this.ticks.childElementCount !== count) {
            this.ticks.replaceChildren();
            for (let i = 0; i < count; ++i) this.ticks.append(make('span', 'xw-tick'));
        }
        const travel = this.channelWidth - this.thumbWidth;
        [.../** @type {HTMLCollectionOf<HTMLElement>} */ (this.ticks.children)].forEach((tick, i) => {
            const x = count > 1 ? Math.round((travel * i) / (count - 1)) : 0;
            tick.style.left = `${x + Math.floor(this.thumbWidth / 2)}px`;
        });
    }
}
