// The four plots in WebAssembly beside the same plots native, in one run: the native times come from
// the Google Benchmark program (bench/bench_plots.cpp), the WebAssembly times from the module under
// Node, drawing the same plots with the same inputs through the page's bindings.
//
//   node plots.mjs SITE_DIR XRAY_BENCH [REPETITIONS]
//
// Each side reports the fastest of several repetitions, in wall-clock time: on a machine shared with
// other work the fastest repetition is the one least disturbed, on either side.
import { execFileSync } from 'node:child_process';
import { loadCore } from '../tests/load-core.mjs';

const [siteDir, nativeBench, repetitionsArg] = process.argv.slice(2);
if (!nativeBench) {
    console.error('usage: node plots.mjs SITE_DIR XRAY_BENCH [REPETITIONS]');
    process.exit(2);
}
const repetitions = Number(repetitionsArg ?? 10);

const U = 10, Kr = 3, Fe = 2, Hg = 15;
const core = await loadCore(siteDir);
const full = new core.Bitmap(384, 355), zoom = new core.Bitmap(181, 355);
// The zoom centre of bench_plots.cpp: the cursor at 99 on a full-range emission plot 384 pixels wide.
core.drawEmissionGraphic(Fe, 11000, full);
const feCentre = core.zoomCentre(core.SpectrumType.Emission, 99);

const plots = [
    { name: 'Absorption plot, U, 384 × 355', native: 'AbsorptionPlot',
      draw: () => core.drawAbsorptionGraphic(U, full) },
    { name: 'Zoomed absorption plot, Kr at 0.86 Å, 181 × 355', native: 'ZoomedAbsorptionPlot',
      draw: () => core.drawZoomedAbsorptionGraphic(Kr, zoom, 0.86) },
    { name: 'Emission plot, U, 11000 V', native: 'EmissionPlot/U_11000V',
      draw: () => core.drawEmissionGraphic(U, 11000, full) },
    { name: 'Emission plot, U, 115000 V', native: 'EmissionPlot/U_115000V',
      draw: () => core.drawEmissionGraphic(U, 115000, full) },
    { name: 'Zoomed emission plot, Fe, 11000 V', native: 'ZoomedEmissionPlot/Fe_11000V',
      draw: () => core.drawZoomedEmissionGraphic(Fe, 11000, zoom, feCentre) },
    { name: 'Zoomed emission plot, Hg, 115000 V, C = 0', native: 'ZoomedEmissionPlot/Hg_115000V_C0',
      draw: () => core.drawZoomedEmissionGraphic(Hg, 115000, zoom, 0) },
];

// Native: every repetition of every plot, the fastest of each.
const filter = '^(' + plots.map(p => p.native).join('|') + ')$';
const report = JSON.parse(execFileSync(nativeBench, [
    `--benchmark_filter=${filter}`, `--benchmark_repetitions=${repetitions}`, '--benchmark_format=json',
    '--benchmark_min_time=0.1'], { encoding: 'utf8', maxBuffer: 1 << 26 }));
const nativeMicroseconds = new Map();
for (const run of report.benchmarks) {
    if (run.run_type !== 'iteration') continue;
    const scale = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 }[run.time_unit];
    const t = run.real_time * scale;
    nativeMicroseconds.set(run.run_name, Math.min(nativeMicroseconds.get(run.run_name) ?? Infinity, t));
}

// WebAssembly: batches of about 0.1 s after a warm-up, the fastest batch's time per plot.
function time(draw) {
    for (let i = 0; i < 20; ++i) draw();
    let n = 1;
    for (;;) {
        const t0 = performance.now();
        for (let i = 0; i < n; ++i) draw();
        if (performance.now() - t0 > 100) break;
        n *= 2;
    }
    let best = Infinity;
    for (let r = 0; r < repetitions; ++r) {
        const t0 = performance.now();
        for (let i = 0; i < n; ++i) draw();
        best = Math.min(best, (performance.now() - t0) * 1000 / n);
    }
    return best;
}

const format = us => us >= 1000 ? `${(us / 1000).toFixed(2)} ms` : `${us.toFixed(0)} µs`;
console.log('| Plot | Native | WebAssembly (Node ' + process.versions.node + ') | Ratio |');
console.log('|---|---|---|---|');
for (const p of plots) {
    const native = nativeMicroseconds.get(p.native);
    const wasm = time(p.draw);
    console.log(`| ${p.name} | ${format(native)} | ${format(wasm)} | ${(wasm / native).toFixed(1)}× |`);
}
