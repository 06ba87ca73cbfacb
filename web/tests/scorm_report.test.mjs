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

// The run's opening as the page announces it from the model: counting, "incomplete" from the start.
const counting = { review: false, lessonStatus: 'incomplete', score: -1 };

// A student failing once, passing at the second attempt and closing the bench.
function failOnceThenPass(win) {
    win.dispatch('started', counting);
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
        assert.equal(win.document.documentElement.dataset.learningSystem, 'none', 'the page says nothing is recorded');
        assert.equal(win.xrayScormReport, undefined);
        assert.equal(win.xraySessionCodec.decode('xs2;w=1;a=2;p=0;g=0;e=0;i=0').attempts, 2, 'the codec on its own');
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

test('a value refused for good (405) is not saved, and the page is told; everything else still arrives', () => {
    const api = runtime({ refuse: (name, [element]) => (element === 'cmi.core.lesson_location' ? '405' : null) });
    const win = page({ api });
    failOnceThenPass(win);
    assert.equal(api.values.has('cmi.core.lesson_location'), false);
    assert.equal(api.values.get('cmi.core.score.raw'), '50');
    assert.equal(api.values.get('cmi.interactions.3.id'), 'work2_q2_attempt2');
    assert.equal(api.values.get('cmi.interactions.3.result'), 'wrong');
    assert.equal(win.xrayScormReport.pending, 0);
    assert.equal(win.xrayScormReport.finished, true);
    assert.equal(win.xrayScormReport.unsaved, '405', 'not saved, and said so');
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
    win.dispatch('started', { review: false, lessonStatus: '', score: -1 });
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
    const held = Array.from({ length: 120 }, (_, n) => ({ number: 65000 + n, time: '235959', letters: 'abcd_abcd_ab' }));
    const largest = { work: 999, attempts: 65535, passed: true, gaveUp: true, ended: true, samples: 65535, held,
                      retries: 65535,
                      bench: { element: 999, type: 999, voltage: 999, unknown: 1073741824, plotted: 1073741824 } };
    const fresh = { work: 0, attempts: 0, passed: false, gaveUp: false, ended: false, samples: 0, held: [], retries: 0,
                    bench: null };
    for (const session of [largest, { ...largest, bench: null, held: [] }, fresh,
                           { ...fresh, work: 1, attempts: 3, samples: 2, retries: 1,
                             held: [{ number: 1, time: '101530', letters: 'ab_d' }],
                             bench: { element: 0, type: 1, voltage: 7, unknown: 48211, plotted: 48211 } }]) {
        const text = codec.encode(session);
        assert.ok(text.length < 4096, text.length);
        assert.deepEqual(plain(codec.decode(text)), session, text);
    }
    assert.equal(codec.encode(fresh), 'xs2;w=0;a=0;p=0;g=0;e=0;i=0');

    // What a student at attempt 65535 leaves behind, as the run-time got it.
    const win = page({ api });
    win.dispatch('started', counting);
    win.dispatch('work-chosen', { work: 1 });
    win.dispatch('attempt', { work: 1, number: 65535, answers, passed: false, score: 0 });
    win.dispatch('bench-state', { work: 1, state: { element: 0, type: 1, voltage: 10, unknown: 907, plotted: 907 } });
    win.fire('pagehide');
    const left = api.values.get('cmi.suspend_data');
    assert.match(left, /^xs2;w=1;a=65535;p=0;g=0;e=0;i=0;h=65535,\d{6},b_;b=0\.1\.10\.907\.907$/);
    assert.ok(left.length < 4096);
});

test('the lab record in the suspend data: 60 readings beside the rest at its largest, carried while it fits, ' +
     'back on resume', () => {
    const api = runtime();
    const { codec } = page({ api }).xrayScormReport;
    // The model's record of 60 readings with notes of 24 Cyrillic letters is 1,926 UTF-16 units (the model's
    // own test); its text may hold any character, ";" and "=" included.
    const sixty = `A${'ж;b=1.2.3.4.5'.repeat(150)}`.slice(0, 1926);
    assert.equal(sixty.length, 1926);
    const largest = { work: 999, attempts: 65535, passed: true, gaveUp: true, ended: true, samples: 65535, held: [],
                      retries: 65535,
                      bench: { element: 999, type: 999, voltage: 999, unknown: 1073741824, plotted: 1073741824 },
                      record: sixty };
    const text = codec.encode(largest);
    assert.ok(text.length <= 4096, text.length);
    assert.deepEqual(plain(codec.decode(text)), largest);

    // At the bench: each change carried; one that would pass 4,096 leaves the last that fitted.
    const win = page({ api });
    win.dispatch('started', counting);
    win.dispatch('work-chosen', { work: 0 });
    win.dispatch('attempt', { work: 0, number: 1, answers, passed: true, score: 100 });
    win.dispatch('bench', { work: 0, state: { element: 3, type: 0, voltage: 0, unknown: 907, plotted: 907 } });
    win.dispatch('record', { work: 0, data: sixty });
    assert.equal(api.values.get('cmi.suspend_data'), `xs2;w=0;a=1;p=1;g=0;e=0;i=0;b=3.0.0.907.907;l=${sixty}`);
    win.dispatch('record', { work: 0, data: 'x'.repeat(4096) });
    assert.match(api.values.get('cmi.suspend_data'), new RegExp(`;l=${sixty.replace(/[.+]/g, '\\$&')}$`));
    win.fire('pagehide');

    // Reopened: the record offered with the rest.
    const again = runtime({ data: { 'cmi.core.entry': 'resume', 'cmi.suspend_data': api.values.get('cmi.suspend_data'),
                                    'cmi.core.student_name': 'Иванова, Анна' } });
    const back = page({ api: again }).xrayScormReport;
    assert.equal(back.resume.record, sixty);
    assert.equal(back.studentName, 'Иванова, Анна');
});

test('the record reported when the bench ends: numeric interactions after the quiz\'s and the bench\'s answer, ' +
     'at the times the readings were taken', () => {
    const api = runtime();
    const win = page({ api });
    win.dispatch('started', counting);
    win.dispatch('work-chosen', { work: 0 });
    win.dispatch('attempt', { work: 0, number: 1, answers, passed: true, score: 100 });
    win.dispatch('bench', { work: 0 });
    win.dispatch('identified', { work: 0, skipped: false, chosen: 'Nd', right: 'Nd', correct: true });
    win.dispatch('record-report', {
        work: 0, times: ['101530', ''],
        interactions: [{ id: 'work1_reading1_unknown_K', response: '0.284', right: '0.288', result: 'correct' },
                       { id: 'work1_reading2_Ca_other', response: '3.070', right: '', result: 'neutral' },
                       { id: 'work1_law_Z', response: '59.80', right: '60', result: 'correct' }],
    });
    win.dispatch('ended');
    const got = [3, 4, 5].map(n => recordOf(api, 'interactions', n));
    assert.deepEqual(got[0], { id: 'work1_reading1_unknown_K', type: 'numeric', time: '10:15:30',
                               student_response: '0.284', 'correct_responses.0.pattern': '0.288', result: 'correct' });
    assert.equal(got[1]['correct_responses.0.pattern'], undefined, 'no right value where there is none');
    assert.match(got[1].time, /^\d\d:\d\d:\d\d$/, 'a reading taken up from an earlier session: the report\'s time');
    assert.equal(got[2].id, 'work1_law_Z');
    assert.equal(api.values.get('cmi.core.lesson_status'), 'passed', 'the status is the quiz\'s');
    assert.equal(api.values.get('cmi.core.score.raw'), '100');
    assert.deepEqual(api.violations, []);
});

test('suspend data it did not write is refused: no earlier session, a fresh start written over it', () => {
    const ok = 'xs2;w=0;a=1;p=0;g=0;e=0;i=0';
    const foreign = ['', 'garbage', '{"work":1}', 'xs1;w=0;a=1;p=0;i=0', 'xs3;w=0;a=1;p=0;g=0;e=0;i=0',
                     'xs2;w=0;a=65536;p=0;g=0;e=0;i=0', 'xs2;w=0;a=1;p=2;g=0;e=0;i=0', 'xs2;w=0;a=1;p=0;g=0;e=0;i=99999',
                     'xs2;w=-1;a=1;p=0;g=0;e=0;i=0', `${ok};b=1.2`, `${ok};b=1.2.3.4.5.6`, `${ok}\n`, ` ${ok}`,
                     'xs2;w=0;a=1.5;p=0;g=0;e=0;i=0', `${ok};${'x'.repeat(5000)}`, `${ok};r=1;h=1,101530,ab`,
                     `${ok};h=1,1015,ab`, `${ok};h=1,101530,AB`, `${ok};r=70000`, `${ok};x=1`];
    for (const text of foreign) {
        const api = runtime({ data: { 'cmi.core.entry': 'resume', 'cmi.suspend_data': text } });
        const win = page({ api });
        assert.equal(win.xrayScormReport.codec.decode(text), null, text);
        assert.equal(win.xrayScormReport.resume, null, text);
        win.dispatch('started', counting);
        win.dispatch('work-chosen', { work: 0, resumed: false });
        assert.equal(api.values.get('cmi.suspend_data'), 'xs2;w=0;a=0;p=0;g=0;e=0;i=0', text);
        assert.deepEqual(win.uncaught, []);
    }
});

test('an earlier session is offered on entry, and taken up: attempts counted on, objectives kept in place', () => {
    const kept = 'xs2;w=1;a=2;p=0;g=0;e=0;i=0;h=1,091500,ad+2,092000,bd;b=3.1.4.0.0';
    for (const entry of ['resume', '']) {
        const api = runtime({ data: { 'cmi.core.entry': entry, 'cmi.suspend_data': kept,
                                      'cmi.core.lesson_status': 'incomplete', 'cmi.interactions._count': '4',
                                      'cmi.objectives._count': '1', 'cmi.objectives.0.id': 'work2_admission' } });
        const win = page({ api });
        assert.deepEqual(plain(win.xrayScormReport.resume), {
            work: 1, attempts: 2, passed: false, gaveUp: false, ended: false, samples: 0, retries: 0,
            held: [{ number: 1, time: '091500', letters: 'ad' }, { number: 2, time: '092000', letters: 'bd' }],
            bench: { element: 3, type: 1, voltage: 4, unknown: 0, plotted: 0 } }, entry);
        assert.deepEqual(plain(win.xrayScormReport.learningSystem), { mode: '', status: 'incomplete' });
        win.dispatch('started', counting);
        win.dispatch('work-chosen', { work: 1, resumed: true });
        win.dispatch('attempt', { work: 1, number: 3, answers: answers.map(a => ({ ...a, chosen: a.rightChoice, right: true })),
                                  passed: true, score: 33 });
        win.dispatch('quiz-passed', { work: 1 });
        win.dispatch('bench', { work: 1, state: { element: 3, type: 1, voltage: 4, unknown: 0, plotted: 0 } });
        assert.equal(api.values.get('cmi.core.score.raw'), '33');
        assert.equal(api.values.get('cmi.core.lesson_status'), 'passed');
        // The attempts of the earlier sessions, held until now, first, at the times they were submitted.
        assert.deepEqual([4, 5, 6, 7, 8, 9].map(n => recordOf(api, 'interactions', n)).map(i =>
            `${i.id} ${i.time} ${i.student_response ?? '-'} ${i['correct_responses.0.pattern']} ${i.result}`), [
            'work2_q1_attempt1 09:15:00 a b wrong', 'work2_q2_attempt1 09:15:00 d d correct',
            'work2_q1_attempt2 09:20:00 b b correct', 'work2_q2_attempt2 09:20:00 d d correct',
            `work2_q1_attempt3 ${api.values.get('cmi.interactions.8.time')} b b correct`,
            `work2_q2_attempt3 ${api.values.get('cmi.interactions.9.time')} d d correct`]);
        assert.deepEqual(recordOf(api, 'objectives', 0),
                         { id: 'work2_admission', 'score.min': '0', 'score.max': '100', 'score.raw': '33', status: 'passed' });
        assert.equal(api.values.get('cmi.objectives.1.id'), undefined, 'no second admission objective');
        assert.equal(api.values.get('cmi.suspend_data'), 'xs2;w=1;a=3;p=1;g=0;e=0;i=0;b=3.1.4.0.0');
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
    win.dispatch('started', counting);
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
        assert.equal(got.type, 'fill-in', 'the element\'s symbol, as Moodle\'s report shows it');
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

test('what stays unsaved is told to the page, with the run-time\'s words, and untold once saved', async () => {
    let refusing = true;
    const api = runtime({ refuse: (name, args, n) => (n > 1 && refusing ? '101' : null) });
    const win = page({ api });
    assert.equal(win.xrayScormReport.unsaved, null, 'nothing to save before the page starts');
    failOnceThenPass(win);
    assert.equal(win.xrayScormReport.finished, false);
    assert.deepEqual(plain(win.told), [{ unsaved: '101 General exception' }], 'told once, not at every step');
    assert.deepEqual(win.uncaught, []);

    // A run-time that refuses a while: told, then untold once every value in doubt was committed again
    // with a value of its own (a player may count the values of a failed commit as sent).
    let refuseNow = false;
    const later = runtime({ refuse: name => (refuseNow && name === 'LMSCommit' ? '101' : null) });
    const w = page({ api: later });
    refuseNow = true;
    w.dispatch('started', counting);
    refuseNow = false;
    assert.deepEqual(plain(w.told), [{ unsaved: '101 General exception' }]);
    w.dispatch('work-chosen', { work: 0 });
    assert.ok(w.xrayScormReport.doubtful.includes('cmi.core.lesson_status'), 'still "incomplete": in doubt');
    assert.equal(w.xrayScormReport.unsaved, '101 General exception');
    await new Promise(resolve => setTimeout(resolve, 30));  // a session time of its own
    w.dispatch('attempt', { work: 0, number: 1, answers, passed: true, score: 100 });
    assert.deepEqual(plain(w.told), [{ unsaved: '101 General exception' }, { unsaved: null }]);
    assert.equal(w.xrayScormReport.unsaved, null);
    refusing = false;
});

// A run-time that behaves as Moodle's SCORM 1.2 player does at a commit: it sends only what differs from
// what it collected at the last commit attempted, and counts that as sent whether or not the commit went
// through. `server` is what the learning system keeps; `failCommit(n)` fails the n-th commit.
function moodle({ data = {}, failCommit = () => false } = {}) {
    const server = new Map(Object.entries(data));
    let commits = 0;
    const api = runtime({ data, refuse: name => (name === 'LMSCommit' && failCommit(++commits) ? '101' : null) });
    const collected = new Map(server);
    const send = () => {
        for (const [element, value] of api.values) {
            if (collected.get(element) === value) continue;
            collected.set(element, value);
            server.set(element, value);
        }
    };
    const commit = api.LMSCommit;
    api.LMSCommit = (...args) => {
        const result = commit(...args);
        if (result === 'true') send();
        else for (const [element, value] of api.values) collected.set(element, value);  // counted as sent
        return result;
    };
    const finish = api.LMSFinish;
    api.LMSFinish = (...args) => {
        const result = finish(...args);
        if (result === 'true') send();
        return result;
    };
    api.server = server;
    return api;
}

test('a failed commit that carried the pass: set again, and unsaved while the player may have dropped it; ' +
     'the next session mends the status', () => {
    // The commit right after the passing attempt fails once.
    let passedAt = Infinity;
    const api = moodle({ failCommit: n => n === passedAt });
    const win = page({ api });
    win.dispatch('started', counting);
    win.dispatch('work-chosen', { work: 0 });
    win.dispatch('attempt', { work: 0, number: 1, answers, passed: false, score: 0 });
    passedAt = api.calls.filter(c => c[0] === 'LMSCommit').length + 1;
    win.dispatch('attempt', { work: 0, number: 2, answers: answers.map(a => ({ ...a, chosen: a.rightChoice })),
                              passed: true, score: 50 });
    // Everything set again after the failure, and committed again.
    const statusSets = api.calls.filter(c => c[0] === 'LMSSetValue' && c[1] === 'cmi.core.lesson_status');
    assert.deepEqual(statusSets.map(c => c[2]), ['incomplete', 'passed', 'passed']);
    assert.equal(api.values.get('cmi.core.lesson_status'), 'passed', 'the run-time holds it');
    assert.equal(api.server.get('cmi.core.lesson_status'), 'incomplete', 'the player dropped it');
    assert.equal(win.xrayScormReport.unsaved, '101 General exception', 'and the page says so');
    // The suspend data differs after the failure (one retry counted), so it reached the learning system.
    assert.equal(api.server.get('cmi.suspend_data'), 'xs2;w=0;a=2;p=1;g=0;e=0;i=0;r=1');
    win.fire('pagehide');
    assert.equal(win.xrayScormReport.unsaved, '101 General exception', 'still unsaved at the end');

    // The next session: the model sends what the suspend data earned; the status and score arrive.
    const next = moodle({ data: { ...Object.fromEntries(api.server), 'cmi.core.entry': 'resume' } });
    const w = page({ api: next });
    assert.equal(w.xrayScormReport.resume.passed, true);
    w.dispatch('started', { review: false, lessonStatus: 'passed', score: 50 });
    assert.equal(next.server.get('cmi.core.lesson_status'), 'passed');
    assert.equal(next.server.get('cmi.core.score.raw'), '50');
    assert.equal(w.xrayScormReport.unsaved, null);
});

test('a failed LMSFinish is unsaved; before the page starts nothing is set; for the record only nothing is', () => {
    const api = runtime({ refuse: name => (name === 'LMSFinish' ? '101' : null) });
    const win = page({ api });
    failOnceThenPass(win);
    assert.equal(win.xrayScormReport.finished, false);
    assert.equal(win.xrayScormReport.unsaved, '101 General exception');

    // Left at the About box, or at the chooser: no suspend data, so the next opening shows the chooser.
    for (const steps of [[], [['started', counting]]]) {
        const left = runtime();
        const w = page({ api: left });
        for (const [step, facts] of steps) w.dispatch(step, facts);
        w.fire('pagehide');
        assert.equal(left.values.has('cmi.suspend_data'), false);
        assert.equal(left.calls.at(-1)[0], 'LMSFinish');
    }

    // Review: the whole run, and not one value set.
    const kept = { 'cmi.core.entry': '', 'cmi.core.lesson_mode': 'review', 'cmi.core.lesson_status': 'passed',
                   'cmi.suspend_data': 'xs2;w=0;a=1;p=1;g=0;e=1;i=1;b=0.0.0.907.907' };
    const review = runtime({ data: kept });
    const w = page({ api: review });
    assert.deepEqual(plain(w.xrayScormReport.learningSystem), { mode: 'review', status: 'passed' });
    w.dispatch('started', { review: true, lessonStatus: '', score: 33 });
    w.dispatch('work-chosen', { work: 0, resumed: true });
    w.dispatch('bench', { work: 0, state: { element: 3, type: 0, voltage: 0, unknown: 907, plotted: 907 } });
    w.dispatch('ended');
    assert.deepEqual(review.calls.filter(c => c[0] === 'LMSSetValue'), []);
    assert.equal(review.calls.at(-1)[0], 'LMSFinish');
    assert.equal(w.xrayScormReport.unsaved, null);

    // A quiz given up, whose "failed" the learning system lost: the review sends the status and score
    // again, and nothing else.
    const lost = runtime({ data: { 'cmi.core.entry': '', 'cmi.core.lesson_mode': 'normal',
                                   'cmi.core.lesson_status': 'incomplete', 'cmi.suspend_data': 'xs2;w=1;a=1;p=0;g=1;e=1;i=0' } });
    const l = page({ api: lost });
    l.dispatch('started', { review: true, lessonStatus: 'failed', score: 0 });
    l.dispatch('work-chosen', { work: 1, resumed: true });
    l.dispatch('ended');
    assert.deepEqual(lost.calls.filter(c => c[0] === 'LMSSetValue').map(c => c[1]).sort(),
                     ['cmi.core.lesson_status', 'cmi.core.score.max', 'cmi.core.score.min', 'cmi.core.score.raw']);
    assert.equal(lost.values.get('cmi.core.lesson_status'), 'failed');
    assert.equal(l.xrayScormReport.unsaved, null);
});

test('an attempt not passed is held back: no interaction, and the suspend data has only the choices made', () => {
    const api = runtime();
    const win = page({ api });
    win.dispatch('started', counting);
    win.dispatch('work-chosen', { work: 0 });
    win.dispatch('attempt', { work: 0, number: 1, answers: [{ question: 'q1', chosen: 'c' }, { question: 'q2', chosen: '' }],
                              passed: false, score: 0 });
    const sent = api.calls.filter(c => c[0] === 'LMSSetValue').map(c => c[1]);
    assert.deepEqual(sent.filter(e => e.startsWith('cmi.interactions.')), []);
    assert.match(api.values.get('cmi.suspend_data'), /^xs2;w=0;a=1;p=0;g=0;e=0;i=0;h=1,\d{6},c_$/);
    // Given up: final, and the attempt reported with the key the quiz gives then.
    win.dispatch('gave-up', { work: 0, number: 2, answers });
    win.dispatch('ended');
    assert.equal(api.values.get('cmi.core.lesson_status'), 'failed');
    assert.equal(api.values.get('cmi.core.score.raw'), '0');
    assert.deepEqual([0, 1].map(n => recordOf(api, 'interactions', n)).map(i => `${i.id} ${i.result}`),
                     ['work1_q1_attempt1 wrong', 'work1_q2_attempt1 wrong']);
    assert.equal(api.values.get('cmi.suspend_data'), 'xs2;w=0;a=1;p=0;g=1;e=1;i=0');
});
