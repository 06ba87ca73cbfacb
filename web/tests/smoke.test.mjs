// The built site loads in Chromium: the page fetches the module from the local server, instantiates it
// and starts the exercise with the About box, without an error or a failed request.
//
//   node smoke.test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';

const siteDir = process.argv[2] ?? 'build-web';

test('the page loads the module and opens the About box', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await page.waitForFunction(() => ['about', 'error'].includes(document.body.dataset.stage));
        assert.equal(await page.evaluate(() => document.body.dataset.stage), 'about',
                     await page.textContent('#status'));
        await page.getByRole('dialog', { name: 'О программе' }).getByRole('button', { name: 'OK' }).waitFor();
        assert.equal(await page.locator('#status').isVisible(), false);
        assert.deepEqual(errors, []);
    });
});
