// Loads a built WebAssembly module under Node: by default the test module (xray-core-tests, in the web
// build's folder: the page's module and the core's plot routines), or the page's own (xray-core, in the
// site). The module's loader is made for the page and for Node alike; under Node it is given the .wasm
// bytes here, because Emscripten 3.1.6 would otherwise fetch them with Node's built-in fetch, which
// cannot read a file path.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

export async function loadCore(moduleDir, name = 'xray-core-tests') {
    const require = createRequire(import.meta.url);
    const createXrayCore = require(path.resolve(moduleDir, `${name}.js`));
    return createXrayCore({ wasmBinary: readFileSync(path.resolve(moduleDir, `${name}.wasm`)) });
}
