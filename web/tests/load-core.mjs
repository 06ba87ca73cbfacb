// Loads the built WebAssembly module under Node. The module's loader is made for the page and for Node
// alike; under Node it is given the .wasm bytes here, because Emscripten 3.1.6 would otherwise fetch
// them with Node's built-in fetch, which cannot read a file path.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

export async function loadCore(siteDir) {
    const require = createRequire(import.meta.url);
    const createXrayCore = require(path.resolve(siteDir, 'xray-core.js'));
    return createXrayCore({ wasmBinary: readFileSync(path.resolve(siteDir, 'xray-core.wasm')) });
}
