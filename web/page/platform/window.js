// In-page windows: a title bar with the caption and a close box, over a client area of a designed size in
// CSS pixels, centred in the viewport. A modal window makes everything behind it inert (no pointer, no
// keys, no focus, hidden from screen readers) until it closes.
//
//   const win = new Window({ caption: 'Заголовок', width: 741, height: 392, modal: true });
//   place(control, win.client, left, top, width, height);   // children at designed places
//   const result = await win.show();                         // resolves with close()'s argument
//
// A close request (the close box, or requestClose() from code) asks `onCloseRequest`, when given; it
// returns false to keep the window open. Without it the window closes with `cancelResult`.
import { text } from './texts.js';

import { siteFile } from './site_file.js';

// The close box's result when no handler decides otherwise: a dialog's Cancel.
export const cancelResult = 2;

// Puts `element` into `parent` at a designed place, in CSS pixels from the parent's client area.
export function place(element, parent, left, top, width, height) {
    Object.assign(element.style, {
        position: 'absolute',
        left: `${left}px`,
        top: `${top}px`,
        width: `${width}px`,
        height: `${height}px`,
    });
    parent.append(element);
    return element;
}

// Makes an element of `tag` with the class names given, and optional text.
export function make(tag, className = '', text = '') {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text) element.textContent = text;
    return element;
}

let nextId = 1;
export function uniqueId(prefix) {
    return `${prefix}-${nextId++}`;
}

export class Window {
    constructor({ caption, width, height, modal = true, onCloseRequest = null, closable = true,
                  icon = null }) {
        this.modal = modal;
        this.onCloseRequest = onCloseRequest;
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
            close.tabIndex = -1;  // the desktop's close box is reached by mouse, not by Tab
            close.setAttribute('aria-label', text('page.window.close'));
            close.addEventListener('click', () => this.requestClose());
            this.titleBar.append(close);
        }

        this.client = make('div', 'xw-client');
        this.client.style.width = `${width}px`;
        this.client.style.height = `${height}px`;
        this.element.append(this.titleBar, this.client);

        this.backdrop = modal ? make('div', 'xw-backdrop') : null;
        this.inerted = [];
        this.closed = null;
        this.onResize = () => this.centre();
    }

    get caption() {
        return this.captionElement.textContent;
    }

    set caption(text) {
        this.captionElement.textContent = text;
    }

    // Shows the window centred; resolves when it closes, with close()'s argument.
    show() {
        if (this.closed) return this.closed;
        if (this.modal) {
            // Everything already on the page stops reacting; what was inert before stays so afterwards.
            for (const sibling of document.body.children) {
                if (!sibling.inert) {
                    sibling.inert = true;
                    this.inerted.push(sibling);
                }
            }
            document.body.append(this.backdrop);
        }
        document.body.append(this.element);
        this.centre();
        window.addEventListener('resize', this.onResize);
        this.closed = new Promise(resolve => (this.resolveClosed = resolve));
        return this.closed;
    }

    // Whole CSS pixels only: a half-pixel offset would resample the plots and blur the text.
    centre() {
        const left = Math.max(0, Math.floor((window.innerWidth - this.element.offsetWidth) / 2));
        const top = Math.max(0, Math.floor((window.innerHeight - this.element.offsetHeight) / 2));
        this.element.style.left = `${left}px`;
        this.element.style.top = `${top}px`;
    }

    // A close request by the user: the handler may keep the window open.
    requestClose() {
        if (!this.resolveClosed) return;
        if (this.onCloseRequest) {
            if (this.onCloseRequest() === false) return;
        }
        this.close(cancelResult);
    }

    close(result) {
        if (!this.resolveClosed) return;
        window.removeEventListener('resize', this.onResize);
        this.element.remove();
        this.backdrop?.remove();
        for (const sibling of this.inerted) sibling.inert = false;
        this.inerted = [];
        const resolve = this.resolveClosed;
        this.resolveClosed = null;
        resolve(result);
    }
}
