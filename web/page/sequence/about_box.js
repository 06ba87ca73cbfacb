// The About box (AboutDlg): pale yellow, no title bar, the institution lines as the build set them. It is
// closed with OK (click, Enter or Space on it) or with Escape, and the focus starts on OK.
//
//   await showAboutBox(core);   // its result is not looked at

import { Button } from '../platform/button.js';
import { fitText, sansFamily, textWidth } from '../platform/fit.js';
import { text } from '../platform/texts.js';
import { Window, make, place } from '../platform/window.js';

export const clientWidth = 562;
export const clientHeight = 325;

// A navy label whose text is centred on the middle of its designed box, as a label that sizes itself to
// its text would stand there.
// A text wider than `room` is set smaller, by the windows' one rule.
function centredLabel(parent, text, left, top, width, className, { room, size = 12, weight = 'normal' }) {
    const label = make('div', `seq-about-label seq-centred ${className}`);
    fitText(label, text, room, { narrow: true, size, weight });
    return place(label, parent, left, top, width, 17);
}

// The widest a centred line may be: inside the lowered frame, and inside the group box.
const lineRoom = 536 - 2 * 8;
const groupRoom = 443 - 2 * 8;

export function createAboutBox(core) {
    const texts = core.aboutTexts();
    // The title is never shown, but it names the box for screen readers.
    const win = new Window({ caption: text('about.caption'), width: clientWidth, height: clientHeight, modal: true,
                             closable: false });
    win.element.classList.add('seq-about');
    win.titleBar.hidden = true;

    const bevel = make('div', 'seq-bevel');
    bevel.setAttribute('aria-hidden', 'true');
    place(bevel, win.client, 13, 13, 536, 299);

    const Label5 = centredLabel(win.client, texts.institution, 121, 33, 323, 'seq-bold',
                                { room: lineRoom, weight: 'bold' });
    const Label6 = centredLabel(win.client, texts.faculty, 197, 65, 172, 'seq-bold', { room: lineRoom, weight: 'bold' });
    // The department's two lines in one font: the one in which the longer line fits.
    const longer = [texts.departmentLine1, texts.departmentLine2]
        .sort((a, b) => textWidth(b, 12, sansFamily) - textWidth(a, 12, sansFamily))[0];
    const Label1 = place(make('div', 'seq-about-label'), win.client, 343, 98, 158, 15);
    const Label3 = place(make('div', 'seq-about-label'), win.client, 343, 114, 158, 15);
    fitText(Label1, longer, 158, { narrow: true, size: 12 });
    Label3.style.fontFamily = Label1.style.fontFamily;
    Label3.style.fontSize = Label1.style.fontSize;
    Label1.textContent = texts.departmentLine1;
    Label3.textContent = texts.departmentLine2;

    const GroupBox1 = make('div', 'xw-groupbox seq-about-group');
    GroupBox1.setAttribute('role', 'group');
    const groupCaption = make('span', 'xw-groupcaption', text('about.GroupBox1.caption'));
    groupCaption.id = `${win.captionElement.id}-group`;
    GroupBox1.setAttribute('aria-labelledby', groupCaption.id);
    GroupBox1.append(groupCaption);
    place(GroupBox1, win.client, 60, 156, 443, 79);
    const Label2 = centredLabel(GroupBox1, text('about.Label2.text'), 139, 32, 157, 'seq-about-title',
                                { room: groupRoom, size: 15 });

    const OKBtn = new Button({ caption: text('about.OKBtn.text'), onClick: () => win.close(1) });
    OKBtn.element.classList.add('seq-about-ok');
    place(OKBtn.element, win.client, 241, 267, 80, 21);

    // OK is also the box's cancel button: Escape presses it.
    win.element.addEventListener('keydown', event => {
        if (event.key === 'Escape') {
            event.preventDefault();
            OKBtn.element.click();
        }
    });
    return {
        win, Label5, Label6, Label1, Label3, GroupBox1, Label2, OKBtn,
        show() {
            const closed = win.show();
            OKBtn.element.focus();
            return closed;
        },
    };
}

export function showAboutBox(core) {
    return createAboutBox(core).show();
}
