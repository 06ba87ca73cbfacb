// @ts-check
// An answer group of a quiz page: the widget layer's radio group, whose items' texts can change under it
// (a reshuffle exchanges them) and whose selection can be cleared, in one or two columns (filled top to
// bottom, left column first). Neither change runs the group's handler: they are the quiz's own writes.

import { RadioGroup } from '../platform/radio_group.js';

export class AnswerGroup extends RadioGroup {
    constructor({ caption, items, columns = 1, onChange }) {
        super({ caption, items, index: -1, onChange });
        if (columns === 2) this.element.classList.add('seq-twocolumns');
    }

    // Shows the items' texts and the selected position (-1: none), as the quiz holds them.
    show(texts, selected) {
        texts.forEach((text, i) => {
            /** @type {HTMLElement} */ (this.items[i].querySelector('.xw-radiotext')).textContent = text;
        });
        if (selected !== this.selected) {
            this.selected = selected;
            this.render();
        }
    }
}
