// The bench's view as the page gets it: texts that did not change are handed over as the same strings
// and the same list as before, but never a text the model has since changed. A bench whose view is read
// after every step must show, at each step, what a bench driven through the same steps and read only
// then shows.
//
//   node bench_view.test.mjs MODULE_DIR
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadCore } from './load-core.mjs';

const [moduleDir] = process.argv.slice(2);
if (!moduleDir) {
    console.error('usage: node bench_view.test.mjs MODULE_DIR');
    process.exit(2);
}
const core = await loadCore(moduleDir);

// A student's steps at the bench (the hidden sample left alone: it is drawn at random).
const steps = [
    ['bbGoClick'], ['scbMainScroll', 120], ['scbMainScroll', 121], ['bbZoomClick'], ['scbZoomScroll', 40],
    ['scbMainScroll', 300], ['cbElementsChange', 3], ['bbGoClick'], ['nextPlace', 0], ['previousPlace', 1],
    ['setDecimalSeparator', '.'], ['scbMainScroll', 10], ['chooseType', 1], ['Voltage_TrackChange', 6],
    ['bbGoClick'], ['bbZoomClick'], ['scbZoomScroll', 90], ['toggleSound'], ['Voltage_TrackChange', 0],
    ['cbElementsChange', 0], ['bbGoClick'], ['scbMainScroll', 200],
];

function freshBench() {
    const bench = new core.BenchModel();
    bench.setDecimalSeparator(',');
    bench.FormCreate(384, 355, 181, 355);
    bench.FormShow('');
    return bench;
}

test('a view read after every step equals a view read once after the same steps', () => {
    const watched = freshBench();
    let last = watched.view();
    steps.forEach(([operation, ...args], index) => {
        watched[operation](...args);
        const view = watched.view();
        const once = freshBench();
        for (const [op, ...a] of steps.slice(0, index + 1)) once[op](...a);
        assert.deepEqual(view, once.view(), `after step ${index + 1}, ${operation}(${args.join(', ')})`);
        once.delete();
        // An unchanged list is the same array (the page compares no entries then).
        if (view.entries.join('\n') === last.entries.join('\n')) assert.equal(view.entries, last.entries);
        last = view;
    });
    watched.delete();
});
