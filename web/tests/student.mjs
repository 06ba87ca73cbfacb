// A student going through the page's start-up sequence, as a screen reader user meets it: windows,
// buttons, tabs and answers are found by their roles and accessible names, questions are read from their
// text boxes, and the right answers come from the quiz model's own key (the xray-quiz-key tool).
//
//   const key = quizKey(quizKeyTool);
//   await passAboutBox(page);
//   await chooseWork(page, 1);
//   await answerQuiz(page, key, 1);            // every answer right
//   await pressReady(page);
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

// The texts the student reads, from the catalogue of the language the page speaks (Russian unless a test
// chooses another with useLanguage).
let catalogue = null;
export function useLanguage(language) {
    catalogue = JSON.parse(readFileSync(new URL(`../../resources/texts/${language}.json`, import.meta.url), 'utf8'));
    works.splice(0, works.length, catalogue['work.1.title'], catalogue['work.2.title']);
    benchCaption = catalogue['bench.caption'];
}
export function text(id) {
    return catalogue[id];
}
export const works = [];
export let benchCaption = '';
useLanguage('ru');

// Both quizzes' questions and right answers, from the model's data: { "0": [{question, answers, right,
// pictures?}, ...], "1": [...] }, in the language of `environment` (LANGUAGE=en: English).
export function quizKey(tool, environment = { LANGUAGE: '' }) {
    return JSON.parse(execFileSync(tool, { encoding: 'utf8', env: { ...process.env, ...environment } }));
}

const escaped = text => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

export function quizWindow(page) {
    return page.getByRole('dialog', { name: new RegExp(`^${escaped(text('quiz.caption'))}`) });
}

export async function stage(page) {
    return page.evaluate(() => document.body?.dataset.stage);
}

export async function waitForStage(page, name) {
    await page.waitForFunction(expected => document.body?.dataset.stage === expected, name);
}

export async function passAboutBox(page) {
    await waitForStage(page, 'about');
    await page.getByRole('dialog', { name: text('about.caption').trim() })
        .getByRole('button', { name: text('about.ok.text') }).click();
}

export async function chooseWork(page, work) {
    await waitForStage(page, 'chooser');
    const chooser = page.getByRole('dialog', { name: text('chooser.caption') });
    await chooser.getByRole('radio', { name: works[work] }).click();
    await chooser.getByRole('button', { name: text('chooser.choose.text') }).click();
}

// The key entry of the question shown on the quiz's current page, found by its text.
export async function shownQuestion(page, key, work) {
    const panel = quizWindow(page).getByRole('tabpanel');
    const question = await panel.getByRole('textbox', { name: text('quiz.question.name') }).inputValue();
    const entry = key[String(work)].find(q => q.question === question);
    assert.ok(entry, `the quiz shows a question that is not in the key: ${question}`);
    return entry;
}

// The answer position (0..3) to choose for the shown question: on a picture question the position of the
// picture that shows the right answer (the pictures are read in the page's order, one per position, each
// beside its letter), otherwise the answer whose text is right.
export async function rightPosition(page, entry) {
    const panel = quizWindow(page).getByRole('tabpanel');
    if (entry.pictures) {
        const names = await panel.getByRole('img').evaluateAll(images => images.map(i => i.getAttribute('alt')));
        assert.equal(names.length, 4, 'a picture question shows four pictures');
        const position = names.indexOf(entry.right);
        assert.ok(position >= 0, `no picture shows ${entry.right}: ${names.join(', ')}`);
        return position;
    }
    const items = await panel.getByRole('radiogroup', { name: text('quiz.answers.caption') }).getByRole('radio')
        .allTextContents();
    const position = items.indexOf(entry.right);
    assert.ok(position >= 0, `the right answer "${entry.right}" is not among ${items.join(' | ')}`);
    return position;
}

// Opens every page by its tab and selects an answer: the right one, except on the page of `wrongOn`
// (a tab number 1..N), where a wrong one is chosen. Returns the number of pages.
export async function answerQuiz(page, key, work, { wrongOn = 0 } = {}) {
    const dialog = quizWindow(page);
    const tabs = await dialog.getByRole('tab').allTextContents();
    for (let i = 1; i <= tabs.length; ++i) {
        await dialog.getByRole('tab', { name: text('quiz.tab').replace('{number}', i), exact: true }).click();
        const entry = await shownQuestion(page, key, work);
        let position = await rightPosition(page, entry);
        if (i === wrongOn) position = (position + 1) % 4;
        const radio = dialog.getByRole('tabpanel').getByRole('radiogroup', { name: text('quiz.answers.caption') })
            .getByRole('radio').nth(position);
        await radio.click();
        assert.equal(await radio.getAttribute('aria-checked'), 'true');
    }
    return tabs.length;
}

export async function pressReady(page) {
    await quizWindow(page).getByRole('button', { name: text('quiz.done.text') }).click();
}

// Yes in the question that closing the bench asks.
export async function confirmEnding(page) {
    const box = page.getByRole('alertdialog', { name: text('page.end.caption') });
    await box.getByRole('button', { name: text('page.end.yes') }).click();
    await box.waitFor({ state: 'detached' });
}

// The bench's main window, once shown.
export function benchWindow(page) {
    return page.getByRole('dialog', { name: benchCaption });
}

// From a freshly loaded page to the bench: the About box, the chooser with `work`, and the quiz when the
// gate shows one (answered right with `key`; without a key the page's address must carry the skip word).
export async function openBench(page, { work = 1, key = null } = {}) {
    await passAboutBox(page);
    await chooseWork(page, work);
    await page.waitForFunction(() => ['quiz', 'bench'].includes(document.body?.dataset.stage));
    if (await stage(page) === 'quiz') {
        assert.ok(key, 'the quiz is shown: give the key, or the skip word in the address');
        await answerQuiz(page, key, work);
        await pressReady(page);
    }
    await waitForStage(page, 'bench');
    return benchWindow(page);
}
