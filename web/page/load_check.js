// @ts-check
// The page's word when its own files are damaged. The site loads its scripts, its modules and the core with
// their hashes checked (the integrity attributes that the build writes into index.html, and core_file.js
// for the core's binary); the one-file edition checks its core and that it reaches its end. Whatever still
// stops the page before it has started (a module or the core's loader that does not load or does not
// parse, a binary that does not compile, a file cut short) ends here: one plain line in the page's
// language, a button that throws away the copies kept by the service worker and loads the page again, and
// the technical detail folded away. Never a blank page, an endless loading line or a developer's text.
//
// The first script of the page, in its head, before anything large: a file cut anywhere after it still
// says so. Its texts are written into the page by the build (<meta name="xray-damaged">: the source
// language and, for every language, its line, button and disclosure); the language is the one loading.js
// chooses, or, for a page cut before loading.js, the one its rule gives in short. The site's index.html
// opened from disk (which Chromium refuses to run) is left to opened_from_disk.js.
'use strict';

(function () {
    const kept = 'xray-spectra-';  // the service worker's caches (web/tools/service_worker.js)
    /** @type {HTMLElement | null} */
    let box = null;

    // The page has started once the model has walked its first step (app.js names it in data-stage).
    const started = () => document.body?.dataset.stage !== undefined;

    // For a page cut before loading.js: its rule in short, by the language's first part alone (the query's
    // lang=, then the browser's languages).
    /** @param {string[]} available @param {string} source */
    function roughLanguage(available, source) {
        const query = new URLSearchParams(location.search).get('lang');
        for (const wanted of [...(query ? [query] : []), ...(navigator.languages ?? [])]) {
            const first = wanted.split(/[-_.@]/)[0].toLowerCase();
            const found = available.find(language => language.toLowerCase() === first);
            if (found) return found;
        }
        return source;
    }

    /** @returns {{ damaged: string, reload: string, details: string }} */
    function texts() {
        const fallback = { damaged: "The program's files are damaged; reload the page or download it again",
                           reload: 'Reload', details: 'Details' };
        try {
            const { source, texts } = JSON.parse(
                document.querySelector('meta[name="xray-damaged"]')?.getAttribute('content') ?? '');
            const language = typeof xrayChooseLanguage === 'function'
                ? xrayChooseLanguage(xrayPreferredLanguages(location.search, navigator.languages ?? []),
                                     Object.keys(texts), source)
                : roughLanguage(Object.keys(texts), source);
            return texts[language] ?? texts[source] ?? fallback;
        } catch {
            return fallback;
        }
    }

    // Forgets every copy of the site the service worker keeps and the worker itself, fetches the page's
    // files once more past the browser's own cache, and loads the page again.
    async function reload() {
        try {
            if (globalThis.caches) {
                for (const name of await caches.keys()) if (name.startsWith(kept)) await caches.delete(name);
            }
            for (const registration of await navigator.serviceWorker?.getRegistrations() ?? [])
                await registration.unregister();
            const files = [...document.querySelectorAll('script[src], link[rel=modulepreload], link[rel=preload]')]
                .map(element => element instanceof HTMLScriptElement ? element.src : /** @type {HTMLLinkElement} */ (element).href);
            if (/^https?:$/.test(location.protocol))
                await Promise.all(files.map(file => fetch(file, { cache: 'reload' }).catch(() => {})));
        } catch {
            // Reloaded all the same.
        }
        location.reload();
    }

    /** @param {string} detail */
    function show(detail) {
        if (box) {
            /** @type {HTMLElement} */ (box.querySelector('pre')).append(`\n${detail}`);
            return;
        }
        if (!document.body) {
            // Cut in its head: the parser makes the body at the end of what there is.
            addEventListener('DOMContentLoaded', () => show(detail), { once: true });
            return;
        }
        const { damaged, reload: again, details } = texts();
        box = document.createElement('div');
        box.className = 'page-damaged';
        box.setAttribute('role', 'alert');
        const line = document.createElement('p');
        line.textContent = damaged;
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = again;
        button.addEventListener('click', () => {
            button.disabled = true;
            reload();
        });
        const disclosure = document.createElement('details');
        const summary = document.createElement('summary');
        summary.textContent = details;
        const pre = document.createElement('pre');
        pre.textContent = detail;
        disclosure.append(summary, pre);
        box.append(line, button, disclosure);
        // Nothing else of the page stays in view, whatever it had shown or shows later.
        for (const element of document.body.children) if (element instanceof HTMLElement) element.hidden = true;
        document.documentElement.classList.add('page-is-damaged');
        document.body.append(box);
        document.body.dataset.stage = 'damaged';
        button.focus();
    }

    // The site's index.html from disk: its modules are refused there, which opened_from_disk.js explains.
    const siteFromDisk = () => location.protocol === 'file:' && !globalThis.xrayOneFileEdition;

    // app.js hands over a failure of its start (the core that did not compile, its loader missing).
    /** @param {unknown} error */
    globalThis.xrayFilesDamaged = error => {
        if (!siteFromDisk()) show(error instanceof Error && error.stack ? `${error}\n${error.stack}` : String(error));
    };

    addEventListener('error', /** @param {Event} event */ event => {
        if (started() || siteFromDisk()) return;
        if (event instanceof ErrorEvent) {
            // A script that does not parse, or fails as it runs: the page cannot start.
            show(`${event.message} (${event.filename}:${event.lineno}:${event.colno})`);
            return;
        }
        // A script, a module or a preload that did not load or is not the file of this build.
        const target = event.target;
        if (target instanceof HTMLScriptElement) show(`not loaded or not the file of this build: ${target.src}`);
        else if (target instanceof HTMLLinkElement && /^(modulepreload|preload)$/.test(target.rel) && target.integrity)
            show(`not loaded or not the file of this build: ${target.href}`);
    }, true);

    // A page cut short never reaches its last element.
    addEventListener('DOMContentLoaded', () => {
        if (!document.getElementById('page-end') && !siteFromDisk())
            show(`${location.pathname.split('/').pop() || 'index.html'} ends before its end (cut short)`);
    });
})();
