// @ts-check
// The one rule for a text that may not fit its box, in every window and in every language (the desktop's
// platform::fittingFont): the text is set in the box's designed font when it fits; else (in Liberation
// Sans Narrow first, for a box that allows it) at the largest smaller size that fits, down to 7 px.
//
//   fitText(element, text, room, { narrow: true })      // a text in a box `room` pixels wide
//   fitRow(tabList)                                       // a row of texts that must share its box's width

export const sansFamily = "'Liberation Sans', sans-serif";
export const narrowFamily = "'Liberation Sans Narrow', 'Liberation Sans', sans-serif";
const smallestSize = 7;
/** @type {CanvasRenderingContext2D | null} */
let measureContext = null;
let measureFont = '';
// The font that fitText last gave each element.
/** @type {WeakMap<HTMLElement, string>} */
const fittedFonts = new WeakMap();

// The width of `text` in pixels, measured with the page's own fonts.
/**
 * @param {string} text
 * @param {number} size the font's size in pixels
 * @param {string} family a CSS font family list
 * @param {string} [weight] a CSS font weight
 * @returns {number}
 */
export function textWidth(text, size, family, weight = 'normal') {
    measureContext ??= /** @type {CanvasRenderingContext2D} */ (document.createElement('canvas').getContext('2d'));
    // A font is parsed anew at every assignment, also of the same font.
    const font = `${weight} ${size}px ${family}`;
    if (font !== measureFont) {
        measureContext.font = font;
        measureFont = font;
    }
    return measureContext.measureText(text).width;
}

// Writes `text` into `element`, in the designed `size` (px) and weight when it fits into `room` pixels,
// else by the rule.
/**
 * @param {HTMLElement} element
 * @param {string} text
 * @param {number} room the box's width in pixels
 * @param {object} [options]
 * @param {boolean} [options.narrow] whether the box allows the narrow cut
 * @param {number} [options.size] the designed font size in pixels
 * @param {string} [options.weight] the designed CSS font weight
 */
export function fitText(element, text, room, { narrow = false, size = 11, weight = 'normal' } = {}) {
    let family = sansFamily;
    let fitting = size;
    if (textWidth(text, fitting, family, weight) > room) {
        if (narrow) family = narrowFamily;
        while (fitting > smallestSize && textWidth(text, fitting, family, weight) > room) --fitting;
    }
    // The font is set only when it changes (the style's own value reads back in another spelling).
    const font = `${family === sansFamily ? '' : family}|${fitting === size ? '' : `${fitting}px`}`;
    if (fittedFonts.get(element) !== font) {
        element.style.fontFamily = family === sansFamily ? '' : family;
        element.style.fontSize = fitting === size ? '' : `${fitting}px`;
        fittedFonts.set(element, font);
    }
    element.textContent = text;
}

// The font of a row of texts (a page control's tabs) by the rule, measured by the layout itself: while the
// row is wider than its box, the narrow cut, then smaller sizes. Every text of the row gets the same font.
/** @param {HTMLElement} row */
export function fitRow(row) {
    row.style.fontFamily = '';
    row.style.fontSize = '';
    const overflowing = () => row.scrollWidth > row.clientWidth;
    if (!overflowing()) return;
    row.style.fontFamily = narrowFamily;
    let size = parseFloat(getComputedStyle(row).fontSize);
    while (overflowing() && size > smallestSize) row.style.fontSize = `${--size}px`;
}
