// The built site loads in Chromium: the page fetches the module from the local server, instantiates it,
// shows its first window and draws a plot through the bindings into its canvas.
//
//   node smoke.test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';

const siteDir = process.argv[2] ?? 'build-web';

test('the page loads the module and draws a plot into its canvas', async () => {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html`);
        await page.waitForFunction(() => document.body.dataset.ready !== undefined);
        assert.equal(await page.evaluate(() => document.body.dataset.ready), 'true',
                     await page.textContent('#status'));
        await page.getByRole('button', { name: 'Получить' }).click();
        // The cursor starts on the y axis; moved away, it leaves the axis in its own colour.
        await page.getByRole('scrollbar', { name: 'Курсор спектра' }).press('End');
        // The frame's blue y axis at x = 10 and the white ground beside it, as the core draws them.
        const pixels = await page.evaluate(() => {
            const context = document.querySelector('canvas[aria-label^="Спектр"]').getContext('2d');
            return [...context.getImageData(10, 100, 2, 1).data];
        });
        assert.deepEqual(pixels, [0, 0, 255, 255, 255, 255, 255, 255]);
        assert.deepEqual(errors, []);
    });
});
