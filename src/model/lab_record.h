// The lab record: the readings a student takes at the bench, each with what the student says it is, kept
// as a numbered table, written as CSV and carried between a learning system's sessions in a few characters
// per reading. The worked-up law is in model/lab_fit.h, the truth a reading is judged against in
// model/lab_truth.h.
//
//   model::LabRecord record;
//   auto reading = model::readingFromBench(bench);        // what the readout shows now, or nullopt
//   if (reading) record.add(*reading);                    // labelled "другое" until the student says
//   record.relabel(0, model::Feature::KEdge);
//   record.setNote(0, "first try");
//   record.remove(0);
//   std::string data = model::encodeRecord(record);       // a few characters a reading, checked
//   std::optional<model::LabRecord> back = model::decodeRecord(data);   // nullopt for a damaged one
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

class BenchModel;

// What a reading is, as the student says: an absorption edge, the short-wave limit or a characteristic
// line of an emission spectrum, or something else. Their numbers are stored in the record: only add.
enum class Feature : std::uint8_t {
    Other = 0,
    KEdge = 1,
    LEdge = 2,
    MEdge = 3,
    ShortWaveLimit = 4,
    KAlpha = 5,  // K-L2 and K-L3
    KBeta = 6,   // K-M3
    LAlpha = 7,  // L3-M5
    LBeta = 8,   // L2-M4
    LEta = 9,    // L2-M1
    LL = 10,     // L3-M1
};
inline constexpr int kFeatureCount = 11;

// The features a student may name for a spectrum (0 absorption, 1 emission), in the list's order, "другое"
// last; and the catalogue id of a feature's name.
const std::vector<Feature>& featuresFor(int spectrumType);
std::string_view featureTextId(Feature feature);

// Which cursor a reading was taken with.
enum class Cursor : std::uint8_t { Main = 0, Zoom = 1 };

// One reading. The wavelength is held as the readout showed it, in thousandths of an angstrom (the readout
// always shows three decimals); `element` is the row of the element table (1..10) of a named element, 0
// for the hidden sample, which the record never names; the voltage is the track's position (0..10) and
// matters for emission only.
struct Reading {
    std::int32_t milliAngstrom = 0;
    Cursor cursor = Cursor::Main;
    int element = 0;
    int spectrumType = 0;
    int voltagePosition = 0;
    Feature feature = Feature::Other;
    std::string note;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// The tube voltage in V at a track position, the wavelength in angstrom, the readout's text with the
// given decimal separator ("0,355"), and the element as the bench's list shows it ("Неизвестный" for 0).
int voltageAt(int voltagePosition);
double wavelength(const Reading& reading);
std::string wavelengthText(std::int32_t milliAngstrom, std::string_view separator);
std::string elementText(int element);

// The bench's readout as a reading: the wavelength it shows, the cursor last moved, the element, the
// spectrum type and the voltage of the plot that cursor stands on. nullopt before any plot, or for a
// readout the record cannot hold (beyond ±4,194.303 Å).
std::optional<Reading> readingFromBench(const BenchModel& bench);
// The readout's text as thousandths of an angstrom; nullopt for a text that is no three-decimal readout.
std::optional<std::int32_t> parseReadout(std::string_view text);

class LabRecord {
public:
    // The most readings a record holds, and the longest note in characters: enough for both works, and
    // small enough to travel in a learning system's 4,096 characters beside the rest of the state.
    static constexpr int kMaxReadings = 99;
    static constexpr int kMaxNoteCharacters = 24;

    const std::vector<Reading>& readings() const { return m_readings; }
    bool empty() const { return m_readings.empty(); }
    int size() const { return int(m_readings.size()); }

    // Adds a reading at the end; its note is cut to kMaxNoteCharacters and a feature that its spectrum does
    // not offer becomes "другое". False when the record is full.
    bool add(Reading reading);
    // The student's word on reading `index`: false (nothing changes) for an index that is no reading or a
    // feature its spectrum does not offer.
    bool relabel(int index, Feature feature);
    bool setNote(int index, std::string_view note);
    bool remove(int index);
    void clear() { m_readings.clear(); }

    friend bool operator==(const LabRecord&, const LabRecord&) = default;

private:
    std::vector<Reading> m_readings;
};

// `text` cut to at most `characters` UTF-8 characters, with control characters taken out; a broken byte
// sequence ends it.
std::string shortNote(std::string_view text, int characters);

// The record as one line of printable characters for a learning system's suspend_data: a version letter,
// the count, eight characters per reading and its note, and a check over all of it. A reading takes at most
// 8 + kMaxNoteCharacters UTF-16 units (twice as many for a note of characters beyond the BMP); 60 readings
// with notes of 24 Cyrillic letters take 1,926.
std::string encodeRecord(const LabRecord& record);
// nullopt for anything encodeRecord did not write: a wrong version, count, check or field.
std::optional<LabRecord> decodeRecord(std::string_view data);
// The length of a UTF-8 text in UTF-16 units, as a learning system counts characters.
std::size_t utf16Length(std::string_view text);

// The numbered table as the record window shows it: one row of cells per reading, in the columns of
// recordColumns() (catalogue ids).
const std::vector<std::string_view>& recordColumns();
std::vector<std::vector<std::string>> recordRows(const LabRecord& record, std::string_view separator);

// The table as CSV in the current language: a header of the columns, then one line per reading, fields
// quoted where they hold the separator, a quote or a line break; lines end with CR LF. The catalogue's
// "record.csv.separator" and "record.csv.decimal" say the separator (";" in Russian, "," in English) and
// the decimal mark. UTF-8 with a byte-order mark, so that a spreadsheet reads the Cyrillic right.
std::string recordCsv(const LabRecord& record);

}  // namespace model
