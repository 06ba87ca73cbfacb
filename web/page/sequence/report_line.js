// @ts-check
// The one line that tells the student, inside a learning system, that the results are not being saved
// ("Результаты не сохранены: 101 General Exception"): at the foot of the page, out of the way of every
// window, shown while the learning system's run-time refuses the report and hidden once all is saved. It
// stays on the closing screen. Outside a learning system it is never made, except in the package opened
// where it finds no learning system: there the line says for good that the results are not recorded. A run
// for the record only (review) says so in a line of its own, the model's notice, from start to end.

import { format, text } from '../platform/texts.js';
import { make } from '../platform/window.js';
import { graded, unrecorded, watchReport } from '../progress.js';

/** @param {string} words */
export function showNoticeLine(words) {
    const line = make('p', 'seq-unsaved', words);
    line.setAttribute('role', 'status');
    line.dataset.keep = '';
    document.body.append(line);
    return line;
}

export function showReportLine() {
    if (unrecorded()) return showNoticeLine(text('page.report.unrecorded'));
    if (!graded()) return null;
    const line = make('p', 'seq-unsaved');
    line.setAttribute('role', 'status');
    line.dataset.keep = '';
    line.hidden = true;
    document.body.append(line);
    watchReport(unsaved => {
        line.hidden = unsaved === null;
        line.textContent = unsaved === null ? '' : format('page.report.unsaved', { error: unsaved });
    });
    return line;
}
