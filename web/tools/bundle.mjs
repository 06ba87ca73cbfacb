// Writes the site as one self-contained HTML file that runs when opened straight from disk (file://),
// with no network: the module's loader and the page's scripts inlined, the WebAssembly binary, the
// pictures and the fonts embedded.
//
//   node bundle.mjs SITE_DIR OUTPUT_HTML
//
// A browser loads no ES module from file://, so the page's modules (index.html's module scripts and
// everything they import, relative imports only) become one classic script: each module is a function
// run once, after the modules it imports, whose exports its importers destructure. Assets are found by
// their paths: every string literal of a script, url() of a style sheet and src/href of the page that
// names a file of the site becomes a data: URL of that file. So a script must name an asset by a literal
// path ('pictures/i1_1.png'), not one put together at run time.
import { createRequire } from 'node:module';
import { readFileSync, readdirSync, statSync, writeFileSync, renameSync } from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
// Debian's node-acorn, outside any node_modules of the project.
const acorn = require(require.resolve('acorn', { paths: [...(process.env.NODE_PATH ?? '').split(':'),
                                                          '/usr/share/nodejs'].filter(Boolean) }));

const [siteArg, outputArg] = process.argv.slice(2);
if (!outputArg) {
    console.error('usage: node bundle.mjs SITE_DIR OUTPUT_HTML');
    process.exit(2);
}
const site = path.resolve(siteArg);

const mimeTypes = {
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ttf': 'font/ttf',
    '.otf': 'font/otf',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.ico': 'image/x-icon',
    '.json': 'application/json',
};

function fail(message) {
    console.error(`bundle: ${message}`);
    process.exit(1);
}

// The site's files that scripts and styles may name, by path relative to the site: pictures and fonts.
function siteAssets() {
    const assets = new Map();
    const walk = dir => {
        for (const name of readdirSync(dir)) {
            const file = path.join(dir, name);
            if (statSync(file).isDirectory()) walk(file);
            else if (mimeTypes[path.extname(name).toLowerCase()])
                assets.set(path.relative(site, file).split(path.sep).join('/'), file);
        }
    };
    walk(site);
    return assets;
}
const assets = siteAssets();
const dataUrls = new Map();
function dataUrl(relative) {
    if (!dataUrls.has(relative)) {
        const file = assets.get(relative);
        const mime = mimeTypes[path.extname(file).toLowerCase()];
        dataUrls.set(relative, `data:${mime};base64,${readFileSync(file).toString('base64')}`);
    }
    return dataUrls.get(relative);
}
// The asset a reference names, relative to the file `from` (a path relative to the site), or null.
function assetOf(reference, from) {
    if (/^[a-z][a-z0-9+.-]*:/i.test(reference) || reference.startsWith('/')) return null;
    const clean = reference.split(/[?#]/)[0];
    const relative = path.posix.normalize(path.posix.join(path.posix.dirname(from), clean));
    return assets.has(relative) ? relative : null;
}

// Calls visit(node) for every node of an acorn tree.
function walk(node, visit) {
    if (!node || typeof node.type !== 'string') return;
    visit(node);
    for (const key of Object.keys(node)) {
        const value = node[key];
        if (Array.isArray(value)) value.forEach(child => walk(child, visit));
        else if (value && typeof value.type === 'string') walk(value, visit);
    }
}

// Text edits on a source: [start, end, replacement], applied from the end.
function applyEdits(source, edits) {
    edits.sort((a, b) => b[0] - a[0]);
    let out = source;
    for (const [start, end, text] of edits) out = out.slice(0, start) + text + out.slice(end);
    return out;
}

// Asset paths in string literals and plain template literals become data: URLs. A script's paths are
// relative to the page (an image's src, a fetch), wherever the script itself lies.
function assetEdits(ast) {
    const from = 'index.html';
    const edits = [];
    walk(ast, node => {
        if (node.type === 'Literal' && typeof node.value === 'string') {
            const asset = assetOf(node.value, from);
            if (asset) edits.push([node.start, node.end, JSON.stringify(dataUrl(asset))]);
        } else if (node.type === 'TemplateLiteral' && node.expressions.length === 0) {
            const asset = assetOf(node.quasis[0].value.cooked, from);
            if (asset) edits.push([node.start, node.end, JSON.stringify(dataUrl(asset))]);
        }
    });
    return edits;
}

const modules = new Map();  // relative path -> { id, code } once converted
const order = [];           // relative paths, each after everything it imports

function moduleId(relative) {
    return JSON.stringify(relative);
}

// Converts the module `relative` (and first, everything it imports) into the body of a function.
function addModule(relative, source, importChain = []) {
    if (modules.has(relative)) return;
    if (importChain.includes(relative)) fail(`circular import: ${[...importChain, relative].join(' -> ')}`);
    const ast = acorn.parse(source, { ecmaVersion: 'latest', sourceType: 'module', allowAwaitOutsideFunction: true });
    const edits = assetEdits(ast);
    const exported = [];  // [exported name, local expression]
    const resolve = specifier => {
        if (!specifier.startsWith('./') && !specifier.startsWith('../'))
            fail(`${relative}: only relative imports can be bundled, not '${specifier}'`);
        const target = path.posix.normalize(path.posix.join(path.posix.dirname(relative), specifier));
        const file = path.join(site, target);
        let text;
        try {
            text = readFileSync(file, 'utf8');
        } catch {
            fail(`${relative}: cannot read the imported module ${target}`);
        }
        addModule(target, text, [...importChain, relative]);
        return target;
    };
    walk(ast, node => {
        if (node.type === 'ImportExpression') fail(`${relative}: a dynamic import() cannot be bundled`);
        if (node.type === 'MetaProperty') fail(`${relative}: import.meta cannot be bundled`);
    });
    let defaultCount = 0;
    for (const node of ast.body) {
        if (node.type === 'ImportDeclaration') {
            const target = resolve(node.source.value);
            const parts = [];
            let namespace = null;
            for (const s of node.specifiers) {
                if (s.type === 'ImportNamespaceSpecifier') namespace = s.local.name;
                else if (s.type === 'ImportDefaultSpecifier') parts.push(`default: ${s.local.name}`);
                else {
                    const imported = s.imported.type === 'Identifier' ? s.imported.name : s.imported.value;
                    parts.push(imported === s.local.name ? imported : `${JSON.stringify(imported)}: ${s.local.name}`);
                }
            }
            let text = '';
            if (namespace) text += `const ${namespace} = __modules[${moduleId(target)}];`;
            if (parts.length) text += `const { ${parts.join(', ')} } = __modules[${moduleId(target)}];`;
            edits.push([node.start, node.end, text]);
        } else if (node.type === 'ExportNamedDeclaration') {
            if (node.declaration) {
                const d = node.declaration;
                if (d.type === 'VariableDeclaration') {
                    for (const v of d.declarations) {
                        if (v.id.type !== 'Identifier') fail(`${relative}: export a destructuring declaration by name instead`);
                        exported.push([v.id.name, v.id.name]);
                    }
                } else {
                    exported.push([d.id.name, d.id.name]);
                }
                edits.push([node.start, d.start, '']);
            } else if (node.source) {
                const target = resolve(node.source.value);
                for (const s of node.specifiers) {
                    const local = s.local.type === 'Identifier' ? s.local.name : s.local.value;
                    const name = s.exported.type === 'Identifier' ? s.exported.name : s.exported.value;
                    exported.push([name, `__modules[${moduleId(target)}][${JSON.stringify(local)}]`]);
                }
                edits.push([node.start, node.end, '']);
            } else {
                for (const s of node.specifiers) {
                    const name = s.exported.type === 'Identifier' ? s.exported.name : s.exported.value;
                    exported.push([name, s.local.name]);
                }
                edits.push([node.start, node.end, '']);
            }
        } else if (node.type === 'ExportDefaultDeclaration') {
            const d = node.declaration;
            if ((d.type === 'FunctionDeclaration' || d.type === 'ClassDeclaration') && d.id) {
                exported.push(['default', d.id.name]);
                edits.push([node.start, d.start, '']);
            } else {
                const local = `__default${defaultCount++}`;
                exported.push(['default', local]);
                edits.push([node.start, d.start, `const ${local} = `]);
            }
        } else if (node.type === 'ExportAllDeclaration') {
            fail(`${relative}: export * cannot be bundled; name the exports`);
        }
    }
    // The getters read the module's own bindings when an importer asks, after the module has run.
    const getters = exported.map(([name, local]) => `get ${JSON.stringify(name)}() { return ${local}; }`);
    const code = `__modules[${moduleId(relative)}] = await (async () => {\n` +
                 `const __exports = { ${getters.join(', ')} };\n` +
                 `${applyEdits(source, edits)}\n` +
                 `return __exports;\n})();\n`;
    modules.set(relative, code);
    order.push(relative);
}

// Inlined script text must not close its own <script> element.
function scriptText(text) {
    return text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
}

function styleText(css, from) {
    return css.replace(/url\(\s*(['"]?)([^'")]+)\1\s*\)/g, (whole, quote, reference) => {
        const asset = assetOf(reference.trim(), from);
        return asset ? `url("${dataUrl(asset)}")` : whole;
    });
}

let html = readFileSync(path.join(site, 'index.html'), 'utf8');
const inlineModules = [];

// Style sheets.
html = html.replace(/<link\b[^>]*\brel=["']stylesheet["'][^>]*>/gi, tag => {
    const href = /\bhref=["']([^"']+)["']/i.exec(tag)?.[1];
    if (!href) return tag;
    return `<style>\n${styleText(readFileSync(path.join(site, href), 'utf8'), href)}\n</style>`;
});
html = html.replace(/(<style\b[^>]*>)([\s\S]*?)(<\/style>)/gi,
                    (whole, open, css, close) => open + styleText(css, 'index.html') + close);

// Scripts: classic ones inlined as they are; module ones, from files or inline, bundled.
html = html.replace(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi, (whole, attributes, body) => {
    const src = /\bsrc=["']([^"']+)["']/i.exec(attributes)?.[1];
    const isModule = /\btype=["']module["']/i.test(attributes);
    if (!isModule) {
        if (!src) return whole;
        return `<script>\n${scriptText(readFileSync(path.join(site, src), 'utf8'))}\n</script>`;
    }
    if (src) addModule(src, readFileSync(path.join(site, src), 'utf8'));
    else {
        const name = `index.html#module${inlineModules.length}`;
        inlineModules.push(name);
        addModule(name, body);
    }
    return '<!--xray-bundle-->';
});

// The modules run once, in order, after the document has been parsed (as module scripts do).
const wasm = readFileSync(path.join(site, 'xray-core.wasm')).toString('base64');
const bundle =
    `<script>\n` +
    `// The module's binary, given to its loader instead of a fetch, which file:// does not allow.\n` +
    `globalThis.xrayEmbeddedWasm = ${JSON.stringify(wasm)};\n` +
    `</script>\n` +
    `<script>\n'use strict';\n` +
    `document.addEventListener('DOMContentLoaded', () => (async () => {\n` +
    `const __modules = {};\n` +
    scriptText(order.map(relative => modules.get(relative)).join('\n')) +
    `})().catch(error => { console.error(error); }));\n</script>`;
let first = true;
html = html.replace(/<!--xray-bundle-->/g, () => {
    if (!first) return '';
    first = false;
    return bundle;
});
if (first && order.length) fail('no place found for the bundled modules');

// Pictures and icons named by the page itself.
html = html.replace(/\b(src|href)=(["'])([^"']+)\2/gi, (whole, attribute, quote, reference) => {
    const asset = assetOf(reference, 'index.html');
    return asset ? `${attribute}=${quote}${dataUrl(asset)}${quote}` : whole;
});

// Written whole, then moved into place, so a failed build leaves no half file behind.
const output = path.resolve(outputArg);
writeFileSync(output + '.part', html);
renameSync(output + '.part', output);
console.log(`bundle: ${path.basename(output)}, ${Buffer.byteLength(html)} bytes, ${order.length} modules, ` +
            `${dataUrls.size} embedded files`);
