// The end of the exercise, where the desktop program would end (the quiz given up, the main window
// closed). A tab that a script opened is closed; any other tab cannot be closed by the page (browsers
// allow window.close() only for script-opened tabs), so it shows a plain closing screen with a way to
// start again.

import { text } from '../platform/texts.js';
import { make } from '../platform/window.js';

export function endExercise() {
    if (window.opener !== null) {
        window.close();
        if (window.closed) return;
    }
    for (const element of [...document.body.children]) {
        if (element.tagName !== 'SCRIPT') element.remove();
    }
    const screen = make('main', 'seq-closing');
    screen.setAttribute('aria-labelledby', 'seq-closing-title');
    const title = make('h1', '', text('page.closed.title'));
    title.id = 'seq-closing-title';
    const words = make('p', '', text('page.closed.text'));
    const again = make('button', 'xw-button seq-again', text('page.closed.again'));
    again.type = 'button';
    // The same address again: the same command line, a fresh start with the About box.
    again.addEventListener('click', () => location.reload());
    screen.append(title, words, again);
    document.body.append(screen);
    again.focus();
}
