// The lab record as the web page sees it: the readings, the student's word on each, the table's rows, the
// law worked up from them with its plot as RGBA bytes, the CSV and the compact text the page keeps in the
// browser's storage. The page decides nothing: it hands each action to the record and shows what it says.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/lab_fit.h"
#include "model/lab_record.h"
#include "model/lab_truth.h"
#include "model/bench_model.h"
#include "model/sample_seed.h"
#include "spectra/canvas.h"

using emscripten::val;

namespace {

class WebRecord {
public:
    // A reading as the bench's reading() gives it; false when the record is full or the reading is none.
    bool add(val reading) {
        if (reading.isNull() || reading.isUndefined()) return false;
        return m_record.add({.milliAngstrom = reading["milliAngstrom"].as<int>(),
                             .cursor = reading["cursor"].as<int>() == 1 ? model::Cursor::Zoom : model::Cursor::Main,
                             .element = reading["element"].as<int>(),
                             .spectrumType = reading["spectrumType"].as<int>(),
                             .voltagePosition = reading["voltagePosition"].as<int>(),
                             .feature = model::Feature::Other,
                             .note = {}});
    }
    int size() const { return m_record.size(); }
    // The student's word on reading `index`: item `item` of features(index).
    bool relabel(int index, int item) {
        if (index < 0 || index >= m_record.size()) return false;
        const auto& features = model::featuresFor(m_record.readings()[std::size_t(index)].spectrumType);
        if (item < 0 || item >= int(features.size())) return false;
        return m_record.relabel(index, features[std::size_t(item)]);
    }
    bool setNote(int index, std::string note) { return m_record.setNote(index, note); }
    std::string note(int index) const {
        return index >= 0 && index < m_record.size() ? m_record.readings()[std::size_t(index)].note : std::string();
    }
    bool remove(int index) { return m_record.remove(index); }
    void clear() { m_record.clear(); }
    // The items of the list of what reading `index` may be, and the one chosen: {items, index}.
    val features(int index) const {
        val out = val::object();
        val items = val::array();
        int chosen = -1;
        if (index >= 0 && index < m_record.size()) {
            const model::Reading& r = m_record.readings()[std::size_t(index)];
            const auto& features = model::featuresFor(r.spectrumType);
            for (std::size_t i = 0; i < features.size(); ++i) {
                items.call<void>("push", model::text(model::featureTextId(features[i])));
                if (features[i] == r.feature) chosen = int(i);
            }
        }
        out.set("items", items);
        out.set("index", chosen);
        return out;
    }
    // The table's rows, each an array of cells in the columns of the window's grid.
    val rows(std::string separator) const {
        val out = val::array();
        for (const std::vector<std::string>& row : model::recordRows(m_record, separator)) {
            val cells = val::array();
            for (const std::string& cell : row) cells.call<void>("push", cell);
            out.call<void>("push", cells);
        }
        return out;
    }
    std::string csv() const { return model::recordCsv(m_record); }
    std::string encode() const { return model::encodeRecord(m_record); }
    // Takes the record `data` holds; false, and nothing changed, for a damaged one.
    bool decode(std::string data) {
        std::optional<model::LabRecord> record = model::decodeRecord(data);
        if (!record) return false;
        m_record = std::move(*record);
        return true;
    }
    // The law of spectrum type `type` worked up: {text, plotText}, and its plot drawn for lawPixels().
    val law(int type, std::string separator) {
        const model::LawFit fit = model::lawFit(m_record, model::lawOfSpectrum(type));
        spectra::Bitmap bitmap(model::kLawPlotWidth, model::kLawPlotHeight);
        model::drawLaw(fit, bitmap);
        m_pixels.resize(std::size_t(bitmap.width() * bitmap.height()));
        for (std::size_t i = 0; i < m_pixels.size(); ++i) {
            const std::uint32_t w = bitmap.bits()[i];
            m_pixels[i] = 0xff000000u | ((w >> 16) & 0xffu) | (w & 0xff00u) | ((w & 0xffu) << 16);
        }
        val out = val::object();
        out.set("text", model::lawText(fit, separator));
        out.set("plotText", model::lawPlotText(fit, separator));
        return out;
    }
    // The record as a learning system's interactions, judged against the hidden sample that the seed
    // `plottedSeed` (the bench's state's `plotted`) stands for: [{id, response, right, result}]. For the
    // bench's end only: they name true values and the hidden sample.
    val interactions(int work, double plottedSeed) const {
        const int sample = model::sampleOfSeed(std::uint32_t(plottedSeed), model::BenchModel::hiddenSampleCount());
        const int hidden = sample < 0 ? 0 : model::BenchModel::firstHiddenSample() + sample;
        val out = val::array();
        for (const model::RecordInteraction& i : model::recordInteractions(m_record, work, hidden)) {
            val item = val::object();
            item.set("id", i.id);
            item.set("response", i.response);
            item.set("right", i.right);
            item.set("result", i.result);
            out.call<void>("push", item);
        }
        return out;
    }
    // The law's plot as RGBA bytes (kLawPlotWidth × kLawPlotHeight), as law() last drew it.
    val lawPixels() const {
        return val(emscripten::typed_memory_view(m_pixels.size() * 4,
                                                 reinterpret_cast<const std::uint8_t*>(m_pixels.data())));
    }

private:
    model::LabRecord m_record;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace

EMSCRIPTEN_BINDINGS(xray_record) {
    using namespace emscripten;
    class_<WebRecord>("LabRecord")
        .constructor<>()
        .function("add", &WebRecord::add)
        .function("size", &WebRecord::size)
        .function("relabel", &WebRecord::relabel)
        .function("setNote", &WebRecord::setNote)
        .function("note", &WebRecord::note)
        .function("remove", &WebRecord::remove)
        .function("clear", &WebRecord::clear)
        .function("features", &WebRecord::features)
        .function("rows", &WebRecord::rows)
        .function("csv", &WebRecord::csv)
        .function("encode", &WebRecord::encode)
        .function("decode", &WebRecord::decode)
        .function("law", &WebRecord::law)
        .function("lawPixels", &WebRecord::lawPixels)
        .function("interactions", &WebRecord::interactions);
}
