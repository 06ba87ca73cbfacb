// The page's files damaged, on a bad day: a module, the core's loader or its binary cut short after the first
// visit, in the service worker's cache and on the server; only in the cache; the one-file edition cut short
// or with its binary written over. Each ends in the one plain message in the page's language, its
// "Reload" button and the detail folded away, never a blank page or the loading line for good; "Reload"
// recovers once the server's copy is whole, and a copy damaged only in the cache is fetched again unseen. A
// clean load has every script, module and the core under its hash, and no error.
//
//   node damaged.test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { withPage } from './browser.mjs';
import { waitForStage } from './student.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node damaged.test.mjs SITE_DIR');
    process.exit(2);
}
const texts = language => JSON.parse(readFileSync(new URL(`../../resources/texts/${language}.json`, import.meta.url), 'utf8'));

// A copy of the site to damage, removed afterwards.
async function withSite(run) {
    const site = mkdtempSync(path.join(tmpdir(), 'xray-damaged-'));
    try {
        cpSync(siteDir, site, { recursive: true });
        return await run(site);
    } finally {
        rmSync(site, { recursive: true, force: true });
    }
}

// What the page shows once it has given up: its visible texts, the message's parts.
async function shownMessage(page) {
    // A file cut after its last script starts all the same, under the message: the message is waited for,
    // not the stage.
    await page.waitForFunction(() => document.querySelector('.page-damaged')?.checkVisibility() === true, null,
                               { timeout: 30_000 });
    return page.evaluate(() => {
        const box = document.querySelector('.page-damaged');
        return {
            alert: box?.getAttribute('role'),
            line: box?.querySelector('p')?.textContent,
            button: box?.querySelector('button')?.textContent,
            summary: box?.querySelector('summary')?.textContent,
            detailOpen: box?.querySelector('details')?.open,
            detail: box?.querySelector('pre')?.textContent ?? '',
            // Every other element the page has in view: none.
            others: [...document.body.querySelectorAll('*')]
                .filter(element => !box?.contains(element) && element.checkVisibility()).map(element => element.tagName),
        };
    });
}

function assertMessage(shown, language, what) {
    const t = texts(language);
    assert.equal(shown.alert, 'alert', what);
    assert.equal(shown.line, t['page.damaged'], what);
    assert.equal(shown.button, t['page.damaged.reload'], what);
    assert.equal(shown.summary, t['page.damaged.details'], what);
    assert.equal(shown.detailOpen, false, `${what}: the detail is folded away`);
    assert.notEqual(shown.detail, '', `${what}: the detail is there`);
    assert.deepEqual(shown.others, [], `${what}: nothing else is in view`);
}

// The first visit: the page runs and its service worker has stored the site and controls the page.
async function firstVisit(page, url) {
    await page.goto(url);
    await waitForStage(page, 'about');
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null,
                               { timeout: 30_000 });
}

// Cuts the service worker's copy of `file` to its first half.
async function cutInCache(page, file) {
    await page.evaluate(async file => {
        const [name] = (await caches.keys()).filter(name => name.startsWith('xray-spectra-'));
        const cache = await caches.open(name);
        const url = new URL(file, location.href).href;
        const response = await cache.match(url);
        const bytes = await response.arrayBuffer();
        await cache.put(url, new Response(bytes.slice(0, bytes.byteLength >> 1),
                                          { headers: { 'Content-Type': response.headers.get('Content-Type') } }));
    }, file);
}

// The service worker's copy of `file`, as text of its length.
const cachedLength = (page, file) => page.evaluate(async file => {
    const [name] = (await caches.keys()).filter(name => name.startsWith('xray-spectra-'));
    const response = await (await caches.open(name)).match(new URL(file, location.href).href);
    return (await response.arrayBuffer()).byteLength;
}, file);

test('a clean load has every script, module and the core under its hash, and no error', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        const unchecked = await page.evaluate(() => [
            ...[...document.scripts].filter(script => script.src && !script.integrity).map(script => script.src),
            ...[...document.querySelectorAll('link[rel=modulepreload]')].filter(link => !link.integrity).map(link => link.href),
        ].map(url => new URL(url).pathname.slice(1)));
        // Only the scripts that must speak from disk (the site opened from file://, where no hash is checked).
        assert.deepEqual(unchecked.sort(), ['load_check.js', 'loading.js', 'platform/opened_from_disk.js']);
        assert.ok(await page.evaluate(() => document.querySelector('link[rel=preload][href="xray-core.wasm"]').integrity));
        assert.deepEqual(errors, []);
    });
});

for (const file of ['app.js', 'platform/texts.js', 'xray-core.js', 'xray-core.wasm']) {
    test(`${file} cut in the cache and on the server gives the message, and "Reload" recovers once the server's is whole`,
         async () => {
        await withSite(async site => {
            await withPage(site, async ({ page, baseUrl }) => {
                await firstVisit(page, `${baseUrl}/index.html`);
                const whole = readFileSync(path.join(site, file));
                writeFileSync(path.join(site, file), whole.subarray(0, whole.length >> 1));
                await cutInCache(page, file);
                for (const visit of ['reload', 'reload again']) {
                    await page.goto(`${baseUrl}/index.html`);
                    assertMessage(await shownMessage(page), 'ru', `${file}, ${visit}`);
                }
                writeFileSync(path.join(site, file), whole);
                await page.locator('.page-damaged button').click();
                await waitForStage(page, 'about');
                // The worker comes back with the whole file.
                await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null,
                                           { timeout: 30_000 });
                assert.equal(await cachedLength(page, file), whole.length);
            }, { timeoutMs: 120_000 });
        });
    });
}

test('a copy cut in the cache alone is fetched again and stored whole, and the page starts', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await firstVisit(page, `${baseUrl}/index.html`);
        const whole = readFileSync(path.join(siteDir, 'xray-core.wasm')).length;
        await cutInCache(page, 'xray-core.wasm');
        await cutInCache(page, 'app.js');
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        assert.equal(await cachedLength(page, 'xray-core.wasm'), whole);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 120_000 });
});

test('the one-file edition cut short, or with its core written over, says its files are damaged', async () => {
    const edition = readFileSync(path.join(siteDir, 'xray-spectra.html'));
    const text = edition.toString('latin1');
    // A letter of the embedded binary's base64 text changed: the same length, another binary.
    const wasmAt = text.indexOf('globalThis.xrayEmbeddedWasm = "') + 'globalThis.xrayEmbeddedWasm = "'.length + 5000;
    const overwritten = Buffer.from(edition);
    overwritten[wasmAt] = overwritten[wasmAt] === 0x41 ? 0x42 : 0x41;
    const head = text.indexOf('</head>') >> 1;
    const end = text.lastIndexOf('<template id="page-end">');
    // What was found, and a part of the detail that says so.
    const cases = [
        ['cut at 700 KB', edition.subarray(0, 700 * 1024), 'ru', /cut short/],
        ['cut in its head', edition.subarray(0, head), 'ru', /cut short/],
        ['cut in its head, in English', edition.subarray(0, head), 'en', /cut short/],
        ['cut after its last script', edition.subarray(0, end), 'ru', /cut short/],
        ['cut after its last script, in English', edition.subarray(0, end), 'en', /cut short/],
        ['its core written over', overwritten, 'ru', /xray-core\.wasm: the embedded copy is not the file of this build/],
    ];
    const dir = mkdtempSync(path.join(tmpdir(), 'xray-damaged-file-'));
    try {
        await withPage(siteDir, async ({ page }) => {
            for (const [what, bytes, language, detail] of cases) {
                const file = path.join(dir, 'xray-spectra.html');
                writeFileSync(file, bytes);
                await page.goto(`${pathToFileURL(file).href}?lang=${language}`);
                const shown = await shownMessage(page);
                assertMessage(shown, language, what);
                assert.match(shown.detail, detail, what);
            }
        }, { timeoutMs: 120_000 });
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
});
