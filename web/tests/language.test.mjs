// The page's language: the model's choice (through the module), and the loading screen's, which is made
// before the module is there (loading.js) and must be the same for every query and browser.
//
//   node language.test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';
import { loadCore } from './load-core.mjs';

const siteDir = process.argv[2] ?? 'build-web';
// The site's own module: the language bindings are the page's.
const core = await loadCore(siteDir, 'xray-core');

// loading.js's functions, without a document to act on.
const loading = vm.createContext({});
vm.runInContext(readFileSync(new URL('../page/loading.js', import.meta.url), 'utf8'), loading);

const cases = [
    // [query string, browser languages, language]
    ['', ['ru-RU', 'ru'], 'ru'],
    ['', ['en-US', 'en'], 'en'],
    ['', ['de-DE', 'fr'], 'ru'],
    ['', ['de-DE', 'en-GB'], 'en'],
    ['', ['zh-Hant-TW', 'EN'], 'en'],
    ['', [], 'ru'],
    ['?lang=ru', ['en-US'], 'ru'],
    ['?lang=en', ['ru-RU'], 'en'],
    ['?-1&lang=en', ['ru'], 'en'],
    ['?lang=de', ['en-US'], 'en'],
    ['?lang=', ['en-US'], 'en'],
    ['?l%61ng=e%6E', ['ru'], 'en'],
    ['?lang=en&lang=ru', ['ru'], 'en'],
    ['?lang=C', ['en'], 'ru'],
];

test('the model chooses the first preferred language with a catalogue, else Russian', () => {
    assert.deepEqual([...core.languages()].sort(), ['en', 'ru']);
    for (const [query, browser, expected] of cases) {
        const lang = new URLSearchParams(query).get('lang') ?? '';
        assert.equal(core.pageLanguage(lang, browser), expected, `${query} ${browser}`);
    }
});

test('the loading screen chooses as the model does', () => {
    for (const [query, browser, expected] of cases) {
        const chosen = vm.runInContext(
            `xrayChooseLanguage(xrayPreferredLanguages(${JSON.stringify(query)}, ${JSON.stringify(browser)}),
                                ['en', 'ru'], 'ru')`, loading);
        assert.equal(chosen, expected, `${query} ${browser}`);
    }
});

test('the pictures that carry words in the language chosen', () => {
    assert.equal(core.usePageLanguage('en', []), 'en');
    assert.equal(core.pictureFile('bbGo.png'), 'en/bbGo.png');
    assert.equal(core.pictureFile('bbZoom.png'), 'bbZoom.png');
    assert.equal(core.usePageLanguage('', ['ru']), 'ru');
    assert.equal(core.pictureFile('bbGo.png'), 'bbGo.png');
});
