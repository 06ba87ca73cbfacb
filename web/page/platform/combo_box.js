// @ts-check
// A drop-down list that cannot be edited, as the desktop's: every choice the user makes in it is reported,
// also the choice of the entry already selected (the desktop list's "activated"), by mouse, keys or touch.
//
// It is the browser's own <select>, which reports a choice only when it changes the selection (`change`).
// A choice made in its open list ends in a click that no press began: Chromium clicks the list (a click
// of detail 0) when its pop-up closes on a choice, whether made by mouse, keys or touch; a browser that
// clicks the chosen entry itself is heard as well. That click tells a choice of the entry already
// selected. Opening the list (a click that a press began), a click on its label, and a list closed by
// Escape or by a press elsewhere choose nothing.
//
//   const list = comboBox('cbElements', index => ...);   // called with the chosen entry's index
import { make } from './window.js';

/**
 * @param {string} id the list element's id
 * @param {(index: number) => void} onActivated
 * @returns {HTMLSelectElement}
 */
export function comboBox(id, onActivated) {
    const list = make('select', 'xw-select');
    list.id = id;
    // A choice that changed the selection is followed by the pop-up's click in the same task: it is
    // reported once.
    let reported = false;
    list.addEventListener('change', () => {
        reported = true;
        setTimeout(() => {
            reported = false;
        });
        onActivated(list.selectedIndex);
    });
    list.addEventListener('click', event => {
        const choice = event.detail === 0 || event.target instanceof HTMLOptionElement;
        if (choice && !reported) onActivated(list.selectedIndex);
    });
    return list;
}
