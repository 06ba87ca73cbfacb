// The module's declaration (web/types/xray-core.d.ts) is held to the built modules, so that it cannot drift
// from the bindings unseen: every name the bindings register (functions, classes and their methods, enums
// and their values, constants) is declared, and every declared name is there, with the same number of
// arguments; and the plain objects that the bindings build, sampled from every binding that returns one,
// have exactly the declared fields, of the declared kinds (a control kind or an icon outside the declared
// ones included). The site's module is held to XrayCore.Module, the test module to XrayCore.TestModule.
// The page's scripts are checked against the same declaration by tsc (the test web.types).
//
//   node declaration.test.mjs SITE_DIR MODULE_DIR
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { loadCore } from './load-core.mjs';

const [siteDir, moduleDir] = process.argv.slice(2);
if (!siteDir || !moduleDir) {
    console.error('usage: node declaration.test.mjs SITE_DIR MODULE_DIR');
    process.exit(2);
}
const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const declarationFile = path.join(webDir, 'types', 'xray-core.d.ts');

// --- The declaration, read by the TypeScript compiler itself ---

const program = ts.createProgram([declarationFile], { noEmit: true, strict: true, lib: ['lib.es2023.d.ts'],
                                                     types: [] });
const checker = program.getTypeChecker();
const problems = ts.getPreEmitDiagnostics(program);
const namespace = (() => {
    const source = program.getSourceFile(declarationFile);
    const declaration = source.statements.find(s => ts.isModuleDeclaration(s) && s.name.text === 'XrayCore');
    return checker.getSymbolAtLocation(declaration.name);
})();

// A type of the namespace by its name: XrayCore.Module, XrayCore.BenchModel, ...
function declared(name) {
    const symbol = checker.getExportsOfModule(namespace).find(s => s.name === name);
    assert.ok(symbol, `XrayCore.${name} is declared`);
    return checker.getDeclaredTypeOfSymbol(symbol);
}

const propertyType = symbol => checker.getTypeOfSymbol(symbol);
const properties = type => checker.getPropertiesOfType(type);
const callSignature = type => checker.getSignaturesOfType(type, ts.SignatureKind.Call)[0];
const constructSignature = type => checker.getSignaturesOfType(type, ts.SignatureKind.Construct)[0];
const show = type => checker.typeToString(type);

// What a member of a declared interface is: a function (its parameter count), a class (its constructor's
// parameter count and its instance type), an enum (its values' names and numbers), or a constant.
function declaredMember(symbol) {
    const type = propertyType(symbol);
    const construct = constructSignature(type);
    if (construct) {
        // An abstract class (`abstract new () => ...`) is one that JavaScript cannot construct.
        const node = symbol.valueDeclaration?.type;
        const abstract = Boolean(node?.modifiers?.some(m => m.kind === ts.SyntaxKind.AbstractKeyword));
        return { kind: 'class', argCount: abstract ? null : construct.parameters.length,
                 instance: construct.getReturnType() };
    }
    const call = callSignature(type);
    if (call) return { kind: 'function', argCount: call.parameters.length, returns: call.getReturnType() };
    const values = type.getProperty?.('values');
    if (values) {
        const names = properties(type).filter(p => p.name !== 'values');
        return {
            kind: 'enum',
            values: Object.fromEntries(names.map(p => [p.name,
                                                       propertyType(propertyType(p).getProperty('value')).value])),
        };
    }
    return { kind: 'constant', type };
}

// The methods an instance type declares beyond what every bound object has (delete, isDeleted, isAliasOf).
function declaredMethods(instance) {
    const handle = new Set(properties(declared('Handle')).map(p => p.name));
    return Object.fromEntries(properties(instance).filter(p => !handle.has(p.name))
        .map(p => [p.name, callSignature(propertyType(p)).parameters.length]));
}

// --- The module, as embind left it ---

// The number of arguments a bound class's constructor takes: embind names them when a call has a wrong
// number (its constructors' table is not reachable otherwise); none for a class bound without one.
function constructorArgCounts(core, Class) {
    try {
        new Class(...new Array(97).fill(0));
    } catch (error) {
        if (/has no accessible constructor/.test(String(error.message))) return [];
        const match = /expected \(([\d,]*)\) parameters/.exec(String(error.message));
        if (match) return match[1].split(',').filter(Boolean).map(Number);
        throw error;
    }
    throw new Error('a constructor took 97 arguments');
}

// The names the bindings registered in `core`, each with what it is; the runtime's own (HEAP8, _malloc,
// dynCall_..., BindingError, ...) are no bindings and left out.
function boundMembers(core) {
    const members = {};
    for (const [name, value] of Object.entries(core)) {
        if (typeof value === 'function' && value.values && typeof value.values === 'object') {
            members[name] = {
                kind: 'enum',
                values: Object.fromEntries(Object.keys(value).filter(k => k !== 'values').map(k => [k, value[k].value])),
            };
        } else if (typeof value === 'function' && typeof value.prototype?.isAliasOf === 'function') {
            const methods = {};
            for (let proto = value.prototype; proto && !Object.hasOwn(proto, 'isAliasOf');
                 proto = Object.getPrototypeOf(proto)) {
                for (const method of Object.getOwnPropertyNames(proto)) {
                    if (method !== 'constructor' && !(method in methods)) methods[method] = proto[method].argCount;
                }
            }
            members[name] = { kind: 'class', argCounts: constructorArgCounts(core, value), methods };
        } else if (typeof value === 'function' && typeof value.argCount === 'number') {
            members[name] = { kind: 'function', argCount: value.argCount };
        } else if (typeof value === 'number' || typeof value === 'string') {
            members[name] = { kind: 'constant' };
        }
    }
    return members;
}

// --- A value held to a declared type ---

const typedArrays = new Set(['Uint8Array', 'Uint8ClampedArray', 'Uint16Array', 'Uint32Array', 'Int32Array',
                             'Float32Array', 'Float64Array']);

// The faults of `value` against `type`, each as "path: what"; none when it conforms.
function faults(value, type, at) {
    const F = ts.TypeFlags;
    if (type.flags & (F.Any | F.Unknown)) return [];
    if (type.isUnion()) {
        const each = type.types.map(member => faults(value, member, at));
        if (each.some(f => f.length === 0)) return [];
        // A union of objects (a rectangle or null): the faults against its object member say most.
        const objectFaults = each.find((f, i) => type.types[i].flags & F.Object);
        return objectFaults ?? [`${at}: ${JSON.stringify(value)} is not ${show(type)}`];
    }
    if (type.flags & F.StringLiteral || type.flags & F.NumberLiteral) {
        return value === type.value ? [] : [`${at}: ${JSON.stringify(value)} is not ${show(type)}`];
    }
    if (type.flags & F.BooleanLiteral) {
        return value === (show(type) === 'true') ? [] : [`${at}: ${JSON.stringify(value)} is not ${show(type)}`];
    }
    const primitive = [[F.String, 'string'], [F.Number, 'number'], [F.Boolean, 'boolean']]
        .find(([flag]) => type.flags & flag);
    if (primitive) return typeof value === primitive[1] ? [] : [`${at}: ${JSON.stringify(value)} is not a ${primitive[1]}`];
    if (type.flags & F.Null) return value === null ? [] : [`${at}: not null`];
    if (type.flags & (F.Void | F.Undefined)) return value === undefined ? [] : [`${at}: ${JSON.stringify(value)} is not undefined`];
    if (checker.isArrayType(type)) {
        if (!Array.isArray(value)) return [`${at}: not an array`];
        const element = checker.getTypeArguments(type)[0];
        return value.flatMap((item, i) => faults(item, element, `${at}[${i}]`));
    }
    const name = type.getSymbol()?.name;
    if (typedArrays.has(name)) return value instanceof globalThis[name] ? [] : [`${at}: not a ${name}`];
    if (typeof value !== 'object' || value === null || Array.isArray(value)) {
        return [`${at}: ${JSON.stringify(value)} is not an object of ${show(type)}`];
    }
    const index = checker.getIndexInfosOfType(type)[0];
    if (index) return Object.entries(value).flatMap(([key, item]) => faults(item, index.type, `${at}.${key}`));
    const fields = properties(type);
    const names = new Set(fields.map(p => p.name));
    return [
        ...Object.keys(value).filter(key => !names.has(key)).map(key => `${at}.${key}: not declared in ${show(type)}`),
        ...fields.filter(p => !(p.name in value)).map(p => `${at}.${p.name}: declared in ${show(type)}, not there`),
        ...fields.filter(p => p.name in value).flatMap(p => faults(value[p.name], propertyType(p), `${at}.${p.name}`)),
    ];
}

// Calls `target[name](...args)` and holds the result to the return type that `type` declares for it.
function sample(found, target, type, name, ...args) {
    const symbol = type.getProperty(name);
    if (!symbol) {
        found.push(`${show(type)}.${name}: not declared`);
        return undefined;
    }
    const value = target[name](...args);
    found.push(...faults(value, callSignature(propertyType(symbol)).getReturnType(),
                         `${name}(${args.map(a => JSON.stringify(a)).join(', ')})`));
    return value;
}

// --- The tests ---

const siteCore = await loadCore(siteDir, 'xray-core');
const testCore = await loadCore(moduleDir);

test('the declaration compiles on its own', () => {
    assert.deepEqual(problems.map(d => ts.flattenDiagnosticMessageText(d.messageText, '\n')), []);
});

for (const [label, core, typeName] of [['site', siteCore, 'Module'], ['test', testCore, 'TestModule']]) {
    test(`every binding of the ${label} module is declared in XrayCore.${typeName}, and nothing more`, () => {
        const bound = boundMembers(core);
        const declaredMembers = Object.fromEntries(properties(declared(typeName)).map(p => [p.name, declaredMember(p)]));
        const found = [];
        for (const name of Object.keys(bound)) {
            if (!(name in declaredMembers)) found.push(`${name}: bound (a ${bound[name].kind}), not declared`);
        }
        for (const [name, d] of Object.entries(declaredMembers)) {
            const b = bound[name];
            if (!b) {
                found.push(`${name}: declared, not bound`);
                continue;
            }
            if (b.kind !== d.kind) {
                found.push(`${name}: bound as a ${b.kind}, declared as a ${d.kind}`);
                continue;
            }
            if (d.kind === 'function' && b.argCount !== d.argCount) {
                found.push(`${name}: takes ${b.argCount} arguments, declared with ${d.argCount}`);
            }
            if (d.kind === 'enum') {
                if (JSON.stringify(b.values) !== JSON.stringify(d.values)) {
                    found.push(`${name}: values ${JSON.stringify(b.values)}, declared ${JSON.stringify(d.values)}`);
                }
            }
            if (d.kind === 'class') {
                if (d.argCount === null ? b.argCounts.length > 0 : !b.argCounts.includes(d.argCount)) {
                    found.push(`${name}: constructed with ${b.argCounts.join(' or ') || 'no'} arguments, ` +
                               `declared ${d.argCount === null ? 'abstract' : `with ${d.argCount}`}`);
                }
                const methods = declaredMethods(d.instance);
                for (const [method, count] of Object.entries(b.methods)) {
                    if (!(method in methods)) found.push(`${name}.${method}: bound, not declared`);
                    else if (methods[method] !== count) {
                        found.push(`${name}.${method}: takes ${count} arguments, declared with ${methods[method]}`);
                    }
                }
                for (const method of Object.keys(methods)) {
                    if (!(method in b.methods)) found.push(`${name}.${method}: declared, not bound`);
                }
            }
        }
        assert.deepEqual(found, []);
    });
}

// The windows the page builds from descriptions: every name its scripts ask windowDescription() for.
function pageWindowNames() {
    const names = new Set();
    const walk = dir => {
        for (const entry of readdirSync(dir, { withFileTypes: true })) {
            const file = path.join(dir, entry.name);
            if (entry.isDirectory()) walk(file);
            else if (entry.name.endsWith('.js')) {
                for (const m of readFileSync(file, 'utf8').matchAll(/windowDescription\('(\w+)'\)/g)) names.add(m[1]);
            }
        }
    };
    walk(path.join(webDir, 'page'));
    return [...names].sort();
}

// The works of the table: the chooser's items.
function works(core) {
    const rgMain = core.windowDescription('form_WorkType').controls.find(c => c.name === 'rgMain');
    return rgMain.items.map((_, work) => work);
}

// Every binding that returns something, sampled: the module's own functions, the bench model after a plot
// with the sound on, the quiz of each work answered wrongly and given up.
function sampleModule(core, typeName) {
    const M = declared(typeName);
    const found = [];
    const call = (name, ...args) => sample(found, core, M, name, ...args);
    const windows = pageWindowNames();
    assert.ok(windows.includes('form_Main'), `the page's windows: ${windows}`);
    for (const name of windows) call('windowDescription', name);
    call('errorBox');
    call('endExerciseBox');
    call('aboutTexts');
    call('captionPictures');
    call('cursorKeyShortcuts');
    call('openedFromDiskText');
    call('languages');
    call('language');
    call('text', 'page.title');
    call('format', 'page.report.unsaved', { error: '101' });
    call('pageLanguage', '', ['en-GB']);
    call('pictureFile', 'bbGo.png');
    call('setErrorBoxHandler', null);
    const workList = works(core);
    assert.ok(workList.length >= 2, `works: ${workList}`);
    for (const work of workList) {
        call('quizLayout', work);
    }

    let benchState = null;
    const benchType = constructSignature(propertyType(M.getProperty('BenchModel'))).getReturnType();
    const bench = new core.BenchModel();
    try {
        const b = (name, ...args) => sample(found, bench, benchType, name, ...args);
        b('setDecimalSeparator', ',');
        b('FormCreate', 64, 48, 32, 24);
        b('setSoundOption', 'on');
        b('FormShow', '');
        b('cbElementsChange', 3);
        b('bbGoClick');
        b('scbMainScroll', 20);
        b('bbZoomClick');
        b('updateGraphics');
        b('updateZoom');
        b('graphicsPixels');
        b('zoomPixels');
        b('mainCursorAt', 10);
        b('playSpectrum', 0);
        const tones = b('takeTones');
        assert.ok(tones.length > 0, 'a plot heard with the sound on gives tones');
        b('view');
        const state = b('state');
        benchState = state;
        b('restore', state.element, state.type, state.voltage, state.unknown, state.plotted);
        b('identificationView', 0);
        b('identifySample', 0);
    } finally {
        bench.delete();
    }

    // The start-up sequence to its end: once fresh (the chooser's choice written), once taking up an earlier
    // session with its bench.
    const sequenceType = constructSignature(propertyType(M.getProperty('StartupSequence'))).getReturnType();
    for (const [earlier, lms] of [[null, null], [{ work: 1, attempts: 1, passed: true, bench: benchState },
                                                  { mode: 'normal', status: 'incomplete' }]]) {
        const sequence = new core.StartupSequence(['-1'], true, earlier, lms);
        try {
            sample(found, sequence, sequenceType, 'opening');
            let step;
            do step = sample(found, sequence, sequenceType, 'next', core.ModalResult.OK.value, 1);
            while (step && step.kind !== core.StartupStepKind.End);
        } finally {
            sequence.delete();
        }
    }

    const quizType = constructSignature(propertyType(M.getProperty('Quiz'))).getReturnType();
    for (const work of workList) {
        const quiz = new core.Quiz(work);
        try {
            const q = (name, ...args) => sample(found, quiz, quizType, name, ...args);
            q('work');
            q('caption');
            const pages = q('pageCount');
            for (let question = 0; question < pages; ++question) {
                q('questionAt', question);
                q('pageCaption', question);
                q('questionText', question);
                q('items', question);
                q('select', question, 0);
                q('selected', question);
                const pictureQuestion = q('pictureQuestionOf', question);
                if (pictureQuestion >= 0) {
                    q('pictureAt', pictureQuestion, 0);
                    q('pictureText', pictureQuestion, 0);
                }
            }
            q('record');
            q('bOkClick');
            q('shownQuestion');
            q('showQuestion', 0);
            q('continueAfter', 1);
            q('bQuitClick');
        } finally {
            quiz.delete();
        }
    }
    return found;
}

test('what the site module returns has the declared shapes', () => {
    assert.deepEqual(sampleModule(siteCore, 'Module'), []);
});

test('what the test module returns has the declared shapes, also with the fixtures of further rows', () => {
    const found = sampleModule(testCore, 'TestModule');
    const M = declared('TestModule');
    const call = (name, ...args) => sample(found, testCore, M, name, ...args);
    const kinds = call('plotKinds');
    const bitmapType = constructSignature(propertyType(M.getProperty('Bitmap'))).getReturnType();
    const bitmap = new testCore.Bitmap(40, 30);
    try {
        for (const method of ['width', 'height', 'words']) sample(found, bitmap, bitmapType, method);
        call('drawPlot', kinds[0].name, 3, 20000, bitmap, 0);
        call('drawCursor', bitmap, 5);
        call('zoomCentre', kinds[0].name, bitmap, 5);
        call('cursorReadout', kinds[0].name, bitmap, 5, 4, ',');
        call('formatReadout', 0.5, 4, '.');
    } finally {
        bitmap.delete();
    }
    testCore.useFurtherTables();
    try {
        found.push(...sampleModule(testCore, 'TestModule'));
        call('plotKinds');
    } finally {
        testCore.dropFurtherTables();
    }
    assert.deepEqual(found, []);
});
