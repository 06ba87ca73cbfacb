// @ts-check
// Push buttons with a picture left of the caption. In the picture, pure white is transparent and shows
// the button face; a disabled button greys its picture and caption.
//
//   const go = new Button({ caption: 'Получить', picture: 'pictures/bbGo.png', onClick: () => ... });
//   go.enabled = false;

import { siteFile } from './site_file.js';
import { make } from './window.js';

// The picture with its pure-white pixels made transparent, drawn 1:1 into a canvas of its own size.
/** @param {string} url the picture's path in the site */
function glyph(url) {
    const canvas = make('canvas', 'xw-glyph');
    canvas.setAttribute('aria-hidden', 'true');
    const image = new Image();
    image.onload = () => {
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        canvas.style.width = `${image.naturalWidth}px`;
        canvas.style.height = `${image.naturalHeight}px`;
        const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, canvas.width, canvas.height);
        const d = pixels.data;
        for (let i = 0; i < d.length; i += 4) {
            if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255) d[i + 3] = 0;
        }
        context.putImageData(pixels, 0, 0);
    };
    image.src = siteFile(url);
    return canvas;
}

export class Button {
    /**
     * @param {object} options
     * @param {string} options.caption
     * @param {string | null} [options.picture] the picture's path in the site
     * @param {(() => void) | null} [options.onClick]
     */
    constructor({ caption, picture = null, onClick = null }) {
        this.element = make('button', 'xw-button');
        this.element.type = 'button';
        if (picture) this.element.append(glyph(picture));
        this.element.append(make('span', 'xw-buttontext', caption));
        this.element.addEventListener('click', () => onClick?.());
    }

    get enabled() {
        return !this.element.disabled;
    }

    set enabled(on) {
        this.element.disabled = !on;
    }
}
