// The compact arrangement in WebKit, the engine of every iPhone and iPad browser: Debian's WebKitGTK
// (its MiniBrowser) driven through its WebDriver (WebKitWebDriver) by selenium-webdriver, in a frame of
// 390 x 844 CSS pixels (an iPhone's viewport) under a virtual X server. The About box, the chooser, the quiz's
// pages, and the bench with a plot and a zoom, each with the phone's measures (phone.mjs): texts of 16 CSS
// px or more, targets of 44 x 44 px 8 px apart, nothing overlapping or outside the width, the plot across
// the screen.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' node webkit_phone.test.mjs SITE_DIR [SKIP_WORD]
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { test } from 'node:test';
import { Builder, By } from 'selenium-webdriver';
import { serveDirectory } from './browser.mjs';
import { measure } from './phone.mjs';

const [siteDir, skipWord = '-zxdpd'] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node webkit_phone.test.mjs SITE_DIR [SKIP_WORD]');
    process.exit(2);
}
const driverPath = process.env.XRAY_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const miniBrowser = process.env.XRAY_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const viewport = { width: 390, height: 844 };

async function freePort() {
    const server = createServer();
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    await new Promise(resolve => server.close(resolve));
    return port;
}

// Waits, up to `ms`, until `check` (async) returns a true value; returns it.
async function waitFor(check, what, ms = 20_000) {
    const end = Date.now() + ms;
    for (;;) {
        const value = await check().catch(() => null);
        if (value) return value;
        if (Date.now() > end) throw new Error(`not within ${ms} ms: ${what}`);
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

test('WebKit at 390 x 844: the About box, the chooser, the quiz and the bench compact and measured', async () => {
    const server = await serveDirectory(siteDir);
    const port = await freePort();
    const webDriver = spawn(driverPath, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
    // The whole run is bounded: a browser that hangs is ended with its driver.
    const deadline = setTimeout(() => {
        console.error('webkit test: not finished in time, giving up');
        webDriver.kill('SIGKILL');
        process.exit(1);
    }, 240_000);
    let driver = null;
    try {
        await waitFor(() => fetch(`http://127.0.0.1:${port}/status`).then(r => r.ok), 'the WebDriver starts');
        driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
        }).build();
        await driver.manage().window().setRect({ width: 800, height: 1000 });
        await driver.manage().setTimeouts({ script: 20_000, pageLoad: 30_000 });
        const stage = name => waitFor(() => driver.executeScript('return document.body?.dataset.stage').then(s => s === name),
                                      `the stage ${name}`);
        const faults = async what => {
            const found = await driver.executeScript(`return (${measure.toString()})(arguments[0]);`,
                                                     { portrait: true, minText: 16, minTarget: 44, minGap: 8 });
            assert.deepEqual(found, [], what);
        };
        const click = async selector => {
            const element = await driver.findElement(By.css(selector));
            await driver.executeScript('arguments[0].scrollIntoView({ block: "center" })', element);
            await element.click();
        };

        // The page in a frame of exactly the phone's size (MiniBrowser's window has a least width of its own):
        // the frame is the page's viewport.
        const open = async query => {
            await driver.switchTo().defaultContent();
            const html = `<body style="margin:0"><iframe src="${server.url}/index.html${query}" ` +
                `style="border:0;display:block;width:${viewport.width}px;height:${viewport.height}px"></iframe></body>`;
            await driver.get(`data:text/html,${encodeURIComponent(html)}`);
            await driver.switchTo().frame(0);
        };
        const inner = () => driver.executeScript('return [document.documentElement.clientWidth, innerHeight]');
        await open('');
        await stage('about');
        assert.deepEqual(await inner(), [viewport.width, viewport.height], 'the viewport');
        assert.equal(await driver.executeScript('return document.querySelector(".xw-window").classList.contains("xw-compact")'),
                     true, 'the compact arrangement');
        await faults('About box');
        await click('#AboutDlg button');
        await stage('chooser');
        await faults('chooser');
        await click('#form_WorkType button');
        await stage('quiz');
        const pages = await driver.executeScript('return document.querySelectorAll(".seq-quiz [role=tab]").length');
        for (let i = 0; i < pages; ++i) {
            await faults(`quiz page ${i + 1}`);
            if (i < pages - 1) await click('.seq-steps .xw-button:last-child');
        }

        await open(`?${encodeURIComponent(skipWord)}`);
        await stage('about');
        await click('#AboutDlg button');
        await stage('chooser');
        await click('#form_WorkType button');
        await stage('bench');
        await faults('bench');
        await click('[data-name=bbGo]');
        await waitFor(() => driver.executeScript('return !document.querySelector("[data-name=bbZoom]").disabled'),
                      'a plot');
        await click('[data-name=bbZoom]');
        await faults('bench with a plot and a zoom');
        const plot = await driver.executeScript('return document.querySelector("[data-name=imGraphics]").getBoundingClientRect().width');
        assert.ok(plot >= 0.9 * viewport.width, `the plot is ${plot} px wide`);
    } finally {
        clearTimeout(deadline);
        await driver?.quit().catch(() => {});
        webDriver.kill();
        await server.close();
    }
});
