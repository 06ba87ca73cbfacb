// What the page's scripts find on the page beyond the module: the one-file edition's inline copies, and the
// learning-system reporter's word (web/scorm/report.js), which the page reads and never writes.

/** An earlier session that a learning system kept (web/scorm/report.js). */
interface XrayEarlierSession {
    work: number;
    attempts: number;
    passed: boolean;
    samples: number;
    gaveUp: boolean;
    ended: boolean;
    bench: XrayCore.BenchState | null;
    /** The lab record as the model's codec wrote it ('' for none). */
    record?: string;
}

interface XrayScormReport {
    resume: XrayEarlierSession | null;
    learningSystem: XrayCore.LearningSystemState | null;
    unsaved: string | null;
    /** cmi.core.student_name as the learning system gave it ('' for none). */
    studentName?: string;
}

// Globals, for globalThis.NAME and window.NAME alike.
declare var xrayEmbeddedWasm: string | undefined;
/** The one-file edition's word that it is one (web/tools/bundle.mjs), and its core's hash ("sha384-…"). */
declare var xrayOneFileEdition: boolean | undefined;
declare var xrayEmbeddedWasmIntegrity: string | undefined;
/** load_check.js: the page's start failed before its first step; shows the message for damaged files. */
declare var xrayFilesDamaged: ((error: unknown) => void) | undefined;
/** loading.js's language choice, which load_check.js uses when loading.js has run. */
declare function xrayChooseLanguage(preferred: readonly string[], available: readonly string[], source: string): string;
declare function xrayPreferredLanguages(search: string, browserLanguages: readonly string[]): string[];
declare var xraySiteFiles: { [path: string]: string } | undefined;
declare var xrayScormReport: XrayScormReport | undefined;
/** The suspend data's codec (web/scorm/report.js), there with or without a learning system. */
declare var xraySessionCodec: {
    encode(session: XrayEarlierSession & { held: unknown[], retries: number }): string;
    decode(text: string): (XrayEarlierSession & { held: unknown[], retries: number }) | null;
} | undefined;
declare var webkitAudioContext: typeof AudioContext | undefined;

interface Uint8ArrayConstructor {
    /** Where the browser has it (a newer one): the bytes of a base64 text. */
    fromBase64?(text: string): Uint8Array;
}
