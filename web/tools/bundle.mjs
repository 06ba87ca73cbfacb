// Writes the site as one self-contained HTML file that runs when opened straight from disk (file://),
// with no network:
//
//   node bundle.mjs SITE_DIR OUTPUT_HTML
//
// esbuild does the bundling: the page's module scripts and everything they import become one classic
// script (a browser loads no ES module from file://), each style sheet one <style> with its fonts and
// pictures as data: URLs. The module's loader is inlined as it is, its WebAssembly binary embedded for
// app.js to hand over, and every picture of the site embedded in one table, xraySiteFiles (path → data:
// URL), that platform/site_file.js reads: a script names a picture by its path, written out or put
// together at run time. A tag marked data-site-only (the manifest, the service worker's script) is left out.
// Anything else in index.html that names a file is refused with a message.
import * as esbuild from 'esbuild';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, renameSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [siteArg, outputArg] = process.argv.slice(2);
if (!outputArg) {
    console.error('usage: node bundle.mjs SITE_DIR OUTPUT_HTML');
    process.exit(2);
}
const site = path.resolve(siteArg);

function fail(message) {
    console.error(`bundle: ${message}`);
    process.exit(1);
}

const pictureTypes = { '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon' };
const dataUrl = file =>
    `data:${pictureTypes[path.extname(file).toLowerCase()]};base64,${readFileSync(file).toString('base64')}`;

// Every picture of the site, by its path relative to the site, but the icons that only the site's manifest
// names (icons/).
const siteFiles = {};
(function walk(dir) {
    for (const name of readdirSync(dir).sort()) {
        const file = path.join(dir, name);
        if (file === path.join(site, 'icons')) continue;
        if (statSync(file).isDirectory()) walk(file);
        else if (pictureTypes[path.extname(name).toLowerCase()])
            siteFiles[path.relative(site, file).split(path.sep).join('/')] = dataUrl(file);
    }
})(site);

// The site's file that a reference of index.html names.
function siteFile(reference) {
    const file = path.join(site, reference.split(/[?#]/)[0]);
    try {
        if (statSync(file).isFile()) return file;
    } catch {}
    fail(`index.html names ${reference}, which the site does not have`);
}

// esbuild's output escapes "</script" and "</style", so it can stand inside those elements.
async function build(options) {
    const result = await esbuild.build({
        bundle: true, write: false, charset: 'utf8', logLevel: 'silent', absWorkingDir: site,
        loader: { '.png': 'dataurl', '.svg': 'dataurl', '.ttf': 'dataurl', '.otf': 'dataurl',
                  '.woff': 'dataurl', '.woff2': 'dataurl' },
        ...options,
    }).catch(error => fail(error.message));
    return result.outputFiles[0].text;
}
const script = text => `<script>\n${text}</script>`;

// The embedded files, the binary with its hash (which platform/core_file.js checks), come right after
// loading.js, before any script that reads them: a file cut short in them has its page's language
// chosen already, for load_check.js's message.
const wasm = readFileSync(path.join(site, 'xray-core.wasm'));
const embedded = script(`// The module's binary, given to its loader instead of a fetch, which file:// does not allow,\n` +
                        `// and the site's pictures.\n` +
                        `globalThis.xrayEmbeddedWasm = ${JSON.stringify(wasm.toString('base64'))};\n` +
                        `globalThis.xrayEmbeddedWasmIntegrity = ${JSON.stringify(
                            `sha384-${createHash('sha384').update(wasm).digest('base64')}`)};\n` +
                        `globalThis.xraySiteFiles = ${JSON.stringify(siteFiles)};\n`);
// Each tag of index.html that names a file, replaced by what stands in for it.
const replacements = [];
let modules = 0;
let embeddedAfterLoading = false;
const html = readFileSync(path.join(site, 'index.html'), 'utf8');
for (const match of html.matchAll(/<link\b([^>]*)>|<script\b([^>]*)>([\s\S]*?)<\/script>/gi)) {
    const [tag, linkAttributes, scriptAttributes, body] = match;
    const element = linkAttributes === undefined ? 'script' : 'link';
    const attributes = linkAttributes ?? scriptAttributes;
    const attribute = name => new RegExp(`\\b${name}=["']([^"']*)["']`, 'i').exec(attributes)?.[1];
    let text;
    if (/\bdata-site-only\b/i.test(attributes)) {
        // What only the site has (its web app manifest, its service worker): a page from disk or in a
        // learning system's frame cannot be installed or kept that way.
        text = '';
    } else if (element === 'link' && attribute('rel') === 'stylesheet') {
        text = `<style>\n${await build({ entryPoints: [siteFile(attribute('href'))] })}</style>`;
    } else if (element === 'link' && attribute('rel') === 'icon') {
        text = tag.replace(attribute('href'), dataUrl(siteFile(attribute('href'))));
    } else if (attribute('type') === 'module' && attribute('src')) {
        text = script(await build({ entryPoints: [siteFile(attribute('src'))], format: 'iife', target: 'es2020' }));
        ++modules;
    } else if (element === 'script' && attribute('src') && !attribute('type')) {
        const loader = readFileSync(siteFile(attribute('src')), 'utf8');
        text = script((await esbuild.transform(loader, { charset: 'utf8' }).catch(e => fail(e.message))).code);
        if (attribute('src') === 'loading.js') {
            text += '\n' + embedded;
            embeddedAfterLoading = true;
        }
    } else if (element === 'script' && !attribute('src') && !body.trim()) {
        continue;
    } else {
        fail(`index.html: cannot bundle ${tag.slice(0, 80)}`);
    }
    replacements.push([match.index, tag.length, text]);
}
if (modules === 0) fail('index.html has no module script');

let out = html;
for (const [start, length, text] of replacements.reverse()) out = out.slice(0, start) + text + out.slice(start + length);
if (!embeddedAfterLoading) fail('index.html has no loading.js, after which the embedded files go');
// The file says it is the one-file edition before anything else, so that load_check.js tells a file cut
// short from the site's index.html opened from disk, wherever it is cut.
const headStart = /<head>/i.exec(out);
if (!headStart) fail('index.html has no <head>');
const at = headStart.index + headStart[0].length;
out = out.slice(0, at) + '\n<script>globalThis.xrayOneFileEdition = true;</script>' + out.slice(at);
if (!out.includes('<template id="page-end">')) fail('index.html has no <template id="page-end">, which load_check.js looks for');

// Written whole, then moved into place, so a failed build leaves no half file behind.
const output = path.resolve(outputArg);
writeFileSync(output + '.part', out);
renameSync(output + '.part', output);
console.log(`bundle: ${path.basename(output)}, ${Buffer.byteLength(out)} bytes, ${modules} module script, ` +
            `${Object.keys(siteFiles).length} pictures embedded`);
