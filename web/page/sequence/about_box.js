// @ts-check
// The About box (AboutDlg), built from the model's description of it: no title bar, the institution lines
// as the build set them. It is closed with OK (click, Enter or Space on it) or with Escape, and the focus
// starts on OK.
//
//   await showAboutBox(core);   // its result is not looked at

import { buildWindow } from '../platform/window_builder.js';

/** @param {XrayCore.Module} core */
export function createAboutBox(core) {
    // OK closes it with its modal result; it is also the box's cancel button, which Escape presses.
    const { win, controls } = buildWindow(core.windowDescription('AboutDlg'), { settings: core.aboutTexts() });
    const { OKBtn } = controls;
    return {
        win, ...controls,
        show() {
            const closed = win.show();
            OKBtn.element.focus();
            return closed;
        },
    };
}

/** @param {XrayCore.Module} core */
export function showAboutBox(core) {
    return createAboutBox(core).show();
}
