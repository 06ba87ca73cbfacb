// @ts-check
// The one line that tells the student, inside a learning system, that the results are not being saved
// ("Результаты не сохранены: 101 General Exception"): at the foot of the page, out of the way of every
// window, shown while the learning system's run-time refuses the report and hidden once all is saved. It
// stays on the closing screen. Outside a learning system it is never made.

import { format } from '../platform/texts.js';
import { make } from '../platform/window.js';
import { graded, watchReport } from '../progress.js';

export function showReportLine() {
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
