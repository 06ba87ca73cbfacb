// The bench model as the web page sees it: one object per main window, the model's operations by their
// own names, its view as a plain JavaScript object, and the two plot bitmaps as RGBA bytes that a canvas
// takes without a copy (an ImageData over the module's memory).
//
// The page decides nothing: it hands every user action to one of these operations and then shows what
// view() and the pixels say. Numbers from JavaScript arrive as int; the model holds each one to its
// control's range, so no argument can break it.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/bench_model.h"

using emscripten::val;

namespace {

// The module's memory has a fixed size (web/CMakeLists.txt): the images are held to the core's limits.
constexpr int kMaxSide = 4096;
constexpr long kMaxPixels = 2048L * 2048L;

[[noreturn]] void throwRangeError(const std::string& text) {
    val::global("RangeError").new_(text).throw_();
}

void checkSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        long(width) * long(height) > kMaxPixels)
        throwRangeError("image size " + std::to_string(width) + " x " + std::to_string(height) +
                        " is outside 1..4096 per side and 2048 x 2048 in all");
}

// The pixels of a plot bitmap in a canvas's byte order (R, G, B, A), brought up to date only when the
// bitmap's revision has moved. The model keeps 0xffRRGGBB words, which little-endian memory holds as B,
// G, R, A.
class RgbaMirror {
public:
    val pixels(const model::PlotBitmap& bitmap) {
        const std::size_t count = std::size_t(bitmap.width()) * std::size_t(bitmap.height());
        if (m_bytes.size() != count * 4) {
            m_bytes.assign(count * 4, 0);
            m_revision = -1;
        }
        if (bitmap.revision() != m_revision) {
            m_revision = bitmap.revision();
            const std::uint32_t* words = bitmap.bits();
            std::uint8_t* out = m_bytes.data();
            for (std::size_t i = 0; i < count; ++i, out += 4) {
                const std::uint32_t w = words[i];
                out[0] = std::uint8_t(w >> 16);
                out[1] = std::uint8_t(w >> 8);
                out[2] = std::uint8_t(w);
                out[3] = 0xff;
            }
        }
        return val(emscripten::typed_memory_view(m_bytes.size(), m_bytes.data()));
    }

private:
    std::vector<std::uint8_t> m_bytes;
    long long m_revision = -1;
};

class WebBench {
public:
    void setDecimalSeparator(std::string separator) { m_model.setDecimalSeparator(std::move(separator)); }

    void FormCreate(int graphicsWidth, int graphicsHeight, int zoomWidth, int zoomHeight) {
        checkSize(graphicsWidth, graphicsHeight);
        checkSize(zoomWidth, zoomHeight);
        m_model.FormCreate({graphicsWidth, graphicsHeight}, {zoomWidth, zoomHeight});
    }
    void FormShow(std::string firstArgument) { m_model.FormShow(firstArgument); }
    void cbElementsChange(int entry) { m_model.cbElementsChange(entry); }
    void selectEntry(int entry) { m_model.selectEntry(entry); }
    void bbGoClick() { m_model.bbGoClick(); }
    void scbMainScroll(int position) { m_model.scbMainScroll(position); }
    void bbZoomClick() { m_model.bbZoomClick(); }
    void scbZoomScroll(int position) { m_model.scbZoomScroll(position); }
    void setTypeIndex(int index) { m_model.setTypeIndex(index); }
    void hideTypeSelector() { m_model.hideTypeSelector(); }
    void Voltage_TrackChange(int position) { m_model.Voltage_TrackChange(position); }

    // Everything the window shows, control by control (the model's BenchView, field by field).
    val view() const {
        const model::BenchView& v = m_model.view();
        val out = val::object();
        out.set("typeIndex", v.typeIndex);
        out.set("typeSelectorVisible", v.typeSelectorVisible);
        val entries = val::array();
        for (const std::string& entry : v.entries) entries.call<void>("push", entry);
        out.set("entries", entries);
        out.set("entry", v.entry);
        out.set("zoomEnabled", v.zoomEnabled);
        out.set("voltageGroupVisible", v.voltageGroupVisible);
        out.set("voltagePosition", v.voltagePosition);
        out.set("voltageLabel", v.voltageLabel);
        out.set("readout", v.readout);
        out.set("title", v.title);
        out.set("plotHint", v.plotHint);
        out.set("mainBarMaximum", v.mainBarMaximum);
        out.set("mainBarPosition", v.mainBarPosition);
        out.set("mainBarEnabled", v.mainBarEnabled);
        out.set("zoomBarMaximum", v.zoomBarMaximum);
        out.set("zoomBarPosition", v.zoomBarPosition);
        out.set("zoomBarEnabled", v.zoomBarEnabled);
        out.set("xCaptionVisible", v.xCaptionVisible);
        out.set("absorptionCaptionVisible", v.absorptionCaptionVisible);
        out.set("emissionCaptionVisible", v.emissionCaptionVisible);
        out.set("graphicsRevision", double(m_model.graphics().revision()));
        out.set("zoomRevision", double(m_model.zoom().revision()));
        return out;
    }

    // The plots' pixels, RGBA; the view stays valid until the next call for the same plot.
    val graphicsPixels() { return m_graphicsMirror.pixels(m_model.graphics()); }
    val zoomPixels() { return m_zoomMirror.pixels(m_model.zoom()); }
    int graphicsWidth() const { return m_model.graphics().width(); }
    int graphicsHeight() const { return m_model.graphics().height(); }
    int zoomWidth() const { return m_model.zoom().width(); }
    int zoomHeight() const { return m_model.zoom().height(); }

    int CursorX() const { return m_model.CursorX(); }
    int ZoomCursorX() const { return m_model.ZoomCursorX(); }
    int UnknownElement() const { return m_model.UnknownElement(); }
    int Voltage() const { return m_model.Voltage(); }

private:
    model::BenchModel m_model;
    RgbaMirror m_graphicsMirror;
    RgbaMirror m_zoomMirror;
};

}  // namespace

EMSCRIPTEN_BINDINGS(xray_bench) {
    using namespace emscripten;

    constant("unknownEntry", std::string(model::BenchModel::kUnknownEntry));
    constant("voltagePositions", model::BenchModel::kVoltagePositions);

    class_<WebBench>("BenchModel")
        .constructor<>()
        .function("setDecimalSeparator", &WebBench::setDecimalSeparator)
        .function("FormCreate", &WebBench::FormCreate)
        .function("FormShow", &WebBench::FormShow)
        .function("cbElementsChange", &WebBench::cbElementsChange)
        .function("selectEntry", &WebBench::selectEntry)
        .function("bbGoClick", &WebBench::bbGoClick)
        .function("scbMainScroll", &WebBench::scbMainScroll)
        .function("bbZoomClick", &WebBench::bbZoomClick)
        .function("scbZoomScroll", &WebBench::scbZoomScroll)
        .function("setTypeIndex", &WebBench::setTypeIndex)
        .function("hideTypeSelector", &WebBench::hideTypeSelector)
        .function("Voltage_TrackChange", &WebBench::Voltage_TrackChange)
        .function("view", &WebBench::view)
        .function("graphicsPixels", &WebBench::graphicsPixels)
        .function("zoomPixels", &WebBench::zoomPixels)
        .function("graphicsWidth", &WebBench::graphicsWidth)
        .function("graphicsHeight", &WebBench::graphicsHeight)
        .function("zoomWidth", &WebBench::zoomWidth)
        .function("zoomHeight", &WebBench::zoomHeight)
        .function("CursorX", &WebBench::CursorX)
        .function("ZoomCursorX", &WebBench::ZoomCursorX)
        .function("UnknownElement", &WebBench::UnknownElement)
        .function("Voltage", &WebBench::Voltage);
}
