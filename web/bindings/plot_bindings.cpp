// The core's plot routines for the tests and benchmarks of the WebAssembly build, which hold the module's
// plots to the native core's and time them: bitmaps, the plot kinds of the model's table (each drawn by
// its name, "absorption", "emission-zoom", ...), the cursor, the zoom centre and the readout format.
// The page draws through the bench model (bench_bindings.cpp), so these go into the test module
// (xray-core-tests) only, not into the module the site ships. A bitmap keeps the scale of the full-range
// plot drawn into it, and the cursor's readings on it take that scale, as the bench's do. Every value that
// the desktop keeps in extended stays in extended here, on the C++ side: JavaScript gets numbers and texts
// only where the desktop would show or store them (a readout text, the single-precision zoom centre).
//
// JavaScript passes plain numbers. A number outside the range of the C++ parameter would silently wrap
// there (embind converts like a C cast), so each entry point takes a wide type and checks it: an element
// index outside 0..255 becomes 0, which the plot routines reject through the error box like any other
// wrong index; sizes, voltages and digit counts outside their range throw a RangeError.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "binding_support.h"
#include "model/plot_kinds.h"
#include "spectra/canvas.h"
#include "spectra/plots.h"
#include "spectra/readout.h"

using emscripten::val;
using spectra::Bitmap;
using spectra::Canvas;
using web_bindings::checkSize;
using web_bindings::throwRangeError;

namespace {

// A bitmap and the scale of the full-range plot it shows (none before one, and none once a zoom or a
// refused plot has taken its place).
struct ScaledBitmap : Bitmap {
    using Bitmap::Bitmap;
    spectra::PlotResult fullRangeScale;
};

ScaledBitmap* makeBitmap(int width, int height) {
    checkSize("bitmap", width, height);
    return new ScaledBitmap(width, height);
}

// The core's own pixel words, 0xffRRGGBB row by row, without a copy.
val bitmapWords(ScaledBitmap& bitmap) {
    return val(emscripten::typed_memory_view(std::size_t(bitmap.width()) * std::size_t(bitmap.height()),
                                             bitmap.bits()));
}

std::uint8_t elementIndex(int index) {
    return index >= 0 && index <= 255 ? std::uint8_t(index) : 0;
}

std::uint16_t cursorOffset(int offset) {
    return std::uint16_t(std::clamp(offset, 0, 0xffff));
}

// A voltage is a whole number of volts that fits the core's unsigned 32 bits; 0 is the core's to refuse.
std::uint32_t checkedVoltage(double voltage) {
    if (!(voltage >= 0 && voltage <= 4294967295.0) || voltage != double(std::uint64_t(voltage)))
        throwRangeError("a voltage is a whole number of volts from 0 to 4294967295, not " +
                        std::to_string(voltage));
    return std::uint32_t(voltage);
}

const model::PlotKind& kindNamed(const std::string& name) {
    const model::PlotKind* kind = model::findPlotKind(name);
    if (!kind) throwRangeError("there is no plot kind \"" + name + "\"");
    return *kind;
}

// The kinds of the table: [{name, spectrum ("absorption" or "emission"), zoom, usesVoltage}].
val plotKinds() {
    val list = val::array();
    for (const model::PlotKind& kind : model::plotKinds()) {
        val k = val::object();
        k.set("name", std::string(kind.name));
        k.set("spectrum", std::string(model::spectrumName(kind.spectrum)));
        k.set("zoom", kind.range == model::PlotRange::Zoom);
        k.set("usesVoltage", kind.usesVoltage);
        list.call<void>("push", k);
    }
    return list;
}

// Draws the plot of kind `name`; a kind without a voltage takes none, and `centre` counts for zooms only.
bool drawPlot(const std::string& name, int element, double voltage, ScaledBitmap& bitmap, float centre) {
    const model::PlotKind& kind = kindNamed(name);
    const spectra::PlotResult scale = kind.draw({.element = elementIndex(element),
                                                 .voltage = kind.usesVoltage ? checkedVoltage(voltage) : 0,
                                                 .centre = centre},
                                                bitmap);
    bitmap.fullRangeScale = kind.range == model::PlotRange::Full ? scale : std::nullopt;
    return scale.has_value();
}

// The wavelength under the main cursor of the full-range plot on `bitmap`, by the cursor formula of the
// full-range kind of the spectrum of kind `name` (which need not be the spectrum shown).
spectra::extended cursorWavelength(const std::string& name, const ScaledBitmap& bitmap, int offset) {
    const model::PlotKind& full = model::plotKind(kindNamed(name).spectrum, model::PlotRange::Full);
    if (!bitmap.fullRangeScale) throwRangeError("the bitmap shows no full-range plot to read a cursor on");
    return full.cursorWavelength(
        {.offset = spectra::extended(cursorOffset(offset)), .scale = *bitmap.fullRangeScale});
}

void drawCursor(Canvas& bitmap, int offset) {
    spectra::DrawCursor(bitmap, cursorOffset(offset));
}

// The centre of a zoom: the cursor's wavelength rounded once, from extended to single, as the desktop
// rounds it. Rounding it through a JavaScript double first could land on the other single.
float zoomCentre(const std::string& kind, const ScaledBitmap& bitmap, int offset) {
    return spectra::single(cursorWavelength(kind, bitmap, offset));
}

int checkedDigits(int significantDigits) {
    if (significantDigits < 1 || significantDigits > 18)
        throwRangeError("a readout has 1..18 significant digits, not " + std::to_string(significantDigits));
    return significantDigits;
}

// The readout of the cursor's wavelength, formatted from the extended value itself.
std::string cursorReadout(const std::string& kind, const ScaledBitmap& bitmap, int offset,
                          int significantDigits, std::string separator) {
    return spectra::FormatReadout(cursorWavelength(kind, bitmap, offset), checkedDigits(significantDigits),
                                  separator);
}

std::string formatReadout(double value, int significantDigits, std::string separator) {
    return spectra::FormatReadout(value, checkedDigits(significantDigits), separator);
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_plots) {
    using namespace emscripten;

    // Canvas is abstract: JavaScript makes Bitmaps, and every routine that takes a Canvas takes them.
    class_<Canvas>("Canvas").function("width", &Canvas::width).function("height", &Canvas::height);
    class_<ScaledBitmap, base<Canvas>>("Bitmap")
        .constructor(&makeBitmap, allow_raw_pointers())
        .function("words", &bitmapWords);

    function("plotKinds", &plotKinds);
    function("drawPlot", &drawPlot);
    function("drawCursor", &drawCursor);

    function("zoomCentre", &zoomCentre);
    function("cursorReadout", &cursorReadout);
    function("formatReadout", &formatReadout);
}
