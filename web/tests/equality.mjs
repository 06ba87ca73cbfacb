// The WebAssembly module draws what the native core draws, byte for byte: every case of the table
// (web/tests/plot_cases.json) is drawn here through the test module's bindings and by the native core
// (the plot_cases tool), and the two result lines must be equal. For a case that differs, the native
// pixels are fetched and the first differing pixel is named.
//
//   node equality.mjs MODULE_DIR CASES_JSON PLOT_CASES_TOOL
//
// MODULE_DIR holds the test module, xray-core-tests (the web build's web/ folder).
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { loadCore } from './load-core.mjs';

const [moduleDir, casesFile, nativeTool] = process.argv.slice(2);
if (!nativeTool) {
    console.error('usage: node equality.mjs MODULE_DIR CASES_JSON PLOT_CASES_TOOL');
    process.exit(2);
}

// The same two 32-bit multiplicative hashes as the native tool's.
function fingerprint(words) {
    let h1 = 2166136261, h2 = 0x9747b28c;
    for (let i = 0; i < words.length; ++i) {
        const w = words[i];
        h1 = Math.imul(h1 ^ w, 16777619);
        h2 = Math.imul(h2 ^ w, 2246822519);
        h2 = (h2 << 13) | (h2 >>> 19);
    }
    const hex = h => (h >>> 0).toString(16).padStart(8, '0');
    return hex(h1) + hex(h2);
}

function floatBits(value) {
    const view = new DataView(new ArrayBuffer(4));
    view.setFloat32(0, value, true);
    return view.getUint32(0, true).toString(16).padStart(8, '0');
}

// The same steps as the native tool's caseResult, through the bindings.
function caseResult(core, c) {
    // The case's plot is a kind of the model's table, by name; its zoom is centred by the full-range plot
    // of the same spectrum.
    const kind = core.plotKinds().find(k => k.name === c.plot);
    const full = core.plotKinds().find(k => k.spectrum === kind.spectrum && !k.zoom);
    const zoomed = kind.zoom;
    const bitmap = new core.Bitmap(c.size[0], c.size[1]);
    let out = '';
    let centre = 0;
    if (zoomed) {
        if ('centreCursor' in c) {
            const main = new core.Bitmap(c.mainSize[0], c.mainSize[1]);
            core.drawPlot(full.name, c.element, c.voltage ?? 0, main, 0);
            centre = core.zoomCentre(kind.name, main, c.centreCursor);
            out += `main ${core.cursorReadout(kind.name, main, c.centreCursor, 5, ',')} `;
            main.delete();
        } else {
            centre = Math.fround(c.centre);
        }
        out += `centre ${floatBits(centre)} `;
    }
    const drawn = core.drawPlot(kind.name, c.element, c.voltage ?? 0, bitmap, centre);
    out += drawn ? 'drawn' : 'refused';
    c.cursors.forEach((offset, i) => {
        if (i > 0) core.drawCursor(bitmap, c.cursors[i - 1]);
        core.drawCursor(bitmap, offset);
        // A full-range plot's readouts, on its own scale; a refused plot has none.
        if (!zoomed && drawn) out += ` ${core.cursorReadout(kind.name, bitmap, offset, 3, ',')}`;
    });
    return { line: `${out} ${fingerprint(bitmap.words())}`, bitmap };
}

function describeDifference(c, words) {
    const raw = execFileSync(nativeTool, [casesFile, '--raw', c.name], { maxBuffer: 1 << 28 });
    const native = new Uint32Array(raw.buffer, raw.byteOffset, raw.length / 4);
    if (native.length !== words.length) return `native has ${native.length} pixels, WebAssembly ${words.length}`;
    let count = 0, first = -1;
    for (let i = 0; i < words.length; ++i) {
        if (words[i] !== native[i]) {
            if (first < 0) first = i;
            ++count;
        }
    }
    if (first < 0) return 'the pixels are equal';
    const x = first % c.size[0], y = Math.floor(first / c.size[0]);
    const hex = w => (w >>> 0).toString(16).padStart(8, '0');
    return `${count} pixels differ, the first at (${x}, ${y}): native ${hex(native[first])}, ` +
        `WebAssembly ${hex(words[first])}`;
}

const cases = JSON.parse(readFileSync(casesFile, 'utf8'));
const nativeLines = new Map(execFileSync(nativeTool, [casesFile], { encoding: 'utf8', maxBuffer: 1 << 26 })
    .trim().split('\n').map(line => line.split('\t')));
const core = await loadCore(moduleDir);
core.setErrorBoxHandler(() => {});

let failures = 0;
for (const c of cases) {
    const { line, bitmap } = caseResult(core, c);
    const expected = nativeLines.get(c.name);
    if (line !== expected) {
        ++failures;
        console.log(`DIFFERS: ${c.name}\n  native:      ${expected}\n  WebAssembly: ${line}\n  ` +
            describeDifference(c, bitmap.words()));
    }
    bitmap.delete();
}
console.log(`${cases.length - failures} of ${cases.length} cases equal`);
process.exit(failures === 0 && nativeLines.size === cases.length ? 0 : 1);
