// The SCORM 1.2 package (build-web/xray-spectra-scorm.zip) as a learning system meets it: the manifest
// checked with xmllint, the package unzipped and opened in a test page that provides the run-time with
// scorm-again (tests/scorm/lms.html), a student going through it in Chromium, and the run-time's data model
// read back and checked value by value; once more with a run-time that refuses every third call. In
// Chromium, or in Firefox ESR with XRAY_BROWSER=firefox (browser.mjs).
//
//   node scorm.test.mjs SITE_DIR QUIZ_KEY_TOOL [SKIP_WORD]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { BidiPage } from './bidi_page.mjs';
import { loadCore } from './load-core.mjs';
import { browserName, withPage } from './browser.mjs';
import { benchWindow, chooseWork, confirmEnding, passAboutBox, pressReady, quizKey, quizWindow, rightPosition,
         shownQuestion, stage, waitForStage } from './student.mjs';

const [siteDir, quizKeyTool, skipWord = ''] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node scorm.test.mjs SITE_DIR QUIZ_KEY_TOOL [SKIP_WORD]');
    process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const key = quizKey(quizKeyTool);
// The page's own module, to turn a hidden sample's seed into its element as only the model can.
const core = await loadCore(siteDir, 'xray-core');
const zip = path.join(siteDir, 'xray-spectra-scorm.zip');
// Firefox starts and answers more slowly.
const slower = browserName === 'firefox' ? 2 : 1;

// The learning system's folder: its test page, scorm-again's run-time, and the package unzipped in
// package/.
const root = mkdtempSync(path.join(tmpdir(), 'xray-scorm-'));
after(() => rmSync(root, { recursive: true, force: true }));
const packageDir = path.join(root, 'package');
const entries = JSON.parse(execFileSync('python3', ['-c', `
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(json.dumps([[i.filename, list(i.date_time), i.external_attr >> 16] for i in z.infolist()]))
    z.extractall(sys.argv[2])
`, zip, packageDir], { encoding: 'utf8' }));
for (const file of ['lms.html', 'lms.js']) copyFileSync(path.join(here, 'scorm', file), path.join(root, file));
const runtimeDir = path.join(here, '..', 'node_modules', 'scorm-again', 'dist');
for (const file of ['scorm12.js', 'scorm12.js.map']) copyFileSync(path.join(runtimeDir, file), path.join(root, file));

const manifest = path.join(packageDir, 'imsmanifest.xml');
function xpath(expression) {
    return execFileSync('xmllint', ['--xpath', expression, manifest], { encoding: 'utf8' }).trim();
}
const el = name => `*[local-name()='${name}']`;

test('the manifest: well-formed, SCORM 1.2, one organisation, item and SCO, every file listed and present', () => {
    execFileSync('xmllint', ['--noout', manifest]);  // throws on a manifest that is not well-formed
    const m = `/${el('manifest')}`;
    assert.equal(xpath(`string(${m}/${el('metadata')}/${el('schema')})`), 'ADL SCORM');
    assert.equal(xpath(`string(${m}/${el('metadata')}/${el('schemaversion')})`), '1.2');
    assert.equal(xpath(`namespace-uri(${m})`), 'http://www.imsproject.org/xsd/imscp_rootv1p1p2');
    const organizations = `${m}/${el('organizations')}`;
    assert.equal(xpath(`count(${organizations}/${el('organization')})`), '1');
    assert.equal(xpath(`string(${organizations}/@default)`), xpath(`string(${organizations}/${el('organization')}/@identifier)`));
    const item = `${organizations}/${el('organization')}/${el('item')}`;
    assert.equal(xpath(`count(${item})`), '1');
    assert.equal(xpath(`string(${organizations}/${el('organization')}/${el('title')})`), 'Рентгеновские спектры');
    const resource = `${m}/${el('resources')}/${el('resource')}`;
    assert.equal(xpath(`count(${resource})`), '1');
    assert.equal(xpath(`string(${item}/@identifierref)`), xpath(`string(${resource}/@identifier)`));
    assert.equal(xpath(`string(${resource}/@*[local-name()='scormtype'])`), 'sco');
    assert.equal(xpath(`namespace-uri(${resource}/@*[local-name()='scormtype'])`), 'http://www.adlnet.org/xsd/adlcp_rootv1p2');
    assert.equal(xpath(`string(${resource}/@type)`), 'webcontent');

    const launch = xpath(`string(${resource}/@href)`);
    assert.ok(existsSync(path.join(packageDir, launch)), `the launch file ${launch} is in the package`);
    const listed = xpath(`${resource}/${el('file')}/@href`).split(/\s+/).map(a => a.replace(/^href="(.*)"$/, '$1'));
    const inZip = entries.map(([name]) => name).filter(name => name !== 'imsmanifest.xml');
    assert.deepEqual([...listed].sort(), [...inZip].sort(), 'every file of the zip listed, every listed file in it');
    assert.ok(listed.includes(launch));
    assert.deepEqual(readdirSync(packageDir).sort(), [...inZip, 'imsmanifest.xml'].sort());
    // Reproducible: name order, one fixed time, plain file modes.
    assert.deepEqual(entries.map(([name]) => name), entries.map(([name]) => name).sort());
    for (const [name, time, mode] of entries) {
        assert.deepEqual(time, [1980, 1, 1, 0, 0, 0], name);
        assert.equal(mode, 0o100644, name);
    }
});

const letters = 'abcd';

// Answers every page of the quiz in `frame`: right, except on tab `wrongOn` (1..N). Returns each
// question's id and the letter of the answer chosen, in the designed order of the key.
async function answerQuiz(frame, work, wrongOn = 0) {
    const dialog = quizWindow(frame);
    const tabs = await dialog.getByRole('tab').count();
    const chosen = {};
    for (let i = 1; i <= tabs; ++i) {
        await dialog.getByRole('tab', { name: `Вопрос ${i}`, exact: true }).click();
        const entry = await shownQuestion(frame, key, work);
        let position = await rightPosition(frame, entry);
        if (i === wrongOn) position = (position + 1) % 4;
        const panel = dialog.getByRole('tabpanel');
        const radio = panel.getByRole('radiogroup', { name: 'Ответы' }).getByRole('radio').nth(position);
        await radio.click();
        // What stands at the position: the picture there, or the answer's text.
        const answer = entry.pictures
            ? (await panel.getByRole('img').nth(position).getAttribute('alt'))
            : await radio.textContent();
        const designed = (entry.pictures ?? entry.answers).indexOf(answer);
        assert.ok(designed >= 0, answer);
        chosen[`q${key[String(work)].indexOf(entry) + 1}`] = letters[designed];
    }
    return chosen;
}

// The letters of the right answers: { q1: 'b', ... }.
function rightLetters(work) {
    return Object.fromEntries(key[String(work)].map((entry, i) =>
        [`q${i + 1}`, letters[(entry.pictures ?? entry.answers).indexOf(entry.right)]]));
}

function responseOf(chosen, work) {
    const right = rightLetters(work);
    return Object.keys(right).map(q => `${q}=${chosen[q] ?? 'none'} ${chosen[q] === right[q] ? 'right' : 'wrong'}`)
        .join('; ');
}

// The exercise's frame, once its page has loaded, with the page API of the top page. In Firefox the frame
// gets a BidiPage of its own whose input is the top page's: the frame fills the page from its top left
// corner, so the frame's coordinates are the page's.
async function exerciseFrame(page, browser) {
    let frame;
    if (browser === 'firefox') {
        await page.waitForFunction(() => document.getElementById('sco').contentDocument?.readyState === 'complete');
        const raw = page.raw.frames().find(f => f.url().includes('/package/xray-spectra.html'));
        assert.ok(raw, 'the exercise frame');
        frame = new BidiPage({
            evaluate: (...args) => raw.evaluate(...args),
            evaluateHandle: (...args) => raw.evaluateHandle(...args),
            waitForFunction: (...args) => raw.waitForFunction(...args),
            url: () => raw.url(),
            mouse: page.raw.mouse,
            keyboard: page.raw.keyboard,
            touchscreen: page.raw.touchscreen,
        }, { timeoutMs: page.timeoutMs });
    } else {
        frame = await (await page.locator('#sco').elementHandle()).contentFrame();
    }
    await frame.waitForFunction(() => document.body?.dataset.stage !== undefined);
    return frame;
}

const timespan = /^(\d{2,4}):(\d\d):(\d\d)(\.\d{1,2})?$/;
function seconds(value) {
    const [, h, m, s, c] = value.match(timespan);
    return Number(h) * 3600 + Number(m) * 60 + Number(s) + Number(c ?? 0);
}

// The interactions of the data model, in order: [{ id, type, time, student_response, pattern, result,
// objective }].
function interactionsOf(data) {
    const count = Number(data['cmi.interactions._count'] ?? 0);
    const out = [];
    for (let n = 0; n < count; ++n) {
        const get = field => data[`cmi.interactions.${n}.${field}`];
        out.push({ id: get('id'), type: get('type'), time: get('time'), student_response: get('student_response'),
                   pattern: get('correct_responses.0.pattern'), result: get('result'),
                   objective: get('objectives.0.id') });
    }
    return out;
}

// The objectives of the data model by id: { id: { status, raw } }.
function objectivesOf(data) {
    const out = {};
    for (let n = 0; n < Number(data['cmi.objectives._count'] ?? 0); ++n) {
        const get = field => data[`cmi.objectives.${n}.${field}`];
        assert.equal(out[get('id')], undefined, `objective ${get('id')} once`);
        out[get('id')] = { status: get('status'), raw: get('score.raw') };
    }
    return out;
}

// What the page reported, read back from the run-time after the exercise ended; checks what every run
// has in common: initialized once and first, finished once and last, a session time, no refusal left.
async function reported(page, frame, startedAt) {
    const data = await page.evaluate(() => window.lmsData());
    const calls = await page.evaluate(() => window.lmsCalls);
    const taken = calls.filter(c => !c.refused);
    assert.equal(taken[0].name, 'LMSInitialize');
    assert.equal(taken.filter(c => c.name === 'LMSInitialize').length, 1);
    assert.deepEqual(taken.filter(c => c.name === 'LMSFinish').map(c => c.result), ['true']);
    assert.equal(taken.at(-1).name, 'LMSFinish', 'nothing after LMSFinish');
    assert.equal(calls.at(-1).name, 'LMSFinish');
    const report = await frame.evaluate(() => ({ pending: window.xrayScormReport.pending,
                                                 pendingElements: window.xrayScormReport.pendingElements,
                                                 finished: window.xrayScormReport.finished,
                                                 refusals: window.xrayScormReport.refusals }));
    assert.equal(report.pending, 0, `everything reported: ${JSON.stringify(report)}`);
    assert.equal(report.finished, true);
    // The session time: set, of the right form, and no longer than the test has run.
    const session = data['cmi.core.session_time'];
    assert.match(session, timespan);
    assert.ok(seconds(session) > 0 && seconds(session) <= (Date.now() - startedAt) / 1000, session);
    const interactions = interactionsOf(data);
    for (const i of interactions) {
        assert.equal(i.type, /_sample\d+$/.test(i.id) ? 'fill-in' : /_(reading\d+|law)_/.test(i.id) ? 'numeric' : 'choice',
                     i.id);
        assert.match(i.time, /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/, i.id);
    }
    assert.equal(new Set(interactions.map(i => i.id)).size, interactions.length, 'no interaction twice');
    return { data, calls, interactions, objectives: objectivesOf(data), refusals: report.refusals };
}

// The interactions of submitted attempts of `work`: one per question, { attempt: chosen letters }.
function attemptInteractions(work, attempts) {
    const right = rightLetters(work);
    const out = [];
    for (const [n, chosen] of Object.entries(attempts)) {
        for (const q of Object.keys(right)) {
            out.push({ id: `work${work + 1}_${q}_attempt${n}`, student_response: chosen[q], pattern: right[q],
                       result: chosen[q] === right[q] ? 'correct' : 'wrong', objective: `work${work + 1}_admission` });
        }
    }
    return out;
}

const withoutTime = interactions => interactions.map(({ id, student_response, pattern, result, objective }) =>
    ({ id, student_response, pattern, result, objective }));

// The learning system's page opened (or opened again: the exercise's tab closed and reopened) at `query`;
// resolves with the exercise's frame.
async function openLms(page, browser, baseUrl, query = '') {
    await page.goto(`${baseUrl}/lms.html${query ? `?${query}` : ''}`);
    return exerciseFrame(page, browser);
}

const identifyWindow = frame => frame.getByRole('dialog', { name: 'Неизвестный образец' });

// The hidden sample's index among the candidates (0: Zn ... 5: Th), from the suspend data's bench, as the
// bench model reads its seed: the right answer to the bench's question.
function sampleOf(suspendData) {
    const [, type, voltage, seed] = suspendData.match(/;b=\d+\.(\d+)\.(\d+)\.\d+\.(\d+)(?:;l=|$)/).map(Number);
    const bench = new core.BenchModel();
    try {
        bench.FormCreate(384, 355, 181, 355);
        assert.ok(bench.restore(0, type, voltage, seed, seed), suspendData);
        const right = [0, 1, 2, 3, 4, 5].filter(i => bench.identifySample(i).correct);
        assert.equal(right.length, 1);
        return right[0];
    } finally {
        bench.delete();
    }
}

// A seed of the hidden sample with index `sample`, drawn by the bench model until it is that one.
function seedOf(sample) {
    const bench = new core.BenchModel();
    try {
        bench.FormCreate(384, 355, 181, 355);
        const hidden = bench.view().entries.indexOf('Неизвестный');
        for (;;) {
            bench.cbElementsChange(hidden);
            bench.bbGoClick();
            if (bench.identifySample(sample).correct) return bench.state().plotted;
        }
    } finally {
        bench.delete();
    }
}

// Every value a learning system got, searched for anything that names the hidden sample: an element's
// symbol or name, its row of the element table, its index among the candidates as a bench field.
function assertNothingGivenAway(values, what) {
    for (const value of values) {
        for (const [row, name] of Object.entries(samples)) {
            assert.ok(!value.includes(symbols[row]), `${what}: ${value} names ${symbols[row]}`);
            assert.ok(!value.includes(name.split(' ')[0]), `${what}: ${value} names ${name}`);
        }
        const bench = value.match(/;b=(\d+)\.(\d+)\.(\d+)\.(\d+)\.(\d+)(?:;l=|$)/);
        if (bench) {
            for (const field of [bench[4], bench[5]].map(Number))
                assert.ok(field === 0 || field > 16, `${what}: ${value} has a sample's row or index`);
        }
    }
}
const samples = { 11: 'Цинк (Zn)', 12: 'Цирконий (Zr)', 13: 'Неодим (Nd)', 14: 'Иттербий (Yb)', 15: 'Ртуть (Hg)',
                  16: 'Торий (Th)' };
const symbols = { 11: 'Zn', 12: 'Zr', 13: 'Nd', 14: 'Yb', 15: 'Hg', 16: 'Th' };

// The bench closed, and the question of the hidden sample skipped (it was never plotted).
async function closeBenchAndSkip(frame) {
    await benchWindow(frame).getByRole('button', { name: 'Закрыть' }).click();
    await confirmEnding(frame);
    await waitForStage(frame, 'identify');
    const dialog = identifyWindow(frame);
    await dialog.getByText('Спектр неизвестного образца не был получен. Вопрос можно пропустить.').waitFor();
    assert.equal(await dialog.getByRole('radiogroup').count(), 0, 'no candidates for a sample never plotted');
    assert.equal(await dialog.getByRole('button', { name: 'Ответить' }).count(), 0);
    await dialog.getByRole('button', { name: 'Пропустить' }).click();
}

// The bench closed, and the hidden sample named: `name` is the candidate's text.
async function closeBenchAndIdentify(frame, name) {
    await benchWindow(frame).getByRole('button', { name: 'Закрыть' }).click();
    await confirmEnding(frame);
    await waitForStage(frame, 'identify');
    const dialog = identifyWindow(frame);
    await dialog.getByText('Какой элемент — неизвестный образец, спектр которого вы получили?').waitFor();
    assert.equal(await dialog.getByRole('button', { name: 'Пропустить' }).count(), 0, 'a sample plotted is named');
    assert.equal(await dialog.getByRole('button', { name: 'Ответить' }).isDisabled(), true, 'nothing chosen yet');
    assert.deepEqual(await dialog.getByRole('radio').allTextContents(), Object.values(samples));
    await dialog.getByRole('radio', { name }).click();
    await dialog.getByRole('button', { name: 'Ответить' }).click();
}

// The line at the page's foot that says the results are not saved.
const unsavedLine = frame => frame.getByText(/^Результаты не сохранены: /);

// The closing screen inside a learning system: no starting again, and whether the results are saved.
async function expectClosedInLms(frame, saved) {
    await waitForStage(frame, 'ended');
    await frame.getByRole('heading', { name: 'Работа завершена' }).waitFor();
    await frame.getByText(saved ? 'Результаты сохранены. Это окно можно закрыть.' : 'Это окно можно закрыть.',
                          { exact: true }).waitFor();
    assert.equal(await frame.getByRole('button', { name: 'Начать заново' }).count(), 0);
}

// A student fails the quiz of work 0 once (one wrong answer), passes it at the second attempt, reaches the
// bench, closes it and skips the question of the hidden sample, never plotted. Returns what was reported,
// and the chosen answers. `saved`: whether the closing screen says the results are saved.
async function failOnceThenPass(page, browser, baseUrl, query, saved = true) {
    const startedAt = Date.now();
    const frame = await openLms(page, browser, baseUrl, query);
    await passAboutBox(frame);
    await chooseWork(frame, 0);
    await waitForStage(frame, 'quiz');
    const first = await answerQuiz(frame, 0, 3);
    await pressReady(frame);
    const box = frame.getByRole('alertdialog', { name: 'Error' });
    await box.getByRole('button', { name: 'OK' }).click();
    await frame.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();
    const second = await answerQuiz(frame, 0);
    await pressReady(frame);
    await waitForStage(frame, 'bench');
    await closeBenchAndSkip(frame);
    await expectClosedInLms(frame, saved);
    return { ...(await reported(page, frame, startedAt)), first, second };
}

function expectFailedOnceThenPassed({ data, interactions, objectives, first, second }) {
    assert.equal(data['cmi.core.lesson_status'], 'passed');
    assert.equal(data['cmi.core.score.raw'], '50');
    assert.equal(data['cmi.core.score.min'], '0');
    assert.equal(data['cmi.core.score.max'], '100');
    assert.equal(data['cmi.core.lesson_location'], 'work1:bench');
    assert.deepEqual(withoutTime(interactions), [
        ...attemptInteractions(0, { 1: first, 2: second }),
        { id: 'work1_sample1', student_response: undefined, pattern: undefined, result: 'neutral',
          objective: 'work1_identification' },
    ]);
    // One answer wrong in the first attempt, all right in the second.
    assert.equal(interactions.slice(0, 9).filter(i => i.result === 'wrong').length, 1);
    assert.equal(interactions.slice(9, 18).filter(i => i.result === 'correct').length, 9);
    assert.deepEqual(objectives, { work1_admission: { status: 'passed', raw: '50' },
                                   work1_identification: { status: 'not attempted', raw: undefined } });
}

test('a quiz failed once, then passed: status, score, every answer of both attempts, session time', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        // The skip word plays no part in a learning system: the quiz is shown all the same.
        const run = await failOnceThenPass(page, browser, baseUrl,
                                           skipWord ? `query=${encodeURIComponent(skipWord)}` : '');
        expectFailedOnceThenPassed(run);
        assert.deepEqual(run.refusals, []);
        assert.equal(run.calls.filter(c => c.name === 'LMSCommit').length >= 4, true, 'a commit after each step');
        assert.equal(run.data['cmi.core.exit'] ?? '', '', 'ended: a normal exit');
        assert.deepEqual(errors, []);
    }, { timeoutMs: 110_000 * slower });
});

test('a learning system that refuses every third call: the same record, nothing twice, never interrupted',
     async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        // A failed commit may have lost what it carried (a player may count it as sent): the page cannot
        // know, so it never says "saved" after one whose values did not change since.
        const run = await failOnceThenPass(page, browser, baseUrl, 'fail=3', false);
        await unsavedLine(await exerciseFrame(page, browser)).waitFor();
        expectFailedOnceThenPassed(run);
        assert.ok(run.calls.filter(c => c.refused).length >= 10, 'calls were refused');
        assert.ok(run.refusals.length > 0 && run.refusals.every(r => r.code === '101'), 'the refusals are kept');
        // Every refused call was made again and taken.
        const key = c => JSON.stringify([c.name, c.args]);
        run.calls.forEach((c, i) => {
            if (c.refused) assert.ok(run.calls.slice(i + 1).some(d => !d.refused && key(d) === key(c)), key(c));
        });
        // An interaction's index never moves: each id was taken at one index (set again there, the same,
        // after a failed commit).
        const ids = run.calls.filter(c => !c.refused && c.name === 'LMSSetValue' &&
                                          /^cmi\.interactions\.\d+\.id$/.test(c.args[0]));
        assert.deepEqual([...new Set(ids.map(c => `${c.args[0]}=${c.args[1]}`))],
                         run.interactions.map((i, n) => `cmi.interactions.${n}.id=${i.id}`));
        assert.deepEqual(errors, []);
    }, { timeoutMs: 110_000 * slower });
});

test('giving up: score 0, status failed, the admission failed, finished', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const startedAt = Date.now();
        const frame = await openLms(page, browser, baseUrl);
        await passAboutBox(frame);
        await chooseWork(frame, 1);
        await waitForStage(frame, 'quiz');
        await quizWindow(frame).getByRole('button', { name: 'Выход' }).click();
        await frame.getByRole('alertdialog').getByRole('button', { name: 'Да' }).click();
        await expectClosedInLms(frame, true);
        const { data, interactions, objectives, refusals } = await reported(page, frame, startedAt);
        assert.equal(data['cmi.core.lesson_status'], 'failed', 'giving up is final');
        assert.equal(data['cmi.core.score.raw'], '0');
        assert.equal(data['cmi.core.score.min'], '0');
        assert.equal(data['cmi.core.score.max'], '100');
        assert.equal(data['cmi.core.lesson_location'], 'work2');
        assert.deepEqual(interactions, [], 'nothing submitted');
        assert.deepEqual(objectives, { work2_admission: { status: 'failed', raw: '0' } });
        assert.deepEqual(refusals, []);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000 * slower });
});

// A student's attempt kept by the learning system between openings, under a key of this run.
let stores = 0;
const storeKey = () => `store=attempt${++stores}`;
const seeded = data => `${storeKey()}&seed=${encodeURIComponent(JSON.stringify(data))}`;

test('failed once, closed, reopened, passed: score 50; closed at the bench, reopened: the bench at once, then ' +
     'the hidden sample named', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const query = storeKey();
        // First opening: one attempt failed, then the tab closed.
        let frame = await openLms(page, browser, baseUrl, query);
        assert.equal(await page.evaluate(() => window.lmsEntry), 'ab-initio');
        await passAboutBox(frame);
        await chooseWork(frame, 0);
        await waitForStage(frame, 'quiz');
        const first = await answerQuiz(frame, 0, 5);
        await pressReady(frame);
        await frame.getByRole('alertdialog', { name: 'Error' }).getByRole('button', { name: 'OK' }).click();
        await frame.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();

        // Second: the About box, then the same work's quiz at once, its attempts counted on; passed.
        frame = await openLms(page, browser, baseUrl, query);
        assert.equal(await page.evaluate(() => window.lmsEntry), 'resume');
        await passAboutBox(frame);
        await frame.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();
        assert.equal(await stage(frame), 'quiz');
        const second = await answerQuiz(frame, 0);
        await pressReady(frame);
        await waitForStage(frame, 'bench');
        // The hidden sample plotted, at absorption.
        const bench = benchWindow(frame);
        await bench.getByRole('combobox', { name: 'Элемент' }).selectOption('Неизвестный');
        await bench.getByRole('button', { name: 'Получить' }).click();
        await frame.waitForFunction(() => document.querySelector('[data-name="stTitle"]')?.textContent.endsWith('Неизвестный'));
        let data = await page.evaluate(() => window.lmsData());
        assert.equal(data['cmi.core.lesson_status'], 'passed');
        assert.equal(data['cmi.core.score.raw'], '50', 'the penalty of the first opening counts');

        // Third: the About box, then the bench as it was; nothing asked again.
        const startedAt = Date.now();
        frame = await openLms(page, browser, baseUrl, query);
        assert.equal(await page.evaluate(() => window.lmsEntry), 'resume');
        await passAboutBox(frame);
        await waitForStage(frame, 'bench');
        assert.equal(await benchWindow(frame).getByRole('combobox', { name: 'Элемент' }).inputValue(), 'Неизвестный');
        data = await page.evaluate(() => window.lmsData());
        assert.equal(data['cmi.core.lesson_status'], 'passed');
        assert.equal(data['cmi.core.lesson_location'], 'work1:bench');
        const plotted = 11 + sampleOf(data['cmi.suspend_data']);
        await closeBenchAndIdentify(frame, samples[plotted]);
        await expectClosedInLms(frame, true);

        const run = await reported(page, frame, startedAt);
        assert.equal(run.data['cmi.core.lesson_status'], 'passed');
        assert.equal(run.data['cmi.core.score.raw'], '50');
        assert.deepEqual(withoutTime(run.interactions), [
            ...attemptInteractions(0, { 1: first, 2: second }),
            { id: 'work1_sample1', student_response: symbols[plotted], pattern: symbols[plotted], result: 'correct',
              objective: 'work1_identification' },
        ]);
        assert.deepEqual(run.objectives, { work1_admission: { status: 'passed', raw: '50' },
                                           work1_identification: { status: 'passed', raw: '100' } });
        assert.deepEqual(run.refusals, []);
        if (process.env.XRAY_SCORM_SCREENSHOT) {
            // The answer of the first attempt that was wrong, and the bench's.
            const w = run.interactions.findIndex(i => i.result === 'wrong');
            await page.evaluate(w => window.lmsShowReport([
                'cmi.core.entry', 'cmi.core.lesson_status', 'cmi.core.score.raw', 'cmi.core.lesson_location',
                'cmi.core.exit', 'cmi.suspend_data', 'cmi.objectives.0.id', 'cmi.objectives.0.status',
                'cmi.objectives.0.score.raw', 'cmi.objectives.1.id', 'cmi.objectives.1.status',
                'cmi.objectives.1.score.raw', 'cmi.interactions._count',
                `cmi.interactions.${w}.id`, `cmi.interactions.${w}.type`, `cmi.interactions.${w}.student_response`,
                `cmi.interactions.${w}.correct_responses.0.pattern`, `cmi.interactions.${w}.result`,
                'cmi.interactions.18.id', 'cmi.interactions.18.student_response',
                'cmi.interactions.18.correct_responses.0.pattern', 'cmi.interactions.18.result',
            ]), w);
            await page.setViewportSize({ width: 1024, height: 640 });
            await page.locator('#report').screenshot({ path: process.env.XRAY_SCORM_SCREENSHOT });
        }
        assert.deepEqual(errors, []);
    }, { timeoutMs: 240_000 * slower });
});

test('the hidden sample named wrong, and skipped when it was never plotted', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        // Work 2 passed, the bench left with the hidden sample (Hg) plotted at emission, voltage position 3.
        const hg = seedOf(4);
        let frame = await openLms(page, browser, baseUrl, seeded({
            'cmi.core.lesson_status': 'passed', 'cmi.core.score.raw': '100', 'cmi.core.exit': 'suspend',
            'cmi.suspend_data': `xs2;w=1;a=1;p=1;g=0;e=0;i=0;b=0.1.3.${hg}.${hg}` }));
        await passAboutBox(frame);
        await waitForStage(frame, 'bench');
        const bench = benchWindow(frame);
        assert.equal(await bench.getByRole('combobox', { name: 'Элемент' }).inputValue(), 'Неизвестный');
        assert.equal(await bench.getByRole('slider', { name: 'Напряжение' }).getAttribute('aria-valuenow'), '3');
        await closeBenchAndIdentify(frame, 'Цинк (Zn)');
        await expectClosedInLms(frame, true);
        let data = await page.evaluate(() => window.lmsData());
        assert.deepEqual(withoutTime(interactionsOf(data)), [
            { id: 'work2_sample1', student_response: 'Zn', pattern: 'Hg', result: 'wrong', objective: 'work2_identification' }]);
        assert.deepEqual(objectivesOf(data), { work2_identification: { status: 'failed', raw: '0' } });
        assert.equal(data['cmi.core.lesson_status'], 'passed', 'the status stays the quiz\'s');
        assert.equal(data['cmi.core.score.raw'], '100');

        // Work 1 passed, the bench never reached.
        frame = await openLms(page, browser, baseUrl, seeded({
            'cmi.core.lesson_status': 'passed', 'cmi.core.score.raw': '50', 'cmi.core.exit': 'suspend',
            'cmi.suspend_data': 'xs2;w=0;a=2;p=1;g=0;e=0;i=0' }));
        await passAboutBox(frame);
        await waitForStage(frame, 'bench');
        await closeBenchAndSkip(frame);
        await expectClosedInLms(frame, true);
        data = await page.evaluate(() => window.lmsData());
        assert.deepEqual(withoutTime(interactionsOf(data)), [
            { id: 'work1_sample1', student_response: undefined, pattern: undefined, result: 'neutral',
              objective: 'work1_identification' }]);
        assert.deepEqual(objectivesOf(data), { work1_identification: { status: 'not attempted', raw: undefined } });
        assert.deepEqual(errors, []);
    }, { timeoutMs: 120_000 * slower });
});

test('a tab closed in the middle of the quiz: reopened at the same work\'s quiz, its attempts kept', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const query = storeKey();
        let frame = await openLms(page, browser, baseUrl, query);
        await passAboutBox(frame);
        await chooseWork(frame, 1);
        await waitForStage(frame, 'quiz');
        const first = await answerQuiz(frame, 1, 2);
        await pressReady(frame);
        await frame.getByRole('alertdialog', { name: 'Error' }).getByRole('button', { name: 'OK' }).click();
        // Half-way through the second attempt.
        await frame.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();
        await quizWindow(frame).getByRole('radio').first().click();

        frame = await openLms(page, browser, baseUrl, query);
        await passAboutBox(frame);
        const dialog = frame.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true });
        await dialog.waitFor();
        assert.equal(await dialog.getByRole('tab').count(), key['1'].length, 'the second work\'s quiz');
        await dialog.getByRole('button', { name: 'Выход' }).click();
        await frame.getByRole('alertdialog').getByRole('button', { name: 'Да' }).click();
        await expectClosedInLms(frame, true);
        const data = await page.evaluate(() => window.lmsData());
        assert.deepEqual(withoutTime(interactionsOf(data)), attemptInteractions(1, { 1: first }));
        assert.equal(data['cmi.core.lesson_status'], 'failed');
        assert.equal(data['cmi.core.score.raw'], '0');
        assert.equal(data['cmi.suspend_data'], 'xs2;w=1;a=1;p=0;g=1;e=1;i=0');
        assert.deepEqual(errors, []);
    }, { timeoutMs: 120_000 * slower });
});

test('attempt 65535: the counter holds, and the suspend data stays short', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const frame = await openLms(page, browser, baseUrl, seeded({
            'cmi.core.lesson_status': 'incomplete', 'cmi.core.exit': 'suspend', 'cmi.suspend_data': 'xs2;w=0;a=65534;p=0;g=0;e=0;i=0' }));
        await passAboutBox(frame);
        await frame.getByRole('dialog', { name: 'Вопросы.     Попытка №65535', exact: true }).waitFor();
        await pressReady(frame);  // nothing answered
        await frame.getByRole('alertdialog', { name: 'Error' }).getByRole('button', { name: 'OK' }).click();
        await frame.getByRole('dialog', { name: 'Вопросы.     Попытка №65535', exact: true }).waitFor();
        const data = await page.evaluate(() => window.lmsData());
        assert.match(data['cmi.suspend_data'], /^xs2;w=0;a=65535;p=0;g=0;e=0;i=0;h=65535,\d{6},_+$/);
        assert.ok(data['cmi.suspend_data'].length < 4096);
        assert.equal(data['cmi.interactions._count'], '0', 'an attempt not passed is not reported yet');
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000 * slower });
});

test('a run-time that refuses every call after the first: the exercise goes on, and one line says so',
     async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const frame = await openLms(page, browser, baseUrl, 'refuseAfter=1');
        const line = frame.getByText('Результаты не сохранены: 101 General Exception', { exact: true });
        await passAboutBox(frame);
        await chooseWork(frame, 0);
        await waitForStage(frame, 'quiz');
        await line.waitFor();
        assert.equal(await line.getAttribute('role'), 'status', 'read out, not in the way');
        await answerQuiz(frame, 0);
        await pressReady(frame);
        await waitForStage(frame, 'bench');
        await closeBenchAndSkip(frame);
        await expectClosedInLms(frame, false);
        await line.waitFor();
        const calls = await page.evaluate(() => window.lmsCalls);
        assert.equal(calls.filter(c => !c.refused).length, 1);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 110_000 * slower });
});

// --- Under a stand-in for Moodle's player (lms.html?strict=1): a commit sends only what changed since the
// last one attempted, and counts it as sent even when it fails; a finished attempt reopens for review. ---

const kept = page => page.evaluate(() => window.lmsKept());
const setValues = calls => calls.filter(c => !c.refused && c.name === 'LMSSetValue');

test('Moodle\'s player: the commit carrying the pass fails, the page says so, the next session mends it; ' +
     'nothing gives the hidden sample or a wrong answer away; the finished attempt reopens for review',
     async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const query = `strict=1&${storeKey()}`;
        let frame = await openLms(page, browser, baseUrl, `${query}&failPass=1`);
        await passAboutBox(frame);
        await chooseWork(frame, 0);
        await waitForStage(frame, 'quiz');
        // The hidden sample drawn and plotted only after the quiz; first a failed attempt.
        await answerQuiz(frame, 0, 2);
        await pressReady(frame);
        await frame.getByRole('alertdialog', { name: 'Error' }).getByRole('button', { name: 'OK' }).click();
        await frame.getByRole('dialog', { name: 'Вопросы.     Попытка №2', exact: true }).waitFor();
        let calls = await page.evaluate(() => window.lmsCalls);
        assert.deepEqual(setValues(calls).filter(c => c.args[0].startsWith('cmi.interactions.')), [],
                         'no answer of an attempt not passed reported');
        assert.doesNotMatch(JSON.stringify(await kept(page)), /correct|wrong/);
        await answerQuiz(frame, 0);
        await pressReady(frame);
        await waitForStage(frame, 'bench');
        const bench = benchWindow(frame);
        await bench.getByRole('combobox', { name: 'Элемент' }).selectOption('Неизвестный');
        await bench.getByRole('button', { name: 'Получить' }).click();
        await frame.waitForFunction(() => document.querySelector('[data-name="stTitle"]')?.textContent.endsWith('Неизвестный'));
        await unsavedLine(frame).waitFor();
        let stored = await kept(page);
        assert.notEqual(stored['cmi.core.lesson_status'], 'passed', 'the player dropped the pass');
        assert.match(stored['cmi.suspend_data'], /^xs2;w=0;a=2;p=1;/, 'the suspend data went again, and arrived');
        calls = await page.evaluate(() => window.lmsCalls);
        assertNothingGivenAway(setValues(calls).map(c => c.args[1]), 'sent');
        assertNothingGivenAway(Object.values(stored), 'kept');
        assertNothingGivenAway([await frame.evaluate(() => JSON.stringify(window.xrayScormReport.resume))], 'resume');

        // Reopened (the tab closed at the bench): the status and score mended at once, the bench as it was.
        frame = await openLms(page, browser, baseUrl, query);
        assert.equal(await page.evaluate(() => window.lmsMode), 'normal');
        assertNothingGivenAway([await frame.evaluate(() => JSON.stringify(window.xrayScormReport.resume))], 'resume');
        await passAboutBox(frame);
        await waitForStage(frame, 'bench');
        stored = await kept(page);
        assert.equal(stored['cmi.core.lesson_status'], 'passed');
        assert.equal(stored['cmi.core.score.raw'], '50');
        const right = sampleOf(stored['cmi.suspend_data']);
        await closeBenchAndIdentify(frame, samples[11 + right]);
        await expectClosedInLms(frame, true);
        stored = await kept(page);
        assert.equal(stored['cmi.core.lesson_status'], 'passed');
        const sample = interactionsOf(stored).find(i => i.id === 'work1_sample1');
        assert.deepEqual([sample.type, sample.student_response, sample.pattern, sample.result],
                         ['fill-in', symbols[11 + right], symbols[11 + right], 'correct']);

        // Reopened once more: Moodle's review. The result and the bench, nothing asked, nothing written.
        frame = await openLms(page, browser, baseUrl, query);
        assert.equal(await page.evaluate(() => window.lmsMode), 'review');
        await frame.getByText('Просмотр: вопросы допуска пройдены, оценка 50. Сейчас ничего не записывается.',
                              { exact: true }).waitFor();
        await passAboutBox(frame);
        await waitForStage(frame, 'bench');
        await benchWindow(frame).getByRole('button', { name: 'Закрыть' }).click();
        await confirmEnding(frame);
        await expectClosedInLms(frame, false);
        // (The seeded attempt had no score: the review mends status and score, and sets nothing else.)
        assert.deepEqual(setValues(await page.evaluate(() => window.lmsCalls))
            .filter(c => !/^cmi\.core\.(lesson_status|score\.(raw|min|max))$/.test(c.args[0])), [],
                         'nothing of the record written in review');
        assert.deepEqual(await kept(page), stored);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 300_000 * slower });
});

test('the lab record: 60 readings beside the rest of the state at its largest come back; its readings arrive as ' +
     'numeric interactions after the end, and nothing before it names the hidden sample or a true value; the ' +
     'student\'s name on the printout; read-only in review', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const plotted = 13;  // Nd
        const seed = seedOf(plotted - 11);
        // 60 readings of named elements, each with a note of 24 Cyrillic letters, as the model's codec writes them.
        const sixty = new core.LabRecord();
        for (let n = 0; n < 60; ++n) {
            sixty.add({ milliAngstrom: 1000 + n, cursor: n % 2, element: 1 + n % 10, spectrumType: 0, voltagePosition: 0 });
            sixty.setNote(n, 'ж'.repeat(24));
        }
        const recordData = sixty.encode();
        sixty.delete();
        assert.equal(recordData.length, 1926);
        const suspend = `xs2;w=0;a=65535;p=1;g=0;e=0;i=65535;r=65535;b=0.0.0.${seed}.${seed};l=${recordData}`;
        const query = `${seeded({ 'cmi.core.lesson_status': 'passed', 'cmi.core.exit': 'suspend',
                                  'cmi.suspend_data': suspend })}&name=${encodeURIComponent('Иванова Анна')}`;
        const startedAt = Date.now();
        let frame = await openLms(page, browser, baseUrl, query);
        assert.equal(await page.evaluate(() => window.lmsEntry), 'resume');
        await passAboutBox(frame);
        await waitForStage(frame, 'bench');
        const bench = benchWindow(frame);
        const element = bench.getByRole('combobox', { name: 'Элемент' });
        await element.focus();
        await page.keyboard.press('Insert');  // nothing plotted yet: the record opens, and nothing is added
        const recordWindow = frame.getByRole('dialog', { name: 'Журнал измерений' });
        await recordWindow.waitFor();
        const rowCount = () => frame.evaluate(() => document.querySelectorAll('#form_Record tbody tr').length);
        assert.equal(await rowCount(), 60, 'the record came back with the rest');
        assert.match(await frame.evaluate(() => document.querySelector('.record-print').textContent),
                     /Студент: Иванова Анна/);
        let data = await page.evaluate(() => window.lmsData());
        assert.ok(data['cmi.suspend_data'].length <= 4096, data['cmi.suspend_data'].length);
        assert.ok(data['cmi.suspend_data'].endsWith(`;l=${recordData}`), 'the record carried on');

        // The hidden sample plotted, its reading recorded and named the K edge.
        await bench.getByRole('button', { name: 'Получить' }).click();
        await frame.waitForFunction(() => document.querySelector('[data-name="stTitle"]')?.textContent.endsWith('Неизвестный'));
        await element.focus();
        await page.keyboard.press('Insert');
        await frame.waitForFunction(() => document.querySelectorAll('#form_Record tbody tr').length === 61);
        const readout = await frame.evaluate(() => document.querySelector('.xw-readout').textContent.trim());
        await recordWindow.getByRole('combobox', { name: 'Что измерено' }).selectOption({ label: 'K-край' });
        await frame.waitForFunction(() => /;l=.{1934,}$/.test(window.parent.lmsData()['cmi.suspend_data']));

        // Everything set before the bench ends.
        await benchWindow(frame).getByRole('button', { name: 'Закрыть' }).click();
        await confirmEnding(frame);
        await waitForStage(frame, 'identify');
        const before = setValues(await page.evaluate(() => window.lmsCalls));
        assert.deepEqual(before.filter(c => c.args[0].startsWith('cmi.interactions.')), [], 'no interaction yet');
        const kept = before.find(c => c.args[0] === 'cmi.suspend_data' && /;l=.{1934,}$/.test(c.args[1])).args[1];
        // The record's own text is the model's code (its letters may spell anything): read back by the model,
        // its readings name no hidden sample.
        const back = new core.LabRecord();
        assert.ok(back.decode(kept.slice(kept.indexOf(';l=') + 3)));
        const shownElements = back.rows('.').map(row => row[3]);
        back.delete();
        assert.equal(shownElements.at(-1), 'Неизвестный');
        assertNothingGivenAway(shownElements, 'the record');
        const sent = before.map(c => c.args[1].replace(/;l=[^]*$/, ''));
        assertNothingGivenAway(sent, 'sent before the end');

        await identifyWindow(frame).getByRole('radio', { name: samples[plotted] }).click();
        await identifyWindow(frame).getByRole('button', { name: 'Ответить' }).click();
        await expectClosedInLms(frame, true);
        const run = await reported(page, frame, startedAt);
        const numeric = run.interactions.filter(i => i.type === 'numeric');
        assert.equal(numeric.length, 61, 'each reading; no law from fewer than two K edges of named elements');
        assert.deepEqual(withoutTime(numeric.slice(0, 2)), [
            { id: 'work1_reading1_Ca_other', student_response: '1.000', pattern: undefined, result: 'neutral',
              objective: undefined },
            { id: 'work1_reading2_Fe_other', student_response: '1.001', pattern: undefined, result: 'neutral',
              objective: undefined }]);
        const hidden = numeric.at(-1);
        assert.equal(hidden.id, 'work1_reading61_unknown_K');
        assert.equal(hidden.student_response, readout.replace(',', '.'));
        assert.equal(hidden.pattern, '0.288', 'Nd\'s K edge as the main cursor reads it');
        assert.equal(run.interactions.indexOf(hidden), run.interactions.length - 1, 'after the bench\'s answer');
        // The true values and the hidden sample, all reported now, were in nothing sent before the end.
        const truths = numeric.map(i => i.pattern).filter(Boolean);
        for (const value of sent) for (const truth of truths) assert.ok(!value.includes(truth), `${value} has ${truth}`);
        assert.equal(run.data['cmi.core.lesson_status'], 'passed', 'the status is the quiz\'s');

        // Reopened: for the record only. The record shown as it was, read-only; nothing set.
        frame = await openLms(page, browser, baseUrl, query);
        await passAboutBox(frame);
        await waitForStage(frame, 'bench');
        await benchWindow(frame).getByRole('combobox', { name: 'Элемент' }).focus();
        await page.keyboard.press('Insert');
        await frame.getByRole('dialog', { name: 'Журнал измерений' }).waitFor();
        assert.equal(await rowCount(), 61);
        assert.equal(await frame.getByRole('dialog', { name: 'Журнал измерений' })
            .getByRole('button', { name: 'Записать' }).isDisabled(), true);
        // (The seeded attempt had no score: the review mends status and score, and sets nothing else.)
        assert.deepEqual(setValues(await page.evaluate(() => window.lmsCalls))
            .filter(c => !/^cmi\.core\.(lesson_status|score\.(raw|min|max))$/.test(c.args[0])), [],
                         'nothing of the record written in review');
        assert.deepEqual(errors, []);
    }, { timeoutMs: 300_000 * slower });
});

test('Moodle\'s player: a score refused, interactions refused, a failed finish: "not saved", never "saved"',
     async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        for (const [query, pass, line] of [
            ['refuse=cmi.core.score.raw', false, 'Результаты не сохранены: 405 Incorrect Data Type'],
            ['refuse=cmi.interactions', true, 'Результаты не сохранены: 405 Incorrect Data Type'],
            ['failFinish=1', false, 'Результаты не сохранены: 101 General Exception'],
        ]) {
            const frame = await openLms(page, browser, baseUrl, `strict=1&${query}`);
            await passAboutBox(frame);
            await chooseWork(frame, 0);
            await waitForStage(frame, 'quiz');
            if (pass) {
                await answerQuiz(frame, 0);
                await pressReady(frame);
                await waitForStage(frame, 'bench');
                await closeBenchAndSkip(frame);
            } else {
                await quizWindow(frame).getByRole('button', { name: 'Выход' }).click();
                await frame.getByRole('alertdialog').getByRole('button', { name: 'Да' }).click();
            }
            await expectClosedInLms(frame, false);
            await frame.getByText(line, { exact: true }).waitFor();
        }
        assert.deepEqual(errors, []);
    }, { timeoutMs: 180_000 * slower });
});

test('Moodle\'s player: left at the About box or the chooser, reopened at the chooser; given up, final: ' +
     '"failed", and reopening shows it', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const query = `strict=1&${storeKey()}`;
        let frame = await openLms(page, browser, baseUrl, query);
        await waitForStage(frame, 'about');
        frame = await openLms(page, browser, baseUrl, query);
        await passAboutBox(frame);
        await waitForStage(frame, 'chooser');
        frame = await openLms(page, browser, baseUrl, query);
        await passAboutBox(frame);
        await chooseWork(frame, 1);
        await waitForStage(frame, 'quiz');
        await quizWindow(frame).getByRole('button', { name: 'Выход' }).click();
        await frame.getByRole('alertdialog').getByRole('button', { name: 'Да' }).click();
        await expectClosedInLms(frame, true);
        const stored = await kept(page);
        assert.equal(stored['cmi.core.lesson_status'], 'failed');
        assert.equal(stored['cmi.core.score.raw'], '0');

        frame = await openLms(page, browser, baseUrl, query);
        assert.equal(await page.evaluate(() => window.lmsMode), 'review');
        await frame.getByText('Просмотр: от вопросов допуска отказались, оценка 0. Сейчас ничего не записывается.',
                              { exact: true }).waitFor();
        await passAboutBox(frame);
        await expectClosedInLms(frame, false);
        assert.deepEqual(setValues(await page.evaluate(() => window.lmsCalls)), []);
        assert.deepEqual(await kept(page), stored);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 120_000 * slower });
});

test('outside a learning system the launch file is the plain exercise, with one line that says nothing is ' +
     'recorded, and an empty console', async () => {
    await withPage(packageDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/xray-spectra.html${skipWord ? `?${encodeURIComponent(skipWord)}` : ''}`);
        const line = page.getByText('Результаты не записываются: программа открыта вне системы обучения.', { exact: true });
        await waitForStage(page, 'about');
        await line.waitFor();
        assert.equal(await line.getAttribute('role'), 'status');
        await passAboutBox(page);
        await chooseWork(page, 0);
        await page.waitForFunction(() => ['quiz', 'bench'].includes(document.body?.dataset.stage));
        assert.equal(await stage(page), skipWord ? 'bench' : 'quiz', 'the skip word works as anywhere');
        assert.equal(await page.evaluate(() => document.documentElement.dataset.learningSystem), 'none');
        assert.equal(await page.evaluate(() => window.xrayScormReport), undefined);
        if (skipWord) {
            await benchWindow(page).getByRole('button', { name: 'Закрыть' }).click();
            await confirmEnding(page);
        } else {
            await quizWindow(page).getByRole('button', { name: 'Выход' }).click();
            await page.getByRole('alertdialog').getByRole('button', { name: 'Да' }).click();
        }
        await waitForStage(page, 'ended');
        await line.waitFor();  // and at the end
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000 * slower });
});
