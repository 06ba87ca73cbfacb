// Writes the site's service worker from its template (service_worker.js): the list of every file of the
// site with its SHA-256, and the version, a hash of that list, so that any change to any file makes a new
// version. Run last, after every other file of the site is written.
//
//   node write_service_worker.mjs SITE_DIR TEMPLATE OUTPUT
//
// Left out: the worker itself, the one-file edition and the learning system's package (files to download,
// which the site's page never loads), and half-written files (*.part).
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, renameSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [siteArg, template, outputArg] = process.argv.slice(2);
if (!outputArg) {
    console.error('usage: node write_service_worker.mjs SITE_DIR TEMPLATE OUTPUT');
    process.exit(2);
}
const site = path.resolve(siteArg);
const output = path.resolve(outputArg);
const leftOut = new Set([output, path.join(site, 'xray-spectra.html'), path.join(site, 'xray-spectra-scorm.zip')]);

const files = {};
(function walk(dir) {
    for (const name of readdirSync(dir).sort()) {
        const file = path.join(dir, name);
        if (statSync(file).isDirectory()) walk(file);
        else if (!leftOut.has(file) && !name.endsWith('.part'))
            files[path.relative(site, file).split(path.sep).join('/')] =
                createHash('sha256').update(readFileSync(file)).digest('hex');
    }
})(site);
if (!files['index.html']) {
    console.error(`write_service_worker: ${site} has no index.html`);
    process.exit(1);
}
const version = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);

let worker = readFileSync(template, 'utf8');
for (const [placeholder, text] of [['@VERSION@', version], ['@FILES@', JSON.stringify(files, null, 4)]]) {
    if (!worker.includes(placeholder)) {
        console.error(`write_service_worker: ${template} has no ${placeholder}`);
        process.exit(1);
    }
    worker = worker.replace(placeholder, text);
}
writeFileSync(`${output}.part`, worker);
renameSync(`${output}.part`, output);
console.log(`service worker: version ${version}, ${Object.keys(files).length} files`);
