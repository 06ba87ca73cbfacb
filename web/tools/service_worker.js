// The site's service worker, written by the build (write_service_worker.mjs) with every file of the site
// and its SHA-256: the site then works without a network after one visit, reloads included.
//
// - install: every file is fetched past the browser's HTTP cache, checked against its hash and stored in
//   this version's cache. A file that differs (a stale copy, a site half uploaded) fails the install: the
//   version before stays in use, and the next start tries again.
// - activate: the caches of earlier versions are deleted. A new version takes over at once (its files are
//   all stored by then), so the start that found it goes on with the same files and every later start
//   serves the new ones.
// - fetch: a file of the site is served from the cache (a page's query string, its command line, names no
//   other file) once its copy there is checked against its hash; anything else goes to the network as
//   without a worker. A copy that differs (damaged on the disk, or written over) is fetched again past the
//   HTTP cache and stored when it is whole; when the server's copy differs too, or there is no network, the
//   page gets what there is, and its own checks (load_check.js) say that its files are damaged.
'use strict';

const version = '@VERSION@';
const files = @FILES@;
const cachePrefix = 'xray-spectra-';
const cacheName = cachePrefix + version;

const scope = () => new URL(self.registration.scope);

async function sha256(bytes) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [...digest].map(byte => byte.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', event => {
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        try {
            await Promise.all(Object.entries(files).map(async ([file, hash]) => {
                const url = new URL(file, scope()).href;
                const response = await fetch(url, { cache: 'reload', credentials: 'same-origin' });
                if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
                const bytes = await response.arrayBuffer();
                if (await sha256(bytes) !== hash) throw new Error(`${file}: not the file of version ${version}`);
                // Stored anew, so that a redirect on the way leaves no mark a page's request would refuse.
                const type = response.headers.get('Content-Type');
                await cache.put(url, new Response(bytes, { status: 200, headers: type ? { 'Content-Type': type } : {} }));
            }));
        } catch (error) {
            await caches.delete(cacheName);
            throw error;
        }
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// The site's file that a request names, or null: its path inside the worker's scope, the folder itself
// standing for its index.html.
function siteFile(request) {
    if (request.method !== 'GET') return null;
    const url = new URL(request.url);
    const root = scope();
    if (url.origin !== root.origin || !url.pathname.startsWith(root.pathname)) return null;
    let file;
    try {
        file = decodeURIComponent(url.pathname.slice(root.pathname.length));
    } catch {
        return null;
    }
    if (file === '') file = 'index.html';
    return Object.hasOwn(files, file) ? file : null;
}

// The site's `file` as the server has it now, stored when it is the file of this version.
async function fetchAgain(cache, file, url) {
    const response = await fetch(url, { cache: 'reload', credentials: 'same-origin' });
    if (!response.ok) return response;
    const bytes = await response.arrayBuffer();
    const type = response.headers.get('Content-Type');
    const fresh = () => new Response(bytes, { status: 200, headers: type ? { 'Content-Type': type } : {} });
    if (await sha256(bytes) === files[file]) await cache.put(url, fresh());
    return fresh();
}

self.addEventListener('fetch', event => {
    const file = siteFile(event.request);
    if (file === null) return;
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        const url = new URL(file, scope()).href;
        const cached = await cache.match(url);
        if (!cached) return fetch(event.request);
        if (await sha256(await cached.clone().arrayBuffer()) === files[file]) return cached;
        try {
            return await fetchAgain(cache, file, url);
        } catch {
            return cached;
        }
    })());
});
