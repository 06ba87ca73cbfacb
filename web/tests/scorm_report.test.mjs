// The learning-system report script (web/scorm/report.js) under Node, against a small SCORM 1.2 run-time
// that refuses what a case tells it to: the cases a browser run cannot easily bring about (a run-time that
// throws, one that refuses for good, a late LMSInitialize, an earlier session, a window of another origin),
// and the suspend data's codec at its limits and against text it did not write.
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
    api.LMSGetErrorString = code => ({ 101: 'General exception', 301: 'Not initialized' })[code] ?? '';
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
        // What the reporter tells the page: each 'xray-report' event's detail.
        dispatchEvent(event) {
            win.told.push(event.detail);
            for (const fn of listeners[event.type] ?? []) fn(event);
        },
        told: [],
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
    class CustomEvent {
        constructor(type, { detail } = {}) {
            this.type = type;
            this.detail = detail;
        }
    }
    vm.runInNewContext(source, { window: win, document, CustomEvent });
    win.document = document;
    return win;
}

const answers = [{ question: 'q1', chosen: 'b', right: true, rightChoice: 'b' },
                 { question: 'q2', chosen: '', right: false, rightChoice: 'd' }];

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
    assert.equal(api.values.get('cmi.interactions.3.id'), 'work2_q2_attempt2');
    assert.equal(api.values.get('cmi.interactions.3.result'), 'wrong');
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
    assert.deepEqual([0, 1, 2, 3].map(n => api.values.get(`cmi.interactions.${n}.id`)),
                     ['work2_q1_attempt1', 'work2_q2_attempt1', 'work2_q1_attempt2', 'work2_q2_attempt2']);
    assert.equal(win.xrayScormReport.finished, true);
    assert.deepEqual(api.violations, []);
});

test('a later session started afresh: interactions follow the earlier ones under ids of their own, and a ' +
     'status already passed stays', () => {
    const api = runtime({ data: { 'cmi.core.lesson_status': 'passed', 'cmi.core.score.raw': '100',
                                  'cmi.interactions._count': '3' } });
    const win = page({ api });
    win.dispatch('work-chosen', { work: 0 });
    win.dispatch('attempt', { work: 0, number: 1, answers, passed: false, score: 0 });
    win.dispatch('gave-up', { work: 0, number: 2, answers });
    win.dispatch('ended');
    assert.equal(api.values.get('cmi.core.lesson_status'), 'passed');
    assert.equal(api.values.get('cmi.core.score.raw'), '100');
    // One interaction per question, after the earlier three; nothing for the attempt given up.
    const fields = n => Object.fromEntries([...api.values].filter(([k]) => k.startsWith(`cmi.interactions.${n}.`))
        .map(([k, v]) => [k.slice(`cmi.interactions.${n}.`.length), v]));
    assert.deepEqual({ ...fields(3), time: undefined }, {
        id: 'work1_q1_attempt1_from3', 'objectives.0.id': 'work1_admission', type: 'choice', time: undefined,
        student_response: 'b', 'correct_responses.0.pattern': 'b', result: 'correct' });
    assert.deepEqual({ ...fields(4), time: undefined }, {
        id: 'work1_q2_attempt1_from3', 'objectives.0.id': 'work1_admission', type: 'choice', time: undefined,
        'correct_responses.0.pattern': 'd', result: 'wrong' }, 'no response where none was chosen');
    assert.match(fields(3).time, /^\d\d:\d\d:\d\d$/);
    assert.equal(api.interactionCount, 5);
    assert.equal(api.values.get('cmi.objectives.0.id'), 'work1_admission');
    assert.equal(api.values.get('cmi.objectives.0.status'), 'failed');
    assert.equal(api.values.get('cmi.objectives.0.score.raw'), '0');
    assert.equal(api.values.get('cmi.core.exit'), '', 'ended: a normal exit');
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

// A value from the script's own context, as plain data of this one (deepEqual compares prototypes).
const plain = value => JSON.parse(JSON.stringify(value));

// The fields of record n of `kind` ('interactions', 'objectives') as the run-time holds them.
function recordOf(api, kind, n) {
    const prefix = `cmi.${kind}.${n}.`;
    return Object.fromEntries([...api.values].filter(([k]) => k.startsWith(prefix)).map(([k, v]) => [k.slice(prefix.length), v]));
}

test('the suspend data: the largest state far below 4,096 characters, read back as written', () => {
    const api = runtime();
    const { codec } = page({ api }).xrayScormReport;
    const largest = { work: 999, attempts: 65535, passed: true, samples: 65535,
                      bench: { element: 999, type: 999, voltage: 999, unknown: 999, plotted: 999 } };
    for (const session of [largest, { ...largest, bench: null },
                           { work: 0, attempts: 0, passed: false, samples: 0, bench: null },
                           { work: 1, attempts: 3, passed: false, samples: 2,
                             bench: { element: 0, type: 1, voltage: 7, unknown: 13, plotted: 13 } }]) {
        const text = codec.encode(session);
        assert.ok(text.length < 4096, text);
        assert.deepEqual(plain(codec.decode(text)), session, text);
    }
    assert.ok(codec.encode(largest).length < 100);

    // What a student at attempt 65535 leaves behind, as the run-time got it.
    const win = page({ api });
    win.dispatch('work-chosen', { work: 1 });
    win.dispatch('attempt', { work: 1, number: 65535, answers, passed: false, score: 0 });
    win.dispatch('bench-state', { work: 1, state: { element: 0, type: 1, voltage: 10, unknown: 16, plotted: 16 } });
    win.fire('pagehide');
    const left = api.values.get('cmi.suspend_data');
    assert.equal(left, 'xs1;w=1;a=65535;p=0;i=0;b=0.1.10.16.16');
    assert.ok(left.length < 4096);
});

test('suspend data it did not write is refused: no earlier session, a fresh start written over it', () => {
    const foreign = ['', 'garbage', '{"work":1}', 'xs2;w=0;a=1;p=0;i=0', 'xs1;w=0;a=65536;p=0;i=0',
                     'xs1;w=0;a=1;p=2;i=0', 'xs1;w=0;a=1;p=0;i=99999', 'xs1;w=-1;a=1;p=0;i=0',
                     'xs1;w=0;a=1;p=0;i=0;b=1.2', 'xs1;w=0;a=1;p=0;i=0;b=1.2.3.4.5.6', 'xs1;w=0;a=1;p=0;i=0\n',
                     ' xs1;w=0;a=1;p=0;i=0', 'xs1;w=0;a=1.5;p=0;i=0', `xs1;w=0;a=1;p=0;i=0;${'x'.repeat(5000)}`];
    for (const text of foreign) {
        const api = runtime({ data: { 'cmi.core.entry': 'resume', 'cmi.suspend_data': text } });
        const win = page({ api });
        assert.equal(win.xrayScormReport.codec.decode(text), null, text);
        assert.equal(win.xrayScormReport.resume, null, text);
        win.dispatch('work-chosen', { work: 0, resumed: false });
        assert.equal(api.values.get('cmi.suspend_data'), 'xs1;w=0;a=0;p=0;i=0', text);
        assert.deepEqual(win.uncaught, []);
    }
});

test('an earlier session is offered on entry, and taken up: attempts counted on, objectives kept in place', () => {
    const kept = 'xs1;w=1;a=2;p=0;i=0;b=3.1.4.0.0';
    for (const entry of ['resume', '']) {
        const api = runtime({ data: { 'cmi.core.entry': entry, 'cmi.suspend_data': kept,
                                      'cmi.core.lesson_status': 'incomplete', 'cmi.interactions._count': '4',
                                      'cmi.objectives._count': '1', 'cmi.objectives.0.id': 'work2_admission' } });
        const win = page({ api });
        assert.deepEqual(plain(win.xrayScormReport.resume), {
            work: 1, attempts: 2, passed: false, samples: 0,
            bench: { element: 3, type: 1, voltage: 4, unknown: 0, plotted: 0 } }, entry);
        win.dispatch('work-chosen', { work: 1, resumed: true });
        win.dispatch('attempt', { work: 1, number: 3, answers: answers.map(a => ({ ...a, chosen: a.rightChoice, right: true })),
                                  passed: true, score: 33 });
        win.dispatch('quiz-passed', { work: 1 });
        win.dispatch('bench', { work: 1, state: { element: 3, type: 1, voltage: 4, unknown: 0, plotted: 0 } });
        assert.equal(api.values.get('cmi.core.score.raw'), '33');
        assert.equal(api.values.get('cmi.core.lesson_status'), 'passed');
        assert.equal(api.values.get('cmi.interactions.4.id'), 'work2_q1_attempt3');
        assert.equal(api.values.get('cmi.interactions.5.id'), 'work2_q2_attempt3');
        assert.deepEqual(recordOf(api, 'objectives', 0),
                         { id: 'work2_admission', 'score.min': '0', 'score.max': '100', 'score.raw': '33', status: 'passed' });
        assert.equal(api.values.get('cmi.objectives.1.id'), undefined, 'no second admission objective');
        assert.equal(api.values.get('cmi.suspend_data'), 'xs1;w=1;a=3;p=1;i=0;b=3.1.4.0.0');
        assert.equal(api.values.get('cmi.core.lesson_location'), 'work2:bench');
        win.fire('pagehide');
        assert.equal(api.values.get('cmi.core.exit'), 'suspend', 'left before the end');
        assert.equal(api.calls.at(-1)[0], 'LMSFinish');
        assert.deepEqual(api.violations, []);
    }
    // A new attempt of the learning system's starts afresh, whatever it hands over.
    const api = runtime({ data: { 'cmi.core.entry': 'ab-initio', 'cmi.suspend_data': kept } });
    assert.equal(page({ api }).xrayScormReport.resume, null);
});

test('the bench\'s answer: right, wrong and skipped, each an interaction; one identification objective', () => {
    const api = runtime({ data: { 'cmi.objectives._count': '2', 'cmi.objectives.0.id': 'other',
                                  'cmi.objectives.1.id': 'work1_admission' } });
    const win = page({ api });
    win.dispatch('work-chosen', { work: 0 });
    const cases = [
        [{ skipped: false, chosen: 'Hg', right: 'Hg', correct: true },
         { student_response: 'Hg', 'correct_responses.0.pattern': 'Hg', result: 'correct' },
         { status: 'passed', 'score.raw': '100' }],
        [{ skipped: false, chosen: 'Zn', right: 'Th', correct: false },
         { student_response: 'Zn', 'correct_responses.0.pattern': 'Th', result: 'wrong' },
         { status: 'failed', 'score.raw': '0' }],
        [{ skipped: true, chosen: '', right: '', correct: false }, { result: 'neutral' },
         { status: 'not attempted', 'score.raw': '0' }],
    ];
    cases.forEach(([facts, interaction, objective], n) => {
        win.dispatch('identified', { work: 0, ...facts });
        const got = recordOf(api, 'interactions', n);
        assert.equal(got.id, `work1_sample${n + 1}`);
        assert.equal(got.type, 'choice');
        assert.equal(got['objectives.0.id'], 'work1_identification');
        for (const field of ['student_response', 'correct_responses.0.pattern', 'result'])
            assert.equal(got[field], interaction[field], `${n} ${field}`);
        const o = recordOf(api, 'objectives', 2);
        assert.equal(o.id, 'work1_identification');
        assert.equal(o.status, objective.status);
        assert.equal(o['score.raw'], objective['score.raw'], 'the score of the last answer stays');
    });
    assert.deepEqual(recordOf(api, 'objectives', 3), {}, 'one objective, updated in place');
    assert.equal(api.values.get('cmi.core.lesson_status'), 'incomplete', 'the status is the quiz\'s alone');
    assert.equal(api.values.get('cmi.core.score.raw'), undefined);
    assert.match(api.values.get('cmi.suspend_data'), /;i=3$/);
});

test('what stays unsaved is told to the page, with the run-time\'s words, and untold once saved', () => {
    let refusing = true;
    const api = runtime({ refuse: (name, args, n) => (n > 1 && refusing ? '101' : null) });
    const win = page({ api });
    assert.equal(win.xrayScormReport.unsaved, '101 General exception');
    failOnceThenPass(win);
    assert.equal(win.xrayScormReport.finished, false);
    assert.deepEqual(plain(win.told), [{ unsaved: '101 General exception' }], 'told once, not at every step');
    assert.deepEqual(win.uncaught, []);

    // A run-time that refuses only at first: told, then untold.
    const later = runtime({ refuse: (name, args, n) => (n > 1 && n < 12 ? '101' : null) });
    const w = page({ api: later });
    w.dispatch('work-chosen', { work: 0 });
    w.dispatch('attempt', { work: 0, number: 1, answers, passed: true, score: 100 });
    assert.deepEqual(plain(w.told), [{ unsaved: '101 General exception' }, { unsaved: null }]);
    assert.equal(w.xrayScormReport.unsaved, null);
    refusing = false;
});
