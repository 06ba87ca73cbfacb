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
}

interface XrayScormReport {
    resume: XrayEarlierSession | null;
    learningSystem: XrayCore.LearningSystemState | null;
    unsaved: string | null;
}

// Globals, for globalThis.NAME and window.NAME alike.
declare var xrayEmbeddedWasm: string | undefined;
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
