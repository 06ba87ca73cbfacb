// The work chooser (form_WorkType): "Работа" with the two works, the second selected, and "Выбрать".
// "Выбрать" writes the choice into the bench (what the model's chooseWork decides) and closes the
// chooser. There is no close box and no cancel button: Escape does nothing, and Enter presses "Выбрать"
// only while it has the focus. The focus starts on the group's selected item.
//
//   const work = await showWorkChooser(core, bench);   // 0 or 1, whatever closed it

import { Button } from '../platform/button.js';
import { RadioGroup } from '../platform/radio_group.js';
import { text } from '../platform/texts.js';
import { Window, place } from '../platform/window.js';

export const clientWidth = 263;
export const clientHeight = 128;

export function createWorkChooser(core, bench) {
    const win = new Window({ caption: text('chooser.caption'), width: clientWidth, height: clientHeight, modal: true,
                             closable: false });
    win.element.classList.add('seq-toolwindow', 'seq-chooser');

    const rgMain = new RadioGroup({ caption: text('chooser.rgMain.caption'),
                                    items: [text('work.0.title'), text('work.1.title')], index: 1 });
    place(rgMain.element, win.client, 0, 0, 263, 85);

    // The button's modal result (OK) is set before its handler runs; the window closes after it.
    const bGoClick = () => {
        const choice = core.chooseWork(rgMain.index);
        bench.setTypeIndex(choice.spectrumType);
        if (choice.hideTypeSelector) bench.hideTypeSelector();
    };
    const bGo = new Button({ caption: text('chooser.bGo.text'), onClick: () => {
        bGoClick();
        win.close(1);
    } });
    place(bGo.element, win.client, 80, 98, 85, 20);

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

export function showWorkChooser(core, bench) {
    return createWorkChooser(core, bench).show();
}
