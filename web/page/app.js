// The page's entry: load the module, then show the bench's main window with the query string as the
// command line (index.html?-1). When the window closes, the program has ended.
import { createMainWindow, firstArgument, loadFonts } from './bench/main_window.js';

const status = document.getElementById('status');

async function main() {
    const core = await createXrayCore();
    // The plot routines' error box: a plain alert, modal as the desktop's is.
    core.setErrorBoxHandler(text => alert(text));
    status.hidden = true;
    await loadFonts();
    const closed = createMainWindow(core).show(firstArgument(location.search));
    performance.mark('xray-first-window');
    document.body.dataset.ready = 'true';
    await closed;
    status.textContent = 'Программа завершена.';
    status.hidden = false;
    document.body.dataset.ready = 'closed';
}

main().catch(error => {
    status.textContent = `Ошибка: ${error}`;
    status.hidden = false;
    document.body.dataset.ready = 'error';
    throw error;
});
