// @ts-check
// A page control: a row of tabs over one page shown at a time. The row is one stop of the Tab key, at
// the shown page's tab; the arrow keys (and Home, End) show the page beside it, as the desktop's tabs do.
// A page's position is its index; the tabs are in the order of the pages. The control shows what its
// owner tells it (set), and reports the page the user chose (onSelect).
//
//   const pc = new PageControl({ name: 'Вопросы', pages: [panel1, panel2], onSelect: page => ... });
//   pc.set({ order: [1, 0], captions: ['Вопрос 1', 'Вопрос 2'], shown: 0 });

import { fitRow } from './fit_texts.js';
import { make, uniqueId } from './window.js';

export class PageControl {
    // `pages`: the page elements, in designed order; each becomes a tab panel. More may follow (addPage).
    /**
     * @param {object} options
     * @param {string} options.name the tab row's accessible name
     * @param {HTMLElement[]} [options.pages]
     * @param {((page: number) => void) | null} [options.onSelect] hears the page the user chose
     */
    constructor({ name, pages = [], onSelect }) {
        this.onSelect = onSelect;
        this.element = make('div', 'xw-pagecontrol');
        this.tabList = make('div', 'xw-tabs');
        this.tabList.setAttribute('role', 'tablist');
        this.tabList.setAttribute('aria-label', name);
        this.body = make('div', 'xw-pagebody');
        this.element.append(this.tabList, this.body);
        /** @type {HTMLElement[]} */
        this.pages = [];
        /** @type {number[]} */
        this.order = [];
        this.shown = 0;
        /** @type {HTMLElement[]} */
        this.tabs = [];
        for (const page of pages) this.addPage(page);
    }

    /** Adds `page` after the others, with its tab; its caption comes with set(). @param {HTMLElement} page */
    addPage(page) {
        const i = this.pages.length;
        const tab = make('div', 'xw-tab');
        tab.setAttribute('role', 'tab');
        tab.id = uniqueId('xw-tab');
        page.id = uniqueId('xw-page');
        page.setAttribute('role', 'tabpanel');
        page.classList.add('xw-page');
        page.setAttribute('aria-labelledby', tab.id);
        tab.setAttribute('aria-controls', page.id);
        tab.addEventListener('mousedown', event => {
            event.preventDefault();
            tab.focus();
            this.onSelect?.(i);
        });
        tab.addEventListener('keydown', event => this.key(event));
        this.body.append(page);
        this.pages.push(page);
        this.order.push(i);
        this.tabs.push(tab);
    }

    // The captions share the row: when they do not fit it, the windows' one rule sets them smaller. Measured
    // by the layout, so only once the control is in the page.
    fit() {
        if (this.tabList.isConnected) fitRow(this.tabList);
    }

    // The pages in tab order (their designed numbers), the tabs' captions in that order, and the page shown.
    /**
     * @param {object} state
     * @param {number[]} state.order
     * @param {string[]} state.captions
     * @param {number} state.shown
     */
    set({ order, captions, shown }) {
        this.order = order;
        this.shown = shown;
        // The focus is always on one of the page's HTML elements (the body when nothing else has it).
        const focused = this.tabs.includes(/** @type {HTMLElement} */ (document.activeElement));
        order.forEach((page, position) => {
            const tab = this.tabs[page];
            tab.textContent = captions[position];
            tab.setAttribute('aria-label', captions[position]);
            // The compact arrangement shows the tabs as a strip of numbered buttons.
            tab.dataset.number = String(position + 1);
            this.tabList.append(tab);  // in position order
        });
        this.fit();
        this.tabs.forEach((tab, page) => {
            const on = page === shown;
            tab.setAttribute('aria-selected', String(on));
            tab.tabIndex = on ? 0 : -1;
            this.pages[page].hidden = !on;
        });
        if (focused) this.tabs[shown].focus();
    }

    focus() {
        this.tabs[this.shown].focus();
    }

    /** @param {KeyboardEvent} event */
    key(event) {
        const position = this.order.indexOf(this.shown);
        let to = -1;
        if (event.key === 'ArrowLeft' || event.key === 'ArrowUp') to = Math.max(0, position - 1);
        else if (event.key === 'ArrowRight' || event.key === 'ArrowDown') to = Math.min(this.order.length - 1, position + 1);
        else if (event.key === 'Home') to = 0;
        else if (event.key === 'End') to = this.order.length - 1;
        else return;
        event.preventDefault();
        if (to === position) return;
        this.tabs[this.order[to]].focus();
        this.onSelect?.(this.order[to]);
    }
}
