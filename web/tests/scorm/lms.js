// The learning system's side of the SCORM 1.2 run-time for the package's tests: scorm-again's run-time
// as window.API, the package's launch file in a frame, a log of every call, and a table of the data model
// as the run-time holds it. With store=KEY it keeps the data model between openings as a learning system
// keeps a student's attempt (in localStorage under KEY, after every call it took) and hands it back at the
// next opening, with cmi.core.entry as Moodle sets it: "ab-initio" the first time, "resume" after an exit
// of "suspend", "" otherwise.
//
//   lms.html?fail=3            the run-time refuses every third call (false, error 101)
//   lms.html?refuseAfter=1     the run-time takes the first call and refuses every later one
//   lms.html?query=WORD        the launch file opened with ?WORD (the page's first argument)
//   lms.html?store=KEY         the data model kept under KEY and handed back at the next opening
//   lms.html?store=KEY&seed=J  ... with the data model J (JSON, element → value) kept before the first
//   lms.html?name=NAME         cmi.core.student_name as the learning system gives it
//
// With strict=1 the learning system behaves as Moodle's SCORM 1.2 player does: what it keeps (under KEY)
// changes only at a commit (LMSCommit, LMSFinish), which sends only the values that differ from what it
// collected at the last commit attempted, and counts them as sent even when the commit fails; an attempt
// whose lesson_status is "passed", "completed" or "failed" reopens with cmi.core.lesson_mode "review".
// And on demand:
//   failPass=1                 the first commit that would carry lesson_status "passed" fails (101)
//   refuse=E1,E2               LMSSetValue of these elements refused for good (405); "cmi.interactions"
//                              refuses every interaction's field
//   failFinish=1               LMSFinish refused (101)
/* global Scorm12API */
'use strict';

const params = new URLSearchParams(location.search);
const runtime = new Scorm12API({ logLevel: 5 });
const failEvery = Number(params.get('fail') ?? '0');
const refuseAfter = Number(params.get('refuseAfter') ?? '0');
const store = params.get('store');
const strict = params.get('strict') === '1';
const failPass = params.get('failPass') === '1';
const refuse = (params.get('refuse') ?? '').split(',').filter(Boolean);
const failFinish = params.get('failFinish') === '1';

// What a learning system hands back: every value the content set, except what each session sets anew.
const notHandedBack =
    /(^cmi\.core\.(entry|exit|session_time|total_time|lesson_mode|credit|student_id|student_name)$)|\._(count|children|version)$/;
// seed=JSON: the data model kept before the first opening, as element → value.
if (store && params.has('seed') && localStorage.getItem(store) === null) localStorage.setItem(store, params.get('seed'));
const kept = store ? JSON.parse(localStorage.getItem(store) ?? 'null') : null;
if (kept) {
    runtime.loadFromFlattenedJSON(Object.fromEntries(Object.entries(kept).filter(([k]) => !notHandedBack.test(k))));
    runtime.cmi.core.entry = kept['cmi.core.exit'] === 'suspend' ? 'resume' : '';
} else {
    runtime.cmi.core.entry = 'ab-initio';
}
if (strict) runtime.cmi.core.lesson_mode = ['passed', 'completed', 'failed'].includes(kept?.['cmi.core.lesson_status']) ? 'review' : 'normal';
if (params.has('name')) runtime.cmi.core.student_name = params.get('name');
window.lmsEntry = runtime.cmi.core.entry;
window.lmsMode = runtime.cmi.core.lesson_mode;

// Strict: what the learning system keeps, and what the player collected at the last commit attempted.
const server = { ...(kept ?? {}) };
let passFailed = false;
// A commit as Moodle's player makes it; false when it fails (the values counted as sent all the same).
function strictCommit(fails) {
    const data = window.lmsData();
    const changed = Object.entries(data).filter(([k, v]) => collected[k] !== v);
    for (const [k, v] of changed) collected[k] = v;
    if (fails) return false;
    for (const [k, v] of changed) server[k] = v;
    if (store) localStorage.setItem(store, JSON.stringify(server));
    return true;
}

// Every call as { name, args, result }, refused ones with refused: true.
window.lmsCalls = [];
window.lmsRuntime = runtime;

const counted = ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit'];
let calls = 0;
let refusedCode = null;  // the error of a refused call, reported until the next call
const api = {};
for (const name of counted) {
    api[name] = (...args) => {
        calls += 1;
        if ((failEvery > 0 && calls % failEvery === 0) || (refuseAfter > 0 && calls > refuseAfter)) {
            refusedCode = '101';
            const result = name === 'LMSGetValue' ? '' : 'false';
            window.lmsCalls.push({ name, args, result, refused: true });
            return result;
        }
        if (strict && name === 'LMSSetValue' && refuse.some(e => args[0] === e || args[0].startsWith(`${e}.`))) {
            refusedCode = '405';
            window.lmsCalls.push({ name, args, result: 'false', refused: true });
            return 'false';
        }
        if (strict && name === 'LMSFinish' && failFinish) {
            refusedCode = '101';
            window.lmsCalls.push({ name, args, result: 'false', refused: true });
            return 'false';
        }
        refusedCode = null;
        if (strict && (name === 'LMSCommit' || name === 'LMSFinish')) {
            const carriesPass = runtime.cmi.core.lesson_status === 'passed' && server['cmi.core.lesson_status'] !== 'passed';
            const fails = name === 'LMSCommit' && failPass && carriesPass && !passFailed;
            if (fails) passFailed = true;
            if (!strictCommit(fails)) {
                refusedCode = '101';
                window.lmsCalls.push({ name, args, result: 'false', refused: true });
                return 'false';
            }
        }
        const result = runtime[name](...args);
        window.lmsCalls.push({ name, args, result });
        if (store && !strict && name !== 'LMSGetValue') localStorage.setItem(store, JSON.stringify(window.lmsData()));
        return result;
    };
}
api.LMSGetLastError = () => refusedCode ?? runtime.LMSGetLastError();
api.LMSGetErrorString = code => runtime.LMSGetErrorString(code);
api.LMSGetDiagnostic = code => runtime.LMSGetDiagnostic(code);
window.API = api;

// The data model with every value set, as element → value.
window.lmsData = () => {
    const out = {};
    const walk = (prefix, value) => {
        if (value === null || value === undefined || value === '') return;
        if (typeof value !== 'object') {
            out[prefix] = String(value);
            return;
        }
        for (const [key, child] of Object.entries(value)) walk(prefix ? `${prefix}.${key}` : key, child);
    };
    walk('', runtime.renderCMIToJSONObject());
    out['cmi.interactions._count'] = String(runtime.cmi.interactions.childArray.length);
    out['cmi.objectives._count'] = String(runtime.cmi.objectives.childArray.length);
    return out;
};
// What the player collected last: at first, the values as it loaded them.
const collected = window.lmsData();

// What the learning system keeps: in strict mode only what commits carried, otherwise the data model.
window.lmsKept = () => (strict ? { ...server } : window.lmsData());

// Shows the data model instead of the exercise.
window.lmsShowReport = elements => {
    const data = window.lmsData();
    const report = document.getElementById('report');
    const title = document.createElement('h1');
    title.textContent = 'Reported to the learning system (SCORM 1.2 data model)';
    const table = document.createElement('table');
    const head = table.insertRow();
    for (const text of ['Element', 'Value']) {
        const th = document.createElement('th');
        th.textContent = text;
        head.append(th);
    }
    for (const element of elements ?? Object.keys(data)) {
        if (!(element in data)) continue;
        const row = table.insertRow();
        row.insertCell().textContent = element;
        row.insertCell().textContent = data[element];
    }
    report.replaceChildren(title, table);
    report.hidden = false;
    document.getElementById('sco').hidden = true;
};

window.addEventListener('DOMContentLoaded', () => {
    const query = params.get('query');
    document.getElementById('sco').src = 'package/xray-spectra.html' + (query ? `?${encodeURIComponent(query)}` : '');
});
