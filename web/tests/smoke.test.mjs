// The built site loads in Chromium or Firefox (XRAY_BROWSER): the page fetches the module from the local
// server, instantiates it and starts the exercise with the About box, without an error or a failed
// request; and its index.html opened from disk never stays silently at its loading line.
//
//   node smoke.test.mjs SITE_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { browserName, withPage } from './browser.mjs';

const siteDir = process.argv[2] ?? 'build-web';

test('the page loads the module and opens the About box', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await page.waitForFunction(() => ['about', 'error'].includes(document.body?.dataset.stage));
        assert.equal(await page.evaluate(() => document.body?.dataset.stage), 'about',
                     await page.textContent('#status'));
        await page.getByRole('dialog', { name: 'О программе' }).getByRole('button', { name: 'OK' }).waitFor();
        assert.equal(await page.locator('#status').isVisible(), false);
        assert.deepEqual(errors, []);
    });
});

test('index.html opened from disk either runs or says in one line that it needs a web server', async () => {
    await withPage(siteDir, async ({ page }) => {
        await page.goto(pathToFileURL(path.resolve(siteDir, 'index.html')).href);
        // Chromium refuses the module scripts from file://; Firefox runs the page from there. The line shows
        // at once from disk, and a page that runs hides it again when it starts: in Firefox the test waits
        // for that start, or a slow one would be taken for the line.
        await page.waitForFunction(firefox => document.body?.dataset.stage === 'about' ||
                                   (!firefox && !document.getElementById('opened-from-disk').hidden),
                                   browserName === 'firefox');
        const shown = await page.evaluate(() => [...document.querySelectorAll('.page-status')]
            .filter(line => !line.hidden).map(line => line.textContent));
        if (await page.evaluate(() => document.body?.dataset.stage) === 'about') {
            assert.deepEqual(shown, []);
            await page.getByRole('dialog', { name: 'О программе' }).getByRole('button', { name: 'OK' }).waitFor();
        } else {
            assert.deepEqual(shown, ['Эта страница работает только через веб-сервер. С диска откройте файл ' +
                                     'xray-spectra.html.']);
            assert.equal(await page.getByRole('alert').textContent(), shown[0]);
        }
    });
});
