// @ts-check
// The core's binary for its loader, proven to be the build's. On the site it is fetched with the hash that
// the build wrote into index.html (the integrity of its preload, which the fetch then takes up): a copy
// that differs is refused by the browser. The one-file edition carries it inline, with its hash
// (xrayEmbeddedWasmIntegrity), and checks it here. A binary that is not the build's rejects, and the
// page's start fails with load_check.js's message. Opened from disk, the site leaves the fetch to the
// loader (a page from file:// fetches nothing with a hash).

/**
 * @param {string} integrity "sha384-BASE64"
 * @param {Uint8Array} bytes
 */
async function check(integrity, bytes) {
    const [algorithm, expected] = integrity.split(/-(.*)/s);
    // crypto.subtle is there in a secure context (https, localhost, file://); elsewhere nothing is checked.
    if (!globalThis.crypto?.subtle || algorithm !== 'sha384') return;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-384', /** @type {BufferSource} */ (bytes)));
    let binary = '';
    for (const byte of digest) binary += String.fromCharCode(byte);
    if (btoa(binary) !== expected) throw new Error('xray-core.wasm: the embedded copy is not the file of this build');
}

/** @param {string} text */
function fromBase64(text) {
    // The browser's own decoder where it has one: a loop over the text takes a slow phone a while.
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
}

// The options for createXrayCore: the binary itself, or nothing (the loader fetches it).
/** @returns {Promise<{ wasmBinary?: Uint8Array }>} */
export async function coreOptions() {
    const embedded = globalThis.xrayEmbeddedWasm;
    if (embedded) {
        const bytes = fromBase64(embedded);
        if (globalThis.xrayEmbeddedWasmIntegrity) await check(globalThis.xrayEmbeddedWasmIntegrity, bytes);
        return { wasmBinary: bytes };
    }
    const preload = /** @type {HTMLLinkElement | null} */ (document.querySelector('link[rel=preload][href="xray-core.wasm"]'));
    if (!preload?.integrity || !/^https?:$/.test(location.protocol)) return {};
    const response = await fetch('xray-core.wasm', { integrity: preload.integrity, credentials: 'same-origin' });
    if (!response.ok) throw new Error(`xray-core.wasm: HTTP ${response.status}`);
    return { wasmBinary: new Uint8Array(await response.arrayBuffer()) };
}
