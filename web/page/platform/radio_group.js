// @ts-check
// A radio group: a framed box with a caption and one item per line. It is one stop of the Tab key, at
// its selected item (the first when none is), and the arrow keys move the selection within it, as on the
// desktop. The handler runs on every change of the selection, by the user or by code (setIndex), and
// never when the selection stays as it was.
//
//   const group = new RadioGroup({ caption: 'Тип спектра', items: ['А', 'Б'], index: 0,
//                                  onChange: index => ... });
//   group.setIndex(1);   // runs onChange(1)
//   group.show(['В', 'Г'], -1);   // new texts, no selection; runs nothing

import { make, uniqueId } from './window.js';

export class RadioGroup {
    /**
     * @param {object} options
     * @param {string} options.caption
     * @param {string[]} options.items
     * @param {number} [options.index] the selected item, -1 for none
     * @param {((index: number) => void) | null} [options.onChange]
     * @param {number} [options.columns] 1, or 2 (filled top to bottom, the left column first)
     */
    constructor({ caption, items, index = -1, onChange = null, columns = 1 }) {
        this.onChange = onChange;
        this.selected = index;
        this.element = make('div', 'xw-groupbox xw-radiogroup');
        if (columns === 2) this.element.classList.add('xw-twocolumns');
        this.element.setAttribute('role', 'radiogroup');
        const captionElement = make('span', 'xw-groupcaption', caption);
        captionElement.id = uniqueId('xw-radiogroup');
        this.element.setAttribute('aria-labelledby', captionElement.id);
        this.element.append(captionElement);

        this.items = items.map((text, i) => {
            const item = make('div', 'xw-radio');
            item.setAttribute('role', 'radio');
            item.append(make('span', 'xw-radiomark'), make('span', 'xw-radiotext', text));
            item.addEventListener('click', () => {
                if (this.element.inert) return;
                item.focus();
                this.setIndex(i);
            });
            item.addEventListener('keydown', event => this.key(event, i));
            this.element.append(item);
            return item;
        });
        this.render();
    }

    get index() {
        return this.selected;
    }

    // Selects item `index`; runs the handler when that changes the selection. An index outside the items
    // is ignored.
    /** @param {number} index */
    setIndex(index) {
        if (index < 0 || index >= this.items.length || index === this.selected) return;
        this.selected = index;
        this.render();
        this.onChange?.(index);
    }

    // Shows the items' texts and the selected position (-1: none) as its owner holds them (a quiz's
    // reshuffle exchanges the texts under the group and clears the selection); the handler does not run.
    /**
     * @param {string[]} texts
     * @param {number} selected
     */
    show(texts, selected) {
        texts.forEach((text, i) => {
            /** @type {HTMLElement} */ (this.items[i].querySelector('.xw-radiotext')).textContent = text;
        });
        if (selected !== this.selected) {
            this.selected = selected;
            this.render();
        }
    }

    get visible() {
        return !this.element.hidden;
    }

    set visible(shown) {
        this.element.hidden = !shown;
    }

    /**
     * @param {KeyboardEvent} event
     * @param {number} from the item that has the key
     */
    key(event, from) {
        let step = 0;
        if (event.key === 'ArrowUp' || event.key === 'ArrowLeft') step = -1;
        else if (event.key === 'ArrowDown' || event.key === 'ArrowRight') step = 1;
        else if (event.key === ' ') {
            event.preventDefault();
            this.setIndex(from);
            return;
        } else return;
        event.preventDefault();
        const to = (from + step + this.items.length) % this.items.length;
        this.items[to].focus();
        this.setIndex(to);
    }

    render() {
        const stop = this.selected >= 0 ? this.selected : 0;
        this.items.forEach((item, i) => {
            item.setAttribute('aria-checked', String(i === this.selected));
            item.tabIndex = i === stop ? 0 : -1;
        });
    }
}

// A framed box with a caption, grouping the controls placed into it.
/** @param {string} caption */
export function groupBox(caption) {
    const box = make('div', 'xw-groupbox');
    box.setAttribute('role', 'group');
    const captionElement = make('span', 'xw-groupcaption', caption);
    captionElement.id = uniqueId('xw-groupbox');
    box.setAttribute('aria-labelledby', captionElement.id);
    box.append(captionElement);
    return box;
}
