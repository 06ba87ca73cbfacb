// The bench's main window as an in-page window: the designed layout in CSS pixels, the desktop's texts,
// hints and pictures, and the bench model (from the WebAssembly module) behind every control. The window
// hands each user action to the model and then shows the model's view; it decides nothing itself.
//
//   const bench = createMainWindow(core);        // the model is created: FormCreate has run
//   bench.setTypeIndex(1); bench.hideTypeSelector();   // what the work chooser writes, if any
//   await bench.show(firstArgument);             // FormShow, then the window until it is closed

import { buildWindow } from '../platform/window_builder.js';
import { pageCommandLine } from '../platform/command_line.js';
import { fitText } from '../platform/fit_texts.js';
import { hintOf, setHint } from '../platform/hints.js';

// The window's fonts, before any text is measured: Liberation Sans and its narrow cut, from the site.
export async function loadFonts() {
    await Promise.all(["11px 'Liberation Sans'", "bold 12px 'Liberation Sans'", "11px 'Liberation Sans Narrow'"]
        .map(font => document.fonts.load(font, 'Ая0')));
}

// The decimal separator of the user's language, as the browser formats numbers for it.
export function decimalSeparator(locale = navigator.language) {
    try {
        const part = new Intl.NumberFormat(locale).formatToParts(1.5).find(p => p.type === 'decimal');
        return part?.value ?? '.';
    } catch {
        return '.';
    }
}

// The first argument of the page's command line (its query string; see platform/command_line.js), ""
// when there is none.
export function firstArgument(search = location.search) {
    return pageCommandLine(search).arguments[0] ?? '';
}

export function createMainWindow(core) {
    const bench = new core.BenchModel();
    bench.setDecimalSeparator(decimalSeparator());
    // Set while the view is being shown: the controls' own change handlers then pass nothing on.
    let showing = false;
    const act = operation => (...args) => {
        if (showing) return;
        operation(...args);
        show();
    };
    const description = core.windowDescription('form_Main');
    const { win, controls } = buildWindow(description, {
        icon: 'pictures/icon32.png',
        on: {
            rg_Type: act(index => bench.chooseType(index)),
            cbElements: act(index => bench.cbElementsChange(index)),
            bbGo: act(() => bench.bbGoClick()),
            bbZoom: act(() => bench.bbZoomClick()),
            Voltage_Track: act(position => bench.Voltage_TrackChange(position)),
            scbMain: act(position => bench.scbMainScroll(position)),
            scbZoom: act(position => bench.scbZoomScroll(position)),
        },
    });
    win.element.classList.add('bench-window');
    win.client.style.background = '#ffffff';
    const { stTitle, rg_Type, cbElements, bbZoom, GroupBox3, Voltage_lb, Voltage_Track, st_WaveLength,
            imGraphics, imX, scbMain, imZoom, scbZoom } = controls;
    // The y axis's caption pictures, one for each the plot kinds name.
    const yCaptions = core.captionPictures().map(name => ({ name, picture: controls[name] }));
    // The room of a text that is fitted to its box, as the description gives it.
    const room = name => description.controls.find(c => c.name === name).room;
    const readoutRoom = room('st_WaveLength');
    const titleRoom = room('stTitle');
    const graphicsSize = { width: imGraphics.canvas.width, height: imGraphics.canvas.height };
    const zoomSize = { width: imZoom.canvas.width, height: imZoom.canvas.height };

    // Shows the model's view in the controls; only a plot whose bitmap changed is repainted.
    function show() {
        const v = bench.view();
        showing = true;
        try {
            rg_Type.setIndex(v.typeIndex);
            rg_Type.visible = v.typeSelectorVisible;

            if (cbElements.options.length !== v.entries.length ||
                [...cbElements.options].some((o, i) => o.text !== v.entries[i])) {
                cbElements.replaceChildren(...v.entries.map(entry => new Option(entry)));
            }
            cbElements.selectedIndex = v.entry;

            bbZoom.enabled = v.zoomEnabled;
            GroupBox3.hidden = !v.voltageGroupVisible;
            Voltage_Track.setPosition(v.voltagePosition);
            Voltage_Track.valueText = v.voltageLabel;
            if (Voltage_lb.textContent !== v.voltageLabel) Voltage_lb.textContent = v.voltageLabel;

            if (st_WaveLength.textContent !== v.readout) {
                fitText(st_WaveLength, v.readout, readoutRoom, { narrow: true });
            }
            // Read out as the desktop names it: what, the value, the unit.
            st_WaveLength.setAttribute('aria-label', v.readoutName);
            if (stTitle.textContent !== v.title) {
                fitText(stTitle, v.title, titleRoom);
                imGraphics.canvas.setAttribute('aria-label', v.plotName);
            }
            if (hintOf(imGraphics.canvas) !== v.plotHint) setHint(imGraphics.canvas, v.plotHint, { tooltip: true });

            for (const [bar, maximum, position, enabled] of [
                [scbMain, v.mainBarMaximum, v.mainBarPosition, v.mainBarEnabled],
                [scbZoom, v.zoomBarMaximum, v.zoomBarPosition, v.zoomBarEnabled]]) {
                bar.setRange(0, maximum);
                bar.setPosition(position);
                bar.enabled = enabled;
            }

            imX.hidden = !v.xCaptionVisible;
            // The y axis's caption that the plot shown names; the others stay hidden.
            for (const { name, picture } of yCaptions) picture.hidden = v.yCaption !== name;

            imGraphics.update(() => bench.updateGraphics(), () => bench.graphicsPixels(), graphicsSize.width,
                              graphicsSize.height);
            imZoom.update(() => bench.updateZoom(), () => bench.zoomPixels(), zoomSize.width, zoomSize.height);
        } finally {
            showing = false;
        }
        win.element.dispatchEvent(new CustomEvent('bench-shown'));
    }

    bench.FormCreate(graphicsSize.width, graphicsSize.height, zoomSize.width, zoomSize.height);
    show();

    return {
        model: bench,
        window: win,
        setTypeIndex(index) {
            bench.setTypeIndex(index);
            show();
        },
        hideTypeSelector() {
            bench.hideTypeSelector();
            show();
        },
        // The bench as an earlier session left it ({ element, type, voltage, unknown, plotted }); false,
        // and nothing changed, for a state the model refuses.
        restore(state) {
            const done = bench.restore(state.element, state.type, state.voltage, state.unknown, state.plotted);
            show();
            return done;
        },
        // Shows the window (FormShow with the first argument) and resolves when it is closed.
        show(firstArgumentText = '') {
            const closed = win.show();
            bench.FormShow(firstArgumentText);
            show();
            // The first stop of the Tab key takes the focus, as in a window just shown.
            [...win.client.querySelectorAll('[tabindex="0"], select, button:not(:disabled)')]
                .find(control => control.checkVisibility())?.focus();
            return closed;
        },
    };
}
