// The learning-system report script (web/scorm/report.js) under Node, against a small SCORM 1.2 run-time
// that refuses what a case tells it to: the cases a browser run cannot easily bring about (a run-time that
// throws, one that refuses for good, a late LMSInitialize, an earlier session, a window of another origin).
//
//   node scorm_report.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = readFileSync(path.join(here, '..', 'scorm', 'report.js'), 'utf8');

// A run-time holding the data model as element → value. `refuse(name, args, n)` (n counts the calls from
// 1) returns an error code to refuse a call with, 'throw' to throw, or nothing to take it.
function runtime({ refuse = () => null, data = {} } = {}) {
    const values = new Map(Object.entries(data));
    const calls = [];
    let error = '0';
    let state = 'new';
    // What a run-time would refuse as out of order: kept here, since the script catches every exception.
    const violations = [];
    const api = {
        values, calls, violations,
        get interactionCount() {
            return Number(values.get('cmi.interactions._count') ?? 0);
        },
    };
    const take = (name, fn) => (...args) => {
        calls.push([name, ...args]);
        const verdict = refuse(name, args, calls.length);
        if (verdict === 'throw') throw new Error('run-time fault');
        if (verdict) {
            error = verdict;
            return name === 'LMSGetValue' ? '' : 'false';
        }
        error = '0';
        return fn(...args);
    };
    api.LMSInitialize = take('LMSInitialize', () => {
        state = 'running';
        return 'true';
    });
    api.LMSGetValue = take('LMSGetValue', element => values.get(element) ?? '');
    api.LMSSetValue = take('LMSSetValue', (element, value) => {
        if (state !== 'running') violations.push(`${element} set outside a session`);
        const index = element.match(/^cmi\.interactions\.(\d+)\./);
        if (index) {
            // An interaction is placed at the next index or at one that exists, as in SCORM 1.2.
            if (Number(index[1]) > api.interactionCount) violations.push(`${element} beyond the records`);
            if (Number(index[1]) === api.interactionCount) values.set('cmi.interactions._count', String(api.interactionCount + 1));
        }
        values.set(element, value);
        return 'true';
    });
    api.LMSCommit = take('LMSCommit', () => 'true');
    api.LMSFinish = take('LMSFinish', () => {
        state = 'finished';
        return 'true';
    });
    api.LMSGetLastError = () => error;
    api.LMSGetErrorString = () => '';
    api.LMSGetDiagnostic = () => '';
    return api;
}

// A window with the script run in it. `top` is where the run-time is found: this window (the default),
// its parent, or its opener; `parent` may be a window of another origin, which throws when read.
function page({ api, where = 'self', foreignParent = false }) {
    const listeners = {};
    const win = {
        opener: null,
        addEventListener(type, fn) {
            (listeners[type] ??= []).push(fn);
        },
        // As the browser does: a listener's exception is reported, not thrown at the dispatcher.
        dispatch(step, facts = {}) {
            for (const fn of listeners['xray-progress'] ?? []) {
                try {
                    fn({ detail: { step, ...facts } });
                } catch (error) {
                    win.uncaught.push(error);
                }
            }
        },
        fire(type) {
            for (const fn of listeners[type] ?? []) fn({});
        },
        uncaught: [],
    };
    const other = { API: api };
    other.parent = other;
    if (where === 'self') win.API = api;
    if (where === 'parent') win.parent = other;
    if (where === 'opener') win.opener = other;
    if (foreignParent) {
        const foreign = {};
        Object.defineProperty(foreign, 'API', { get() { throw new Error('SecurityError'); } });
        Object.defineProperty(foreign, 'parent', { get() { throw new Error('SecurityError'); } });
        win.parent = foreign;
    }
    win.parent ??= win;
    const document = { documentElement: { dataset: {} } };
    vm.runInNewContext(source, { window: win, document });
    win.document = document;
    return win;
}

const answers = [{ question: 'q1', chosen: 'b', right: true }, { question: 'q2', chosen: '', right: false }];

// A student failing once, passing at the second attempt and closing the bench.
function failOnceThenPass(win) {
    win.dispatch('work-chosen', { work: 1 });
    win.dispatch('attempt', { work: 1, number: 1, answers, passed: false, score: 0 });
    win.dispatch('attempt', { work: 1, number: 2, answers, passed: true, score: 50 });
    win.dispatch('quiz-passed', { work: 1 });
    win.dispatch('bench', { work: 1 });
    win.dispatch('ended');
}

test('the run-time is found in the window, its parent or its opener; without one nothing happens', () => {
    for (const where of ['self', 'parent', 'opener']) {
        const api = runtime({ data: { 'cmi.core.lesson_status': 'not attempted' } });
        const win = page({ api, where });
        failOnceThenPass(win);
        assert.equal(win.document.documentElement.dataset.learningSystem, 'scorm-1.2', where);
        assert.equal(api.values.get('cmi.core.lesson_status'), 'passed', where);
        assert.equal(api.calls.at(-1)[0], 'LMSFinish', where);
        assert.deepEqual(api.violations, [], where);
    }
    for (const foreignParent of [false, true]) {
        const win = page({ api: runtime(), where: 'nowhere', foreignParent });
        failOnceThenPass(win);
        assert.equal(win.document.documentElement.dataset.learningSystem, undefined);
        assert.equal(win.xrayScormReport, undefined);
        assert.deepEqual(win.uncaught, []);
    }
});

test('a run-time that throws at every call never disturbs the page', () => {
    const api = runtime({ refuse: () => 'throw' });
    const win = page({ api });
    for (let number = 1; number <= 60; ++number)
        win.dispatch('attempt', { work: 0, number, answers, passed: false, score: 0 });
    failOnceThenPass(win);
    assert.deepEqual(win.uncaught, []);
    assert.equal(win.xrayScormReport.finished, false);
    assert.ok(win.xrayScormReport.refusals.every(r => r.code === 'exception' && r.call === 'LMSInitialize'));
    assert.equal(win.xrayScormReport.refusals.length, 100, 'the refusals kept are bounded');
    assert.ok(api.calls.every(c => c[0] === 'LMSInitialize'), 'nothing but LMSInitialize before it is taken');
});

test('a value refused for good (405) is dropped, and everything else still arrives', () => {
    const api = runtime({ refuse: (name, [element]) => (element === 'cmi.core.lesson_location' ? '405' : null) });
    const win = page({ api });
    failOnceThenPass(win);
    assert.equal(api.values.has('cmi.core.lesson_location'), false);
    assert.equal(api.values.get('cmi.core.score.raw'), '50');
    assert.equal(api.values.get('cmi.interactions.1.result'), 'correct');
    assert.equal(win.xrayScormReport.pending, 0);
    assert.equal(win.xrayScormReport.finished, true);
    // Tried once for each step that recorded it, never again at once.
    const tries = api.calls.filter(c => c[0] === 'LMSSetValue' && c[1] === 'cmi.core.lesson_location');
    assert.equal(tries.length, 2);
});

test('LMSInitialize refused at first: nothing is set before it is taken, then everything is', () => {
    const api = runtime({ refuse: (name, args, n) => (n <= 3 ? '101' : null),
                          data: { 'cmi.core.lesson_status': 'not attempted' } });
    const win = page({ api });
    failOnceThenPass(win);
    const first = api.calls.findIndex(c => c[0] !== 'LMSInitialize');
    assert.equal(first, 4, 'four refused tries, then one taken');
    assert.equal(api.values.get('cmi.interactions.0.id'), 'work2_attempt1');
    assert.equal(api.values.get('cmi.interactions.1.id'), 'work2_attempt2');
    assert.equal(win.xrayScormReport.finished, true);
    assert.deepEqual(api.violations, []);
});

test('a later session: interactions follow the earlier ones, and a status already passed stays', () => {
    const api = runtime({ data: { 'cmi.core.lesson_status': 'passed', 'cmi.core.score.raw': '100',
                                  'cmi.interactions._count': '3' } });
    const win = page({ api });
    win.dispatch('work-chosen', { work: 0 });
    win.dispatch('gave-up', { work: 0, number: 1, answers });
    win.dispatch('ended');
    assert.equal(api.values.get('cmi.core.lesson_status'), 'passed');
    assert.equal(api.values.get('cmi.core.score.raw'), '100');
    assert.equal(api.values.get('cmi.interactions.3.id'), 'work1_gave_up');
    assert.equal(api.values.get('cmi.interactions.3.student_response'), 'q1=b right; q2=none wrong');
    assert.equal(api.values.get('cmi.interactions.3.result'), 'neutral');
    assert.equal(api.interactionCount, 4);
    assert.deepEqual(api.violations, []);
});

test('after LMSFinish nothing more is called, not even when the page goes away', () => {
    const api = runtime();
    const win = page({ api });
    failOnceThenPass(win);
    const count = api.calls.length;
    win.dispatch('bench', { work: 1 });
    win.fire('pagehide');
    assert.equal(api.calls.length, count);
});
