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

#include "binding_support.h"
#include "model/bench_model.h"
#include "model/identification.h"
#include "model/lab_record.h"
#include "model/plot_kinds.h"

using emscripten::val;
using web_bindings::checkSize;
using web_bindings::throwRangeError;

namespace {

// A text of the view (or the list's entries) as a JavaScript value, made anew only when it changed. A
// cursor move changes the readout and the cursors' texts; decoding the others again (a plot's
// description, every entry of the list) on each move cost the page more than the move itself. The same
// array for an unchanged list is as good as an equal one: the page compares its entries.
template <typename Value>
class JsCopy {
public:
    val operator()(const Value& value) {
        if (!m_made || value != m_value) {
            m_value = value;
            m_copy = toJs(value);
            m_made = true;
        }
        return m_copy;
    }

private:
    static val toJs(const std::string& text) { return val(text); }
    static val toJs(const std::vector<std::string>& texts) {
        val array = val::array();
        for (const std::string& text : texts) array.call<void>("push", text);
        return array;
    }

    Value m_value{};
    val m_copy = val::undefined();
    bool m_made = false;
};

// The pixels of a plot bitmap in a canvas's byte order (R, G, B, A), brought up to date only when the
// bitmap's revision has moved, and then only in the rectangle the bitmap was painted in since the last
// update (a cursor move paints two columns of a plot). The model keeps 0xffRRGGBB words, which
// little-endian memory holds as B, G, R, A.
class RgbaMirror {
public:
    // Brings the copy up to date; the rectangle it copied as {x, y, width, height}, or null when nothing
    // was painted.
    val update(const model::PlotBitmap& bitmap) {
        const int width = bitmap.width();
        const int height = bitmap.height();
        const std::size_t count = std::size_t(width) * std::size_t(height);
        model::PixelRect damage = bitmap.takeDamage();
        if (m_pixels.size() != count) {
            m_pixels.assign(count, 0);
            damage = {0, 0, width, height};
        }
        if (bitmap.revision() == m_revision) return val::null();
        m_revision = bitmap.revision();
        if (damage.empty()) return val::null();
        const std::uint32_t* words = bitmap.bits();
        for (int y = damage.top; y < damage.bottom; ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(width);
            for (int x = damage.left; x < damage.right; ++x) {
                const std::uint32_t w = words[row + std::size_t(x)];
                m_pixels[row + std::size_t(x)] = 0xff000000u | ((w >> 16) & 0xffu) | (w & 0xff00u) | ((w & 0xffu) << 16);
            }
        }
        val rect = val::object();
        rect.set("x", damage.left);
        rect.set("y", damage.top);
        rect.set("width", damage.right - damage.left);
        rect.set("height", damage.bottom - damage.top);
        return rect;
    }

    // The bytes, as a view over the module's memory (its memory never grows, so the view stays valid).
    val pixels() const {
        return val(emscripten::typed_memory_view(m_pixels.size() * 4,
                                                 reinterpret_cast<const std::uint8_t*>(m_pixels.data())));
    }

private:
    // The RGBA copy: each word holds R, G, B, A in memory order (WebAssembly is little-endian).
    std::vector<std::uint32_t> m_pixels;
    long long m_revision = -1;
};

class WebBench {
public:
    void setDecimalSeparator(std::string separator) { m_model.setDecimalSeparator(std::move(separator)); }

    void FormCreate(int graphicsWidth, int graphicsHeight, int zoomWidth, int zoomHeight) {
        checkSize("image", graphicsWidth, graphicsHeight);
        checkSize("image", zoomWidth, zoomHeight);
        m_model.FormCreate({graphicsWidth, graphicsHeight}, {zoomWidth, zoomHeight});
    }
    void FormShow(std::string firstArgument) { m_model.FormShow(firstArgument); }
    void cbElementsChange(int entry) { m_model.cbElementsChange(entry); }
    void bbGoClick() { m_model.bbGoClick(); }
    void scbMainScroll(int position) { m_model.scbMainScroll(position); }
    int mainCursorAt(int column) const { return m_model.mainCursorAt(column); }
    int zoomCursorAt(int column) const { return m_model.zoomCursorAt(column); }
    void bbZoomClick() { m_model.bbZoomClick(); }
    void scbZoomScroll(int position) { m_model.scbZoomScroll(position); }
    void setTypeIndex(int index) { m_model.setTypeIndex(index); }
    void chooseType(int index) { m_model.chooseType(index); }
    void writeChoice(int spectrumType, bool hideTypeSelector) { m_model.writeChoice({spectrumType, hideTypeSelector}); }
    void Voltage_TrackChange(int position) { m_model.Voltage_TrackChange(position); }
    // The keys of a focused cursor: `range` 0 for the full-range plot's, 1 for the zoom's (any other
    // number is taken as the zoom's).
    void nextPlace(int range) { m_model.nextPlace(plotRange(range)); }
    void previousPlace(int range) { m_model.previousPlace(plotRange(range)); }
    void toggleSound() { m_model.toggleSound(); }
    void setSoundOption(std::string value) { m_model.setSoundOption(value); }
    void playSpectrum(int range) { m_model.playSpectrum(plotRange(range)); }
    // The tones due, as [{frequency, seconds}] (frequency 0: a rest).
    val takeTones() {
        val tones = val::array();
        for (const model::Tone& tone : m_model.takeTones()) {
            val t = val::object();
            t.set("frequency", tone.frequency);
            t.set("seconds", tone.seconds);
            tones.call<void>("push", t);
        }
        return tones;
    }

    // What a learning system keeps of the bench between sessions: {element, type, voltage, unknown,
    // plotted} (model::BenchState), and the same set up again; false, and nothing changed, for a state no
    // run could leave.
    val state() const {
        const model::BenchState s = m_model.state();
        val out = val::object();
        out.set("element", s.element);
        out.set("type", s.type);
        out.set("voltage", s.voltagePosition);
        out.set("unknown", s.unknown);
        out.set("plotted", s.plottedUnknown);
        return out;
    }
    bool restore(int element, int type, int voltage, int unknown, int plotted) {
        return m_model.restore({.element = element, .type = type, .voltagePosition = voltage, .unknown = unknown,
                                .plottedUnknown = plotted});
    }

    // What the readout shows a reading of, for the lab record: {milliAngstrom, cursor, element,
    // spectrumType, voltagePosition} (model::readingFromBench), or null before any plot.
    val reading() const {
        const std::optional<model::Reading> r = model::readingFromBench(m_model);
        if (!r) return val::null();
        val out = val::object();
        out.set("milliAngstrom", r->milliAngstrom);
        out.set("cursor", int(r->cursor));
        out.set("element", r->element);
        out.set("spectrumType", r->spectrumType);
        out.set("voltagePosition", r->voltagePosition);
        return out;
    }

    // The question of the hidden sample (form_Identify): its state with candidate `item` selected
    // {question, candidatesShown, answerEnabled, skipShown}, and the answer {skipped, chosen, right, correct}.
    val identificationView(int item) const {
        const model::IdentificationView v = model::identificationView(m_model, item);
        val out = val::object();
        out.set("question", std::string(v.question));
        out.set("candidatesShown", v.candidatesShown);
        out.set("answerEnabled", v.answerEnabled);
        out.set("skipShown", v.skipShown);
        return out;
    }
    val identifySample(int item) const {
        const model::Identification a = model::identifySample(m_model, item);
        val out = val::object();
        out.set("skipped", a.skipped);
        out.set("chosen", a.chosen);
        out.set("right", a.right);
        out.set("correct", a.correct);
        return out;
    }

    // Everything the window shows, control by control (the model's BenchView, field by field). Texts
    // that did not change since the last view are the same JavaScript strings as then.
    val view() {
        const model::BenchView& v = m_model.view();
        val out = val::object();
        out.set("typeIndex", v.typeIndex);
        out.set("typeSelectorVisible", v.typeSelectorVisible);
        out.set("entries", m_texts.entries(v.entries));
        out.set("entry", v.entry);
        out.set("zoomEnabled", v.zoomEnabled);
        out.set("voltageGroupVisible", v.voltageGroupVisible);
        out.set("voltagePosition", v.voltagePosition);
        out.set("voltageLabel", m_texts.voltageLabel(v.voltageLabel));
        out.set("readout", m_texts.readout(v.readout));
        out.set("readoutName", m_texts.readoutName(v.readoutName));
        out.set("title", m_texts.title(v.title));
        out.set("plotName", m_texts.plotName(v.plotName));
        out.set("plotHint", m_texts.plotHint(v.plotHint));
        out.set("mainBarMaximum", v.mainBarMaximum);
        out.set("mainBarPosition", v.mainBarPosition);
        out.set("mainBarEnabled", v.mainBarEnabled);
        out.set("zoomBarMaximum", v.zoomBarMaximum);
        out.set("zoomBarPosition", v.zoomBarPosition);
        out.set("zoomBarEnabled", v.zoomBarEnabled);
        out.set("xCaptionVisible", v.xCaptionVisible);
        out.set("yCaption", m_texts.yCaption(v.yCaption));
        out.set("mainCursorText", m_texts.mainCursorText(v.mainCursorText));
        out.set("zoomCursorText", m_texts.zoomCursorText(v.zoomCursorText));
        out.set("zoomName", m_texts.zoomName(v.zoomName));
        out.set("plotDescription", m_texts.plotDescription(v.plotDescription));
        out.set("zoomDescription", m_texts.zoomDescription(v.zoomDescription));
        out.set("soundOn", v.soundOn);
        return out;
    }

    // The plots' pixels, RGBA: update...() brings the copy up to the bitmap and says which rectangle
    // changed (null: none); ...Pixels() is the copy, a view over the module's memory.
    val updateGraphics() { return m_graphicsMirror.update(m_model.graphics()); }
    val updateZoom() { return m_zoomMirror.update(m_model.zoom()); }
    val graphicsPixels() const { return m_graphicsMirror.pixels(); }
    val zoomPixels() const { return m_zoomMirror.pixels(); }

private:
    static model::PlotRange plotRange(int range) { return range == 0 ? model::PlotRange::Full : model::PlotRange::Zoom; }

    model::BenchModel m_model;
    RgbaMirror m_graphicsMirror;
    RgbaMirror m_zoomMirror;
    // The view's texts as last handed to the page.
    struct {
        JsCopy<std::vector<std::string>> entries;
        JsCopy<std::string> voltageLabel, readout, readoutName, title, plotName, plotHint, yCaption,
            mainCursorText, zoomCursorText, zoomName, plotDescription, zoomDescription;
    } m_texts;
};

}  // namespace

EMSCRIPTEN_BINDINGS(xray_bench) {
    using namespace emscripten;

    // The keys of a focused cursor, for its aria-keyshortcuts.
    function("cursorKeyShortcuts", +[] { return std::string(model::BenchModel::kCursorKeyShortcuts); });
    // The y axis's caption pictures the plot kinds name, each the name of a control of the bench.
    function(
        "captionPictures", +[]() {
            val names = val::array();
            for (const std::string_view name : model::captionPictures())
                names.call<void>("push", std::string(name));
            return names;
        });

    class_<WebBench>("BenchModel")
        .constructor<>()
        .function("setDecimalSeparator", &WebBench::setDecimalSeparator)
        .function("FormCreate", &WebBench::FormCreate)
        .function("FormShow", &WebBench::FormShow)
        .function("cbElementsChange", &WebBench::cbElementsChange)
        .function("bbGoClick", &WebBench::bbGoClick)
        .function("scbMainScroll", &WebBench::scbMainScroll)
        .function("mainCursorAt", &WebBench::mainCursorAt)
        .function("zoomCursorAt", &WebBench::zoomCursorAt)
        .function("bbZoomClick", &WebBench::bbZoomClick)
        .function("scbZoomScroll", &WebBench::scbZoomScroll)
        .function("setTypeIndex", &WebBench::setTypeIndex)
        .function("chooseType", &WebBench::chooseType)
        .function("writeChoice", &WebBench::writeChoice)
        .function("Voltage_TrackChange", &WebBench::Voltage_TrackChange)
        .function("nextPlace", &WebBench::nextPlace)
        .function("previousPlace", &WebBench::previousPlace)
        .function("toggleSound", &WebBench::toggleSound)
        .function("setSoundOption", &WebBench::setSoundOption)
        .function("playSpectrum", &WebBench::playSpectrum)
        .function("takeTones", &WebBench::takeTones)
        .function("state", &WebBench::state)
        .function("restore", &WebBench::restore)
        .function("reading", &WebBench::reading)
        .function("identificationView", &WebBench::identificationView)
        .function("identifySample", &WebBench::identifySample)
        .function("view", &WebBench::view)
        .function("updateGraphics", &WebBench::updateGraphics)
        .function("updateZoom", &WebBench::updateZoom)
        .function("graphicsPixels", &WebBench::graphicsPixels)
        .function("zoomPixels", &WebBench::zoomPixels);
}
