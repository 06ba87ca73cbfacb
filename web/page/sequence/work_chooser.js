// @ts-check
// The work chooser (form_WorkType): "Работа" with the works of the model's table, the second selected,
// and "Выбрать", which closes the chooser with its modal result (OK). There is no close box and no cancel
// button: Escape does nothing, and Enter presses "Выбрать" only while it has the focus. The focus starts
// on the group's selected item. The start-up sequence takes the selection from here and has the bench
// write the choice (model/startup.h).
//
//   const { result, work } = await showWorkChooser(core);   // the modal result and the selected work

import { buildWindow } from '../platform/window_builder.js';

/** @param {XrayCore.Module} core */
export function createWorkChooser(core) {
    const { win, controls: { rgMain, bGo } } = buildWindow(core.windowDescription('form_WorkType'));
    win.element.classList.add('seq-toolwindow');
    return {
        win, rgMain, bGo,
        // Resolves with the modal result and the selected work, however the chooser was closed.
        async show() {
            const closed = win.show();
            rgMain.items[rgMain.index].focus();
            const result = await closed;
            return { result, work: rgMain.index };
        },
    };
}

/**
 * @param {XrayCore.Module} core
 * @returns {Promise<{ result: number | null, work: number }>} the modal result and the selected work
 */
export function showWorkChooser(core) {
    return createWorkChooser(core).show();
}
