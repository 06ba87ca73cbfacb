// Reports the exercise to a learning system (Moodle and the like) through the SCORM 1.2 run-time API. The
// package's launch page loads this script before the exercise's own; it finds the learning system's API
// object by the standard search (the window's parents, then the opener and its parents) and records the
// steps the page announces ('xray-progress' events, see the page's progress.js). Where it finds no API it
// records nothing and marks the document (data-learning-system="none"), and the page says in one line
// that the results are not recorded.
//
// What it records (nothing before the page's 'started' step, and nothing at all in a run the model made
// for the record only, lesson mode "review" or "browse" or an exercise already ended):
//   LMSInitialize                 at once, when the API is found; then the entry, the suspend data, the
//                                 lesson mode and status are read, and nothing is set until 'started'
//   cmi.core.lesson_status        as the model decided at the start ("incomplete", or what the earlier
//                                 session earned, sent again so that a status lost is mended), "passed"
//                                 once the admission quiz is passed, "failed" when it is given up (final)
//   cmi.core.score.raw, min, max  0..100 once the quiz is decided: passed at attempt n (counted over every
//                                 session), the quiz model's admission score (100 / n, rounded, at least 1);
//                                 given up, 0. The bench's answer changes neither.
//   cmi.core.lesson_location      the chosen work, "work1" or "work2", with ":bench" once the bench is reached
//   cmi.core.exit                 "suspend" when the page goes away before the end, "" at the end
//   cmi.suspend_data              what the next session needs (see the codec below), from the work's choice on
//   cmi.interactions.n            the admission quiz's attempts, reported once the quiz is passed or given
//                                 up (never before, so that which answers were wrong stays hidden between
//                                 attempts): one per question per submitted attempt, id
//                                 "work1_q3_attempt2", type "choice", the answer chosen as the letter of the
//                                 question's designed order (left out when none), the right letter as
//                                 correct_responses.0.pattern, result "correct" or "wrong", the time the
//                                 attempt was submitted, and the work's "admission" objective (a fresh start
//                                 after earlier sessions' interactions adds "_fromN", N their count, so no id
//                                 repeats); one per answer to the hidden sample's question, id
//                                 "work1_sample1", type "fill-in", the element's symbol chosen and the right
//                                 one, result "correct", "wrong" or "neutral" (skipped), objective
//                                 "identification"
//   cmi.objectives.n              "work1_admission" (status "incomplete", "passed" or "failed" for a quiz
//                                 given up; score as the quiz's) and "work1_identification" (status "passed"
//                                 or "failed", score 100 or 0; "not attempted" when skipped), each at the
//                                 index it already has in the learning system
//   cmi.core.session_time         the time since the page was opened, at every commit
//   LMSCommit                     after every step; LMSFinish when the exercise ends or the page goes away
//
// On entry (cmi.core.entry other than "ab-initio") the suspend data of an earlier session, when it reads as
// this codec writes it, is offered to the page (xrayScormReport.resume), with the lesson mode and status
// (xrayScormReport.learningSystem); the model decides what to take up and how the run opens.
//
// Nothing is counted as saved on faith. A value the learning system refuses (a false result,
// LMSGetLastError not "0", or an exception) is set again at the next commit; one refused for good (errors
// 401-405) stays unsaved. A learning system may count values as sent once a commit was attempted (Moodle's
// player does), so after a failed LMSCommit every value is set again and committed again, and a value
// whose failed commit no later successful commit carried with a different value stays in doubt: unsaved.
// A failed LMSFinish is unsaved too. While anything is unsaved the page is told ('xray-report' event,
// { unsaved: "101 General Exception" }, null once all is saved) and shows it in one line; "saved" only
// when every value of the run was accepted and committed. Every value has its fixed place, an interaction
// and an objective their index from the moment they are recorded, so a retry never records anything twice.
(function () {
    'use strict';

    // The suspend data, one line of ";"-separated fields after the format's mark:
    //   xs2;w=WORK;a=ATTEMPTS;p=PASSED;g=GAVE_UP;e=ENDED;i=IDENTIFICATIONS[;h=HELD][;r=RETRIES][;b=BENCH][;l=RECORD]
    //   WORK        the chosen work's number (0, 1, ...)
    //   ATTEMPTS    quiz attempts submitted, over every session (0..65535)
    //   PASSED      1 once the quiz is passed; GAVE_UP 1 once it is given up (final); ENDED 1 once the
    //               exercise ended (the bench's question answered, or the quiz given up)
    //   IDENTIFICATIONS  answers to the bench's question so far (0..65535)
    //   HELD        the submitted attempts not yet reported, "+"-separated, each NUMBER,HHMMSS,LETTERS: its
    //               number, the time of day it was submitted, and the letter chosen for each question in
    //               designed order ("_" for none; at most 12 questions). Only the student's own choices: nothing says which were
    //               right. At most 120 are kept (the first ones).
    //   RETRIES     commits the learning system failed, over every session (0..65535): it makes the suspend
    //               data differ after each failure, so that a player that sends only what changed sends it
    //   BENCH       ELEMENT.TYPE.VOLTAGE.UNKNOWN.PLOTTED, the bench model's state (model::BenchState: the
    //               hidden samples as their seeds, numbers only the model turns into an element)
    //   RECORD      the lab record as the model's codec writes it (model::encodeRecord: the readings as read,
    //               the hidden sample as "the hidden sample", never by name; the student's notes, so any
    //               character): last, since it runs to the end of the line. Once the bench is reached.
    // Every number is bounded, so the fields before the record take at most a few hundred characters (the
    // held attempts are reported, and gone, before the bench, where the record begins); the record is
    // carried only while the whole stays within SCORM 1.2's 4,096 characters (60 readings with the longest
    // notes do), otherwise the last one that fitted stays. Text in any other form (an unknown mark or
    // field, a field twice or out of its order) reads as nothing; the record's own check is the model's.
    // A further field gets a letter of its own and its place in the order, before "b".
    const maxHeld = 120;
    const codec = {
        encode(session) {
            let out = `xs2;w=${session.work};a=${session.attempts};p=${session.passed ? 1 : 0};` +
                `g=${session.gaveUp ? 1 : 0};e=${session.ended ? 1 : 0};i=${session.samples}`;
            if (session.held.length > 0)
                out += `;h=${session.held.map(h => `${h.number},${h.time},${h.letters}`).join('+')}`;
            if (session.retries > 0) out += `;r=${session.retries}`;
            const b = session.bench;
            if (b) out += `;b=${b.element}.${b.type}.${b.voltage}.${b.unknown}.${b.plotted}`;
            if (session.record) out += `;l=${session.record}`;
            return out;
        },
        decode(text) {
            const found = new RegExp('^xs2;w=(\\d{1,3});a=(\\d{1,5});p=([01]);g=([01]);e=([01]);i=(\\d{1,5})' +
                                     '(?:;h=((?:\\d{1,5},\\d{6},[a-z_]{1,12})(?:\\+\\d{1,5},\\d{6},[a-z_]{1,12}){0,119}))?' +
                                     '(?:;r=(\\d{1,5}))?' +
                                     '(?:;b=(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,10})\\.(\\d{1,10}))?' +
                                     '(?:;l=([^]+))?$')
                .exec(String(text ?? ''));
            if (!found) return null;
            const [work, attempts, passed, gaveUp, ended, samples] = found.slice(1, 7).map(Number);
            const retries = found[8] === undefined ? 0 : Number(found[8]);
            if (attempts > 65535 || samples > 65535 || retries > 65535) return null;
            const held = found[7] === undefined ? [] : found[7].split('+').map(h => {
                const [number, time, letters] = h.split(',');
                return { number: Number(number), time, letters };
            });
            const session = { work, attempts, passed: passed === 1, gaveUp: gaveUp === 1, ended: ended === 1,
                              samples, held, retries, bench: null };
            if (found[14] !== undefined) session.record = found[14];
            if (found[9] !== undefined) {
                const [element, type, voltage, unknown, plotted] = found.slice(9, 14).map(Number);
                session.bench = { element, type, voltage, unknown, plotted };
            }
            return session;
        },
    };
    // The codec needs no run-time: a page that keeps a session elsewhere (the browser's storage) can use
    // it as it is.
    window.xraySessionCodec = codec;
    const maxSuspend = 4096;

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
    if (!api) {
        // The package opened outside a learning system: the page says that nothing is recorded.
        document.documentElement.dataset.learningSystem = 'none';
        return;
    }
    document.documentElement.dataset.learningSystem = 'scorm-1.2';

    const startedAt = Date.now();
    const maxRefusals = 100;
    const refusals = [];
    // The whole state the learning system should hold, element → value, in the order first recorded.
    const wanted = new Map();
    // What is still to be set. An element recorded again before that just gets its newer value.
    const pending = new Set();
    // Set and accepted since the last commit was attempted: element → value.
    const uncommitted = new Map();
    // In doubt: accepted, but the commit that should have carried it failed, and no successful commit
    // carried a different value since (element → the value).
    const doubtful = new Map();
    // Refused for good (errors 401-405) and not accepted since.
    const dropped = new Set();
    let initialized = false;
    let startRead = false;       // the entry and the suspend data, read once at the first session start
    let resume = null;           // the earlier session offered to the page
    let learningSystem = null;   // { mode, status } as found at the start
    let studentName = '';        // cmi.core.student_name as found at the start, for the printed report
    let entryStatus = null;      // cmi.core.lesson_status as found at the start, once read
    let interactionBase = null;  // cmi.interactions._count at the start, once read
    let objectiveBase = null;    // cmi.objectives._count at the start, once read
    const objectiveIndex = new Map();  // objective id → its index in the learning system
    let objectiveCount = 0;      // objectives added in this session
    // Records waiting for their base: { kind: 'interactions' | 'objectives', id, fields: [[field, value]] }.
    const queued = [];
    let interactionCount = 0;    // interactions placed at an index
    let mode = null;             // null until the page's 'started': then 'record', or 'review' (nothing set)
    let finished = false;
    let finishFailed = false;
    let session = { work: null, attempts: 0, passed: false, gaveUp: false, ended: false, samples: 0, held: [],
                    retries: 0, bench: null, record: '' };
    let resumed = false;         // whether the page took up the earlier session
    let unsaved = null;          // what the page was last told: null, or the refusal's code and words
    const copy = value => (value === null ? null : JSON.parse(JSON.stringify(value)));

    // The codes that no retry can mend: not implemented, invalid argument, read-only, write-only, incorrect
    // data type. Such a value stays unsaved rather than tried again.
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
    // one that threw, 'false' for a false result without a code). A refused call other than a commit is
    // tried once more at once, since a passing failure would otherwise meet the same call at every commit,
    // whose calls come in the same order each time.
    function attempt(name, element, ...args) {
        let code;
        for (let tries = 0; tries < 2; ++tries) {
            code = attemptOnce(name, element, ...args);
            if (code === '0' || lastingRefusals.has(code) || name === 'LMSCommit') break;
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

    // Records a value to set; in a run for the record only, nothing but what `mend` (the status and score
    // the finished attempt earned, lost by the learning system) allows.
    function record(element, value, mend = false) {
        if (mode !== 'record' && !mend) return;
        wanted.set(element, String(value));
        pending.add(element);
    }

    function score(value, mend = false) {
        record('cmi.core.score.min', 0, mend);
        record('cmi.core.score.max', 100, mend);
        record('cmi.core.score.raw', value, mend);
    }

    function statusAndScore(status, value) {
        // Passed in an earlier session whose data could not be taken up: nothing of this one undoes it.
        if (entryStatus === 'passed' && !resumed) return;
        record('cmi.core.lesson_status', status);
        score(value);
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

    // The time of day as HHMMSS, and as CMITime (HH:MM:SS).
    function clock(date) {
        return [date.getHours(), date.getMinutes(), date.getSeconds()].map(n => String(n).padStart(2, '0')).join('');
    }
    const cmiTime = hhmmss => `${hhmmss.slice(0, 2)}:${hhmmss.slice(2, 4)}:${hhmmss.slice(4, 6)}`;

    const workId = work => `work${Number(work) + 1}`;

    // One interaction: the response and the right one left out when there is none.
    function recordInteraction(id, { type, response, right, result, objective, time }) {
        if (mode !== 'record') return;
        const fields = [['id', id]];
        if (objective) fields.push(['objectives.0.id', objective]);
        fields.push(['type', type], ['time', cmiTime(time)]);
        if (response) fields.push(['student_response', response]);
        if (right) fields.push(['correct_responses.0.pattern', right]);
        fields.push(['result', result]);
        queued.push({ kind: 'interactions', id, fields });
    }

    function recordObjective(id, status, value) {
        if (mode !== 'record') return;
        const fields = [['id', id]];
        if (value !== undefined)
            fields.push(['score.min', 0], ['score.max', 100], ['score.raw', value]);
        fields.push(['status', status]);
        queued.push({ kind: 'objectives', id, fields });
    }

    // The attempts held back, reported now that the quiz is decided: `rightLetters`, the right letter of
    // each question in designed order, `ids` their question ids.
    function reportHeld(work, ids, rightLetters) {
        const objective = `${workId(work)}_admission`;
        for (const h of session.held) {
            ids.forEach((question, q) => {
                const chosen = h.letters[q] === '_' || h.letters[q] === undefined ? '' : h.letters[q];
                recordInteraction(`${workId(work)}_${question}_attempt${h.number}`,
                                  { type: 'choice', response: chosen, right: rightLetters[q],
                                    result: chosen !== '' && chosen === rightLetters[q] ? 'correct' : 'wrong',
                                    objective, time: h.time });
            });
        }
        session.held = [];
    }

    // Keeps a submitted attempt as the letters chosen. Past the room of the suspend data only the passing
    // attempt is kept (and reported at once).
    function hold(facts, passing = false) {
        if (session.held.length >= maxHeld && !passing) return;
        const letters = (facts.answers ?? []).map(a => (/^[a-z]$/.test(a.chosen ?? '') ? a.chosen : '_')).join('');
        if (letters) session.held.push({ number: Number(facts.number), time: clock(new Date()), letters });
    }

    // The reads of the start, repeated at each commit until the learning system answers them.
    function readStart() {
        if (!startRead) {
            // Read once, at the start of the page: an earlier session is offered then or never.
            startRead = true;
            const entry = get('cmi.core.entry');
            const earlier = entry !== null && entry !== 'ab-initio' ? codec.decode(get('cmi.suspend_data')) : null;
            if (earlier) resume = earlier;
            learningSystem = { mode: get('cmi.core.lesson_mode') ?? '', status: get('cmi.core.lesson_status') ?? '' };
            if (learningSystem.status !== '' || learningSystem.mode !== '') entryStatus = learningSystem.status;
            studentName = get('cmi.core.student_name') ?? '';
        }
        if (entryStatus === null) entryStatus = get('cmi.core.lesson_status');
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

    function allSaved() {
        return initialized && pending.size === 0 && queued.length === 0 && uncommitted.size === 0 &&
            doubtful.size === 0 && dropped.size === 0 && !finishFailed;
    }

    // Tells the page whether something stays unsaved, when that changes.
    function tell() {
        const now = allSaved() ? null : errorWords(refusals.at(-1)?.code ?? 'false');
        if (now === unsaved) return;
        unsaved = now;
        window.dispatchEvent(new CustomEvent('xray-report', { detail: { unsaved } }));
    }

    // Sets what is pending, in order. An interaction's or objective's fields wait while an earlier one of
    // them is refused, so that its record exists before the next is placed after it.
    function setPending() {
        let recordRefused = false;
        for (const element of [...wanted.keys()]) {
            if (!pending.has(element)) continue;
            const isRecord = /^cmi\.(interactions|objectives)\./.test(element);
            if (isRecord && recordRefused) continue;
            const value = wanted.get(element);
            const code = attempt('LMSSetValue', element, element, value);
            if (code === '0') {
                pending.delete(element);
                dropped.delete(element);
                uncommitted.set(element, value);
            } else if (lastingRefusals.has(code)) {
                pending.delete(element);
                dropped.add(element);
            } else if (isRecord) {
                recordRefused = true;
            }
        }
    }

    // Commits what was set. A failed commit leaves what it should have carried in doubt, and everything
    // is set again (the suspend data with one more retry counted, so it differs) for the next try.
    function commitSet() {
        if (uncommitted.size === 0) return true;
        if (call('LMSCommit', '', '')) {
            for (const [element, value] of uncommitted)
                if (doubtful.has(element) && doubtful.get(element) !== value) doubtful.delete(element);
            uncommitted.clear();
            return true;
        }
        for (const [element, value] of uncommitted) doubtful.set(element, value);
        uncommitted.clear();
        session.retries = Math.min(session.retries + 1, 65535);
        for (const element of wanted.keys()) if (!dropped.has(element)) pending.add(element);
        return false;
    }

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
        if (mode === null) return;
        placeQueued();
        for (let round = 0; round < 2; ++round) {
            if (session.work !== null) {
                const suspend = codec.encode(session);
                if (wanted.get('cmi.suspend_data') !== suspend) record('cmi.suspend_data', suspend);
            }
            record('cmi.core.session_time', timespan(Date.now() - startedAt));
            if (pending.size === 0 && uncommitted.size === 0) break;
            setPending();
            if (commitSet()) break;
        }
    }

    // The end: everything set and committed (a few rounds, since each round's refusals are retried in the
    // next), then LMSFinish. Nothing is called after LMSFinish was taken.
    function finish(exit) {
        if (finished) return;
        record('cmi.core.exit', exit);
        for (let round = 0; round < 5 && !finished; ++round) {
            commit();
            if (initialized && pending.size === 0 && queued.length === 0 && uncommitted.size === 0) break;
        }
        if (!initialized) return;
        finished = call('LMSFinish', '', '');
        finishFailed = !finished;
    }

    function admission(work, status, value) {
        recordObjective(`${workId(work)}_admission`, status, value);
    }

    const steps = {
        started: facts => {
            mode = facts.review === true ? 'review' : 'record';
            // The status (and score) the model says the learning system should hold: sent again even in a
            // review, where it mends one the learning system lost.
            if (!facts.lessonStatus) return;
            record('cmi.core.lesson_status', facts.lessonStatus, true);
            if (Number.isInteger(facts.score) && facts.score >= 0) score(facts.score, true);
        },
        'work-chosen': facts => {
            resumed = facts.resumed === true && resume !== null;
            session = resumed ? { ...copy(resume), work: Number(facts.work) }
                : { work: Number(facts.work), attempts: 0, passed: false, gaveUp: false, ended: false, samples: 0,
                    held: [], retries: session.retries, bench: null, record: '' };
            record('cmi.core.lesson_location', workId(facts.work));
        },
        attempt: facts => {
            session.attempts = Number(facts.number);
            if (!facts.passed) {
                // Which answers were wrong is not told between attempts: the attempt waits, as the choices made.
                hold(facts);
                admission(facts.work, 'incomplete');
                return;
            }
            session.passed = true;
            const answers = facts.answers ?? [];
            hold(facts, true);
            reportHeld(facts.work, answers.map(a => a.question), answers.map(a => a.rightChoice));
            statusAndScore('passed', facts.score);
            admission(facts.work, 'passed', facts.score);
        },
        'gave-up': facts => {
            const answers = facts.answers ?? [];
            reportHeld(facts.work, answers.map(a => a.question), answers.map(a => a.rightChoice));
            session.gaveUp = true;
            statusAndScore('failed', 0);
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
                              { type: 'fill-in', response: facts.chosen, right: facts.right,
                                result: facts.skipped ? 'neutral' : facts.correct ? 'correct' : 'wrong', objective,
                                time: clock(new Date()) });
            if (facts.skipped) recordObjective(objective, 'not attempted');
            else recordObjective(objective, facts.correct ? 'passed' : 'failed', facts.correct ? 100 : 0);
        },
        // The lab record changed: carried in the suspend data while the whole fits.
        record: facts => {
            const data = String(facts.data ?? '');
            if (session.work === null || data === session.record) return;
            if (codec.encode({ ...session, record: data }).length <= maxSuspend) session.record = data;
        },
        // The bench ended: each reading and the law's values, judged, as numeric interactions after the
        // quiz's and the bench's answer. `times` the time of day each reading was taken (HHMMSS), where known.
        'record-report': facts => {
            const times = facts.times ?? [];
            (facts.interactions ?? []).forEach((item, n) => {
                recordInteraction(String(item.id), {
                    type: 'numeric', response: item.response, right: item.right, result: item.result,
                    time: /^\d{6}$/.test(times[n] ?? '') ? times[n] : clock(new Date()),
                });
            });
        },
        ended: () => {
            if (session.work !== null) session.ended = true;
        },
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
            tell();
        } catch {
            // as above
        }
    });

    // What the page reads (the earlier session, the learning system's mode and status, whether all is
    // saved), and what a test, or an instructor's look in the developer tools, may read.
    window.xrayScormReport = {
        codec,
        get resume() { return copy(resume); },
        get learningSystem() { return copy(learningSystem); },
        get studentName() { return studentName; },
        get unsaved() { return unsaved; },
        get refusals() { return refusals.slice(); },
        get pending() { return pending.size + queued.length; },
        get pendingElements() { return [...pending]; },
        get doubtful() { return [...doubtful.keys()]; },
        get finished() { return finished; },
    };

    try {
        commit();
        tell();
    } catch {
        // as above
    }
})();
