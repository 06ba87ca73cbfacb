// @ts-check
// The loading screen in the student's language: the one text the page shows before the module (and with it
// the catalogue and the model's choice of language) is there. The build wrote every language's title, loading
// and failure texts and its line for a page opened from disk into the status line (data-texts: {language:
// {title, loading, failed, openedFromDisk}}) and a web app manifest for each language; this picks the language
// by the model's rule (model::chooseLanguage over model::preferredPageLanguages; a test holds the two
// together): the query's lang= option, then the browser's languages, the first that has texts, else the
// source language. A classic script, run before the module's loader, so the first text shown is the right
// one.
'use strict';

// The first preference served by one of `available` (matched without regard to case and to "-" against
// "_", shortened at its last "-" until one matches; "C" and "POSIX" ask for the source language), else
// `source`.
/**
 * @param {readonly string[]} preferred
 * @param {readonly string[]} available
 * @param {string} source
 * @returns {string}
 */
function xrayChooseLanguage(preferred, available, source) {
    const comparable = (/** @type {string} */ name) => name.replace(/-/g, '_').toLowerCase();
    for (const preference of preferred) {
        const name = preference.split(/[.@]/)[0];
        if (name === 'C' || name === 'POSIX') return source;
        let wanted = comparable(name);
        while (wanted !== '') {
            const found = available.find(language => comparable(language) === wanted);
            if (found !== undefined) return found;
            const cut = wanted.lastIndexOf('_');
            if (cut < 0) break;
            wanted = wanted.slice(0, cut);
        }
    }
    return source;
}

// The query's lang= option (see platform/command_line.js), then the browser's languages.
/**
 * @param {string} search the address's query, with or without its "?"
 * @param {readonly string[]} browserLanguages
 * @returns {string[]}
 */
function xrayPreferredLanguages(search, browserLanguages) {
    /** @type {string[]} */
    const preferred = [];
    const query = search.startsWith('?') ? search.slice(1) : search;
    for (const item of query === '' ? [] : query.split('&')) {
        const equals = item.indexOf('=');
        if (equals < 0) continue;
        let key = item.slice(0, equals), value = item.slice(equals + 1);
        try {
            key = decodeURIComponent(key);
            value = decodeURIComponent(value);
        } catch {
            // taken as it stands
        }
        if (key === 'lang') {
            if (value !== '') preferred.push(value);
            break;
        }
    }
    for (const language of browserLanguages) if (language !== '') preferred.push(language);
    return preferred;
}

if (typeof document !== 'undefined') {
    const status = /** @type {HTMLElement} */ (document.getElementById('status'));
    try {
        const texts = JSON.parse(status.dataset.texts ?? '');
        const language = xrayChooseLanguage(xrayPreferredLanguages(location.search, navigator.languages ?? []),
                                            Object.keys(texts), /** @type {string} */ (status.dataset.source));
        status.textContent = texts[language].loading;
        status.dataset.failed = texts[language].failed;
        document.title = texts[language].title;
        /** @type {HTMLElement} */ (document.getElementById('opened-from-disk')).textContent = texts[language].openedFromDisk;
        document.documentElement.lang = language;
        // The site's manifest in that language (the one-file edition has none). The link is written without
        // an address, so that a browser never reads the manifest of a language the page is not in.
        document.querySelector('link[rel=manifest]')?.setAttribute('href', `manifest.${language}.webmanifest`);
    } catch {
        // The text the page was written with stays.
    }
}
