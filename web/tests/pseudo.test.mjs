// The page's windows in the pseudo-language (lang=qps-ploc: every text 40 % longer, accented) and in
// English, in every state the student reaches: every text lies inside the box its window places it in,
// measured with the page's real fonts, and no two texts overlap that do not overlap in Russian.
//
//   node pseudo.test.mjs SITE_DIR QUIZ_KEY_TOOL SKIP_WORD
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withPage } from './browser.mjs';
import { waitForStage } from './student.mjs';

const [siteDir, quizKeyTool, skipWord = ''] = process.argv.slice(2);

// Every text of the front window: its own rectangle (the text's range) and the box it must stay in (the
// nearest element the window places: absolutely positioned, or a control with a fixed size; for a label
// that sizes itself to its text, the box it stands in). Returns the
// texts outside their boxes and the pairs of texts that overlap.
function measure() {
    const front = [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')].filter(d => !d.hidden).at(-1);
    const texts = [];
    const walker = document.createTreeWalker(front, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.textContent.trim() === '') continue;
        const element = node.parentElement;
        if (element.closest('[hidden], [aria-hidden="true"], .xw-caption, .xw-titlebar, textarea, option, select')) continue;
        if (getComputedStyle(element).visibility === 'hidden' || element.offsetParent === null) continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        const rect = range.getBoundingClientRect();
        // A label sizes itself to its text, as on the desktop: its box is the one it stands in; a label with
        // a room of its own (set smaller when its text needs it) and not centred has its own box.
        const grows = element.closest('.xw-centred, .xw-label:not(.xw-fitted)');
        let box = grows ? grows.parentElement : element;
        while (box !== front && getComputedStyle(box).position !== 'absolute' && !box.matches('button, [role="tab"], [role="radio"], .xw-groupbox'))
            box = box.parentElement;
        const outer = box.getBoundingClientRect();
        const name = `${box.dataset.name ?? box.className} "${node.textContent.trim().slice(0, 40)}"`;
        texts.push({ name, rect: { l: rect.left, t: rect.top, r: rect.right, b: rect.bottom },
                     outside: rect.left < outer.left - 1 || rect.right > outer.right + 1 ||
                              rect.top < outer.top - 1 || rect.bottom > outer.bottom + 1 });
    }
    const outside = texts.filter(t => t.outside).map(t => t.name);
    const overlaps = [];
    texts.forEach((a, i) => texts.slice(i + 1).forEach(b => {
        if (a.rect.l < b.rect.r - 1 && b.rect.l < a.rect.r - 1 && a.rect.t < b.rect.b - 1 && b.rect.t < a.rect.b - 1)
            overlaps.push(`${a.name} × ${b.name}`);
    }));
    return { outside, overlaps };
}

// The windows one after another, measured in each state: About box, chooser, every page of quiz 0 (the
// skip word is not given, so the quiz comes), and, in a second load with the skip word, the bench after a
// plot and a zoom.
async function walk(page, baseUrl, query) {
    const states = {};
    const take = async name => { states[name] = await page.evaluate(measure); };
    await page.goto(`${baseUrl}/index.html?${query}`);
    await waitForStage(page, 'about');
    await take('about');
    await page.keyboard.press('Enter');
    await waitForStage(page, 'chooser');
    await take('chooser');
    await page.locator('[role="dialog"] [role="radio"]').first().click();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await waitForStage(page, 'quiz');
    const tabs = page.getByRole('tab');
    for (let i = 0; i < await tabs.count(); ++i) {
        await tabs.nth(i).click();
        await take(`quiz page ${i + 1}`);
    }
    await page.goto(`${baseUrl}/index.html?${query}&${encodeURIComponent(skipWord)}`);
    await waitForStage(page, 'about');
    await page.keyboard.press('Enter');
    await waitForStage(page, 'chooser');
    await page.locator('[role="dialog"] [role="radio"]').first().click();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await waitForStage(page, 'bench');
    await page.locator('[data-name="bbGo"], button').filter({ has: page.locator('canvas') }).first().click();
    await take('bench');
    return states;
}

for (const language of ['en', 'qps-ploc']) {
    test(`${language}: every text inside its box, none overlapping another that does not in Russian`, async () => {
        await withPage(siteDir, async ({ page, baseUrl, errors }) => {
            const russian = await walk(page, baseUrl, 'lang=ru');
            const states = await walk(page, baseUrl, `lang=${language}`);
            const problems = [];
            for (const [state, { outside, overlaps }] of Object.entries(states)) {
                for (const name of outside) problems.push(`${state}: outside its box: ${name}`);
                const designed = new Set(russian[state]?.overlaps.map(pair => pair.replace(/"[^"]*"/g, '')) ?? []);
                for (const pair of overlaps)
                    if (!designed.has(pair.replace(/"[^"]*"/g, ''))) problems.push(`${state}: overlapping: ${pair}`);
            }
            assert.deepEqual(problems, []);
            assert.deepEqual(errors, []);
        }, { timeoutMs: 240_000 });
    });
}
