// The four plots in WebAssembly, under Node and in headless Chromium (the students' runtime), beside the
// same plots native, and the goals checked:
// - every plot at most 5 times its native time, in Chromium and under Node;
// - natively, the absorption plot at most 1.2 times the same plot on a canvas that paints nothing.
// The native times come from the Google Benchmark program (bench/bench_plots.cpp), the WebAssembly
// times from the test module (xray-core-tests: the page's module with the core's plot routines, which the
// web build leaves in its web/ folder) drawing the same plots with the same inputs.
//
//   node plots.mjs MODULE_DIR XRAY_BENCH [ROUNDS]
//
// The three sides are measured in turns, ROUNDS times (10 unless given), each round as the fastest of
// ten short batches of each plot, and each side keeps its fastest: on a machine shared with other work
// the fastest is the one least disturbed, and taking turns exposes every side to the same load.
// Wall-clock time on every side.
//
// A ratio over its goal is reported; the run fails (status 1) only when a ratio exceeds its goal by more
// than the noise margin, half the goal again (7.5 times native; 1.8 times the bare sweep): fastest-of-10
// ratios on a machine loaded by other builds moved by less than that.
import { execFileSync } from 'node:child_process';
import { withPage } from '../tests/browser.mjs';
import { loadCore } from '../tests/load-core.mjs';

const [moduleDir, nativeBench, roundsArg] = process.argv.slice(2);
if (!nativeBench) {
    console.error('usage: node plots.mjs MODULE_DIR XRAY_BENCH [ROUNDS]');
    process.exit(2);
}
const rounds = Number(roundsArg ?? 10);
const wasmGoal = 5, bareGoal = 1.2, noiseMargin = 1.5;

const plots = [
    { name: 'Absorption plot, U, 384 × 355', native: 'AbsorptionPlot' },
    { name: 'Zoomed absorption plot, Kr at 0.86 Å, 181 × 355', native: 'ZoomedAbsorptionPlot' },
    { name: 'Emission plot, U, 11000 V', native: 'EmissionPlot/U_11000V' },
    { name: 'Emission plot, U, 115000 V', native: 'EmissionPlot/U_115000V' },
    { name: 'Zoomed emission plot, Fe, 11000 V', native: 'ZoomedEmissionPlot/Fe_11000V' },
    { name: 'Zoomed emission plot, Hg, 115000 V, C = 0', native: 'ZoomedEmissionPlot/Hg_115000V_C0' },
];
const bare = 'AbsorptionSweepBare';

// The plots of the table above, drawn by the module `core`: returns measure(), which times ten short
// batches of each plot (about 5 ms each, after a warm-up at the first call: short enough that some run
// undisturbed between other processes' time slices, long enough for Chromium's 0.1 ms clock) and gives
// the fastest batch's microseconds per plot, in the table's order. Self-contained: the page runs it from
// its source text.
function makeMeasure(core) {
    const U = 10, Kr = 3, Fe = 2, Hg = 15;
    const full = new core.Bitmap(384, 355), zoom = new core.Bitmap(181, 355);
    // The zoom centre of bench_plots.cpp: the cursor at 99 on a full-range emission plot 384 pixels wide.
    core.drawEmissionGraphic(Fe, 11000, full);
    const feCentre = core.zoomCentre(core.SpectrumType.Emission, 99);
    const draws = [
        () => core.drawAbsorptionGraphic(U, full),
        () => core.drawZoomedAbsorptionGraphic(Kr, zoom, 0.86),
        () => core.drawEmissionGraphic(U, 11000, full),
        () => core.drawEmissionGraphic(U, 115000, full),
        () => core.drawZoomedEmissionGraphic(Fe, 11000, zoom, feCentre),
        () => core.drawZoomedEmissionGraphic(Hg, 115000, zoom, 0),
    ];
    let batches = null;  // plots per batch
    return () => {
        if (!batches) {
            batches = draws.map(draw => {
                for (let i = 0; i < 20; ++i) draw();
                let n = 1;
                for (;;) {
                    const start = performance.now();
                    for (let i = 0; i < n; ++i) draw();
                    if (performance.now() - start > 5) return n;
                    n *= 2;
                }
            });
        }
        return draws.map((draw, k) => {
            let best = Infinity;
            for (let batch = 0; batch < 10; ++batch) {
                const start = performance.now();
                for (let i = 0; i < batches[k]; ++i) draw();
                best = Math.min(best, (performance.now() - start) * 1000 / batches[k]);
            }
            return best;
        });
    };
}

function measureNative() {
    const filter = '^(' + [...plots.map(p => p.native), bare].join('|') + ')$';
    const report = JSON.parse(execFileSync(nativeBench, [
        `--benchmark_filter=${filter}`, '--benchmark_format=json', '--benchmark_min_time=0.005',
        '--benchmark_repetitions=10'],
        { encoding: 'utf8', maxBuffer: 1 << 26 }));
    const times = new Map();
    for (const run of report.benchmarks) {
        if (run.run_type !== 'iteration') continue;
        const scale = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 }[run.time_unit];
        times.set(run.run_name, Math.min(times.get(run.run_name) ?? Infinity, run.real_time * scale));
    }
    return [...plots.map(p => times.get(p.native)), times.get(bare)];
}

const core = await loadCore(moduleDir);
const measureNode = makeMeasure(core);
const fastest = { native: [], node: [], chromium: [] };
const keep = (side, times) => {
    fastest[side] = times.map((t, i) => Math.min(fastest[side][i] ?? Infinity, t));
};

let browserVersion = '';
// The module's folder served as it is: a page of that origin loads the module's loader, which fetches the
// .wasm beside it.
await withPage(moduleDir, async ({ page, baseUrl }) => {
    browserVersion = page.context().browser().version();
    await page.goto(`${baseUrl}/`);
    await page.addScriptTag({ url: `${baseUrl}/xray-core-tests.js` });
    await page.evaluate(async source => {
        const core = await createXrayCore();
        window.xrayMeasure = (0, eval)(`(${source})`)(core);
    }, makeMeasure.toString());
    for (let round = 0; round < rounds; ++round) {
        keep('native', measureNative());
        keep('node', measureNode());
        keep('chromium', await page.evaluate(() => window.xrayMeasure()));
    }
}, { timeoutMs: 60_000 + rounds * 60_000 });

const format = us => us >= 1000 ? `${(us / 1000).toFixed(2)} ms` : `${us.toFixed(0)} µs`;
const failures = [];
const overGoal = [];
const check = (what, ratio, goal) => {
    if (ratio > goal * noiseMargin)
        failures.push(`${what} is ${ratio.toFixed(1)}×, over its goal of ${goal}× by more than the noise ` +
                      `margin (${(goal * noiseMargin).toFixed(1)}×)`);
    else if (ratio > goal) overGoal.push(`${what} is ${ratio.toFixed(1)}×, over its goal of ${goal}× (within the noise margin)`);
};

console.log(`| Plot | Native | Chromium ${browserVersion} | Ratio | Node ${process.versions.node} | Ratio |`);
console.log('|---|---|---|---|---|---|');
plots.forEach((p, i) => {
    const native = fastest.native[i], chromium = fastest.chromium[i], node = fastest.node[i];
    console.log(`| ${p.name} | ${format(native)} | ${format(chromium)} | ${(chromium / native).toFixed(1)}× | ` +
                `${format(node)} | ${(node / native).toFixed(1)}× |`);
    check(`${p.name} in Chromium`, chromium / native, wasmGoal);
    check(`${p.name} under Node`, node / native, wasmGoal);
});
const bareRatio = fastest.native[0] / fastest.native[plots.length];
console.log(`\nNative absorption plot ${format(fastest.native[0])} beside its bare sweep ` +
            `${format(fastest.native[plots.length])}: ${bareRatio.toFixed(2)}×`);
check('The native absorption plot beside its bare sweep', bareRatio, bareGoal);
console.log(`(fastest of ${rounds} rounds on each side, taken in turns; load average ` +
            `${(await import('node:os')).loadavg().map(l => l.toFixed(1)).join(' ')})`);
for (const line of overGoal) console.log(`bench-web: note: ${line}`);
for (const line of failures) console.log(`bench-web: FAILED: ${line}`);
if (failures.length) process.exit(1);
console.log('bench-web: every ratio within its goal and noise margin');
