// What every browser test of the page shares: the built site served from a small local HTTP server,
// a browser started headless on a fresh profile, and everything ended afterwards. The browser is Debian's
// Chromium through playwright-core, or, with XRAY_BROWSER=firefox, Debian's Firefox ESR through
// puppeteer-core over WebDriver BiDi, behind the same page API (bidi_page.mjs): the same tests run in both.
//
//   import { withPage } from './browser.mjs';
//   await withPage(siteDir, async ({ page, baseUrl, errors }) => {
//       await page.goto(`${baseUrl}/index.html?-1`);
//       ...
//   }, { timeoutMs: 60_000, deviceScaleFactor: 1 });
//
// `errors` collects the page's uncaught exceptions, console errors and failed requests, for a test to
// check at its end; `browser` names the browser ('chromium' or 'firefox'); `stopServer()` takes the site
// off the network (the server stops answering, as a host out of reach). Options: the viewport, the
// device pixel ratio, touch (`hasTouch`, `isMobile`: a phone's touch screen) and the locale.
// Each call starts its own server and browser and ends both, on failure too. The whole call is bounded:
// past `timeoutMs` the process exits with status 1, and Playwright's exit handler kills the browser.
import { createReadStream, rmSync } from 'node:fs';
import { mkdtemp, rm, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { BidiPage } from './bidi_page.mjs';

export const chromiumPath = process.env.XRAY_CHROMIUM ?? '/usr/bin/chromium';
export const firefoxPath = process.env.XRAY_FIREFOX ?? '/usr/bin/firefox-esr';
// The browser the tests of this process run in.
export const browserName = process.env.XRAY_BROWSER ?? 'chromium';
if (!['chromium', 'firefox'].includes(browserName)) throw new Error(`XRAY_BROWSER: no browser ${browserName}`);

// No sandbox (the tests may run as root, where Chromium's sandbox refuses to start), no GPU, and none of
// the browser's own traffic: the page must work with nothing but the local server.
export const chromiumArgs = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
];

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    // instantiateStreaming accepts the module only with this type.
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ttf': 'font/ttf',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.ico': 'image/x-icon',
};

// Serves the files under `root` on 127.0.0.1 at a free port; GET and HEAD only, nothing outside root.
export async function serveDirectory(root) {
    const base = path.resolve(root);
    const server = createServer(async (request, response) => {
        try {
            if (request.method !== 'GET' && request.method !== 'HEAD') {
                response.writeHead(405).end();
                return;
            }
            const urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
            const file = path.resolve(base, '.' + (urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath));
            if (file !== base && !file.startsWith(base + path.sep)) {
                response.writeHead(403).end();
                return;
            }
            const info = await stat(file).catch(() => null);
            if (!info?.isFile()) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {
                'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
                'Content-Length': info.size,
                'Cache-Control': 'no-store',
            });
            if (request.method === 'HEAD') response.end();
            else createReadStream(file).pipe(response);
        } catch {
            response.writeHead(400).end();
        }
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    const { port } = server.address();
    return {
        url: `http://127.0.0.1:${port}`,
        close: () => new Promise(resolve => {
            server.closeAllConnections();
            server.close(() => resolve());
        }),
    };
}

// Firefox with the profile given, and its first page as a Playwright-style page.
async function launchFirefox(profile, { viewport, deviceScaleFactor, hasTouch, isMobile, locale }) {
    const { default: puppeteer } = await import('puppeteer-core');
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: firefoxPath,
        headless: true,
        userDataDir: profile,
        timeout: 30_000,
        extraPrefsFirefox: {
            // navigator.language, from which the page takes its decimal separator.
            'intl.accept_languages': locale ?? 'en-US',
            // Nothing but the local server: no captive portal check, no remote settings.
            'network.captive-portal-service.enabled': false,
            'network.connectivity-service.enabled': false,
        },
    });
    // A page of its own: in the start page's tab the document never gets the focus, and keys then reach
    // their targets without their default actions (Enter would not press a button).
    try {
        const start = await browser.pages();
        const raw = await browser.newPage();
        for (const page of start) await page.close();
        try {
            await raw.setViewport({ ...viewport, deviceScaleFactor, hasTouch, isMobile });
        } catch (error) {
            // Firefox ESR 140 (Debian 12 before its ESR 153 update) has no screen orientation override,
            // which puppeteer sends beside the viewport; the viewport itself is set all the same.
            if (!/setScreenOrientationOverride/.test(error?.message ?? '')) throw error;
            await raw.waitForFunction((width, height) => innerWidth === width && innerHeight === height,
                                      { timeout: 10_000 }, viewport.width, viewport.height);
        }
        return { close: () => browser.close(), raw, page: new BidiPage(raw) };
    } catch (error) {
        // A browser that could not be made ready ends here, so the test fails at once instead of waiting on it.
        await browser.close();
        throw error;
    }
}

function collectErrors(page, errors) {
    page.on('pageerror', error => errors.push(`page error: ${error.message}`));
    page.on('console', message => {
        if (message.type() === 'error')
            errors.push(`console error: ${message.text()} (${message.location()?.url || 'no URL'})`);
    });
    page.on('response', response => {
        if (response.status() >= 400) errors.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    // A request the browser itself cancelled (the page left while a picture was still loading) is no fault
    // of the page; any other failure is.
    page.on('requestfailed', request => {
        if (/ERR_ABORTED|NS_BINDING_ABORTED/.test(request.failure()?.errorText ?? '')) return;
        errors.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
    });
}

// `languages`: the browser's preferred languages as the page reads them (navigator.languages), Russian
// unless a test asks for others, so that a page is in the language a test expects whatever the machine's
// locale; null leaves the browser's own (those of `locale`). The number format stays the locale's.
export async function withPage(siteDir, run, { timeoutMs = 60_000, deviceScaleFactor = 1,
                                               viewport = { width: 1024, height: 768 },
                                               locale = undefined, hasTouch = false, isMobile = false,
                                               browser = browserName, languages = ['ru-RU', 'ru'] } = {}) {
    const server = await serveDirectory(siteDir);
    const profile = await mkdtemp(path.join(tmpdir(), `xray-${browser}-`));
    let context;
    const deadline = setTimeout(async () => {
        console.error(`browser test: not finished after ${timeoutMs} ms, giving up`);
        // A browser that does not close within a few seconds is killed on exit (by Playwright, or by
        // puppeteer's own exit handler).
        await Promise.race([context?.close(), new Promise(resolve => setTimeout(resolve, 3000))]).catch(() => {});
        rmSync(profile, { recursive: true, force: true });
        process.exit(1);
    }, timeoutMs);
    try {
        let page;
        const errors = [];
        if (browser === 'firefox') {
            const firefox = await launchFirefox(profile, { viewport, deviceScaleFactor, hasTouch, isMobile, locale });
            context = firefox;
            page = firefox.page;
            collectErrors(firefox.raw, errors);
            if (languages) {
                await firefox.raw.evaluateOnNewDocument(list => {
                    Object.defineProperty(Navigator.prototype, 'languages', { get: () => list, configurable: true });
                }, languages);
            }
        } else {
            context = await chromium.launchPersistentContext(profile, {
                executablePath: chromiumPath,
                headless: true,
                args: chromiumArgs,
                viewport,
                deviceScaleFactor,
                hasTouch,
                isMobile,
                locale,
                timeout: 30_000,
            });
            if (languages) {
                await context.addInitScript(list => {
                    Object.defineProperty(Navigator.prototype, 'languages', { get: () => list, configurable: true });
                }, languages);
            }
            page = context.pages()[0] ?? await context.newPage();
            collectErrors(page, errors);
        }
        // Each wait on the page is bounded; Firefox, slower to start its work, gets more room.
        page.setDefaultTimeout(browser === 'firefox' ? 20_000 : 10_000);
        return await run({ page, baseUrl: server.url, errors, browser, stopServer: () => server.close() });
    } finally {
        await context?.close().catch(() => {});
        await server.close();
        // Chromium's last helper processes may still be writing into the profile as it goes.
        await rm(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        clearTimeout(deadline);
    }
}
