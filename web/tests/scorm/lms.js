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
/* global Scorm12API */
'use strict';

const params = new URLSearchParams(location.search);
const runtime = new Scorm12API({ logLevel: 5 });
const failEvery = Number(params.get('fail') ?? '0');
const refuseAfter = Number(params.get('refuseAfter') ?? '0');
const store = params.get('store');

// What a learning system hands back: every value the content set, except what each session sets anew.
const notHandedBack = /(^cmi\.core\.(entry|exit|session_time|total_time)$)|\._(count|children|version)$/;
// seed=JSON: the data model kept before the first opening, as element → value.
if (store && params.has('seed') && localStorage.getItem(store) === null) localStorage.setItem(store, params.get('seed'));
const kept = store ? JSON.parse(localStorage.getItem(store) ?? 'null') : null;
if (kept) {
    runtime.loadFromFlattenedJSON(Object.fromEntries(Object.entries(kept).filter(([k]) => !notHandedBack.test(k))));
    runtime.cmi.core.entry = kept['cmi.core.exit'] === 'suspend' ? 'resume' : '';
} else {
    runtime.cmi.core.entry = 'ab-initio';
}
window.lmsEntry = runtime.cmi.core.entry;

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
        refusedCode = null;
        const result = runtime[name](...args);
        window.lmsCalls.push({ name, args, result });
        if (store && name !== 'LMSGetValue') localStorage.setItem(store, JSON.stringify(window.lmsData()));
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
