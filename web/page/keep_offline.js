// @ts-check
// The site keeps itself for use without a network: its service worker (service-worker.js, which the build
// writes with every file of the site under a version named by their contents) stores the files on the first
// visit and serves them from there on, and takes a new build's files on the first start after it is put up.
// Registered once the page has loaded, so that storing the files does not slow the start. Only the site
// has one: the one-file edition (file://) and the learning system's package, built from it, leave this
// script out.
'use strict';

if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    addEventListener('load', () => {
        navigator.serviceWorker.register('service-worker.js').catch(error => {
            // The page works as before, only not without a network (a browser in a private window may refuse).
            console.warn(`service worker not registered: ${error}`);
        });
    });
}
