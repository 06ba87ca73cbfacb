// Screenshots of the page for the README and for looking at it: the main window after a plot, a cursor
// move and a zoom, at device pixel ratios 1 and 2.
//
// The page is taken through the About box, the chooser (work 0) and the quiz (answered with the key).
//
//   node web/tests/screenshot.mjs SITE_DIR OUT_DIR QUERY QUIZ_KEY_TOOL
import path from 'node:path';
import { withPage } from './browser.mjs';
import { openBench, quizKey } from './student.mjs';

const siteDir = process.argv[2] ?? 'build-web';
const outDir = process.argv[3] ?? '.';
const query = process.argv[4] ?? '';
const key = process.argv[5] ? quizKey(process.argv[5]) : null;

for (const scale of [1, 2]) {
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/index.html${query}`);
        await openBench(page, { work: 0, key });
        if (query === '?-1') {
            await page.getByRole('slider', { name: 'Напряжение' }).press('End');
        }
        await page.getByRole('button', { name: 'Получить' }).click();
        const bar = page.getByRole('scrollbar', { name: 'Курсор спектра' });
        await bar.focus();
        for (let i = 0; i < 7; ++i) await bar.press('PageDown');
        await page.getByRole('button', { name: 'Увеличить' }).click();
        const zoomBar = page.getByRole('scrollbar', { name: 'Курсор увеличенного спектра' });
        await zoomBar.focus();
        for (let i = 0; i < 5; ++i) await zoomBar.press('PageDown');
        await page.getByRole('img', { name: /^Спектр/ }).hover();
        await page.waitForTimeout(800);
        const file = path.join(outDir, `main-window-web${query ? query.replace(/[?&]/g, '_') : ''}-${scale}x.png`);
        await page.locator('.bench-window').screenshot({ path: file });
        console.log(file, errors);
    }, { deviceScaleFactor: scale, locale: 'ru-RU' });
}
