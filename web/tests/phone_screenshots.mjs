// Screenshots of the page on a phone and a tablet, for the README and for looking at: Chromium with touch
// emulation, a phone at device pixel ratio 3 in portrait (360 x 640) and in landscape (640 x 360), a tablet
// at 2 (768 x 1024), in the compact arrangement: a quiz page, and the bench after a plot, a cursor move and
// a zoom, each as the screen shows it from the window's top (web-phone-ORIENTATION-quiz.png, ...-bench.png,
// web-tablet-quiz.png, web-tablet-bench.png).
//
//   node web/tests/phone_screenshots.mjs SITE_DIR QUIZ_KEY_TOOL OUT_DIR
import path from 'node:path';
import { withPage } from './browser.mjs';
import { chooseWork, openBench, passAboutBox, quizKey, quizWindow, waitForStage } from './student.mjs';

const [siteDir, quizKeyTool, outDir = '.'] = process.argv.slice(2);
const key = quizKey(quizKeyTool);

for (const [name, viewport, deviceScaleFactor] of [['phone-portrait', { width: 360, height: 640 }, 3],
                                                   ['phone-landscape', { width: 640, height: 360 }, 3],
                                                   ['tablet', { width: 768, height: 1024 }, 2]]) {
    await withPage(siteDir, async ({ page, baseUrl }) => {
        const shot = async what => {
            await page.evaluate(() => scrollTo(0, 0));
            await page.screenshot({ path: path.join(outDir, `web-${name}-${what}.png`) });
        };
        await page.goto(`${baseUrl}/index.html`);
        await passAboutBox(page);
        await chooseWork(page, 1);
        await waitForStage(page, 'quiz');
        await quizWindow(page).getByRole('tab', { name: 'Вопрос 2', exact: true }).click();
        await shot('quiz');
        await page.goto(`${baseUrl}/index.html`);
        await openBench(page, { work: 1, key });
        await page.getByRole('slider', { name: 'Напряжение' }).press('End');
        await page.getByRole('button', { name: 'Получить' }).click();
        const bar = page.getByRole('scrollbar', { name: 'Курсор спектра', exact: true });
        for (let i = 0; i < 7; ++i) await bar.press('PageDown');
        await page.getByRole('button', { name: 'Увеличить' }).click();
        const zoomBar = page.getByRole('scrollbar', { name: 'Курсор увеличенного спектра' });
        for (let i = 0; i < 5; ++i) await zoomBar.press('PageDown');
        await page.getByRole('button', { name: 'Получить' }).tap();
        await shot('bench');
    }, { viewport, deviceScaleFactor, hasTouch: true, isMobile: true, locale: 'ru-RU' });
}
