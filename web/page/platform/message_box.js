// @ts-check
// A message box as the model describes it (its caption, icon and buttons, and its text, or the caller's):
// a small modal window with the icon, the text and the buttons, laid out as the desktop's message box, as
// wide as the text needs. A box of one button: the button, Enter or Space on it, Escape or the close box
// dismiss it (the box's result). A question (Yes and No): Yes gives the box's result; No, Escape and the
// close box give its noResult. The results are the model's ModalResult values. The focus then returns to
// where it was.
//
//   await showMessageBox(core.errorBox(), message);
//   const box = core.endExerciseBox();
//   const yes = await showMessageBox(box) === box.result;
import { Button } from './button.js';
import { text as catalogueText } from './texts.js';
import { Window, make, place } from './window.js';

const kIconSize = 32;
const kMinimumWidth = 200;

// The text's width in the box's font, so that the box is as wide as its text needs.
/**
 * @param {string} text
 * @param {string} font a CSS font
 * @returns {number}
 */
function textWidth(text, font) {
    const context = /** @type {CanvasRenderingContext2D} */ (document.createElement('canvas').getContext('2d'));
    context.font = font;
    return Math.ceil(context.measureText(text).width);
}

// The icon of its kind: the error's red disc with a white cross, the question's blue disc with its mark.
/** @param {XrayCore.MessageBoxDescription['icon']} kind */
function icon(kind) {
    const element = make('div', kind === 'error' ? 'xw-erroricon' : 'xw-questionicon');
    element.setAttribute('aria-hidden', 'true');
    return element;
}

/**
 * @param {XrayCore.MessageBoxDescription} description
 * @param {string} [text] the box's text, when not the description's
 * @returns {Promise<import('./window.js').CloseResult>} the result of the button that closed it
 */
export function showMessageBox(description, text = catalogueText(description.text)) {
    const caption = catalogueText(description.caption);
    const font = "11px 'Liberation Sans', sans-serif";
    const question = Boolean(description.noButton);
    const buttonsWidth = question ? 75 + 6 + 75 : 75;
    const width = Math.max(kMinimumWidth, 12 + kIconSize + 12 + textWidth(text, font) + 16, buttonsWidth + 24);
    const height = 12 + kIconSize + 14 + 23 + 10;
    // What Escape and the close box give: the one button's result, or No's.
    const dismissed = question ? description.noResult : description.result;
    const win = new Window({ caption, width, height, modal: true, closeResult: dismissed });
    win.element.setAttribute('role', 'alertdialog');
    win.element.classList.add('xw-messagebox');
    const message = make('div', 'xw-messagetext', text);
    message.id = `${win.captionElement.id}-text`;
    win.element.setAttribute('aria-describedby', message.id);
    if (description.icon) place(icon(description.icon), win.client, 12, 12, kIconSize, kIconSize);
    place(message, win.client, 12 + kIconSize + 12, 12, width - kIconSize - 36, kIconSize);
    const ok = new Button({ caption: catalogueText(description.button), onClick: () => win.close(description.result) });
    const left = Math.floor((width - buttonsWidth) / 2);
    place(ok.element, win.client, left, 12 + kIconSize + 14, 75, 23);
    // A question starts on No: an Enter pressed out of habit loses nothing.
    let first = ok;
    if (question) {
        const no = new Button({ caption: catalogueText(description.noButton),
                                onClick: () => win.close(description.noResult) });
        place(no.element, win.client, left + 75 + 6, 12 + kIconSize + 14, 75, 23);
        first = no;
    }
    win.element.addEventListener('keydown', event => {
        if (event.key === 'Escape') {
            event.preventDefault();
            win.close(dismissed);
        }
    });

    const previous = document.activeElement;
    const closed = win.show();
    first.element.focus();
    return closed.then(result => {
        if (previous instanceof HTMLElement && previous.isConnected) previous.focus();
        return result;
    });
}
