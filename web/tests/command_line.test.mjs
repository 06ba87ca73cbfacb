// The page's command line (its query string): named options (key=value) apart from the arguments, so that
// an option never shifts which argument is the first.
//
//   node command_line.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readFile } from 'node:fs/promises';

// The page's scripts are ES modules in .js files, which Node 18 reads as CommonJS; a data: URL is always
// a module.
const source = await readFile(new URL('../page/platform/command_line.js', import.meta.url), 'utf8');
const { pageCommandLine } = await import(`data:text/javascript,${encodeURIComponent(source)}`);

test('arguments and options, the first argument whatever options come before it', () => {
    const cases = [
        // [search, arguments, lang option]
        ['', [], undefined],
        ['?', [], undefined],
        ['?-1', ['-1'], undefined],
        ['?-12&-1', ['-12', '-1'], undefined],
        ['?lang=en', [], 'en'],
        ['?lang=en&-1', ['-1'], 'en'],
        ['?-1&lang=en', ['-1'], 'en'],
        ['?lang=ru&-zxdpd&-1', ['-zxdpd', '-1'], 'ru'],
        ['?lang=en&lang=ru', [], 'en'],
        ['?lang=', [], ''],
        ['?%2D1', ['-1'], undefined],
        ['?%E0%A4%A', ['%E0%A4%A'], undefined],
        ['?l%61ng=e%6E', [], 'en'],
        ['?&-1', ['', '-1'], undefined],
    ];
    for (const [search, args, lang] of cases) {
        const line = pageCommandLine(search);
        assert.deepEqual(line.arguments, args, search);
        assert.equal(line.options.get('lang'), lang, search);
    }
});
