// @ts-check
// The address of one of the site's own files, named by its path in the site ('pictures/bbGo.png'): the
// file beside the page, or in the one-file edition, the copy embedded in the page (xraySiteFiles, a
// path → data: URL table that the bundler writes). A path may be put together at run time.
/**
 * @param {string} path
 * @returns {string}
 */
export function siteFile(path) {
    return globalThis.xraySiteFiles?.[path] ?? path;
}
