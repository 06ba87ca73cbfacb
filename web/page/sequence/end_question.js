// @ts-check
// Closing the bench's window ends the exercise, and one tap on its close box is soon made: the page asks
// first, in the message box the model describes (core.endExerciseBox()). Yes closes the window as before;
// No leaves the bench as it was.
//
//   askBeforeEnding(core, bench.window);   // before the window is shown
import { showMessageBox } from '../platform/message_box.js';

/** @param {XrayCore.Module} core @param {import('../platform/window.js').Window} win */
export function askBeforeEnding(core, win) {
    let asking = false;
    win.onCloseRequest = () => {
        if (!asking) {
            asking = true;
            const box = core.endExerciseBox();
            showMessageBox(box).then(result => {
                asking = false;
                if (result === box.result) win.close(win.closeResult);
            });
        }
        return false;
    };
}
