// The bench's decisions: the element rule, the two spectrum types, the cursors and their readouts.
#include "model/bench_model.h"

#include <algorithm>
#include <cctype>

#include "model/catalogue.h"
#include "model/plot_kinds.h"
#include "model/random_source.h"
#include "model/sample_seed.h"
#include "spectra/plots.h"
#include "spectra/readout.h"

namespace model {

namespace {

constexpr int kFirstVoltage = BenchModel::kStartVoltage;  // V at track position 0
constexpr int kVoltageStep = 10400;   // V per track position
// The hidden samples are the rows of the element table after the named ones: elements 11..16.
constexpr int kHiddenSampleFirst = spectra::kNamedElementCount + 1;
constexpr int kHiddenSampleCount = spectra::kElementCount - spectra::kNamedElementCount;
// The x axis's scale ends 15 pixels short of a plot's right edge (the y axis stands 10 pixels in), and a
// zoomed plot spans 0.1 angstrom either side of its centre.
constexpr int kPlotRightMargin = 25;
constexpr long double kZoomHalfWidth = 0.1L;

// The list sorts as the designed one did: ignoring case. The symbols are Latin and the hidden entry is
// Cyrillic, whose UTF-8 bytes all lie above ASCII, so Latin entries come first.
bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// A list entry and the row of the element table it stands for (0: the hidden sample's entry).
struct ListEntry {
    std::string text;
    int element;
};

// Inserted after every entry it does not sort before, as a sorted list adds an entry.
void addSorted(std::vector<ListEntry>& list, ListEntry entry) {
    auto at = std::upper_bound(list.begin(), list.end(), entry, [](const ListEntry& e, const ListEntry& x) {
        return lessIgnoringCase(e.text, x.text);
    });
    list.insert(at, std::move(entry));
}

std::string voltageLabel(std::int32_t voltage) {
    return format("bench.voltage.value", {{"voltage", std::to_string(voltage)}});
}

std::string readoutName(const std::string& readout) {
    return format("bench.wavelength.name", {{"value", readout}});
}

// What a screen reader says of a cursor: the reading, and the curve's height and what it does there.
std::string cursorText(const std::string& reading, const CurveReading& curve, int offset) {
    const std::optional<int> percent = curve.heightPercent(offset);
    const std::string height =
        percent ? format("bench.cursor.height", {{"percent", std::to_string(*percent)}}) : text("bench.cursor.no_curve");
    std::string_view feature;
    switch (curve.featureAt(offset)) {
        case CurveFeature::SteepRise: feature = "bench.cursor.rise"; break;
        case CurveFeature::SteepFall: feature = "bench.cursor.fall"; break;
        case CurveFeature::Peak: feature = "bench.cursor.peak"; break;
        case CurveFeature::Limit: feature = "bench.cursor.limit"; break;
        case CurveFeature::None: break;
    }
    if (feature.empty()) return format("bench.cursor.value", {{"wavelength", reading}, {"curve", height}});
    return format("bench.cursor.value.feature",
                  {{"wavelength", reading}, {"curve", height}, {"feature", text(feature)}});
}

}  // namespace

const std::string& BenchModel::unknownEntry() {
    return text("bench.unknown_entry");
}

const std::string& BenchModel::cursorKeys() {
    return text("bench.cursor.keys");
}

const std::string& BenchModel::absorptionHint() {
    return text(plotKind(SpectrumKind::Absorption, PlotRange::Full).hint);
}

const std::string& BenchModel::emissionHint() {
    return text(plotKind(SpectrumKind::Emission, PlotRange::Full).hint);
}

BenchModel::BenchModel() {
    m_view.plotHint = absorptionHint();
    m_view.voltageLabel = voltageLabel(kFirstVoltage);
    m_view.readoutName = readoutName(m_view.readout);
    m_view.plotName = text("bench.spectrum.name");
}

void BenchModel::FormCreate(ImageSize graphics, ImageSize zoom) {
    model::randomSource().reseedFromClock();

    // The named rows of the element table by their symbols, and the hidden sample's entry; each entry
    // keeps its row beside its text.
    std::vector<ListEntry> list;
    for (int row = 1; row <= spectra::kNamedElementCount; ++row)
        addSorted(list, {std::string(spectra::Elements[std::size_t(row)].Name), row});
    addSorted(list, {unknownEntry(), 0});
    m_view.entries.clear();
    m_entryElements.clear();
    for (ListEntry& e : list) {
        m_view.entries.push_back(std::move(e.text));
        m_entryElements.push_back(e.element);
    }
    m_view.entry = 0;  // the handler runs for the user's selections only
    // In a language whose word for the hidden sample sorts first, the list opens on it: it is drawn now,
    // as a selection would draw it, or "Получить" would have no element to plot.
    if (hiddenSampleSelected()) drawUnknown();

    m_main.create(graphics);
    m_zoomPane.create(zoom);
    showBars();

    m_voltage = kFirstVoltage;
    m_mainSource = m_zoomSource = m_readoutSource = std::nullopt;
}

void BenchModel::FormShow(std::string_view firstArgument) {
    // The command line has the last word over the work chosen at start-up.
    if (firstArgument == "-1") {
        setTypeIndex(1);
        hideTypeSelector();
    } else if (firstArgument == "-12") {
        setTypeIndex(0);
    }
}

const std::string& BenchModel::entryText() const {
    static const std::string none;
    if (m_view.entry < 0 || m_view.entry >= int(m_view.entries.size())) return none;
    return m_view.entries[std::size_t(m_view.entry)];
}

int BenchModel::entryElement() const {
    if (m_view.entry < 0 || m_view.entry >= int(m_entryElements.size())) return -1;
    return m_entryElements[std::size_t(m_view.entry)];
}

bool BenchModel::hiddenSampleSelected() const {
    return entryElement() == 0;
}

std::uint8_t BenchModel::currentElement() const {
    if (hiddenSampleSelected()) return m_unknownElement;
    return std::uint8_t(std::max(0, entryElement()));
}

const PlotKind& BenchModel::kind(PlotRange range) const {
    return plotKind(SpectrumKind(m_view.typeIndex), range);
}

long double BenchModel::cursorWavelength() const {
    return cursorWavelength(m_main.cursor());
}

long double BenchModel::cursorWavelength(int offset) const {
    // The formula of the type selected now, on the scale of the last full-range plot.
    return kind(PlotRange::Full)
        .cursorWavelength(
            {.offset = spectra::extended(offset), .scale = m_main.scale().value_or(spectra::PlotScale{})});
}

std::string BenchModel::readout(long double wavelength, int significantDigits) const {
    return spectra::FormatReadout(wavelength, significantDigits, m_separator);
}

void BenchModel::setReadout(std::string text) {
    m_view.readout = std::move(text);
    m_view.readoutName = readoutName(m_view.readout);
}

long double BenchModel::zoomCursorWavelength() const {
    // The zoom bar's range spans the 0.2 angstrom around the main cursor's present wavelength.
    return kind(PlotRange::Zoom)
        .cursorWavelength({.offset = spectra::extended(m_main.cursor()),
                           .zoomOffset = spectra::extended(m_zoomPane.cursor()),
                           .zoomRange = spectra::extended(m_zoomPane.barMaximum()),
                           .scale = m_main.scale().value_or(spectra::PlotScale{})});
}

std::string BenchModel::reading(PlotRange range) const {
    return range == PlotRange::Full ? readout(cursorWavelength(), 3) : readout(zoomCursorWavelength(), 5);
}

void BenchModel::showBars() {
    m_view.mainBarMaximum = m_main.barMaximum();
    m_view.mainBarPosition = m_main.cursor();
    m_view.mainBarEnabled = m_main.barEnabled();
    m_view.zoomBarMaximum = m_zoomPane.barMaximum();
    m_view.zoomBarPosition = m_zoomPane.cursor();
    m_view.zoomBarEnabled = m_zoomPane.barEnabled();
}

void BenchModel::describeCursors() {
    for (const auto& [range, text] : {std::pair{PlotRange::Full, &BenchView::mainCursorText},
                                      std::pair{PlotRange::Zoom, &BenchView::zoomCursorText}}) {
        const PlotPane& p = pane(range);
        if (p.barEnabled()) m_view.*text = cursorText(reading(range), p.curve(), p.cursor());
    }
}

void BenchModel::soundCursor(PlotRange range) {
    if (!m_view.soundOn) return;
    const std::optional<int> percent = curve(range).heightPercent(pane(range).cursor());
    if (percent) m_tones.push_back({toneFrequency(*percent), kMoveToneSeconds});
}

void BenchModel::selectEntry(int entry) {
    if (entry < 0 || entry >= int(m_view.entries.size())) return;
    m_view.entry = entry;
}

void BenchModel::cbElementsChange(int entry) {
    if (entry < 0 || entry >= int(m_view.entries.size())) return;
    m_view.entry = entry;
    m_view.zoomEnabled = false;
    // Each selection of the hidden sample draws it anew; the plots, the title and the readout stay.
    if (hiddenSampleSelected()) drawUnknown();
}

void BenchModel::bbGoClick() {
    // "Увеличить" is enabled for the element and type now selected, even if the plot then fails.
    m_view.zoomEnabled = true;
    const PlotKind& plot = kind(PlotRange::Full);
    if (!m_main.plot(plot, {.element = currentElement(), .voltage = std::uint32_t(m_voltage)})) return;
    if (hiddenSampleSelected()) {
        m_plottedUnknown = m_unknownElement;
        m_plottedSeed = m_unknownSeed;
    }

    m_mainSource = m_readoutSource = plotSource(PlotRange::Full);
    setReadout(reading(PlotRange::Full));
    m_view.title = format(plot.title, {{"element", entryText()}, {"voltage", std::to_string(m_voltage)}});
    m_view.plotName = format("bench.spectrum.name.titled", {{"title", m_view.title}});
    m_view.yCaption = std::string(plot.captionPicture);
    m_view.plotDescription = format(
        plot.description, {{"from", readout(cursorWavelength(0), 3)},
                           {"to", readout(cursorWavelength(graphics().width() - kPlotRightMargin), 3)}});
    showBars();
    m_view.xCaptionVisible = true;
    describeCursors();
}

void BenchModel::scroll(PlotRange range, int position) {
    if (!pane(range).scroll(position)) return;
    showBars();
    m_readoutSource = range == PlotRange::Full ? m_mainSource : m_zoomSource;
    setReadout(reading(range));
    describeCursors();
    soundCursor(range);
}

void BenchModel::scbMainScroll(int position) {
    scroll(PlotRange::Full, position);
}

int BenchModel::mainCursorAt(int column) const {
    return m_main.cursorAt(column);
}

int BenchModel::zoomCursorAt(int column) const {
    return m_zoomPane.cursorAt(column);
}

void BenchModel::bbZoomClick() {
    // A zoom is centred by the scale of a full-range plot; without one there is nothing to enlarge.
    if (!m_view.zoomEnabled || !m_main.scale()) return;
    const PlotInputs inputs{.element = currentElement(),
                            .voltage = std::uint32_t(m_voltage),
                            .centre = spectra::single(cursorWavelength())};
    const PlotKind& zoomed = kind(PlotRange::Zoom);
    if (!m_zoomPane.plot(zoomed, inputs)) return;
    m_zoomSource = plotSource(PlotRange::Zoom);
    const std::string centre = readout(inputs.centre, 3);
    m_view.zoomName = format("bench.zoom_spectrum.name.titled", {{"element", entryText()}, {"centre", centre}});
    m_view.zoomDescription =
        format(zoomed.description, {{"from", readout(spectra::extended(inputs.centre) - kZoomHalfWidth, 3)},
                                    {"to", readout(spectra::extended(inputs.centre) + kZoomHalfWidth, 3)}});
    // The zoom cursor keeps its offset from plot to plot.
    showBars();
    describeCursors();
}

void BenchModel::scbZoomScroll(int position) {
    scroll(PlotRange::Zoom, position);
}

void BenchModel::rg_TypeClick() {
    const PlotKind& plot = kind(PlotRange::Full);
    m_view.voltageGroupVisible = plot.usesVoltage;
    m_view.plotHint = text(plot.hint);
    // The plots, title, captions and cursors stay until the next plot; only the zoom must wait for one.
    m_view.zoomEnabled = false;
}

void BenchModel::setTypeIndex(int index) {
    if (index < 0 || index >= spectrumCount()) return;  // the type selector's items: the spectra
    if (index == m_view.typeIndex) return;  // set to the value it has: no handler runs
    m_view.typeIndex = index;
    rg_TypeClick();
}

void BenchModel::chooseType(int index) {
    // A hidden selector takes no clicks.
    if (!m_view.typeSelectorVisible) return;
    setTypeIndex(index);
}

void BenchModel::hideTypeSelector() {
    m_view.typeSelectorVisible = false;
}

void BenchModel::writeChoice(const WorkChoice& choice) {
    setTypeIndex(choice.spectrumType);
    if (choice.hideTypeSelector) hideTypeSelector();
}

bool BenchModel::isHiddenSample(int element) {
    return element >= kHiddenSampleFirst && element < kHiddenSampleFirst + kHiddenSampleCount;
}

int BenchModel::firstHiddenSample() {
    return kHiddenSampleFirst;
}

int BenchModel::hiddenSampleCount() {
    return kHiddenSampleCount;
}

BenchState BenchModel::state() const {
    return {.element = hiddenSampleSelected() ? 0 : int(currentElement()),
            .type = m_view.typeIndex,
            .voltagePosition = m_view.voltagePosition,
            .unknown = int(m_unknownSeed),
            .plottedUnknown = int(m_plottedSeed)};
}

ReadoutSource BenchModel::plotSource(PlotRange range) const {
    const bool hidden = hiddenSampleSelected();
    return {.range = range,
            .element = hidden ? 0 : int(currentElement()),
            .type = m_view.typeIndex,
            .voltagePosition = m_view.voltagePosition};
}

bool BenchModel::restore(const BenchState& state) {
    const auto sampleOrNone = [](int seed) {
        return seed == 0 || (seed > 0 && sampleOfSeed(std::uint32_t(seed), kHiddenSampleCount) >= 0);
    };
    if (state.type < 0 || state.type >= spectrumCount()) return false;
    if (state.voltagePosition < 0 || state.voltagePosition >= kVoltagePositions) return false;
    if (!sampleOrNone(state.unknown) || !sampleOrNone(state.plottedUnknown)) return false;
    int entry = -1;
    for (std::size_t i = 0; i < m_entryElements.size(); ++i)
        if (m_entryElements[i] == state.element) entry = int(i);
    if (entry < 0) return false;
    // The hidden sample's entry needs a sample to plot.
    if (state.element == 0 && state.unknown == 0) return false;

    m_view.entry = entry;
    setTypeIndex(state.type);
    m_view.voltagePosition = state.voltagePosition;
    m_voltage = kFirstVoltage + kVoltageStep * state.voltagePosition;
    m_view.voltageLabel = voltageLabel(m_voltage);
    const auto elementOf = [](int seed) {
        return seed == 0 ? std::uint8_t(0)
                         : std::uint8_t(kHiddenSampleFirst + sampleOfSeed(std::uint32_t(seed), kHiddenSampleCount));
    };
    m_unknownSeed = std::uint32_t(state.unknown);
    m_unknownElement = elementOf(state.unknown);
    m_plottedSeed = std::uint32_t(state.plottedUnknown);
    m_plottedUnknown = elementOf(state.plottedUnknown);
    return true;
}

void BenchModel::drawUnknown() {
    const int sample = int(model::randomSource().below(kHiddenSampleCount));
    m_unknownElement = std::uint8_t(kHiddenSampleFirst + sample);
    m_unknownSeed = newSampleSeed(sample, kHiddenSampleCount);
}

void BenchModel::Voltage_TrackChange(int position) {
    // The track bar lies in the voltage group, which absorption hides.
    if (!m_view.voltageGroupVisible) return;
    // The new voltage is used by the next plot; the plots shown keep theirs.
    m_view.voltagePosition = std::clamp(position, 0, kVoltagePositions - 1);
    m_voltage = kFirstVoltage + kVoltageStep * m_view.voltagePosition;
    m_view.voltageLabel = voltageLabel(m_voltage);
}

void BenchModel::nextPlace(PlotRange range) {
    if (const std::optional<int> to = pane(range).nextPlace()) scroll(range, *to);
}

void BenchModel::previousPlace(PlotRange range) {
    if (const std::optional<int> to = pane(range).previousPlace()) scroll(range, *to);
}

void BenchModel::toggleSound() {
    setSound(!m_view.soundOn);
}

void BenchModel::setSound(bool on) {
    m_view.soundOn = on;
    if (!on) m_tones.clear();
}

void BenchModel::setSoundOption(std::string_view value) {
    setSound(value == "on");
}

void BenchModel::playSpectrum(PlotRange range) {
    const CurveReading& reading = curve(range);
    if (!m_view.soundOn || reading.offsets() == 0) return;
    const double seconds = kSweepSeconds / reading.offsets();
    for (int offset = 0; offset < reading.offsets(); ++offset) {
        const std::optional<int> percent = reading.heightPercent(offset);
        m_tones.push_back({percent ? toneFrequency(*percent) : 0.0, seconds});
    }
}

std::vector<Tone> BenchModel::takeTones() {
    std::vector<Tone> tones;
    tones.swap(m_tones);
    return tones;
}

}  // namespace model
