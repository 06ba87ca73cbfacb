// The module refuses what JavaScript could pass but the core cannot take, without breaking: a number
// outside a parameter's range is a RangeError (not a value wrapped round to another one), and a value
// the core itself refuses goes through the error box, after which the module goes on working.
//
// And the module the site ships carries what the page uses, not the plot routines that only the tests call.
//
//   node refusals.test.mjs MODULE_DIR SITE_DIR
// MODULE_DIR holds the test module, xray-core-tests (the web build's web/ folder); SITE_DIR the site.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadCore } from './load-core.mjs';

const [moduleDir, siteDir] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node refusals.test.mjs MODULE_DIR SITE_DIR');
    process.exit(2);
}
const core = await loadCore(moduleDir);

test('the shipped module carries what the page uses, and no test-only routine', async () => {
    const shipped = await loadCore(siteDir, 'xray-core');
    for (const name of ['BenchModel', 'Quiz', 'setErrorBoxHandler', 'StartupSequence',
                        'usePageLanguage', 'pageLanguage', 'pictureFile', 'languages'])
        assert.equal(typeof shipped[name], 'function', name);
    for (const name of ['Bitmap', 'RgbaImage', 'plotKinds', 'drawPlot', 'drawCursor', 'useThirdWork',
                        'zoomCentre', 'cursorReadout', 'formatReadout', 'scaleX', 'elementName', 'findElement'])
        assert.equal(shipped[name], undefined, name);
});

test('numbers outside a parameter range are RangeErrors', () => {
    const bitmap = new core.Bitmap(384, 355);
    const cases = [
        ['a bitmap of width 0', () => new core.Bitmap(0, 5)],
        ['a bitmap over 2048 x 2048 in all', () => new core.Bitmap(4096, 4096)],
        ['a negative voltage', () => core.drawPlot('emission', 1, -1, bitmap, 0)],
        ['a voltage beyond 32 bits', () => core.drawPlot('emission', 1, 2 ** 32, bitmap, 0)],
        ['a fractional voltage', () => core.drawPlot('emission-zoom', 1, 11000.5, bitmap, 1)],
        ['a voltage that is not a number', () => core.drawPlot('emission', 1, NaN, bitmap, 0)],
        ['a plot kind that is none', () => core.drawPlot('spectrum', 1, 11000, bitmap, 0)],
        ['a readout of 0 digits', () => core.formatReadout(1.5, 0, ',')],
    ];
    for (const [name, call] of cases) assert.throws(call, RangeError, name);
    bitmap.delete();
});

test('values the core refuses go through the error box, and the module goes on', () => {
    const texts = [];
    core.setErrorBoxHandler((text) => texts.push(text));
    try {
        const bitmap = new core.Bitmap(384, 355);
        assert.equal(core.drawPlot('emission', 1, 0, bitmap, 0), false);
        assert.equal(core.drawPlot('absorption', 300, 0, bitmap, 0), false);
        assert.equal(core.drawPlot('absorption', 17, 0, bitmap, 0), false);
        assert.equal(texts.length, 3);
        assert.match(texts[0], /Voltage/);
        assert.match(texts[1], /AElements/);
        assert.equal(core.drawPlot('emission', 1, 4294967295, bitmap, 0), true);
        assert.equal(core.drawPlot('absorption', 1, 0, bitmap, 0), true);
        bitmap.delete();
    } finally {
        core.setErrorBoxHandler(null);
    }
});

// The earlier session comes from a learning system's stored data: what the sequence cannot read is no
// session to take up, and the student starts afresh at the chooser.
test('an earlier session that cannot be read starts afresh', () => {
    const afterBenchCreated = (earlier, graded = true) => {
        const sequence = new core.StartupSequence([], graded, earlier, null);
        try {
            sequence.next(0, -1);                                 // the About box
            sequence.next(core.ModalResult.OK.value, -1);         // the bench created
            return sequence.next(core.ModalResult.None.value, -1);
        } finally {
            sequence.delete();
        }
    };
    // A state a run can leave: a fresh bench's, turned to emission at another voltage.
    const probe = new core.BenchModel();
    probe.FormCreate(384, 355, 181, 355);
    const bench = { ...probe.state(), type: 1, voltage: 4 };
    probe.delete();
    const good = afterBenchCreated({ work: 1, attempts: 2, passed: true, bench });
    assert.equal(good.kind, core.StartupStepKind.Chosen);
    assert.equal(good.resumed, true);
    assert.deepEqual(good.benchState, bench);
    assert.deepEqual(good.choice, { spectrumType: 1, hideTypeSelector: true });
    const unreadable = [
        ['no session', null],
        ['not an object', 5],
        ['a work as text', { work: '1', attempts: 0, passed: false, bench: null }],
        ['a fractional work', { work: 0.5, attempts: 0, passed: false, bench: null }],
        ['a work that is none', { work: 9, attempts: 0, passed: false, bench: null }],
        ['attempts that are no number', { work: 1, attempts: NaN, passed: false, bench: null }],
        ['negative attempts', { work: 1, attempts: -1, passed: false, bench: null }],
        ['a bench field as text', { work: 1, attempts: 0, passed: true, bench: { ...bench, type: '1' } }],
        ['a bench field missing', { work: 1, attempts: 0, passed: true, bench: { element: 56 } }],
        ['a bench that is no object', { work: 1, attempts: 0, passed: true, bench: 3 }],
    ];
    for (const [name, earlier] of unreadable)
        assert.equal(afterBenchCreated(earlier).kind, core.StartupStepKind.Chooser, name);
    // A bench no run could leave is dropped alone: the rest of the session is taken up.
    const benchless = afterBenchCreated({ work: 1, attempts: 0, passed: true, bench: { ...bench, type: 7 } });
    assert.equal(benchless.kind, core.StartupStepKind.Chosen);
    assert.equal(benchless.resumed, true);
    assert.equal(benchless.benchState, null);
    // Outside a learning system there is no earlier session to take up.
    assert.equal(afterBenchCreated({ work: 1, attempts: 2, passed: true, bench }, false).kind,
                 core.StartupStepKind.Chooser);
});
