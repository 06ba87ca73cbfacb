// The lab record: readings, their labels and notes, the table, the CSV and the compact codec.
#include "model/lab_record.h"

#include <array>
#include <cstdlib>

#include "model/bench_model.h"
#include "model/catalogue.h"
#include "spectra/plots.h"

namespace model {

namespace {

constexpr int kFirstVoltage = BenchModel::kStartVoltage;
constexpr int kVoltageStep = 10400;
constexpr std::int32_t kLargestMilli = (1 << 22) - 1;  // 4,194.303 Å: far beyond any plot

// The codec's digits: 64 characters that need no escaping in JSON, a URL or a cookie.
constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kVersion = 'R';

int digitValue(char c) {
    const std::size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : int(at);
}

void putDigits(std::string& out, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) out += kDigits[(value >> (6 * i)) & 63];
}

std::optional<std::uint64_t> takeDigits(std::string_view data, std::size_t& at, int count) {
    if (at + std::size_t(count) > data.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int d = digitValue(data[at++]);
        if (d < 0) return std::nullopt;
        value = (value << 6) | std::uint64_t(d);
    }
    return value;
}

// The length of the UTF-8 sequence that begins with `lead`; 0 for a byte that begins none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The characters of a UTF-8 text as their byte spans; stops at the first broken sequence.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
        const int n = sequenceLength(static_cast<unsigned char>(text[at]));
        if (n == 0 || at + std::size_t(n) > text.size()) break;
        bool whole = true;
        for (int i = 1; i < n; ++i) whole = whole && (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
        if (!whole) break;
        out.push_back(text.substr(at, std::size_t(n)));
        at += std::size_t(n);
    }
    return out;
}

// A check over the encoded text (Fletcher's sum of its bytes), as three digits.
std::uint32_t check(std::string_view text) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : text) {
        a = (a + c) % 4093;
        b = (b + a) % 4093;
    }
    return (a * 4093 + b) % (1u << 18);
}

bool offered(int spectrumType, Feature feature) {
    for (Feature f : featuresFor(spectrumType))
        if (f == feature) return true;
    return false;
}

std::string csvField(std::string_view field, std::string_view separator) {
    if (field.find_first_of("\"\r\n") == std::string_view::npos && field.find(separator) == std::string_view::npos)
        return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

const std::vector<Feature>& featuresFor(int spectrumType) {
    static const std::vector<Feature> absorption = {Feature::KEdge, Feature::LEdge, Feature::MEdge, Feature::Other};
    static const std::vector<Feature> emission = {Feature::ShortWaveLimit, Feature::KAlpha, Feature::KBeta,
                                                  Feature::LAlpha,         Feature::LBeta,  Feature::LEta,
                                                  Feature::LL,             Feature::Other};
    static const std::vector<Feature> none = {Feature::Other};
    if (spectrumType == 0) return absorption;
    if (spectrumType == 1) return emission;
    return none;
}

std::string_view featureTextId(Feature feature) {
    static constexpr std::array<std::string_view, kFeatureCount> ids = {
        "record.feature.other",  "record.feature.k_edge",   "record.feature.l_edge", "record.feature.m_edge",
        "record.feature.limit",  "record.feature.k_alpha",  "record.feature.k_beta", "record.feature.l_alpha",
        "record.feature.l_beta", "record.feature.l_eta",    "record.feature.l_l"};
    const auto i = std::size_t(feature);
    return i < ids.size() ? ids[i] : ids[0];
}

int voltageAt(int voltagePosition) {
    return kFirstVoltage + kVoltageStep * voltagePosition;
}

double wavelength(const Reading& reading) {
    return double(reading.milliAngstrom) / 1000.0;
}

std::string wavelengthText(std::int32_t milliAngstrom, std::string_view separator) {
    const std::int64_t m = milliAngstrom;
    const std::int64_t magnitude = m < 0 ? -m : m;
    std::string decimals = std::to_string(magnitude % 1000);
    decimals.insert(0, 3 - decimals.size(), '0');
    return (m < 0 ? "-" : "") + std::to_string(magnitude / 1000) + std::string(separator) + decimals;
}

std::string elementText(int element) {
    if (element < 1 || element > spectra::kNamedElementCount) return BenchModel::unknownEntry();
    return std::string(spectra::Elements[std::size_t(element)].Name);
}

std::optional<std::int32_t> parseReadout(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Digits, one separator ("." or ","), exactly three digits.
    if (text.size() < 5) return std::nullopt;
    const std::string_view whole = text.substr(0, text.size() - 4), decimals = text.substr(text.size() - 3);
    const char separator = text[text.size() - 4];
    if (separator != '.' && separator != ',') return std::nullopt;
    if (whole.size() > 7) return std::nullopt;
    std::int64_t value = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    for (char c : decimals) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kLargestMilli) return std::nullopt;
    return std::int32_t(negative ? -value : value);
}

std::optional<Reading> readingFromBench(const BenchModel& bench) {
    const std::optional<ReadoutSource>& source = bench.readoutSource();
    if (!source) return std::nullopt;
    const std::optional<std::int32_t> milli = parseReadout(bench.view().readout);
    if (!milli) return std::nullopt;
    return Reading{.milliAngstrom = *milli,
                   .cursor = source->range == PlotRange::Zoom ? Cursor::Zoom : Cursor::Main,
                   .element = source->element,
                   .spectrumType = source->type,
                   .voltagePosition = source->voltagePosition,
                   .feature = Feature::Other,
                   .note = {}};
}

std::string shortNote(std::string_view text, int count) {
    std::string out;
    int taken = 0;
    for (std::string_view c : characters(text)) {
        if (taken == count) break;
        const unsigned char lead = static_cast<unsigned char>(c[0]);
        if (c.size() == 1 && (lead < 0x20 || lead == 0x7F)) continue;
        // C1 controls and the line and paragraph separators.
        if (c == "\u2028" || c == "\u2029" || (c.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(c[1]) < 0xA0))
            continue;
        out += c;
        ++taken;
    }
    return out;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::string_view c : characters(text)) units += c.size() == 4 ? 2 : 1;
    return units;
}

bool LabRecord::add(Reading reading) {
    if (size() >= kMaxReadings) return false;
    if (reading.element < 0 || reading.element > spectra::kNamedElementCount) return false;
    if (reading.voltagePosition < 0 || reading.voltagePosition >= BenchModel::kVoltagePositions) return false;
    if (!offered(reading.spectrumType, reading.feature)) reading.feature = Feature::Other;
    if (reading.spectrumType != 1) reading.voltagePosition = 0;  // absorption has no voltage
    reading.note = shortNote(reading.note, kMaxNoteCharacters);
    m_readings.push_back(std::move(reading));
    return true;
}

bool LabRecord::relabel(int index, Feature feature) {
    if (index < 0 || index >= size()) return false;
    Reading& r = m_readings[std::size_t(index)];
    if (!offered(r.spectrumType, feature)) return false;
    r.feature = feature;
    return true;
}

bool LabRecord::setNote(int index, std::string_view note) {
    if (index < 0 || index >= size()) return false;
    m_readings[std::size_t(index)].note = shortNote(note, kMaxNoteCharacters);
    return true;
}

bool LabRecord::remove(int index) {
    if (index < 0 || index >= size()) return false;
    m_readings.erase(m_readings.begin() + index);
    return true;
}

// Per reading seven digits (42 bits) hold the wavelength's thousandths in 22 bits (up to 4,194.303 Å), its
// sign, the cursor, the element (4 bits), the type, the voltage position (4) and the feature (4); then the
// note's length in characters (one digit) and the note as it is.
std::string encodeRecord(const LabRecord& record) {
    std::string out(1, kVersion);
    putDigits(out, std::uint64_t(record.size()), 2);
    for (const Reading& r : record.readings()) {
        const std::int64_t m = r.milliAngstrom;
        const std::uint64_t magnitude = std::uint64_t(m < 0 ? -m : m) & ((1u << 22) - 1);
        std::uint64_t bits = magnitude;
        bits = (bits << 1) | (m < 0 ? 1 : 0);
        bits = (bits << 1) | std::uint64_t(r.cursor);
        bits = (bits << 4) | std::uint64_t(r.element);
        bits = (bits << 1) | std::uint64_t(r.spectrumType & 1);
        bits = (bits << 4) | std::uint64_t(r.voltagePosition);
        bits = (bits << 4) | std::uint64_t(r.feature);
        putDigits(out, bits, 7);
        const std::vector<std::string_view> note = characters(r.note);
        putDigits(out, note.size(), 1);
        for (std::string_view c : note) out += c;
    }
    putDigits(out, check(out), 3);
    return out;
}

std::optional<LabRecord> decodeRecord(std::string_view data) {
    if (data.size() < 6 || data[0] != kVersion) return std::nullopt;
    const std::string_view body = data.substr(0, data.size() - 3);
    std::size_t at = data.size() - 3;
    const std::optional<std::uint64_t> sum = takeDigits(data, at, 3);
    if (!sum || *sum != check(body)) return std::nullopt;
    at = 1;
    const std::optional<std::uint64_t> count = takeDigits(body, at, 2);
    if (!count || *count > std::uint64_t(LabRecord::kMaxReadings)) return std::nullopt;
    LabRecord record;
    for (std::uint64_t i = 0; i < *count; ++i) {
        std::optional<std::uint64_t> bits = takeDigits(body, at, 7);
        const std::optional<std::uint64_t> length = takeDigits(body, at, 1);
        if (!bits || !length || *length > std::uint64_t(LabRecord::kMaxNoteCharacters)) return std::nullopt;
        Reading r;
        const auto take = [&](int width) {
            const std::uint64_t v = *bits & ((std::uint64_t(1) << width) - 1);
            *bits >>= width;
            return int(v);
        };
        const int feature = take(4), voltage = take(4), type = take(1), element = take(4), cursor = take(1),
                  negative = take(1), magnitude = take(22);
        if (feature >= kFeatureCount || voltage >= BenchModel::kVoltagePositions ||
            element > spectra::kNamedElementCount)
            return std::nullopt;
        r.milliAngstrom = negative ? -magnitude : magnitude;
        r.cursor = Cursor(cursor);
        r.element = element;
        r.spectrumType = type;
        r.voltagePosition = voltage;
        r.feature = Feature(feature);
        if (!offered(type, r.feature) || (type == 0 && voltage != 0)) return std::nullopt;
        const std::vector<std::string_view> rest = characters(body.substr(at));
        if (rest.size() < *length) return std::nullopt;
        for (std::uint64_t k = 0; k < *length; ++k) {
            r.note += rest[k];
            at += rest[k].size();
        }
        if (shortNote(r.note, LabRecord::kMaxNoteCharacters) != r.note) return std::nullopt;
        record.add(std::move(r));
    }
    if (at != body.size()) return std::nullopt;
    return record;
}

const std::vector<std::string_view>& recordColumns() {
    static const std::vector<std::string_view> columns = {
        "record.column.number",  "record.column.wavelength", "record.column.cursor", "record.column.element",
        "record.column.spectrum", "record.column.voltage",   "record.column.feature", "record.column.note"};
    return columns;
}

std::vector<std::vector<std::string>> recordRows(const LabRecord& record, std::string_view separator) {
    std::vector<std::vector<std::string>> rows;
    int number = 0;
    for (const Reading& r : record.readings()) {
        rows.push_back({std::to_string(++number), wavelengthText(r.milliAngstrom, separator),
                        text(r.cursor == Cursor::Zoom ? "record.cursor.zoom" : "record.cursor.main"),
                        elementText(r.element),
                        text(r.spectrumType == 1 ? "record.spectrum.emission" : "record.spectrum.absorption"),
                        r.spectrumType == 1 ? std::to_string(voltageAt(r.voltagePosition)) : std::string(),
                        text(featureTextId(r.feature)), r.note});
    }
    return rows;
}

std::string recordCsv(const LabRecord& record) {
    const std::string& separator = text("record.csv.separator");
    const std::string& decimal = text("record.csv.decimal");
    std::string out = "\xEF\xBB\xBF";
    const auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) out += separator;
            out += csvField(fields[i], separator);
        }
        out += "\r\n";
    };
    std::vector<std::string> header;
    for (std::string_view id : recordColumns()) header.push_back(text(id));
    line(header);
    for (const std::vector<std::string>& row : recordRows(record, decimal)) line(row);
    return out;
}

}  // namespace model
