// @ts-check
// The lab record's window (form_Record), beside the bench: the numbered table of readings, what the
// selected one is and its note, the law worked up from them with its plot and its values, the CSV, the
// print view. Built from the model's description; the record is the model's (core.LabRecord). The page
// keeps it in the browser per work until the student's own "Очистить".
//
//   const record = createRecordWindow(core, bench.model, work);
//   record.recordReading();     // the bench's Insert: records the readout, shows the window

import { showMessageBox } from '../platform/message_box.js';
import { buildWindow } from '../platform/window_builder.js';
import { text } from '../platform/texts.js';
import { decimalSeparator } from './main_window.js';

// Where the record of work `work` is kept in the browser (inside a learning system: the learning system's
// suspend data instead, through a storage of attachRecord's caller).
export const storageKey = (/** @type {number} */ work) => `xray-spectra.record.${work}`;

/**
 * @param {XrayCore.Module} core
 * @param {XrayCore.BenchModel} benchModel
 * @param {number} work
 * @param {Pick<Storage, 'getItem' | 'setItem'>} [storage]
 * @param {{ readOnly?: boolean, studentName?: string }} [options] readOnly: a run for the record only (a
 *     review), where the record is shown and nothing changes it; studentName: the name for the printout
 */
export function createRecordWindow(core, benchModel, work, storage = localStorage, options = {}) {
    const readOnly = options.readOnly === true;
    const record = new core.LabRecord();
    // The time of day each reading was taken (HHMMSS), where this page took it.
    /** @type {string[]} */
    let times = [];
    try {
        const kept = storage.getItem(storageKey(work));
        if (kept) record.decode(kept);  // a damaged record is refused whole, and the record starts empty
    } catch { /* storage refused: the record lives for the page */ }
    const separator = decimalSeparator();
    const description = core.windowDescription('form_Record');
    /** @type {() => void} */
    let show = () => {};
    const keep = () => {
        if (readOnly) return;
        try {
            storage.setItem(storageKey(work), record.encode());
        } catch { /* storage full or refused: the record still lives for the page */ }
    };
    const selected = () => grReadings.index;
    const { win, controls } = buildWindow(description, {
        modal: false,
        on: {
            grReadings: () => showSelection(),
            cbFeature: (/** @type {number} */ item) => {
                if (record.relabel(selected(), item)) show();
            },
            edNote: (/** @type {string} */ note) => {
                if (record.setNote(selected(), note)) {
                    keep();
                    grReadings.setRows(record.rows(separator));
                }
            },
            bRecord: () => recordReading(),
            bDelete: () => {
                const index = selected();
                if (record.remove(index)) {
                    times.splice(index, 1);
                    show();
                }
            },
            bClear: async () => {
                if (record.size() === 0) return;
                const box = core.clearRecordBox();
                if (await showMessageBox(box) !== box.result) return;
                record.clear();
                times = [];
                grReadings.select(-1);
                show();
            },
            bCsv: () => {
                // UTF-8 with its byte-order mark, as the model writes it; the module's text decoder drops
                // a leading mark on the way, so it is put back.
                const csv = record.csv();
                const link = document.createElement('a');
                link.href = URL.createObjectURL(new Blob([csv.startsWith('\uFEFF') ? csv : `\uFEFF${csv}`],
                                                         { type: 'text/csv;charset=utf-8' }));
                link.download = 'xray-record.csv';
                link.click();
                setTimeout(() => URL.revokeObjectURL(link.href), 1000);
            },
            bSave: () => keep(),
            bPrint: () => print(),
        },
    });
    win.element.classList.add('record-window');
    // What only the printout shows above the table: the report's title, the date and the work.
    const heading = document.createElement('div');
    heading.className = 'record-print';
    const title = document.createElement('h1');
    title.textContent = text('record.report.title');
    const date = document.createElement('p');
    date.textContent = core.format('record.report.date', { date: new Date().toISOString().slice(0, 10) });
    const workLine = document.createElement('p');
    workLine.textContent = core.format('record.report.work', { work: text(`work.${work + 1}.title`) });
    heading.append(title);
    if (options.studentName) {
        const name = document.createElement('p');
        name.textContent = core.format('record.report.student', { name: options.studentName });
        heading.append(name);
    }
    heading.append(date, workLine);
    win.client.prepend(heading);
    // Insert records in the record's window as at the bench.
    win.element.addEventListener('keydown', event => {
        if (readOnly || event.key !== 'Insert' || event.altKey || event.ctrlKey || event.metaKey) return;
        event.preventDefault();
        recordReading();
    });
    const { grReadings, cbFeature, edNote, bDelete, imLaw, mmFit } =
        /** @type {{ grReadings: import('../platform/grid.js').Grid, cbFeature: HTMLSelectElement,
         *            edNote: HTMLInputElement, bDelete: import('../platform/button.js').Button,
         *            imLaw: import('../platform/window_builder.js').PlotImage, mmFit: HTMLTextAreaElement }} */
        (controls);
    const lawSize = { width: imLaw.canvas.width, height: imLaw.canvas.height };

    function showSelection() {
        const index = selected();
        const features = record.features(index);
        cbFeature.replaceChildren(...features.items.map(item => new Option(item)));
        cbFeature.selectedIndex = features.index;
        cbFeature.disabled = index < 0 || readOnly;
        edNote.disabled = index < 0 || readOnly;
        edNote.value = record.note(index);
        bDelete.enabled = index >= 0 && !readOnly;
    }

    show = () => {
        keep();
        grReadings.setRows(record.rows(separator));
        const law = record.law(benchModel.view().typeIndex, separator);
        mmFit.value = law.text;
        imLaw.canvas.setAttribute('aria-description', law.plotText);
        imLaw.canvas.title = law.plotText;
        imLaw.update(() => ({ x: 0, y: 0, ...lawSize }), () => record.lawPixels(), lawSize.width, lawSize.height);
        showSelection();
    };

    // Shown beside the bench; in the compact arrangement (a phone) a screen of its own instead of the bench,
    // which comes back when the record's window is closed.
    let shown = false;
    function open() {
        if (shown) return;
        shown = true;
        const benchWindow = /** @type {HTMLElement | null} */ (document.querySelector('.bench-window'));
        const closed = win.show();
        if (win.compact && benchWindow) benchWindow.hidden = true;
        // Beside the bench: below it where there is room, else to its right, else in the viewport's lower
        // right corner, where the bench's controls on the left stay in reach.
        const placeBeside = () => requestAnimationFrame(() => {
            if (win.compact || !benchWindow || !shown) return;
            const bench = benchWindow.getBoundingClientRect();
            const own = win.element.getBoundingClientRect();
            const viewWidth = document.documentElement.clientWidth || innerWidth;
            const viewHeight = document.documentElement.clientHeight || innerHeight;
            const gap = 4;
            let left = Math.max(0, viewWidth - own.width), top = Math.max(0, viewHeight - own.height);
            if (bench.bottom + gap + own.height <= viewHeight) [left, top] = [bench.left, bench.bottom + gap];
            else if (bench.right + gap + own.width <= viewWidth) [left, top] = [bench.right + gap, bench.top];
            win.element.style.left = `${Math.floor(left)}px`;
            win.element.style.top = `${Math.floor(top)}px`;
        });
        placeBeside();
        addEventListener('resize', placeBeside);
        closed.then(() => {
            shown = false;
            removeEventListener('resize', placeBeside);
            if (benchWindow) benchWindow.hidden = false;
        });
    }
    function recordReading() {
        open();
        if (readOnly) return;
        if (record.add(benchModel.reading())) {
            const now = new Date();
            times.push([now.getHours(), now.getMinutes(), now.getSeconds()]
                .map(n => String(n).padStart(2, '0')).join(''));
            show();
            grReadings.select(record.size() - 1);
            showSelection();
        } else {
            show();
        }
    }
    if (readOnly) {
        for (const name of ['bRecord', 'bClear'])
            /** @type {import('../platform/button.js').Button} */ (controls[name]).enabled = false;
    }
    show();

    return { win, record, grReadings, recordReading, open, times: () => times.slice() };
}

// The record of `work` at the bench: Insert records the readout; in the compact arrangement a button of the
// bench's (shown there only, so the designed window stays as it is) opens the record's screen.
/**
 * @param {XrayCore.Module} core
 * @param {{ model: XrayCore.BenchModel, window: import('../platform/window.js').Window }} bench
 * @param {number} work
 * @param {Pick<Storage, 'getItem' | 'setItem'>} [storage]
 * @param {{ readOnly?: boolean, studentName?: string }} [options]
 */
export function attachRecord(core, bench, work, storage = localStorage, options = {}) {
    const record = createRecordWindow(core, bench.model, work, storage, options);
    bench.window.element.addEventListener('keydown', event => {
        if (event.key !== 'Insert' || event.altKey || event.ctrlKey || event.metaKey) return;
        event.preventDefault();
        record.recordReading();
    });
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'record-open';
    button.textContent = text('record.open.text');
    button.addEventListener('click', () => record.open());
    bench.window.client.append(button);
    return record;
}
