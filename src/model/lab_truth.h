// Where each feature truly lies and where the bench's cursors read it: the absorption edges of an element,
// the short-wave limit and the characteristic lines of its tube at a voltage. The plots are drawn as the
// bench draws them (its panes' sizes, its routines, its cursor formulas) into bitmaps of their own, and the
// core's scales are put back afterwards, so that the bench's cursors read on as before. The judge of a
// reading and the instructor's answer key both come from here; nothing of it is shown to the student.
//
//   for (const model::FeatureTruth& t : model::featureTruths(4, 0, 0)) ...   // Pd's absorption edges
//   model::judge(reading, hiddenRow);                                        // Right, Wrong or NotJudged
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/lab_record.h"

namespace model {

// Where a cursor reads a feature: its readout in thousandths of an angstrom and one cursor step there in
// angstrom. nullopt (in FeatureTruth) when the plot does not reach the feature.
struct CursorTruth {
    std::int32_t milliAngstrom = 0;
    double step = 0;
    friend bool operator==(const CursorTruth&, const CursorTruth&) = default;
};

struct FeatureTruth {
    Feature feature = Feature::Other;
    // Which edge (1 K, 2..4 L1..L3, 5..9 M1..M5) or line (0..6 of the emission model's table); -1 for the
    // short-wave limit.
    int index = -1;
    std::string name;  // "K", "L1", ..., "K-L3", "λmin"
    double exact = 0;  // angstrom, where the model puts it
    std::optional<CursorTruth> main;
    std::optional<CursorTruth> zoom;
};

// The features of `element` (1..16) in spectrum `spectrumType` (0 absorption: the edges the table gives;
// 1 emission at voltage position `voltagePosition`: the short-wave limit, then the lines present).
std::vector<FeatureTruth> featureTruths(int element, int spectrumType, int voltagePosition);

// The half-width of a readout's last unit at `milliAngstrom` for a cursor: what rounding to the readout
// adds to the cursor's step.
double readoutHalfUnit(std::int32_t milliAngstrom, Cursor cursor);

enum class Judgement { NotJudged, Right, Wrong };
// A labelled reading against the truth of its feature for its element and voltage: right when it lies
// within one step of its cursor (plus the readout's rounding) of where that cursor reads the feature (of
// any of them, for a feature with several: the L edges, Kα). "другое" is not judged, nor a reading of the
// hidden sample when `hiddenElement` (its row, 11..16) is 0.
Judgement judge(const Reading& reading, int hiddenElement);

// The instructor's key: every element's edges, the short-wave limit at each voltage step and the lines, as
// CSV (comma-separated, decimal point): element, Z, hidden (yes/no), spectrum, voltage, feature, exact
// wavelength, the main cursor's reading and step, the zoom cursor's reading and step.
std::string answerKeyCsv();

}  // namespace model

namespace model {

// The record as a learning system's interactions, reported once the bench has ended (they name true values
// and, judged, the hidden sample): one per reading, then the derived values of the work's law.
//   id        a reading: "work1_reading3_Zr_K", "work1_reading5_unknown_K", "work2_reading2_Cu_25kV_lmin"
//             (work, number in the table, element symbol or "unknown", for emission the voltage, the
//             feature the student named: K, L, M, lmin, Ka, Kb, La, Lb, Leta, Ll, other); the law's values:
//             "work1_law_slope", "work1_law_screening", "work1_law_Z", "work2_law_planck_e-34"
//   response  the wavelength as read in Å with a decimal point ("0.355"); the law's values in their
//             units (slope Å^-1/2, h in 1e-34 J s)
//   right     where that cursor reads the feature (the nearest of several), the hidden sample's Z, the
//             accepted h; empty when there is none
//   result    "correct", "wrong" or "neutral" (not judged: "другое", a slope, a screening constant, h)
struct RecordInteraction {
    std::string id;
    std::string response;
    std::string right;
    std::string result;
    friend bool operator==(const RecordInteraction&, const RecordInteraction&) = default;
};
// `work` the work's number (0, 1); `hiddenElement` the hidden sample's row (11..16) or 0 when none was
// plotted.
std::vector<RecordInteraction> recordInteractions(const LabRecord& record, int work, int hiddenElement);

}  // namespace model
