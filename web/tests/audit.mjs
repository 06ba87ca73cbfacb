// The accessibility audit of the page's windows: axe-core (web/package.json) run in the page as it stands,
// with the rules of WCAG 2.1 levels A and AA. A rule that the page knowingly does not meet is named in
// `waived`, with the reason in docs/web.md ("Browsers tested").
//
//   assert.deepEqual(await audit(page), [], 'the About box');
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export const waived = [];

// The violations found, one line each: the rule, its impact and the elements that break it.
export async function audit(page) {
    if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
    const violations = await page.evaluate(async waivedRules => {
        const result = await window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
            rules: Object.fromEntries(waivedRules.map(rule => [rule, { enabled: false }])),
            resultTypes: ['violations'],
        });
        return result.violations.map(v => `${v.id} (${v.impact}): ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
    }, waived);
    return violations;
}
