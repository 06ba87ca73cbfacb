// Reports the exercise to a learning system (Moodle and the like) through the SCORM 1.2 run-time API. The
// package's launch page loads this script before the exercise's own; it finds the learning system's API
// object by the standard search (the window's parents, then the opener and its parents) and records the
// steps the page announces ('xray-progress' events, see the page's progress.js). Where it finds no API it
// does nothing at all, and the page goes on as anywhere else.
//
// What it records:
//   LMSInitialize                 at once, when the API is found
//   cmi.core.lesson_status        "incomplete" from the start, "passed" once the admission quiz is passed
//                                 (a status of "passed" found at the start is left as it is)
//   cmi.core.score.raw, min, max  0..100 once the quiz is decided: passed at attempt n (counted over every
//                                 session), the quiz model's admission score (100 / n, rounded, at least 1);
//                                 given up, 0. The bench's answer changes neither.
//   cmi.core.lesson_location      the chosen work, "work1" or "work2", with ":bench" once the bench is reached
//   cmi.core.exit                 "suspend" when the page goes away before the end, "" at the end
//   cmi.suspend_data              what the next session needs (see the codec below): the work, the attempts
//                                 made, whether the quiz was passed, the identifications made and the bench
//   cmi.interactions.n            one per question per submitted attempt, id "work1_q3_attempt2", type
//                                 "choice", the answer chosen as the letter of the question's designed order
//                                 (left out when none), the right letter as correct_responses.0.pattern,
//                                 result "correct" or "wrong", the time of day, and the work's "admission"
//                                 objective (a fresh start after earlier sessions' interactions adds
//                                 "_fromN", N their count, so no id repeats); one per answer to the hidden
//                                 sample's question, id "work1_sample1", the element's symbol chosen and
//                                 the right one, result "correct", "wrong" or "neutral" (skipped),
//                                 objective "identification"
//   cmi.objectives.n              "work1_admission" (status "incomplete", "passed" or "failed" for a quiz
//                                 given up; score as the quiz's) and "work1_identification" (status "passed"
//                                 or "failed", score 100 or 0; "not attempted" when skipped), each at the
//                                 index it already has in the learning system
//   cmi.core.session_time         the time since the page was opened, at every commit
//   LMSCommit                     after every step; LMSFinish when the exercise ends or the page goes away
//
// On entry (cmi.core.entry other than "ab-initio") the suspend data of an earlier session, when it reads as
// this codec writes it, is offered to the page (xrayScormReport.resume); the page decides whether it can
// take it up and says so with the step 'work-chosen' ({ resumed }). Anything else starts afresh.
//
// A learning system that refuses a call (a false result, LMSGetLastError not "0", or an exception) never
// interrupts the student: the refusal is kept (xrayScormReport.refusals), the call is tried once more, and a
// value still refused is set again at the next commit. While something stays unsaved after a commit, the
// page is told ('xray-report' event, { unsaved: "101 General Exception" }, null once all is saved), and shows
// it in one line. Every value has its fixed place, an interaction and an objective their index from the
// moment they are recorded, so a retry never records anything twice.
(function () {
    'use strict';

    // The suspend data: "xs1;w=WORK;a=ATTEMPTS;p=PASSED;i=IDENTIFICATIONS" and, once the bench was reached,
    // ";b=ELEMENT.TYPE.VOLTAGE.UNKNOWN.PLOTTED" (the bench model's state). Every number is bounded, so the
    // longest is far below SCORM 1.2's 4,096 characters. Text in any other form reads as nothing.
    const codec = {
        encode(session) {
            let out = `xs1;w=${session.work};a=${session.attempts};p=${session.passed ? 1 : 0};i=${session.samples}`;
            const b = session.bench;
            if (b) out += `;b=${b.element}.${b.type}.${b.voltage}.${b.unknown}.${b.plotted}`;
            return out;
        },
        decode(text) {
            const found = /^xs1;w=(\d{1,3});a=(\d{1,5});p=([01]);i=(\d{1,5})(?:;b=(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3}))?$/
                .exec(String(text ?? ''));
            if (!found) return null;
            const n = found.slice(1).map(v => (v === undefined ? undefined : Number(v)));
            const [work, attempts, passed, samples] = n;
            if (attempts > 65535 || samples > 65535) return null;
            const session = { work, attempts, passed: passed === 1, samples, bench: null };
            if (n[4] !== undefined) {
                const [element, type, voltage, unknown, plotted] = n.slice(4);
                session.bench = { element, type, voltage, unknown, plotted };
            }
            return session;
        },
    };

    // The search of the SCORM 1.2 run-time environment: this window and up to seven parents, then the
    // opener and its parents. A window of another origin cannot be read and ends that branch.
    function searchUp(start) {
        let win = start;
        for (let level = 0; win && level <= 7; ++level) {
            try {
                const api = win.API;
                if (api && typeof api.LMSInitialize === 'function') return api;
                if (win.parent === win) return null;
                win = win.parent;
            } catch {
                return null;
            }
        }
        return null;
    }

    function findApi() {
        const api = searchUp(window);
        if (api) return api;
        let opener = null;
        try {
            opener = window.opener;
        } catch {
            return null;
        }
        return opener ? searchUp(opener) : null;
    }

    const api = findApi();
    if (!api) return;
    document.documentElement.dataset.learningSystem = 'scorm-1.2';

    const startedAt = Date.now();
    const maxRefusals = 100;
    const refusals = [];
    // What is still to be set, in the order it was recorded: element → value. A value is removed once the
    // learning system took it; an element recorded again before that just gets its newer value.
    const pending = new Map();
    let initialized = false;
    let startRead = false;       // the entry and the suspend data, read once at the first session start
    let resume = null;           // the earlier session offered to the page
    let entryStatus = null;      // cmi.core.lesson_status as found at the start, once read
    let interactionBase = null;  // cmi.interactions._count at the start, once read
    let objectiveBase = null;    // cmi.objectives._count at the start, once read
    const objectiveIndex = new Map();  // objective id → its index in the learning system
    let objectiveCount = 0;      // objectives added in this session
    // Records waiting for their base: { kind: 'interactions' | 'objectives', id, fields: [[field, value]] }.
    const queued = [];
    let interactionCount = 0;    // interactions placed at an index
    let uncommitted = false;
    let finished = false;
    let passed = false;
    let session = { work: 0, attempts: 0, passed: false, samples: 0, bench: null };
    let suspendSet = null;       // the suspend data last recorded
    let resumed = false;         // whether the page took up the earlier session
    let unsaved = null;          // what the page was last told: null, or the refusal's code and words

    // The codes that no retry can mend: not implemented, invalid argument, read-only, write-only, incorrect
    // data type. Such a value is dropped (its refusal kept) rather than tried again.
    const lastingRefusals = new Set(['401', '402', '403', '404', '405']);

    function refused(call, element, code) {
        if (refusals.length === maxRefusals) refusals.shift();
        refusals.push({ call, element, code });
    }

    function lastError() {
        try {
            return String(api.LMSGetLastError());
        } catch {
            return 'exception';
        }
    }

    // One call of the API: '0' when the learning system took it, otherwise its error code ('exception' for
    // one that threw, 'false' for a false result without a code). A refused call is tried once more at
    // once, since a passing failure would otherwise meet the same call at every commit, whose calls come
    // in the same order each time.
    function attempt(name, element, ...args) {
        let code;
        for (let tries = 0; tries < 2; ++tries) {
            code = attemptOnce(name, element, ...args);
            if (code === '0' || lastingRefusals.has(code)) break;
        }
        return code;
    }

    function attemptOnce(name, element, ...args) {
        let result;
        try {
            result = api[name](...args);
        } catch {
            refused(name, element, 'exception');
            return 'exception';
        }
        let code = lastError();
        if (String(result) === 'true' && code === '0') return '0';
        if (code === '0') code = 'false';
        refused(name, element, code);
        return code;
    }

    function call(name, element, ...args) {
        return attempt(name, element, ...args) === '0';
    }


    // LMSGetValue: the value, or null when refused twice.
    function get(element) {
        const value = getOnce(element);
        return value !== null ? value : getOnce(element);
    }

    function getOnce(element) {
        let value;
        try {
            value = api.LMSGetValue(element);
        } catch {
            refused('LMSGetValue', element, 'exception');
            return null;
        }
        const code = lastError();
        if (code !== '0') {
            refused('LMSGetValue', element, code);
            return null;
        }
        return String(value);
    }

    // A _count's value, or null while it cannot be read (a value that is no count reads as 0).
    function count(element) {
        const value = get(element);
        return value === null ? null : /^\d+$/.test(value) ? Number(value) : 0;
    }

    function record(element, value) {
        pending.set(element, String(value));
    }

    function statusAndScore(status, score) {
        if (entryStatus === 'passed') return;  // passed in an earlier session: nothing undoes it
        if (status) record('cmi.core.lesson_status', status);
        if (score !== undefined) {
            record('cmi.core.score.min', 0);
            record('cmi.core.score.max', 100);
            record('cmi.core.score.raw', score);
        }
    }

    // CMITimespan: HHHH:MM:SS.SS.
    function timespan(ms) {
        const centis = Math.min(Math.floor(ms / 10), 9999 * 360000 + 359999);
        const h = Math.floor(centis / 360000);
        const m = Math.floor(centis / 6000) % 60;
        const s = Math.floor(centis / 100) % 60;
        const c = centis % 100;
        const two = n => String(n).padStart(2, '0');
        return `${two(h)}:${two(m)}:${two(s)}.${two(c)}`;
    }

    // CMITime: the time of day, HH:MM:SS.
    function timeOfDay(date) {
        return [date.getHours(), date.getMinutes(), date.getSeconds()].map(n => String(n).padStart(2, '0'))
            .join(':');
    }

    const workId = work => `work${Number(work) + 1}`;

    // One interaction of type "choice": the response and the right one left out when there is none.
    function recordInteraction(id, { response, right, result, objective }) {
        const fields = [['id', id], ['objectives.0.id', objective], ['type', 'choice'],
                        ['time', timeOfDay(new Date())]];
        if (response) fields.push(['student_response', response]);
        if (right) fields.push(['correct_responses.0.pattern', right]);
        fields.push(['result', result]);
        queued.push({ kind: 'interactions', id, fields });
    }

    function recordObjective(id, status, score) {
        const fields = [['id', id]];
        if (score !== undefined)
            fields.push(['score.min', 0], ['score.max', 100], ['score.raw', score]);
        fields.push(['status', status]);
        queued.push({ kind: 'objectives', id, fields });
    }

    // The reads of the start, repeated at each commit until the learning system answers them.
    function readStart() {
        if (!startRead) {
            // Read once, at the start of the page: an earlier session is offered then or never.
            startRead = true;
            const entry = get('cmi.core.entry');
            const earlier = entry !== null && entry !== 'ab-initio' ? codec.decode(get('cmi.suspend_data')) : null;
            if (earlier) {
                resume = earlier;
                session = { ...earlier };
                passed = earlier.passed;
            }
        }
        if (entryStatus === null) {
            entryStatus = get('cmi.core.lesson_status');
            if (entryStatus !== null && entryStatus !== 'passed' && !passed &&
                !pending.has('cmi.core.lesson_status'))
                record('cmi.core.lesson_status', 'incomplete');
        }
        if (interactionBase === null) interactionBase = count('cmi.interactions._count');
        if (objectiveBase === null) {
            const known = count('cmi.objectives._count');
            if (known !== null) {
                // The objectives of earlier sessions keep their places; one whose id cannot be read is left be.
                for (let n = 0; n < known; ++n) {
                    const id = get(`cmi.objectives.${n}.id`);
                    if (id !== null && !objectiveIndex.has(id)) objectiveIndex.set(id, n);
                }
                objectiveBase = known;
            }
        }
    }

    // Places the queued records whose base is known, in order.
    function placeQueued() {
        while (queued.length > 0) {
            const { kind, id, fields } = queued[0];
            let index;
            if (kind === 'interactions') {
                if (interactionBase === null) return;
                index = interactionBase + interactionCount++;
                // A fresh start over interactions of earlier sessions (whose suspend data could not be taken
                // up) counts its attempts from 1 again: the ids name where they begin, so none repeats.
                if (!resumed && interactionBase > 0) fields[0][1] = `${id}_from${interactionBase}`;
            } else {
                if (objectiveBase === null) return;
                if (!objectiveIndex.has(id)) objectiveIndex.set(id, objectiveBase + objectiveCount++);
                index = objectiveIndex.get(id);
            }
            queued.shift();
            for (const [field, value] of fields) record(`cmi.${kind}.${index}.${field}`, value);
        }
    }

    function errorWords(code) {
        let words = '';
        try {
            if (/^\d+$/.test(code)) words = String(api.LMSGetErrorString(code) ?? '');
        } catch {
            // the code alone, then
        }
        return words ? `${code} ${words}` : code;
    }

    // Tells the page whether something stays unsaved, when that changes.
    function tell() {
        const left = !initialized || pending.size > 0 || queued.length > 0 || uncommitted;
        const now = left ? errorWords(refusals.at(-1)?.code ?? 'false') : null;
        if (now === unsaved) return;
        unsaved = now;
        window.dispatchEvent(new CustomEvent('xray-report', { detail: { unsaved } }));
    }

    // Sets what is pending, in order, and commits. An interaction's or objective's fields wait while an
    // earlier one of them is refused, so that its record exists before the next is placed after it.
    function commit() {
        if (finished) return;
        if (!initialized) {
            initialized = call('LMSInitialize', '', '');
            if (!initialized) {
                startRead = true;  // too late for an earlier session: the page has started afresh
                return;
            }
        }
        readStart();
        placeQueued();
        const suspend = codec.encode(session);
        if (suspend !== suspendSet) {
            record('cmi.suspend_data', suspend);
            suspendSet = suspend;
        }
        record('cmi.core.session_time', timespan(Date.now() - startedAt));
        let recordRefused = false;
        for (const [element, value] of [...pending]) {
            const isRecord = /^cmi\.(interactions|objectives)\./.test(element);
            if (isRecord && recordRefused) continue;
            const code = attempt('LMSSetValue', element, element, value);
            if (code === '0') {
                pending.delete(element);
                uncommitted = true;
            } else if (lastingRefusals.has(code)) {
                pending.delete(element);
            } else if (isRecord) {
                recordRefused = true;
            }
        }
        if (uncommitted && call('LMSCommit', '', '')) uncommitted = false;
    }

    // The end: everything set and committed (a few rounds, since each round's refusals are retried in the
    // next), then LMSFinish. Nothing is called after LMSFinish was taken.
    function finish(exit) {
        if (finished) return;
        record('cmi.core.exit', exit);
        for (let round = 0; round < 5 && !finished; ++round) {
            commit();
            if (initialized && pending.size === 0 && queued.length === 0 && !uncommitted) break;
        }
        for (let round = 0; round < 3 && initialized && !finished; ++round)
            finished = call('LMSFinish', '', '');
    }

    function admission(work, status, score) {
        recordObjective(`${workId(work)}_admission`, status, score);
    }

    const steps = {
        'work-chosen': facts => {
            resumed = facts.resumed === true;
            if (!resumed) {
                session = { work: Number(facts.work), attempts: 0, passed: false, samples: 0, bench: null };
                passed = false;
            }
            record('cmi.core.lesson_location', workId(facts.work));
        },
        attempt: facts => {
            const work = workId(facts.work);
            const objective = `${work}_admission`;
            for (const a of facts.answers ?? []) {
                recordInteraction(`${work}_${a.question}_attempt${facts.number}`,
                                  { response: a.chosen, right: a.rightChoice, result: a.right ? 'correct' : 'wrong',
                                    objective });
            }
            session.attempts = Number(facts.number);
            if (facts.passed) {
                passed = true;
                session.passed = true;
                statusAndScore('passed', facts.score);
                admission(facts.work, 'passed', facts.score);
            } else {
                admission(facts.work, 'incomplete');
            }
        },
        'gave-up': facts => {
            statusAndScore(null, 0);
            admission(facts.work, 'failed', 0);
        },
        'quiz-passed': () => {},
        bench: facts => {
            record('cmi.core.lesson_location', `${workId(facts.work)}:bench`);
            if (facts.state) session.bench = { ...facts.state };
        },
        'bench-state': facts => {
            session.bench = { ...facts.state };
        },
        identified: facts => {
            const work = workId(facts.work);
            const objective = `${work}_identification`;
            session.samples = Math.min(session.samples + 1, 65535);
            recordInteraction(`${work}_sample${session.samples}`,
                              { response: facts.chosen, right: facts.right,
                                result: facts.skipped ? 'neutral' : facts.correct ? 'correct' : 'wrong', objective });
            if (facts.skipped) recordObjective(objective, 'not attempted');
            else recordObjective(objective, facts.correct ? 'passed' : 'failed', facts.correct ? 100 : 0);
        },
        ended: () => {},
    };

    window.addEventListener('xray-progress', event => {
        try {
            const facts = event.detail ?? {};
            const step = steps[facts.step];
            if (!step || finished) return;
            step(facts);
            if (facts.step === 'ended') finish('');
            else commit();
            tell();
        } catch {
            // A reporter's fault never reaches the exercise.
        }
    });
    window.addEventListener('pagehide', () => {
        try {
            finish('suspend');
        } catch {
            // as above
        }
    });

    // What the page reads (the earlier session, whether all is saved), and what a test, or an instructor's
    // look in the developer tools, may read.
    window.xrayScormReport = {
        codec,
        get resume() { return resume ? { ...resume, bench: resume.bench && { ...resume.bench } } : null; },
        get unsaved() { return unsaved; },
        get refusals() { return refusals.slice(); },
        get pending() { return pending.size + queued.length; },
        get pendingElements() { return [...pending.keys()]; },
        get finished() { return finished; },
    };

    try {
        commit();
        tell();
    } catch {
        // as above
    }
})();
