// @ts-check
// The site's page opened straight from disk (file://): Chromium refuses its module scripts there, so
// without a word it would stay at its loading line for ever. A plain script, which loads from disk, shows
// the model's line instead (written into index.html when the site is built): the site needs a web server,
// and the one-file edition is the file to open from disk. Where the page starts after all (Firefox runs
// it from disk), app.js hides the line again. The one-file edition runs from disk and carries its module
// inline, so it says nothing.
if (location.protocol === 'file:' && !globalThis.xrayEmbeddedWasm) {
    /** @type {HTMLElement} */ (document.getElementById('status')).hidden = true;
    /** @type {HTMLElement} */ (document.getElementById('opened-from-disk')).hidden = false;
}
