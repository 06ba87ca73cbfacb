// The four plots in WebAssembly, under Node and in headless Chromium (the students' runtime), beside the
// same plots native, and the goals checked:
// - every plot at most 5 times its native time, in Chromium and under Node;
// - natively, the absorption plot at most 1.2 times the same plot on a canvas that paints nothing.
// The native times come from the Google Benchmark program (benchmarks/bench_plots.cpp), the WebAssembly
// times from the test module (xray-core-tests: the page's module with the core's plot routines, which the
// web build leaves in its web/ folder) drawing the same plots with the same inputs.
//
//   node plots.mjs MODULE_DIR XRAY_BENCH [ROUNDS]
//
// The three sides are measured in turns, ROUNDS times (10 unless given), each round as the fastest of a
// few batches of each plot, and each side keeps its fastest; the time is CPU time on every side (Google
// Benchmark's, Node's process.cpuUsage(), the renderer's main-thread time that Chromium reports through
// its DevTools protocol), which other processes on a shared machine disturb far less than the clock.
//
// A ratio over its goal is reported; the run fails (status 1) only when a ratio exceeds its goal by more
// than the noise margin, half the goal again (7.5 times native; 1.8 times the bare sweep).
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

// The plots of the table above, drawn by the module `core`: calibrate() warms each plot up and finds how
// many make a batch of about 20 ms; batch(k) draws one batch of plot k and gives its count. Self-contained:
// the page runs it from its source text.
function makePlots(core) {
    const U = 10, Kr = 3, Fe = 2, Hg = 15;
    const full = new core.Bitmap(384, 355), zoom = new core.Bitmap(181, 355);
    // The zoom centre of bench_plots.cpp: the cursor at 99 on a full-range emission plot 384 pixels wide.
    core.drawPlot('emission', Fe, 11000, full, 0);
    const feCentre = core.zoomCentre('emission', full, 99);
    const draws = [
        () => core.drawPlot('absorption', U, 0, full, 0),
        () => core.drawPlot('absorption-zoom', Kr, 0, zoom, 0.86),
        () => core.drawPlot('emission', U, 11000, full, 0),
        () => core.drawPlot('emission', U, 115000, full, 0),
        () => core.drawPlot('emission-zoom', Fe, 11000, zoom, feCentre),
        () => core.drawPlot('emission-zoom', Hg, 115000, zoom, 0),
    ];
    let counts = [];
    return {
        calibrate() {
            counts = draws.map(draw => {
                for (let i = 0; i < 20; ++i) draw();
                let n = 1;
                for (;;) {
                    const start = performance.now();
                    for (let i = 0; i < n; ++i) draw();
                    if (performance.now() - start > 20) return n;
                    n *= 2;
                }
            });
        },
        batch(k) {
            for (let i = 0; i < counts[k]; ++i) draws[k]();
            return counts[k];
        },
    };
}

// One round on one side: the fastest of three batches of each plot, in microseconds per plot, timed by
// `clock` (milliseconds of CPU time; it may be asynchronous).
async function round(batch, clock) {
    const times = [];
    for (let k = 0; k < plots.length; ++k) {
        let best = Infinity;
        for (let b = 0; b < 3; ++b) {
            const start = await clock();
            const count = await batch(k);
            best = Math.min(best, (await clock() - start) * 1000 / count);
        }
        times.push(best);
    }
    return times;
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
        times.set(run.run_name, Math.min(times.get(run.run_name) ?? Infinity, run.cpu_time * scale));
    }
    return [...plots.map(p => times.get(p.native)), times.get(bare)];
}

const core = await loadCore(moduleDir);
const nodePlots = makePlots(core);
nodePlots.calibrate();
const nodeClock = () => {
    const usage = process.cpuUsage();
    return (usage.user + usage.system) / 1000;
};
const fastest = { native: [], node: [], chromium: [] };
const keep = (side, times) => {
    fastest[side] = times.map((t, i) => Math.min(fastest[side][i] ?? Infinity, t));
};

let browserVersion = '';
// The module's folder served as it is, and an empty page of that origin (made here) that loads the
// module's loader, which fetches the .wasm beside it.
await withPage(moduleDir, async ({ page, baseUrl }) => {
    browserVersion = page.context().browser().version();
    await page.route(`${baseUrl}/bench.html`,
                     route => route.fulfill({ contentType: 'text/html', body: '<!DOCTYPE html><title>bench</title>' }));
    await page.goto(`${baseUrl}/bench.html`);
    await page.addScriptTag({ url: `${baseUrl}/xray-core-tests.js` });
    await page.evaluate(async source => {
        const core = await createXrayCore();
        window.xrayPlots = (0, eval)(`(${source})`)(core);
        window.xrayPlots.calibrate();
    }, makePlots.toString());
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
    const chromiumClock = async () =>
        (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'ThreadTime').value * 1000;
    for (let r = 0; r < rounds; ++r) {
        keep('native', measureNative());
        keep('node', await round(k => nodePlots.batch(k), nodeClock));
        keep('chromium', await round(k => page.evaluate(k => window.xrayPlots.batch(k), k), chromiumClock));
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
