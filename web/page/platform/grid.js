// @ts-check
// A table of rows under a header of columns, its rows given by the window's model; one Tab stop, a row
// selected by a click or by the arrow keys, as a desktop list view does.
//
//   const grid = new Grid(['№', 'λ, Å'], index => ...);   // hears the row selected
//   grid.setRows([['1', '0,509']]);  grid.select(0);

import { make } from './window.js';

export class Grid {
    /**
     * @param {string[]} columns
     * @param {(index: number) => void} onSelect
     */
    constructor(columns, onSelect) {
        this.element = make('div', 'xw-grid');
        this.table = make('table');
        this.table.setAttribute('role', 'grid');
        this.table.tabIndex = 0;
        const head = make('thead');
        const headRow = make('tr');
        for (const column of columns) headRow.append(make('th', '', column));
        head.append(headRow);
        this.body = make('tbody');
        this.table.append(head, this.body);
        this.element.append(this.table);
        this.index = -1;
        this.onSelect = onSelect;
        this.body.addEventListener('click', event => {
            const row = /** @type {HTMLElement} */ (event.target).closest('tr');
            if (row) this.choose([...this.body.rows].indexOf(/** @type {HTMLTableRowElement} */ (row)));
        });
        this.table.addEventListener('keydown', event => {
            const step = event.key === 'ArrowDown' ? 1 : event.key === 'ArrowUp' ? -1 : 0;
            if (!step || this.body.rows.length === 0) return;
            event.preventDefault();
            this.choose(Math.max(0, Math.min(this.body.rows.length - 1, this.index + step)));
        });
    }

    /** @param {string[][]} rows */
    setRows(rows) {
        this.body.replaceChildren(...rows.map(cells => {
            const row = make('tr');
            row.setAttribute('aria-selected', 'false');
            for (const cell of cells) row.append(make('td', '', cell));
            return row;
        }));
        this.select(Math.min(this.index, rows.length - 1));
    }

    // Selects row `index` (-1: none) without telling.
    /** @param {number} index */
    select(index) {
        this.index = index;
        [...this.body.rows].forEach((row, i) => row.setAttribute('aria-selected', String(i === index)));
        this.body.rows[index]?.scrollIntoView({ block: 'nearest' });
    }

    /** @param {number} index */
    choose(index) {
        if (index === this.index) return;
        this.select(index);
        this.onSelect(index);
    }
}
