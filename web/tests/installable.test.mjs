// The site as an installable app that works without a network after one visit: its web app manifests and
// their icons, Chromium's installability check, a reload with the network gone (the exercise runs to a
// plot), and a new build taken on the start after it is put up, with only its cache left.
//
//   node installable.test.mjs SITE_DIR SKIP_WORD
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { browserName, withPage } from './browser.mjs';
import { chooseWork, passAboutBox, waitForStage } from './student.mjs';

const [siteDir, skipWord] = process.argv.slice(2);
if (!skipWord) {
    console.error('usage: node installable.test.mjs SITE_DIR SKIP_WORD');
    process.exit(2);
}
const tools = fileURLToPath(new URL('../tools/', import.meta.url));
const texts = language => JSON.parse(readFileSync(new URL(`../../resources/texts/${language}.json`, import.meta.url), 'utf8'));
const query = `?${encodeURIComponent(skipWord)}`;

// The width and height a PNG file's header gives.
function pngSize(file) {
    const bytes = readFileSync(file);
    assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', `${file} is a PNG file`);
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// The version the site's service worker names (its cache is xray-spectra-VERSION).
const versionOf = site => /const version = '([0-9a-f]+)'/.exec(readFileSync(path.join(site, 'service-worker.js'), 'utf8'))[1];

// Waits until the site's origin has exactly the caches named.
async function cachesBecome(page, names, timeoutMs = 30_000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const now = await page.evaluate(() => caches.keys());
        if (JSON.stringify(now) === JSON.stringify(names)) return;
        if (Date.now() > deadline) assert.fail(`the caches are ${now.join(', ')}, not ${names.join(', ')}`);
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

// A first visit: the page runs, and its service worker has stored the site and controls the page.
async function firstVisit(page, url) {
    await page.goto(url);
    await waitForStage(page, 'about');
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null,
                               { timeout: 30_000 });
}

// Past the About box and the chooser (the quiz skipped by the skip word) to a plot.
async function runToPlot(page) {
    await passAboutBox(page);
    await chooseWork(page, 0);
    await waitForStage(page, 'bench');
    await page.getByRole('button', { name: 'Получить' }).click();
    await page.getByRole('heading').waitFor();
    assert.match(await page.getByRole('heading').textContent(), /^Зависимость коэффициента поглощения/);
}

test('each language has a manifest with the catalogue\'s names, and its icons are of their sizes', () => {
    for (const language of ['ru', 'en']) {
        const manifest = JSON.parse(readFileSync(path.join(siteDir, `manifest.${language}.webmanifest`), 'utf8'));
        assert.equal(manifest.name, texts(language)['page.title']);
        assert.equal(manifest.short_name, texts(language)['page.short_title']);
        assert.equal(manifest.display, 'standalone');
        assert.deepEqual(manifest.icons.map(icon => icon.sizes), ['192x192', '512x512']);
        for (const icon of manifest.icons) {
            assert.deepEqual(pngSize(path.join(siteDir, icon.src)).join('x'), icon.sizes, icon.src);
        }
    }
    // The one-file edition carries neither the manifest nor the worker's script.
    const oneFile = readFileSync(path.join(siteDir, 'xray-spectra.html'), 'utf8');
    assert.doesNotMatch(oneFile, /rel="manifest"|keep_offline|service-worker\.js/);
});

test('Chromium finds the site installable, in the page\'s language', { skip: browserName !== 'chromium' }, async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await firstVisit(page, `${baseUrl}/index.html?lang=en`);
        const cdp = await page.context().newCDPSession(page);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const { url } = await cdp.send('Page.getAppManifest');
        assert.match(url, /\/manifest\.en\.webmanifest$/);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 120_000 });
});

test('after one visit the site reloads and runs to a plot with the network gone', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors, stopServer }) => {
        await firstVisit(page, `${baseUrl}/index.html`);
        await stopServer();
        if (browserName === 'chromium') await page.context().setOffline(true);
        await page.goto(`${baseUrl}/index.html${query}`);
        await runToPlot(page);
        // The fonts and the pictures came from the cache too.
        await page.waitForFunction(() => [...document.images].every(image => image.complete && image.naturalWidth > 0));
        assert.ok(await page.evaluate(() => document.fonts.check("11px 'Liberation Sans Narrow'")));
        assert.deepEqual(errors, []);
    }, { timeoutMs: 120_000 });
});

test('a new build is taken on the next start, and only its cache is left', async () => {
    const site = mkdtempSync(path.join(tmpdir(), 'xray-site-'));
    try {
        cpSync(siteDir, site, { recursive: true });
        const before = versionOf(site);
        await withPage(site, async ({ page, baseUrl, errors, stopServer }) => {
            await firstVisit(page, `${baseUrl}/index.html`);
            assert.deepEqual(await page.evaluate(() => caches.keys()), [`xray-spectra-${before}`]);

            // The second build: one file changed, the worker written anew.
            const marker = '/* the second build */';
            appendFileSync(path.join(site, 'platform', 'style.css'), `${marker}\n`);
            execFileSync(process.execPath, [path.join(tools, 'write_service_worker.mjs'), site,
                                            path.join(tools, 'service_worker.js'), path.join(site, 'service-worker.js')]);
            const after = versionOf(site);
            assert.notEqual(after, before);

            // The start after the build finds the new worker, which stores the new files and takes over.
            await page.goto(`${baseUrl}/index.html`);
            await waitForStage(page, 'about');
            await cachesBecome(page, [`xray-spectra-${after}`]);

            // The next start serves the new file, from the cache.
            await stopServer();
            await page.goto(`${baseUrl}/index.html${query}`);
            await waitForStage(page, 'about');
            const style = await page.evaluate(() => fetch('platform/style.css').then(response => response.text()));
            assert.ok(style.endsWith(`${marker}\n`), 'the changed file is served');
            await runToPlot(page);
            assert.deepEqual(await page.evaluate(() => caches.keys()), [`xray-spectra-${after}`]);
            assert.deepEqual(errors, []);
        }, { timeoutMs: 120_000 });
    } finally {
        rmSync(site, { recursive: true, force: true });
    }
});
