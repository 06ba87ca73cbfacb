// The whole exercise in English, as a student with an English browser meets it: the About box, the work
// chooser, the quiz answered once wrong and then right, the bench with both spectra and the zoom, and the
// end; every control found by its English accessible name. Also: the lang= option over the browser's
// languages, either way, and beside the first argument; and the loading screen in the browser's language.
//
//   node english.test.mjs SITE_DIR QUIZ_KEY_TOOL [SKIP_WORD]
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import {
    answerQuiz, benchWindow, chooseWork, passAboutBox, pressReady, quizKey, quizWindow, text, useLanguage,
    waitForStage,
} from './student.mjs';

const [siteDir, quizKeyTool, skipWord = ''] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node english.test.mjs SITE_DIR QUIZ_KEY_TOOL [SKIP_WORD]');
    process.exit(2);
}
const englishBrowser = { locale: 'en-US', languages: null };  // the browser's own languages: en-US

// Waits until a plot canvas shows more than `least` red (curve) pixels.
async function waitForCurve(page, canvas, least) {
    await page.waitForFunction(([c, least]) => {
        const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let red = 0;
        for (let i = 0; i < data.length; i += 4) if (data[i] === 255 && data[i + 1] === 0 && data[i + 2] === 0) ++red;
        return red > least;
    }, [await canvas.elementHandle(), least]);
}

test('the whole exercise in English: About box, chooser, quiz once wrong then right, both spectra, zoom', async () => {
    useLanguage('en');
    const key = quizKey(quizKeyTool, { LANGUAGE: 'en' });
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        const pictures = [];
        page.on('request', request => {
            const url = new URL(request.url());
            if (url.pathname.includes('/pictures/')) pictures.push(url.pathname.replace(/^.*\/pictures\//, ''));
        });
        await page.goto(`${baseUrl}/index.html`);
        await waitForStage(page, 'about');
        assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.title]),
                         ['en', 'X-ray Spectra']);
        const about = page.getByRole('dialog', { name: 'About' });
        assert.ok((await about.textContent()).includes('Laboratory work:'));
        assert.ok((await about.textContent()).includes('Faculty of Physics'), 'the English build settings');
        await passAboutBox(page);
        await chooseWork(page, 0);
        await waitForStage(page, 'quiz');

        const quiz = quizWindow(page);
        assert.deepEqual(await quiz.getByRole('tab').allTextContents(),
                         Array.from({ length: 9 }, (_, i) => `Question ${i + 1}`));
        assert.deepEqual(await quiz.getByRole('button').allTextContents(), ['Exit', 'Done']);
        await answerQuiz(page, key, 0, { wrongOn: 2 });
        await pressReady(page);
        const box = page.getByRole('alertdialog', { name: 'Error' });
        await box.waitFor();
        assert.ok((await box.textContent()).includes('The answers are wrong!'));
        await box.getByRole('button', { name: 'OK' }).click();
        await box.waitFor({ state: 'detached' });
        await page.getByRole('dialog', { name: 'Questions.     Attempt No. 2', exact: true }).waitFor();
        await answerQuiz(page, key, 0);
        await pressReady(page);
        await waitForStage(page, 'bench');

        const bench = benchWindow(page);
        await bench.waitFor();
        assert.equal(await bench.getAttribute('aria-label') ?? text('bench.caption'), text('bench.caption'));
        // The pictures that carry words are the English ones: the start button's glyph, and on the way the
        // quiz's answers (the bremsstrahlung quiz; this one has none).
        assert.ok(pictures.includes('en/bbGo.png'), `the pictures loaded: ${pictures.join(', ')}`);
        assert.ok(!pictures.includes('bbGo.png'), 'no Russian start button');
        const go = bench.getByRole('button', { name: 'Obtain' });
        for (const type of ['Absorption spectrum', 'Emission spectrum']) {
            await bench.getByRole('radiogroup', { name: 'Spectrum type' }).getByRole('radio', { name: type }).click();
            await go.click();
            const plot = bench.getByRole('img', { name: /^Spectrum: / });
            await page.waitForFunction(c => c.getAttribute('aria-label').includes(' for '), await plot.elementHandle());
            const title = await plot.getAttribute('aria-label');
            assert.match(title, type === 'Absorption spectrum'
                ? /^Spectrum: Absorption coefficient against wavelength for /
                : /^Spectrum: Spectral intensity density against wavelength for .* at a voltage of 11000 V$/);
            await waitForCurve(page, plot, 300);
            // The cursor moved past the emission spectrum's short-wave limit, where the zoom shows a curve.
            const cursor = bench.getByRole('scrollbar', { name: 'Spectrum cursor', exact: true });
            await cursor.focus();
            for (let i = 0; i < 8; ++i) await page.keyboard.press('PageDown');
            await page.waitForFunction(bar => Number(bar.getAttribute('aria-valuenow')) >= 80, await cursor.elementHandle());
            await bench.getByRole('button', { name: 'Zoom in' }).click();
            await waitForCurve(page, bench.getByRole('img', { name: 'Zoomed spectrum' }), 50);
            assert.match(await bench.getByLabel(/^Wavelength: /).getAttribute('aria-label'),
                         /^Wavelength: \d+\.\d{3} ångström$/);
        }
        await bench.getByRole('button', { name: 'Close' }).click();
        await page.getByRole('alertdialog', { name: 'Ending the exercise' }).getByRole('button', { name: 'Yes' }).click();
        await waitForStage(page, 'ended');
        await page.getByRole('heading', { name: 'The work is finished' }).waitFor();
        await page.getByRole('button', { name: 'Start again' }).waitFor();
        assert.deepEqual(errors, []);
    }, { ...englishBrowser, timeoutMs: 180_000 });
});

test('lang= names the language over the browser\'s, either way; an option never counts as the first argument',
     async () => {
    const cases = [
        // [query, browser, the About box's name]
        ['?lang=ru', englishBrowser, 'О программе'],
        ['?lang=en', {}, 'About'],
        ['?lang=de', englishBrowser, 'About'],   // no German catalogue: the browser's next choice
        ['', {}, 'О программе'],                 // the tests' browsers prefer Russian
        ['', { locale: 'de-DE', languages: null }, 'О программе'],
    ];
    for (const [query, browser, aboutName] of cases) {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            await page.goto(`${baseUrl}/index.html${query}`);
            await waitForStage(page, 'about');
            await page.getByRole('dialog', { name: aboutName }).waitFor();
            assert.deepEqual(errors, [], query);
        }, browser);
    }
});

test('the skip word after lang= is still the first argument, and the loading screen speaks English', async t => {
    if (skipWord === '') {
        t.skip('this build has no skip word');
        return;
    }
    useLanguage('en');
    await withPage(siteDir, async ({ page, baseUrl, errors }) => {
        // The module held back: the loading screen stays up until it is let through.
        let release;
        const held = new Promise(resolve => { release = resolve; });
        await page.route('**/xray-core.wasm', async route => { await held; await route.continue(); });
        await page.goto(`${baseUrl}/index.html?lang=en&${encodeURIComponent(skipWord)}`);
        assert.equal(await page.getByRole('status').textContent(), 'Loading…');
        release();
        await passAboutBox(page);
        await chooseWork(page, 0);
        await waitForStage(page, 'bench');
        await benchWindow(page).waitFor();
        assert.deepEqual(errors, []);
    }, englishBrowser);
});
