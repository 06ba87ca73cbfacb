// The part of Playwright's page API that the page's tests use, over puppeteer-core's WebDriver BiDi
// connection, so that the same tests drive Debian's Firefox ESR as they drive Chromium through
// playwright-core. Locators find elements the way Playwright's do (role and accessible name, text, CSS,
// nth) with a resolver run inside the page, wait on conditions (polling, bounded by a timeout), and act
// with the browser's own input: a click is a mouse press at the element's centre.
//
//   const page = new BidiPage(puppeteerPage, { timeoutMs: 10_000 });
//   await page.getByRole('dialog', { name: 'О программе' }).getByRole('button', { name: 'OK' }).click();

// Runs inside the page: the elements that a chain of steps finds, from the document.
function resolveSteps(steps) {
    const normal = text => text.replace(/\s+/g, ' ').trim();
    const hiddenForAria = e => {
        for (let a = e; a; a = a.parentElement) {
            if (a.getAttribute('aria-hidden') === 'true') return true;
        }
        return !e.checkVisibility({ visibilityProperty: true });
    };
    const roleOf = e => {
        const explicit = e.getAttribute('role');
        if (explicit) return explicit.split(/\s+/)[0];
        switch (e.tagName) {
        case 'BUTTON': return 'button';
        case 'SELECT': return e.multiple || e.size > 1 ? 'listbox' : 'combobox';
        case 'TEXTAREA': return 'textbox';
        case 'OPTION': return 'option';
        case 'IMG': return e.getAttribute('alt') === '' ? 'presentation' : 'img';
        case 'H1': case 'H2': case 'H3': case 'H4': case 'H5': case 'H6': return 'heading';
        case 'MAIN': return 'main';
        case 'P': return 'paragraph';
        case 'A': return e.hasAttribute('href') ? 'link' : null;
        case 'INPUT': {
            const type = (e.getAttribute('type') ?? 'text').toLowerCase();
            if (['button', 'submit', 'reset'].includes(type)) return 'button';
            if (type === 'checkbox' || type === 'radio') return type;
            if (type === 'range') return 'slider';
            return 'textbox';
        }
        default: return null;
        }
    };
    const fromContent = new Set(['button', 'tab', 'radio', 'heading', 'option', 'link', 'checkbox', 'cell',
                                 'menuitem', 'tooltip', 'treeitem', 'switch', 'columnheader', 'rowheader']);
    // A hidden element's name is made of its hidden content too.
    let skipHidden = true;
    const textOf = node => {
        if (node.nodeType === Node.TEXT_NODE) return node.data;
        if (node.nodeType !== Node.ELEMENT_NODE || (skipHidden && hiddenForAria(node))) return '';
        if (node.tagName === 'IMG') return node.getAttribute('alt') ?? '';
        const label = node.getAttribute('aria-label');
        if (label && label.trim()) return label;
        const display = getComputedStyle(node).display;
        const inner = [...node.childNodes].map(textOf).join('');
        return display === 'inline' ? inner : ` ${inner} `;
    };
    const nameOf = e => {
        skipHidden = !hiddenForAria(e);
        const labelledBy = e.getAttribute('aria-labelledby');
        if (labelledBy) {
            return normal(labelledBy.split(/\s+/).map(id => document.getElementById(id))
                .filter(Boolean).map(l => [...l.childNodes].map(textOf).join('')).join(' '));
        }
        const label = e.getAttribute('aria-label');
        if (label && label.trim()) return normal(label);
        if (e.labels?.length) return normal([...e.labels].map(l => l.textContent).join(' '));
        if (e.tagName === 'IMG') return normal(e.getAttribute('alt') ?? '');
        if (fromContent.has(roleOf(e))) {
            const text = normal([...e.childNodes].map(textOf).join(''));
            if (text) return text;
        }
        return normal(e.getAttribute('title') ?? '');
    };
    const matches = (text, want, exact) => {
        if (want === undefined || want === null) return true;
        if (want.source !== undefined) return new RegExp(want.source, want.flags).test(text);
        if (exact) return normal(text) === normal(want);
        return normal(text).toLowerCase().includes(normal(want).toLowerCase());
    };
    const descendants = root => [...(root === document ? document.documentElement : root).querySelectorAll('*')];

    let found = [document];
    for (const step of steps) {
        if (step.kind === 'nth') {
            const e = step.index < 0 ? found.at(step.index) : found[step.index];
            found = e ? [e] : [];
            continue;
        }
        const next = [];
        for (const root of found) {
            let candidates;
            if (step.kind === 'css') candidates = [...root.querySelectorAll(step.selector)];
            else candidates = descendants(root);
            for (const e of candidates) {
                if (next.includes(e)) continue;
                if (step.kind === 'role') {
                    if (roleOf(e) !== step.role) continue;
                    if (!step.includeHidden && hiddenForAria(e)) continue;
                    if (step.checked !== undefined &&
                        (e.getAttribute('aria-checked') === 'true' || e.checked === true) !== step.checked) continue;
                    if (step.selected !== undefined &&
                        (e.getAttribute('aria-selected') === 'true') !== step.selected) continue;
                    if (!matches(nameOf(e), step.name, step.exact)) continue;
                } else if (step.kind === 'text') {
                    if (['SCRIPT', 'STYLE', 'HEAD', 'TITLE', 'HTML', 'BODY'].includes(e.tagName)) continue;
                    if (!matches(e.textContent, step.text, step.exact)) continue;
                    // The innermost element with the text.
                    if ([...e.children].some(c => matches(c.textContent, step.text, step.exact))) continue;
                }
                next.push(e);
            }
        }
        found = next;
    }
    return found.filter(e => e !== document);
}

// A regular expression travels into the page as its source and flags.
function pattern(value) {
    return value instanceof RegExp ? { source: value.source, flags: value.flags } : value;
}

const pollMs = 25;

export class Locator {
    constructor(page, steps) {
        this.page = page;
        this.steps = steps;
    }

    with(step) {
        return new Locator(this.page, [...this.steps, step]);
    }

    getByRole(role, { name, exact = false, checked, selected, includeHidden = false } = {}) {
        return this.with({ kind: 'role', role, name: pattern(name), exact, checked, selected, includeHidden });
    }

    getByText(text, { exact = false } = {}) {
        return this.with({ kind: 'text', text: pattern(text), exact });
    }

    locator(selector) {
        return this.with({ kind: 'css', selector });
    }

    nth(index) {
        return this.with({ kind: 'nth', index });
    }

    first() {
        return this.nth(0);
    }

    last() {
        return this.nth(-1);
    }

    get expression() {
        return `(${resolveSteps})(${JSON.stringify(this.steps)})`;
    }

    async all() {
        const n = await this.count();
        return Array.from({ length: n }, (_, i) => this.nth(i));
    }

    async count() {
        return this.page.raw.evaluate(`${this.expression}.length`);
    }

    // Waits until the first element found passes `check` (run in the page on it), then gives its handle.
    async element({ check = 'true', timeoutMs = this.page.timeoutMs, what = 'attached' } = {}) {
        const deadline = Date.now() + timeoutMs;
        for (;;) {
            const handle = await this.page.raw.evaluateHandle(
                `(() => { const e = ${this.expression}[0]; return e && ((e) => ${check})(e) ? e : null; })()`);
            if (await handle.evaluate(e => e !== null)) return handle;
            await handle.dispose();
            if (Date.now() > deadline)
                throw new Error(`locator ${JSON.stringify(this.steps)}: not ${what} within ${timeoutMs} ms`);
            await new Promise(resolve => setTimeout(resolve, pollMs));
        }
    }

    async evaluate(fn, arg) {
        const handle = await this.element();
        try {
            return await handle.evaluate(fn, arg);
        } finally {
            await handle.dispose();
        }
    }

    async evaluateAll(fn, arg) {
        const handle = await this.page.raw.evaluateHandle(this.expression);
        try {
            return await handle.evaluate(fn, arg);
        } finally {
            await handle.dispose();
        }
    }

    getAttribute(name) {
        return this.evaluate((e, n) => e.getAttribute(n), name);
    }

    textContent() {
        return this.evaluate(e => e.textContent);
    }

    inputValue() {
        return this.evaluate(e => e.value);
    }

    allTextContents() {
        return this.evaluateAll(list => list.map(e => e.textContent));
    }

    async isVisible() {
        return this.page.raw.evaluate(`(() => { const e = ${this.expression}[0]; if (!e) return false;
            const r = e.getBoundingClientRect();
            return r.width > 0 && r.height > 0 && e.checkVisibility({ visibilityProperty: true }); })()`);
    }

    isDisabled() {
        return this.evaluate(e => {
            if (e.disabled === true) return true;
            for (let a = e; a; a = a.parentElement) if (a.getAttribute('aria-disabled') === 'true') return true;
            return false;
        });
    }

    async isEnabled() {
        return !(await this.isDisabled());
    }

    async waitFor({ state = 'visible', timeout = this.page.timeoutMs } = {}) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const now = await this.page.raw.evaluate(`(() => { const e = ${this.expression}[0];
                if (!e) return 'detached';
                const r = e.getBoundingClientRect();
                return r.width > 0 && r.height > 0 && e.checkVisibility({ visibilityProperty: true })
                    ? 'visible' : 'hidden'; })()`);
            const done = state === 'attached' ? now !== 'detached'
                : state === 'hidden' ? now !== 'visible' : now === state;
            if (done) return;
            if (Date.now() > deadline)
                throw new Error(`locator ${JSON.stringify(this.steps)}: not ${state} within ${timeout} ms`);
            await new Promise(resolve => setTimeout(resolve, pollMs));
        }
    }

    // The centre of the element once it is visible (and, for an action, enabled), in CSS pixels.
    async centre({ force = false } = {}) {
        const check = force ? 'true'
            : `(() => { const r = e.getBoundingClientRect(); return r.width > 0 && r.height > 0 &&
                e.checkVisibility({ visibilityProperty: true }) && !e.disabled; })()`;
        const handle = await this.element({ check, what: 'visible and enabled' });
        try {
            return await handle.evaluate(e => {
                e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
                const r = e.getBoundingClientRect();
                return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
            });
        } finally {
            await handle.dispose();
        }
    }

    async click(options = {}) {
        const { x, y } = await this.centre(options);
        await this.page.raw.mouse.click(x, y);
    }

    async dblclick(options = {}) {
        const { x, y } = await this.centre(options);
        await this.page.raw.mouse.click(x, y, { count: 2 });
    }

    async tap(options = {}) {
        const { x, y } = await this.centre(options);
        await this.page.raw.touchscreen.tap(x, y);
    }

    async hover(options = {}) {
        const { x, y } = await this.centre(options);
        await this.page.raw.mouse.move(x, y);
    }

    async focus() {
        await this.evaluate(e => e.focus());
    }

    async press(key) {
        await this.focus();
        await this.page.keyboard.press(key);
    }

    async selectOption(value) {
        const want = typeof value === 'string' ? { either: value } : value;
        await this.evaluate((select, w) => {
            const option = [...select.options].find(o => (w.either !== undefined &&
                (o.value === w.either || o.label === w.either)) || (w.label !== undefined && o.label === w.label) ||
                (w.value !== undefined && o.value === w.value));
            if (!option) throw new Error(`no option ${JSON.stringify(w)}`);
            select.value = option.value;
            select.dispatchEvent(new Event('input', { bubbles: true }));
            select.dispatchEvent(new Event('change', { bubbles: true }));
        }, want);
    }

    async boundingBox() {
        return this.evaluate(e => {
            const r = e.getBoundingClientRect();
            return { x: r.x, y: r.y, width: r.width, height: r.height };
        });
    }

    async screenshot({ path } = {}) {
        const handle = await this.element();
        try {
            return Buffer.from(await handle.screenshot(path ? { path } : {}));
        } finally {
            await handle.dispose();
        }
    }
}

// Playwright's key names, "Shift+Tab" included, as puppeteer's keyboard presses them.
class Keyboard {
    constructor(raw) {
        this.raw = raw;
    }

    async press(combination) {
        const keys = combination === '+' ? ['+'] : combination.split('+');
        const named = keys.pop();
        // Playwright's "Space" is puppeteer's " ".
        const key = named === 'Space' ? ' ' : named;
        for (const modifier of keys) await this.raw.keyboard.down(modifier);
        await this.raw.keyboard.press(key);
        for (const modifier of keys.reverse()) await this.raw.keyboard.up(modifier);
    }

    type(text) {
        return this.raw.keyboard.type(text);
    }
}

export class BidiPage {
    constructor(raw, { timeoutMs = 10_000 } = {}) {
        this.raw = raw;
        this.timeoutMs = timeoutMs;
        this.keyboard = new Keyboard(raw);
        this.mouse = raw.mouse;
        this.touchscreen = raw.touchscreen;
        this.root = new Locator(this, []);
    }

    setDefaultTimeout(ms) {
        this.timeoutMs = ms;
    }

    async goto(url) {
        await this.raw.goto(url, { waitUntil: 'load' });
    }

    reload() {
        return this.raw.reload({ waitUntil: 'load' });
    }

    url() {
        return this.raw.url();
    }

    evaluate(fn, arg) {
        return this.raw.evaluate(fn, arg);
    }

    async waitForFunction(fn, arg, { timeout = this.timeoutMs } = {}) {
        return this.raw.waitForFunction(fn, { timeout, polling: pollMs }, arg);
    }

    waitForTimeout(ms) {
        return new Promise(resolve => setTimeout(resolve, ms));
    }

    async setViewportSize({ width, height }) {
        const now = this.raw.viewport();
        await this.raw.setViewport({ ...now, width, height });
    }

    viewportSize() {
        const { width, height } = this.raw.viewport();
        return { width, height };
    }

    async screenshot({ path, fullPage = false } = {}) {
        return Buffer.from(await this.raw.screenshot({ path, fullPage }));
    }

    getByRole(role, options) {
        return this.root.getByRole(role, options);
    }

    getByText(text, options) {
        return this.root.getByText(text, options);
    }

    locator(selector) {
        return this.root.locator(selector);
    }

    textContent(selector) {
        return this.locator(selector).textContent();
    }
}
