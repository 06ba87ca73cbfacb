// Writes the site's index.html from the page's template: the line that the page shows when it is opened
// from disk comes from the model (the built module, loaded here under Node), since there the module
// itself cannot load.
//
//   node write_index.mjs SITE_DIR TEMPLATE OUTPUT
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [siteDir, template, output] = process.argv.slice(2);
if (!output) {
    console.error('usage: node write_index.mjs SITE_DIR TEMPLATE OUTPUT');
    process.exit(2);
}

const createXrayCore = createRequire(import.meta.url)(path.resolve(siteDir, 'xray-core.js'));
const core = await createXrayCore({ wasmBinary: readFileSync(path.resolve(siteDir, 'xray-core.wasm')) });
const escape = text => text.replace(/[&<>"]/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const html = readFileSync(template, 'utf8');
if (!html.includes('@OPENED_FROM_DISK@')) {
    console.error(`write_index: ${template} has no @OPENED_FROM_DISK@`);
    process.exit(1);
}
// Written whole, then moved into place.
writeFileSync(`${output}.part`, html.replaceAll('@OPENED_FROM_DISK@', escape(core.openedFromDiskText())));
renameSync(`${output}.part`, output);
