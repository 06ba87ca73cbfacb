// The About box (AboutDlg), built from the model's description of it: no title bar, the institution lines
// as the build set them. It is closed with OK (click, Enter or Space on it) or with Escape, and the focus
// starts on OK.
//
//   await showAboutBox(core);   // its result is not looked at

import { buildWindow } from '../platform/window_builder.js';

export function createAboutBox(core) {
    const { win, controls } = buildWindow(core.windowDescription('AboutDlg'), {
        closable: false,
        settings: core.aboutTexts(),
        on: { OKBtn: () => win.close(1) },
    });
    const { OKBtn } = controls;

    // OK is also the box's cancel button: Escape presses it.
    win.element.addEventListener('keydown', event => {
        if (event.key === 'Escape') {
            event.preventDefault();
            OKBtn.element.click();
        }
    });
    return {
        win, ...controls,
        show() {
            const closed = win.show();
            OKBtn.element.focus();
            return closed;
        },
    };
}

export function showAboutBox(core) {
    return createAboutBox(core).show();
}
