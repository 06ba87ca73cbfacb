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
import { browserName, withPage } from './browser.mjs';
import { chooseWork, endFromBench, passAboutBox, pressReady, quizKey, quizWindow, rightPosition, shownQuestion,
         stage, waitForStage } from './student.mjs';

const [siteDir, quizKeyTool, skipWord = ''] = process.argv.slice(2);
if (!quizKeyTool) {
    console.error('usage: node scorm.test.mjs SITE_DIR QUIZ_KEY_TOOL [SKIP_WORD]');
    process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const key = quizKey(quizKeyTool);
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

// The interactions of the data model, in order: [{ id, type, time, student_response, result }].
function interactionsOf(data) {
    const count = Number(data['cmi.interactions._count'] ?? 0);
    const out = [];
    for (let n = 0; n < count; ++n) {
        const get = field => data[`cmi.interactions.${n}.${field}`];
        out.push({ id: get('id'), type: get('type'), time: get('time'), student_response: get('student_response'),
                   result: get('result') });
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
        assert.equal(i.type, 'fill-in', i.id);
        assert.match(i.time, /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/, i.id);
    }
    assert.equal(new Set(interactions.map(i => i.id)).size, interactions.length, 'no interaction twice');
    return { data, calls, interactions, refusals: report.refusals };
}

// A student fails the quiz of work 0 once (one wrong answer), passes it at the second attempt, reaches the
// bench and closes it. Returns what was reported, and the chosen answers.
async function failOnceThenPass(page, browser, baseUrl, query) {
    const startedAt = Date.now();
    await page.goto(`${baseUrl}/lms.html?${query}`);
    const frame = await exerciseFrame(page, browser);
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
    await endFromBench(frame);
    await frame.getByRole('heading', { name: 'Работа завершена' }).waitFor();
    return { ...(await reported(page, frame, startedAt)), first, second };
}

function expectFailedOnceThenPassed({ data, interactions, first, second }) {
    assert.equal(data['cmi.core.lesson_status'], 'passed');
    assert.equal(data['cmi.core.score.raw'], '50');
    assert.equal(data['cmi.core.score.min'], '0');
    assert.equal(data['cmi.core.score.max'], '100');
    assert.equal(data['cmi.core.lesson_location'], 'work1:bench');
    assert.deepEqual(interactions.map(({ id, student_response, result }) => ({ id, student_response, result })), [
        { id: 'work1_attempt1', student_response: responseOf(first, 0), result: 'wrong' },
        { id: 'work1_attempt2', student_response: responseOf(second, 0), result: 'correct' },
    ]);
    // One answer wrong in the first attempt, all right in the second.
    assert.equal(interactions[0].student_response.split('; ').filter(a => a.endsWith(' wrong')).length, 1);
    assert.equal(interactions[1].student_response.split('; ').filter(a => a.endsWith(' right')).length, 9);
}

test('a quiz failed once, then passed: status, score, both attempts, session time', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        // The skip word plays no part in a learning system: the quiz is shown all the same.
        const run = await failOnceThenPass(page, browser, baseUrl,
                                           skipWord ? `query=${encodeURIComponent(skipWord)}` : '');
        expectFailedOnceThenPassed(run);
        assert.deepEqual(run.refusals, []);
        assert.equal(run.calls.filter(c => c.name === 'LMSCommit').length >= 4, true, 'a commit after each step');
        if (process.env.XRAY_SCORM_SCREENSHOT) {
            await page.evaluate(() => window.lmsShowReport([
                'cmi.core.lesson_status', 'cmi.core.score.raw', 'cmi.core.score.min', 'cmi.core.score.max',
                'cmi.core.lesson_location', 'cmi.core.session_time', 'cmi.core.total_time',
                'cmi.interactions.0.id', 'cmi.interactions.0.student_response',
                'cmi.interactions.0.result', 'cmi.interactions.1.id',
                'cmi.interactions.1.student_response', 'cmi.interactions.1.result',
            ]));
            await page.setViewportSize({ width: 1024, height: 420 });
            await page.locator('#report').screenshot({ path: process.env.XRAY_SCORM_SCREENSHOT });
        }
        assert.deepEqual(errors, []);
    }, { timeoutMs: 110_000 * slower });
});

test('a learning system that refuses every third call: the same record, nothing twice, never interrupted',
     async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const run = await failOnceThenPass(page, browser, baseUrl, 'fail=3');
        expectFailedOnceThenPassed(run);
        assert.ok(run.calls.filter(c => c.refused).length >= 10, 'calls were refused');
        assert.ok(run.refusals.length > 0 && run.refusals.every(r => r.code === '101'), 'the refusals are kept');
        // Every refused call was made again and taken.
        const key = c => JSON.stringify([c.name, c.args]);
        run.calls.forEach((c, i) => {
            if (c.refused) assert.ok(run.calls.slice(i + 1).some(d => !d.refused && key(d) === key(c)), key(c));
        });
        // An interaction's index never moves: each id was taken once, at one index.
        const ids = run.calls.filter(c => !c.refused && c.name === 'LMSSetValue' && c.args[0].endsWith('.id'));
        assert.deepEqual(ids.map(c => `${c.args[0]}=${c.args[1]}`),
                         ['cmi.interactions.0.id=work1_attempt1', 'cmi.interactions.1.id=work1_attempt2']);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 110_000 * slower });
});

test('giving up: the attempt as it stood, score 0, status incomplete, finished', async () => {
    await withPage(root, async ({ page, browser, baseUrl, errors }) => {
        const startedAt = Date.now();
        await page.goto(`${baseUrl}/lms.html`);
        const frame = await exerciseFrame(page, browser);
        await passAboutBox(frame);
        await chooseWork(frame, 1);
        await waitForStage(frame, 'quiz');
        await quizWindow(frame).getByRole('button', { name: 'Выход' }).click();
        await waitForStage(frame, 'ended');
        const { data, interactions, refusals } = await reported(page, frame, startedAt);
        assert.equal(data['cmi.core.lesson_status'], 'incomplete');
        assert.equal(data['cmi.core.score.raw'], '0');
        assert.equal(data['cmi.core.score.min'], '0');
        assert.equal(data['cmi.core.score.max'], '100');
        assert.equal(data['cmi.core.lesson_location'], 'work2');
        assert.deepEqual(interactions.map(({ id, student_response, result }) => ({ id, student_response, result })), [
            { id: 'work2_gave_up', student_response: responseOf({}, 1), result: 'neutral' },
        ]);
        assert.deepEqual(refusals, []);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000 * slower });
});

test('outside a learning system the launch file is the plain exercise, with an empty console', async () => {
    await withPage(packageDir, async ({ page, baseUrl, errors }) => {
        await page.goto(`${baseUrl}/xray-spectra.html${skipWord ? `?${encodeURIComponent(skipWord)}` : ''}`);
        await passAboutBox(page);
        await chooseWork(page, 0);
        await page.waitForFunction(() => ['quiz', 'bench'].includes(document.body.dataset.stage));
        assert.equal(await stage(page), skipWord ? 'bench' : 'quiz', 'the skip word works as anywhere');
        assert.equal(await page.evaluate(() => document.documentElement.dataset.learningSystem), undefined);
        assert.equal(await page.evaluate(() => window.xrayScormReport), undefined);
        assert.deepEqual(errors, []);
    }, { timeoutMs: 60_000 * slower });
});
