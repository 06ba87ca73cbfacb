// @ts-check
// The bench's sound in the page: the tones the model hands out, played with the Web Audio API, and the
// small switch beside the bench window. Nothing is opened while the sound is off: the audio context is
// made with the first tone to play, which always follows a key press or a click (browsers let a page
// start sound only on the user's gesture).
//
//   const player = new TonePlayer();
//   player.play(bench.takeTones());     // [{frequency, seconds}]; a new batch cuts the one still sounding
//   const button = new SoundButton({ name, onToggle }); button.show(win.element); button.pressed = true;

import { make } from '../platform/window.js';

// The loudness of a tone, and the time its start and end take to fade, so that no tone clicks.
const volume = 0.2;
const fadeSeconds = 0.005;

export class TonePlayer {
    constructor() {
        /** @type {AudioContext | null} */
        this.context = null;
        /** @type {OscillatorNode[]} */
        this.sounding = [];
    }

    /** @param {XrayCore.Tone[]} tones */
    play(tones) {
        if (tones.length === 0) return;
        if (!this.context) {
            const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
            if (!Context) return;
            this.context = new Context();
        }
        const context = this.context;
        if (context.state === 'suspended') context.resume?.();
        this.stop();
        let at = context.currentTime;
        for (const { frequency, seconds } of tones) {
            if (frequency > 0) {
                const oscillator = context.createOscillator();
                oscillator.type = 'sine';
                oscillator.frequency.setValueAtTime(frequency, at);
                const gain = context.createGain();
                const fade = Math.min(fadeSeconds, seconds / 4);
                gain.gain.setValueAtTime(0, at);
                gain.gain.linearRampToValueAtTime(volume, at + fade);
                gain.gain.setValueAtTime(volume, at + seconds - fade);
                gain.gain.linearRampToValueAtTime(0, at + seconds);
                oscillator.connect(gain);
                gain.connect(context.destination);
                oscillator.start(at);
                oscillator.stop(at + seconds);
                this.sounding.push(oscillator);
            }
            at += seconds;
        }
    }

    // Silences every tone still to come.
    stop() {
        for (const oscillator of this.sounding) {
            try {
                oscillator.stop();
            } catch {
                // already ended
            }
        }
        this.sounding = [];
    }
}

// A toggle button of the window that stands outside its designed frame, at its top right corner on the
// outside (or under that corner where the viewport has no room on its right), so that the designed
// window stays as it is; in the compact arrangement in the title bar (main_window.css). A child of the
// window, so that it is in the window's Tab round.
export class SoundButton {
    // The bench's window, which show() names before the button is first placed.
    /** @type {HTMLElement} */ windowElement;

    /**
     * @param {object} options
     * @param {string} options.name what a screen reader calls the button
     * @param {() => void} options.onToggle
     */
    constructor({ name, onToggle }) {
        this.element = make('button', 'bench-sound');
        this.element.type = 'button';
        this.element.setAttribute('aria-label', name);
        this.element.setAttribute('aria-pressed', 'false');
        this.element.addEventListener('click', () => onToggle());
        this.onResize = () => this.place();
    }

    /** @param {boolean} on */
    set pressed(on) {
        this.element.setAttribute('aria-pressed', String(on));
    }

    /** @param {HTMLElement} windowElement the bench's window, which the button stands beside */
    show(windowElement) {
        this.windowElement = windowElement;
        windowElement.append(this.element);
        this.place();
        window.addEventListener('resize', this.onResize);
        window.visualViewport?.addEventListener('resize', this.onResize);
    }

    remove() {
        window.removeEventListener('resize', this.onResize);
        window.visualViewport?.removeEventListener('resize', this.onResize);
        this.element.remove();
    }

    place() {
        // After the window has placed itself for the same resize.
        requestAnimationFrame(() => {
            const box = this.windowElement.getBoundingClientRect();
            const size = this.element.offsetWidth;
            const gap = 4;
            const viewWidth = document.documentElement.clientWidth || window.innerWidth;
            this.element.classList.toggle('bench-sound-under', box.right + gap + size > viewWidth);
        });
    }
}
