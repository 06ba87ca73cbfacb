// What a phone user needs of every window state, measured in the page (not looked at): every visible text
// at 16 CSS px or more on the screen (its computed font size times any scaling of the window), every
// control a target of at least 44 × 44 px with at least 8 px to the next control, no two controls
// overlapping, nothing wider than the viewport, and (portrait) the main plot at 90 % of the viewport's
// width or more. Shared by the phone tests of every browser.
//
//   const faults = await phoneFaults(page, { portrait: true });   // [] when all is well
//   assert.deepEqual(faults, [], what);

// Runs in the page: the faults of the front window (or the closing screen) as it is now. Exported for
// drivers that send it as source (WebDriver's executeScript).
export function measure({ portrait, minText, minTarget, minGap }) {
    const faults = [];
    const viewWidth = document.documentElement.clientWidth;
    const windows = [...document.querySelectorAll('.xw-window')];
    const root = windows.at(-1) ?? document.querySelector('.seq-closing') ?? document.body;
    const shown = e => e.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true });
    const nameOf = e => (e.getAttribute('aria-label') ?? e.textContent.trim()).slice(0, 40) || e.className;
    // How much an element is shown scaled: from its box on the screen against its layout size.
    // (offsetWidth is rounded to whole pixels: a difference under a pixel is no scaling.)
    const scaleOf = e => {
        const width = e.getBoundingClientRect().width;
        return e.offsetWidth > 0 && Math.abs(width - e.offsetWidth) >= 1 ? width / e.offsetWidth : 1;
    };

    // Every text node that shows: its size on the screen.
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.textContent.trim()) continue;
        const parent = node.parentElement;
        if (!parent || !shown(parent)) continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        const box = range.getBoundingClientRect();
        if (box.width === 0 || box.height === 0) continue;  // takes no room: not shown
        const size = parseFloat(getComputedStyle(parent).fontSize) * scaleOf(parent);
        if (size < minText - 0.01) faults.push(`text "${node.textContent.trim().slice(0, 30)}" at ${size.toFixed(1)} px`);
        if (box.right > viewWidth + 0.5 || box.left < -0.5) faults.push(`text "${node.textContent.trim().slice(0, 30)}" outside the width`);
    }
    // Text in form controls (the question box's, the list's).
    for (const field of root.querySelectorAll('textarea, select')) {
        if (!shown(field)) continue;
        const size = parseFloat(getComputedStyle(field).fontSize) * scaleOf(field);
        if (size < minText - 0.01) faults.push(`${field.tagName.toLowerCase()} "${nameOf(field)}" text at ${size.toFixed(1)} px`);
    }

    // The controls a finger takes.
    const selector = 'button, select, textarea, input, [role=radio], [role=tab], [role=scrollbar], [role=slider]';
    const controls = [...root.querySelectorAll(selector)].filter(shown).map(e => ({ e, r: e.getBoundingClientRect() }));
    for (const { e, r } of controls) {
        if (r.width < minTarget - 0.01 || r.height < minTarget - 0.01)
            faults.push(`"${nameOf(e)}" is ${r.width.toFixed(1)} x ${r.height.toFixed(1)}`);
        if (r.left < -0.5 || r.right > viewWidth + 0.5) faults.push(`"${nameOf(e)}" outside the width`);
    }
    for (let i = 0; i < controls.length; ++i) {
        for (let j = i + 1; j < controls.length; ++j) {
            const a = controls[i], b = controls[j];
            if (a.e.contains(b.e) || b.e.contains(a.e)) continue;
            const dx = Math.max(b.r.left - a.r.right, a.r.left - b.r.right);
            const dy = Math.max(b.r.top - a.r.bottom, a.r.top - b.r.bottom);
            const gap = Math.max(dx, dy);
            if (gap < 0) faults.push(`"${nameOf(a.e)}" overlaps "${nameOf(b.e)}"`);
            else if (gap < minGap - 0.01) faults.push(`"${nameOf(a.e)}" ${gap.toFixed(1)} px from "${nameOf(b.e)}"`);
        }
    }
    if (document.documentElement.scrollWidth > viewWidth + 0.5)
        faults.push(`the page is ${document.documentElement.scrollWidth} px wide in a ${viewWidth} px viewport`);
    if (portrait) {
        const plot = root.querySelector('[data-name=imGraphics]');
        if (plot && shown(plot) && plot.getBoundingClientRect().width < 0.9 * viewWidth)
            faults.push(`the plot is ${plot.getBoundingClientRect().width.toFixed(1)} px wide of ${viewWidth}`);
    }
    return faults;
}

export async function phoneFaults(page, { portrait = false, minText = 16, minTarget = 44, minGap = 8 } = {}) {
    return page.evaluate(measure, { portrait, minText, minTarget, minGap });
}

// Whether the front window shows the compact arrangement.
export async function compact(page) {
    return page.evaluate(() => [...document.querySelectorAll('.xw-window')].at(-1)?.classList.contains('xw-compact') ?? false);
}

// The size on the screen, in device pixels, of the text of the first element that `selector` finds.
export async function devicePixelsOfText(page, selector) {
    return page.evaluate(selector => {
        const e = document.querySelector(selector);
        const width = e.getBoundingClientRect().width;
        const scale = e.offsetWidth > 0 && Math.abs(width - e.offsetWidth) >= 1 ? width / e.offsetWidth : 1;
        return parseFloat(getComputedStyle(e).fontSize) * scale * devicePixelRatio;
    }, selector);
}
