// Writes the site's index.html from the page's template, with the hash of every script, module and the core
// in its integrity attribute (Subresource Integrity: the browser runs no copy that differs): what the page shows before its module has loaded
// (its title, the loading line, the message if loading fails) and the line it shows when it is opened from
// disk come from the model (the built module, loaded here under Node), since there the module itself has
// not loaded yet, or cannot load. Beside it, the site's web app manifest in each language
// (manifest.LANGUAGE.webmanifest: the names a home screen and an installed app show), of which loading.js
// names the page's.
//
//   node write_index.mjs SITE_DIR TEMPLATE OUTPUT
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, renameSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [siteDir, template, output] = process.argv.slice(2);
if (!output) {
    console.error('usage: node write_index.mjs SITE_DIR TEMPLATE OUTPUT');
    process.exit(2);
}

const createXrayCore = createRequire(import.meta.url)(path.resolve(siteDir, 'xray-core.js'));
const core = await createXrayCore({ wasmBinary: readFileSync(path.resolve(siteDir, 'xray-core.wasm')) });
// Everything the start needs, asked for at once rather than as each import is found (a module graph
// found level by level costs a slow phone a round of parsing and fetching per level): every module of the
// page (each script of the page's folder that index.html does not load as a classic script), the
// module's binary and the fonts. Only the site has them (data-site-only): the one-file edition carries
// everything inline.
// A file's integrity attribute's value: its page script (the template's folder) or the core (the site's).
const integrity = (pageDir, file) => {
    const source = ['xray-core.js', 'xray-core.wasm'].includes(file) ? path.resolve(siteDir, file) : path.join(pageDir, file);
    return `sha384-${createHash('sha384').update(readFileSync(source)).digest('base64')}`;
};
function preloads(pageDir, template) {
    const classic = new Set([...template.matchAll(/<script src="([^"]+)"/g)].map(match => match[1]));
    const modules = [];
    (function walk(dir) {
        for (const name of readdirSync(dir).sort()) {
            const file = path.join(dir, name);
            const relative = path.relative(pageDir, file).split(path.sep).join('/');
            if (statSync(file).isDirectory()) walk(file);
            else if (name.endsWith('.js') && !classic.has(relative)) modules.push(relative);
        }
    })(pageDir);
    return [
        ...modules.map(module =>
            `<link rel="modulepreload" href="${module}" integrity="${integrity(pageDir, module)}" data-site-only>`),
        `<link rel="preload" href="xray-core.wasm" as="fetch" type="application/wasm" crossorigin ` +
            `integrity="${integrity(pageDir, 'xray-core.wasm')}" data-site-only>`,
        ...['LiberationSans-Regular', 'LiberationSans-Bold', 'LiberationSansNarrow-Regular'].map(font =>
            `<link rel="preload" href="fonts/${font}.ttf" as="font" type="font/ttf" crossorigin data-site-only>`),
    ].join('\n');
}

const escape = text => text.replace(/[&<>"]/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const html = readFileSync(template, 'utf8');
const fills = {
    '@OPENED_FROM_DISK@': core.openedFromDiskText(),
    '@PAGE_TITLE@': core.text('page.title'),
    '@PAGE_LOADING@': core.text('page.loading'),
    '@PAGE_FAILED@': core.text('page.failed'),
};
// Every language's title, loading and failure texts, for loading.js to pick from before the module is there:
// {"en": {"title": ..., "loading": ..., "failed": ..., "openedFromDisk": ...}, ...}.
const pageTexts = {};
for (const language of core.languages()) {
    core.usePageLanguage(language, []);
    pageTexts[language] = { title: core.text('page.title'), loading: core.text('page.loading'),
                            failed: core.text('page.failed'), openedFromDisk: core.openedFromDiskText() };
}
fills['@PAGE_TEXTS@'] = JSON.stringify(pageTexts);
// load_check.js's texts, for a page whose files are damaged: {"source": "ru", "texts": {"ru": {"damaged": ...,
// "reload": ..., "details": ...}, ...}}.
const damagedTexts = { source: core.languages()[0], texts: {} };
for (const language of core.languages()) {
    core.usePageLanguage(language, []);
    damagedTexts.texts[language] = { damaged: core.text('page.damaged'), reload: core.text('page.damaged.reload'),
                                     details: core.text('page.damaged.details') };
}
fills['@DAMAGED_TEXTS@'] = JSON.stringify(damagedTexts);

// The manifests: the icons that tools/make_pictures draws from resources/icon.svg, the colours of the
// page's background and of a window's title bar (platform/style.css).
for (const language of core.languages()) {
    core.usePageLanguage(language, []);
    const manifest = {
        id: './',
        lang: language,
        name: core.text('page.title'),
        short_name: core.text('page.short_title'),
        start_url: './index.html',
        scope: './',
        display: 'standalone',
        background_color: '#3a6e8f',
        theme_color: '#2f5d95',
        icons: [192, 512].map(size => ({ src: `icons/icon${size}.png`, sizes: `${size}x${size}`, type: 'image/png',
                                          purpose: 'any' })),
    };
    const file = path.join(path.dirname(output), `manifest.${language}.webmanifest`);
    writeFileSync(`${file}.part`, JSON.stringify(manifest, null, 2) + '\n');
    renameSync(`${file}.part`, file);
}
let page = html.replace('@PRELOADS@', preloads(path.dirname(template), html));
// Each script's integrity="@INTEGRITY@", its own file's hash.
page = page.replace(/<script\b[^>]*>/g, tag => {
    const src = /\bsrc="([^"]+)"/.exec(tag)?.[1];
    return src && tag.includes('@INTEGRITY@') ? tag.replace('@INTEGRITY@', integrity(path.dirname(template), src)) : tag;
});
if (page.includes('@INTEGRITY@')) {
    console.error(`write_index: ${template} has an integrity="@INTEGRITY@" outside a script with a src`);
    process.exit(1);
}
for (const [placeholder, text] of Object.entries(fills)) {
    if (!page.includes(placeholder)) {
        console.error(`write_index: ${template} has no ${placeholder}`);
        process.exit(1);
    }
    page = page.replaceAll(placeholder, escape(text));
}
// Written whole, then moved into place.
writeFileSync(`${output}.part`, page);
renameSync(`${output}.part`, output);
