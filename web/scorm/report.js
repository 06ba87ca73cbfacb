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
//   cmi.core.score.raw, min, max  0..100 once the quiz is decided: passed at attempt n, the quiz model's
//                                 admission score (100 / n, rounded, at least 1); given up, 0
//   cmi.core.lesson_location      the chosen work, "work1" or "work2", with ":bench" once the bench is reached
//   cmi.interactions.n            one per submitted attempt, id "work2_attempt1", and one for giving up,
//                                 "work2_gave_up"; type "fill-in"; the response lists each question's id,
//                                 the answer chosen (the letter in the question's designed order, "none"
//                                 when none) and whether it was right: "q1=b right; q2=none wrong; ...";
//                                 result "correct" or "wrong" ("neutral" for giving up); time of day
//   cmi.core.session_time         the time since the page was opened, at every commit
//   LMSCommit                     after every step; LMSFinish when the exercise ends or the page goes away
//
// A learning system that refuses a call (a false result, LMSGetLastError not "0", or an exception) never
// reaches the student: the refusal is kept (xrayScormReport.refusals), the call is tried once more, and a
// value still refused is set again at the next commit. Every value has its fixed place, an interaction its index from the moment it is recorded, so
// a retry never records anything twice.
(function () {
    'use strict';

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
    let entryStatus = null;      // cmi.core.lesson_status as found at the start, once read
    let interactionBase = null;  // cmi.interactions._count at the start, once read
    const interactions = [];     // records waiting for the base: [[field, value], ...]
    let interactionCount = 0;    // interactions placed at an index
    let uncommitted = false;
    let finished = false;
    let passed = false;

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

    function response(answers) {
        return answers.map(a => `${a.question}=${a.chosen || 'none'} ${a.right ? 'right' : 'wrong'}`).join('; ');
    }

    function recordInteraction(id, answers, result) {
        interactions.push([
            ['id', id],
            ['type', 'fill-in'],
            ['time', timeOfDay(new Date())],
            ['student_response', response(answers)],
            ['result', result],
        ]);
    }

    // The reads of the start, repeated at each commit until the learning system answers them.
    function readStart() {
        if (entryStatus === null) {
            entryStatus = get('cmi.core.lesson_status');
            if (entryStatus !== null && entryStatus !== 'passed' && !passed &&
                !pending.has('cmi.core.lesson_status'))
                record('cmi.core.lesson_status', 'incomplete');
        }
        if (interactionBase === null) {
            const count = get('cmi.interactions._count');
            if (count !== null) interactionBase = /^\d+$/.test(count) ? Number(count) : 0;
        }
    }

    // Sets what is pending, in order, and commits. An interaction's fields wait while an earlier one of
    // them is refused, so that its record exists before the next is placed after it.
    function commit() {
        if (finished) return;
        if (!initialized) {
            initialized = call('LMSInitialize', '', '');
            if (!initialized) return;
        }
        readStart();
        if (interactionBase !== null) {
            for (const fields of interactions.splice(0)) {
                const prefix = `cmi.interactions.${interactionBase + interactionCount++}.`;
                for (const [field, value] of fields) record(prefix + field, value);
            }
        }
        record('cmi.core.session_time', timespan(Date.now() - startedAt));
        let interactionRefused = false;
        for (const [element, value] of [...pending]) {
            const isInteraction = element.startsWith('cmi.interactions.');
            if (isInteraction && interactionRefused) continue;
            const code = attempt('LMSSetValue', element, element, value);
            if (code === '0') {
                pending.delete(element);
                uncommitted = true;
            } else if (lastingRefusals.has(code)) {
                pending.delete(element);
            } else if (isInteraction) {
                interactionRefused = true;
            }
        }
        if (uncommitted && call('LMSCommit', '', '')) uncommitted = false;
    }

    // The end: everything set and committed (a few rounds, since each round's refusals are retried in the
    // next), then LMSFinish. Nothing is called after LMSFinish was taken.
    function finish() {
        for (let round = 0; round < 5 && !finished; ++round) {
            commit();
            if (initialized && pending.size === 0 && interactions.length === 0 && !uncommitted) break;
        }
        for (let round = 0; round < 3 && initialized && !finished; ++round)
            finished = call('LMSFinish', '', '');
    }

    const steps = {
        'work-chosen': facts => {
            record('cmi.core.lesson_location', `work${facts.work + 1}`);
        },
        attempt: facts => {
            recordInteraction(`work${facts.work + 1}_attempt${facts.number}`, facts.answers,
                              facts.passed ? 'correct' : 'wrong');
            if (facts.passed) {
                passed = true;
                statusAndScore('passed', facts.score);
            }
        },
        'gave-up': facts => {
            recordInteraction(`work${facts.work + 1}_gave_up`, facts.answers, 'neutral');
            statusAndScore(null, 0);
        },
        'quiz-passed': () => {},
        bench: facts => {
            record('cmi.core.lesson_location', `work${facts.work + 1}:bench`);
        },
        ended: () => {},
    };

    window.addEventListener('xray-progress', event => {
        try {
            const facts = event.detail ?? {};
            const step = steps[facts.step];
            if (!step || finished) return;
            step(facts);
            if (facts.step === 'ended') finish();
            else commit();
        } catch {
            // A reporter's fault never reaches the exercise.
        }
    });
    window.addEventListener('pagehide', () => {
        try {
            finish();
        } catch {
            // as above
        }
    });

    // What a test, or an instructor's look in the developer tools, may read.
    window.xrayScormReport = {
        get refusals() { return refusals.slice(); },
        get pending() { return pending.size + interactions.length; },
        get pendingElements() { return [...pending.keys()]; },
        get finished() { return finished; },
    };

    try {
        commit();
    } catch {
        // as above
    }
})();
