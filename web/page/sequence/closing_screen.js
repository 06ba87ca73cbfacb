// @ts-check
// The end of the exercise, where the desktop program would end (the quiz given up, the main window
// closed). A tab that a script opened is closed; any other tab cannot be closed by the page (browsers
// allow window.close() only for script-opened tabs), so it shows a plain closing screen with a way to
// start again. Inside a learning system there is no starting again (the run-time takes no second session
// in one launch): the screen says whether the results are saved, and the line that says they are not
// stays at the page's foot.

import { text } from '../platform/texts.js';
import { make } from '../platform/window.js';
import { graded, reportUnsaved } from '../progress.js';

// `review`: the run was for the record only, and nothing was to be saved.
export function endExercise(review = false) {
    if (window.opener !== null) {
        window.close();
        if (window.closed) return;
    }
    for (const element of /** @type {HTMLElement[]} */ ([...document.body.children])) {
        if (element.tagName !== 'SCRIPT' && !('keep' in element.dataset)) element.remove();
    }
    const screen = make('main', 'seq-closing');
    screen.setAttribute('aria-labelledby', 'seq-closing-title');
    const title = make('h1', '', text('page.closed.title'));
    title.id = 'seq-closing-title';
    if (graded()) {
        const saved = !review && reportUnsaved() === null;
        title.tabIndex = -1;
        screen.append(title, make('p', '', text(saved ? 'page.closed.saved' : 'page.closed.unsaved')));
        document.body.prepend(screen);
        title.focus();
        return;
    }
    const words = make('p', '', text('page.closed.text'));
    const again = make('button', 'xw-button seq-again', text('page.closed.again'));
    again.type = 'button';
    // The same address again: the same command line, a fresh start with the About box.
    again.addEventListener('click', () => location.reload());
    screen.append(title, words, again);
    document.body.append(screen);
    again.focus();
}
