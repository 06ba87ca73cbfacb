// @ts-check
// The work chooser (form_WorkType): "Работа" with the works of the model's table, the second selected,
// and "Выбрать". "Выбрать" writes the choice into the bench (what the model's chooseWork decides) and
// closes the chooser. There is no close box and no cancel button: Escape does nothing, and Enter presses
// "Выбрать" only while it has the focus. The focus starts on the group's selected item.
//
//   const work = await showWorkChooser(core, bench);   // the chosen work's number, whatever closed it

import { buildWindow } from '../platform/window_builder.js';

/**
 * @param {XrayCore.Module} core
 * @param {import('../bench/main_window.js').MainWindow} bench
 */
export function createWorkChooser(core, bench) {
    let bGoClick = () => {};
    // "Выбрать" closes the chooser with its modal result once its handler has run.
    const { win, controls: { rgMain, bGo } } = buildWindow(core.windowDescription('form_WorkType'), {
        on: { bGo: () => bGoClick() },
    });
    win.element.classList.add('seq-toolwindow');

    // The button's modal result (OK) is set before its handler runs; the window closes after it.
    bGoClick = () => writeChoice(core, bench, rgMain.index);

    return {
        win, rgMain, bGo,
        // Resolves with the chosen work: only the selection counts, however the chooser was closed.
        async show() {
            const closed = win.show();
            rgMain.items[rgMain.index].focus();
            await closed;
            return rgMain.index;
        },
    };
}

// What choosing `work` writes into the bench (the model's chooseWork): also for a work taken up again
// from an earlier session, which shows no chooser.
/**
 * @param {XrayCore.Module} core
 * @param {Pick<import('../bench/main_window.js').MainWindow, 'setTypeIndex' | 'hideTypeSelector'>} bench
 * @param {number} work
 */
export function writeChoice(core, bench, work) {
    const choice = core.chooseWork(work);
    bench.setTypeIndex(choice.spectrumType);
    if (choice.hideTypeSelector) bench.hideTypeSelector();
}

/**
 * @param {XrayCore.Module} core
 * @param {import('../bench/main_window.js').MainWindow} bench
 * @returns {Promise<number>} the chosen work
 */
export function showWorkChooser(core, bench) {
    return createWorkChooser(core, bench).show();
}
