// A message box as the model describes it (its caption, icon and one button): a small modal window with
// the icon, the text and the button, laid out as the desktop's message box, as wide as the text needs. The
// button, Enter or Space on it, Escape or the close box dismiss it; the focus then returns to where it was.
//
//   await showMessageBox(core.errorBox(), message);
import { Button } from './button.js';
import { text as catalogueText } from './texts.js';
import { Window, make, place } from './window.js';

const kIconSize = 32;
const kMinimumWidth = 200;

// The text's width in the box's font, so that the box is as wide as its text needs.
function textWidth(text, font) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = font;
    return Math.ceil(context.measureText(text).width);
}

// The error icon: a red disc with a white cross.
function errorIcon() {
    const icon = make('div', 'xw-erroricon');
    icon.setAttribute('aria-hidden', 'true');
    return icon;
}

export function showMessageBox(description, text) {
    const caption = catalogueText(description.caption);
    const font = "11px 'Liberation Sans', sans-serif";
    const width = Math.max(kMinimumWidth, 12 + kIconSize + 12 + textWidth(text, font) + 16);
    const height = 12 + kIconSize + 14 + 23 + 10;
    // Whatever closes it, the box returns the model's result for it.
    const win = new Window({ caption, width, height, modal: true, closeResult: description.result });
    win.element.setAttribute('role', 'alertdialog');
    win.element.classList.add('xw-messagebox');
    const message = make('div', 'xw-messagetext', text);
    message.id = `${win.captionElement.id}-text`;
    win.element.setAttribute('aria-describedby', message.id);
    if (description.icon === 'error') place(errorIcon(), win.client, 12, 12, kIconSize, kIconSize);
    place(message, win.client, 12 + kIconSize + 12, 12, width - kIconSize - 36, kIconSize);
    const ok = new Button({ caption: catalogueText(description.button), onClick: () => win.close(description.result) });
    place(ok.element, win.client, Math.floor((width - 75) / 2), 12 + kIconSize + 14, 75, 23);
    win.element.addEventListener('keydown', event => {
        if (event.key === 'Escape') {
            event.preventDefault();
            win.close(description.result);
        }
    });

    const previous = document.activeElement;
    const closed = win.show();
    ok.element.focus();
    return closed.then(result => {
        if (previous instanceof HTMLElement && previous.isConnected) previous.focus();
        return result;
    });
}
