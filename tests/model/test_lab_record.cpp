// The lab record: readings taken from the bench, relabelled and deleted; the two laws worked up from them
// against figures worked by hand; the judge one cursor step either side of its tolerance; the codec that
// carries the record in a learning system's 4,096 characters; the CSV in both languages; the record's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/bench_model.h"
#include "model/catalogue.h"
#include "model/lab_fit.h"
#include "model/lab_record.h"
#include "model/lab_truth.h"
#include "model/random_source.h"
#include "model/windows.h"
#include "spectra/plots.h"
#include "support/scripted_random.h"

namespace {

using model::Cursor;
using model::Feature;
using model::LabRecord;
using model::Reading;

// Element rows of the table.
constexpr int kCa = 1, kFe = 2, kPd = 4, kBa = 6, kPt = 8;
constexpr int kZr = 12, kNd = 13;

Reading absorption(int element, std::int32_t milli, Feature feature = Feature::KEdge, Cursor cursor = Cursor::Main) {
    return {.milliAngstrom = milli, .cursor = cursor, .element = element, .spectrumType = 0, .voltagePosition = 0,
            .feature = feature, .note = {}};
}
Reading emission(int element, int position, std::int32_t milli, Feature feature = Feature::ShortWaveLimit,
                 Cursor cursor = Cursor::Main) {
    return {.milliAngstrom = milli, .cursor = cursor, .element = element, .spectrumType = 1,
            .voltagePosition = position, .feature = feature, .note = {}};
}

// The K edge as the core puts it, 1.239e-6 eV m / E, in thousandths of an angstrom as a readout shows it.
std::int32_t kEdgeMilli(int element) {
    return std::int32_t(std::lround(12390.0 / spectra::Elements[std::size_t(element)].Energy[1] * 1000));
}

TEST(LabFit, MoseleysLineFromFiveKEdgesAndTheHiddenSamplesZ) {
    // K edges (12390 / E_K Å, to the readout's 0.001 Å) and √(1/λ):
    //   Ca Z=20 3.061 → 0.571569   Fe Z=26 1.741 → 0.757880   Pd Z=46 0.509 → 1.401655
    //   Ba Z=56 0.331 → 1.738145   Pt Z=78 0.158 → 2.515773
    // mean Z = 226/5 = 45.2, mean y = 6.985022/5 = 1.3970044
    // Sxx = Σ(Z − 45.2)² = 635.04 + 368.64 + 0.64 + 116.64 + 1075.84 = 2196.8
    // Sxy = Σ(Z − 45.2)(y − 1.3970044) = 73.455816
    // slope a = 73.455816 / 2196.8 = 0.0334376 Å^-1/2; intercept = 1.3970044 − 45.2 a = −0.1143771
    // σ = 0.1143771 / 0.0334376 = 3.4206
    LabRecord record;
    for (int e : {kCa, kFe, kPd, kBa, kPt}) ASSERT_TRUE(record.add(absorption(e, kEdgeMilli(e))));
    EXPECT_EQ(kEdgeMilli(kCa), 3061);
    EXPECT_EQ(kEdgeMilli(kPt), 158);
    // A reading of another feature or of the other spectrum takes no part.
    record.add(absorption(kPd, 3900, Feature::LEdge));
    record.add(emission(kPd, 3, 300));

    model::LawFit fit = model::lawFit(record, model::Law::Moseley);
    EXPECT_EQ(fit.points.size(), 5u);
    EXPECT_EQ(fit.needed, 0);
    EXPECT_TRUE(fit.hiddenNeeded);
    ASSERT_TRUE(fit.slope && fit.screening);
    EXPECT_NEAR(*fit.slope, 0.0334376, 5e-7);
    EXPECT_NEAR(*fit.intercept, -0.1143771, 5e-7);
    EXPECT_NEAR(*fit.screening, 3.4206, 5e-4);
    EXPECT_FALSE(fit.impliedZ);
    EXPECT_EQ(model::lawText(fit, ","),
              "Наклон √(1/λ) от Z: 0,03344 Å^-1/2\nПостоянная экранирования σ = 3,42\n"
              "Для неизвестного образца запишите его K-край");

    // The hidden sample Nd (Z=60): K edge 12390 / 43575 = 0.284 Å, √(1/0.284) = 1.876467,
    // Z = 1.876467 / 0.0334376 + 3.4206 = 59.54 → 60, Nd. Zr (Z=40): 0.688 Å → 1.205607 → 39.48, which
    // rounds to 39, Y: the line through five points places Zr half a unit short, and the window says so.
    for (const auto& [row, z, symbol] : {std::tuple{kNd, 59.539, "Nd"}, std::tuple{kZr, 39.476, "Y"}}) {
        LabRecord withHidden = record;
        withHidden.add(absorption(0, kEdgeMilli(row)));
        fit = model::lawFit(withHidden, model::Law::Moseley);
        ASSERT_TRUE(fit.impliedZ);
        EXPECT_NEAR(*fit.impliedZ, z, 1e-3);
        EXPECT_EQ(fit.nearestElement, symbol);
    }
}

TEST(LabFit, PlanckConstantFromThreeShortWaveLimits) {
    // λmin = 12398.5 V·Å / U, to the readout's 0.001 Å: 11000 V → 1.127, 63000 V → 0.197, 115000 V → 0.108.
    // Least squares of λmin on 1/U: slope k = 12394.35 V·Å, so h = k · 1e-10 · 1.602176634e-19 / 299792458
    // = 6.62390e-34 J·s, 0.033 % below 6.62607015e-34.
    LabRecord record;
    record.add(emission(kFe, 0, 1127));
    record.add(emission(kBa, 5, 197));
    record.add(emission(0, 10, 108));
    const model::LawFit fit = model::lawFit(record, model::Law::Planck);
    ASSERT_TRUE(fit.planck);
    EXPECT_NEAR(*fit.slope, 12394.35, 0.01);
    EXPECT_NEAR(*fit.planck, 6.62390e-34, 0.00001e-34);
    EXPECT_LT(std::fabs(*fit.deviationPercent), 0.1);
    EXPECT_NEAR(*fit.deviationPercent, -0.0328, 1e-4);
    EXPECT_EQ(model::lawText(fit, "."),
              "Наклон λmin от 1/U: 12394.4 В·Å\nПостоянная Планка h = 6.6239e-34 Дж·с\n"
              "Отклонение от принятого значения: -0.03 %");
}

TEST(LabFit, NoLineThroughFewerThanTwoDistinctPoints) {
    LabRecord record;
    model::LawFit fit = model::lawFit(record, model::Law::Moseley);
    EXPECT_EQ(fit.needed, 2);
    EXPECT_EQ(model::lawText(fit, ","),
              "Для закона Мозли нужно ещё K-краёв названных элементов (разных): 2\n"
              "Для неизвестного образца запишите его K-край");
    // Two readings of one element are one distinct point.
    record.add(absorption(kPd, 509));
    record.add(absorption(kPd, 510));
    fit = model::lawFit(record, model::Law::Moseley);
    EXPECT_EQ(fit.distinct, 1);
    EXPECT_EQ(fit.needed, 1);
    EXPECT_FALSE(fit.slope);
    // Two limits at one voltage likewise.
    record.add(emission(kPd, 4, 237));
    record.add(emission(kBa, 4, 238));
    fit = model::lawFit(record, model::Law::Planck);
    EXPECT_EQ(fit.needed, 1);
    EXPECT_FALSE(fit.planck);
    EXPECT_EQ(model::lawText(fit, ","),
              "Для постоянной Планка нужно ещё коротковолновых границ при разных напряжениях: 1");
    EXPECT_EQ(model::lawPlotText(fit, ","),
              "Коротковолновая граница. Точки: U = 52600 В: λmin = 0,237 Å; U = 52600 В: λmin = 0,238 Å.");
}

TEST(LabFit, TheLawsPlotShowsPointsAndLine) {
    LabRecord record;
    spectra::Bitmap empty(model::kLawPlotWidth, model::kLawPlotHeight);
    model::drawLaw(model::lawFit(record, model::Law::Moseley), empty);
    for (int e : {kCa, kPd, kPt}) record.add(absorption(e, kEdgeMilli(e)));
    record.add(absorption(0, kEdgeMilli(kNd)));
    spectra::Bitmap plot(model::kLawPlotWidth, model::kLawPlotHeight);
    model::drawLaw(model::lawFit(record, model::Law::Moseley), plot);
    int red = 0, black = 0, green = 0;
    for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x) {
            red += plot.pixel(x, y) == spectra::kRed;
            black += plot.pixel(x, y) == spectra::kBlack;
            green += plot.pixel(x, y) == spectra::kGreen;
            EXPECT_TRUE(empty.pixel(x, y) != spectra::kRed && empty.pixel(x, y) != spectra::kBlack);
        }
    EXPECT_GT(red, 200);          // the line across the plot
    EXPECT_EQ(black, 3 * 13);     // three crosses of 7 + 7 pixels, one shared
    EXPECT_EQ(green, 24);         // the hidden sample's square
}

// The bench with its panes at the designed sizes.
class Bench : public ::testing::Test {
protected:
    Bench() { bench.FormCreate({384, 355}, {181, 355}); }
    void choose(std::string_view entry) {
        const auto& entries = bench.view().entries;
        bench.cbElementsChange(int(std::find(entries.begin(), entries.end(), entry) - entries.begin()));
    }
    // The offset at which the main cursor reads `milli`, or -1.
    int mainOffsetReading(std::int32_t milli) {
        for (int o = 0; o <= bench.view().mainBarMaximum; ++o) {
            bench.scbMainScroll(o);
            if (model::parseReadout(bench.view().readout) == milli) return o;
        }
        return -1;
    }
    support::ScriptedRandomSource source;
    model::ScopedRandomSource scopedSource{source};
    model::BenchModel bench;
};

TEST_F(Bench, AReadingIsWhatTheReadoutShowsOfThePlotUnderTheCursorLastMoved) {
    EXPECT_FALSE(model::readingFromBench(bench));  // nothing plotted
    bench.setDecimalSeparator(",");
    choose("Pd");
    bench.bbGoClick();
    bench.scbMainScroll(60);
    std::optional<Reading> r = model::readingFromBench(bench);
    ASSERT_TRUE(r);
    EXPECT_EQ(model::wavelengthText(r->milliAngstrom, ","), bench.view().readout);
    EXPECT_EQ(r->cursor, Cursor::Main);
    EXPECT_EQ(r->element, kPd);
    EXPECT_EQ(r->spectrumType, 0);
    // Another element chosen but not plotted: the reading is still of Pd.
    choose("Ba");
    bench.bbZoomClick();  // disabled by the choice: nothing
    EXPECT_EQ(model::readingFromBench(bench)->element, kPd);
    // The zoom cursor, on an emission plot of the hidden sample at 32,000 V.
    source.script = {2};
    choose("Неизвестный");
    bench.setTypeIndex(1);
    bench.Voltage_TrackChange(2);
    bench.bbGoClick();
    bench.bbZoomClick();
    bench.scbZoomScroll(40);
    r = model::readingFromBench(bench);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cursor, Cursor::Zoom);
    EXPECT_EQ(r->element, 0);  // never the hidden row
    EXPECT_EQ(r->spectrumType, 1);
    EXPECT_EQ(r->voltagePosition, 2);
    EXPECT_EQ(model::elementText(r->element), "Неизвестный");
    // Judging draws plots of its own and leaves the bench's cursors reading as before.
    const std::string readout = bench.view().readout;
    model::judge(*r, bench.PlottedUnknown());
    bench.scbZoomScroll(41);
    bench.scbZoomScroll(40);
    EXPECT_EQ(bench.view().readout, readout);
}

TEST_F(Bench, TheTruthIsWhereTheBenchsCursorReadsTheFeature) {
    // Each of Pd's edges within the plot: the bench's main cursor reads exactly the key's value somewhere.
    choose("Pd");
    bench.bbGoClick();
    const std::vector<model::FeatureTruth> truths = model::featureTruths(kPd, 0, 0);
    ASSERT_FALSE(truths.empty());
    EXPECT_EQ(truths[0].name, "K");
    EXPECT_NEAR(truths[0].exact, 0.50868, 1e-5);
    for (const model::FeatureTruth& t : truths) {
        if (!t.main) continue;
        SCOPED_TRACE(t.name);
        const int offset = mainOffsetReading(t.main->milliAngstrom);
        EXPECT_GE(offset, 0);
        EXPECT_NEAR(t.main->milliAngstrom / 1000.0, t.exact, t.main->step + 0.005);
    }
    // Pd's M edges lie beyond 10 Å, off the plot; its K and L edges on it.
    EXPECT_FALSE(truths.back().main);
    EXPECT_TRUE(truths[1].main);
}

TEST(LabJudge, OneCursorStepInsideAndOutside) {
    struct Case {
        const char* what;
        Reading reading;
        Feature feature;
    };
    const Case cases[] = {
        {"Pd K edge, main", absorption(kPd, 0), Feature::KEdge},
        {"Pd K edge, zoom", absorption(kPd, 0, Feature::KEdge, Cursor::Zoom), Feature::KEdge},
        {"Ba short-wave limit at 63000 V, main", emission(kBa, 5, 0), Feature::ShortWaveLimit},
        {"Ba Kα at 115000 V, zoom", emission(kBa, 10, 0, Feature::KAlpha, Cursor::Zoom), Feature::KAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<model::FeatureTruth> truths =
            model::featureTruths(c.reading.element, c.reading.spectrumType, c.reading.voltagePosition);
        const auto t = std::find_if(truths.begin(), truths.end(), [&](const auto& f) { return f.feature == c.feature; });
        ASSERT_NE(t, truths.end());
        const std::optional<model::CursorTruth>& at = c.reading.cursor == Cursor::Zoom ? t->zoom : t->main;
        ASSERT_TRUE(at);
        const std::int32_t step = std::int32_t(std::lround(at->step * 1000));
        Reading r = c.reading;
        for (const auto& [offset, expected] :
             {std::pair{0, model::Judgement::Right}, std::pair{step, model::Judgement::Right},
              std::pair{-step, model::Judgement::Right}, std::pair{2 * step, model::Judgement::Wrong},
              std::pair{-2 * step, model::Judgement::Wrong}}) {
            r.milliAngstrom = at->milliAngstrom + offset;
            EXPECT_EQ(model::judge(r, 0), expected) << "offset " << offset;
        }
    }
    // "другое" is not judged; the hidden sample only against the sample the student plotted.
    EXPECT_EQ(model::judge(absorption(kPd, 509, Feature::Other), 0), model::Judgement::NotJudged);
    const Reading hidden = absorption(0, 284);  // Nd's K edge as the main cursor reads it
    EXPECT_EQ(model::judge(hidden, 0), model::Judgement::NotJudged);
    EXPECT_EQ(model::judge(hidden, kNd), model::Judgement::Right);
    EXPECT_EQ(model::judge(hidden, kZr), model::Judgement::Wrong);
    // An L edge is right at any of the three.
    int lEdges = 0;
    for (const model::FeatureTruth& t : model::featureTruths(kPt, 0, 0)) {
        if (t.feature != Feature::LEdge || !t.main) continue;
        ++lEdges;
        EXPECT_EQ(model::judge(absorption(kPt, t.main->milliAngstrom, Feature::LEdge), 0), model::Judgement::Right)
            << t.name;
    }
    EXPECT_EQ(lEdges, 3);
}

TEST(LabRecord, ReportedToALearningSystemAsInteractions) {
    LabRecord record;
    record.add(absorption(kPd, 509, Feature::Other));
    record.add(absorption(0, 284));  // Nd's K edge within a step of where the main cursor reads it, 0.288
    record.add(absorption(kCa, kEdgeMilli(kCa)));
    record.add(absorption(kFe, kEdgeMilli(kFe) + 300));
    const auto got = model::recordInteractions(record, 0, kNd);
    ASSERT_EQ(got.size(), 7U);  // four readings, slope, screening constant, Z
    using I = model::RecordInteraction;
    EXPECT_EQ(got[0], (I{"work1_reading1_Pd_other", "0.509", "", "neutral"}));
    EXPECT_EQ(got[1], (I{"work1_reading2_unknown_K", "0.284", "0.288", "correct"}));
    EXPECT_EQ(got[2].id, "work1_reading3_Ca_K");
    EXPECT_EQ(got[2].result, "correct");
    EXPECT_EQ(got[3].result, "wrong");
    EXPECT_NE(got[3].right, got[3].response);
    EXPECT_EQ(got[4].id, "work1_law_slope");
    EXPECT_EQ(got[5].id, "work1_law_screening");
    EXPECT_EQ(got[6].id, "work1_law_Z");
    EXPECT_EQ(got[6].right, "60");
    // Not knowing the hidden sample, nothing of it is judged or named.
    const auto blind = model::recordInteractions(record, 0, 0);
    EXPECT_EQ(blind[1], (I{"work1_reading2_unknown_K", "0.284", "", "neutral"}));
    EXPECT_EQ(blind[6].right, "");
    // Emission: the voltage in the id; Planck's constant in units of 1e-34 J s beside the accepted value.
    LabRecord limits;
    limits.add(emission(kBa, 5, 197));
    limits.add(emission(kBa, 10, 108, Feature::KAlpha, Cursor::Zoom));
    limits.add(emission(kBa, 0, 500));
    const auto bremsstrahlung = model::recordInteractions(limits, 1, 0);
    ASSERT_EQ(bremsstrahlung.size(), 4U);
    EXPECT_EQ(bremsstrahlung[0].id, "work2_reading1_Ba_63kV_lmin");
    EXPECT_EQ(bremsstrahlung[1].id, "work2_reading2_Ba_115kV_Ka");
    EXPECT_EQ(bremsstrahlung[3].id, "work2_law_planck_e-34");
    EXPECT_EQ(bremsstrahlung[3].right, "6.6261");
}

TEST(LabRecord, RelabelNoteAndDelete) {
    LabRecord record;
    record.add(absorption(kPd, 509, Feature::KEdge));
    record.add(absorption(kBa, 331, Feature::ShortWaveLimit));  // not an absorption feature: "другое"
    record.add(emission(kBa, 3, 300, Feature::KAlpha));
    EXPECT_EQ(record.readings()[1].feature, Feature::Other);
    EXPECT_TRUE(record.relabel(1, Feature::KEdge));
    EXPECT_FALSE(record.relabel(2, Feature::KEdge));  // emission has no edges
    EXPECT_FALSE(record.relabel(3, Feature::Other));  // no such reading
    EXPECT_TRUE(record.setNote(0, "первый\nзамер с очень длинной заметкой"));
    EXPECT_EQ(record.readings()[0].note, "первыйзамер с очень длин");  // 24 characters, no line break
    EXPECT_TRUE(record.remove(0));
    EXPECT_FALSE(record.remove(2));
    ASSERT_EQ(record.size(), 2);
    const auto rows = model::recordRows(record, ",");
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "0,331", "основной", "Ba", "поглощения", "", "K-край", ""}));
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"2", "0,300", "основной", "Ba", "излучения", "42200", "линия Kα", ""}));
    EXPECT_EQ(model::featuresFor(0).size(), 4u);
    EXPECT_EQ(model::featuresFor(1).back(), Feature::Other);
}

TEST(LabRecord, SixtyReadingsTravelInSuspendDataAndADamagedRecordIsRefused) {
    LabRecord record;
    for (int i = 0; i < 60; ++i) {
        Reading r = i % 2 ? emission(i % 11, i % 11, 100 + 37 * i, Feature::KBeta, Cursor::Zoom)
                          : absorption(i % 11, -50 + 61 * i, Feature::MEdge);
        r.note = "Заметка длиной в двадцать четыре";  // cut to 24 Cyrillic letters
        ASSERT_TRUE(record.add(r));
    }
    const std::string data = model::encodeRecord(record);
    // 1 + 2 + 60 × (8 + 24) + 3 = 1926 UTF-16 units: well within 4,096 beside the rest of the state.
    EXPECT_EQ(model::utf16Length(data), 1926u);
    EXPECT_EQ(model::decodeRecord(data), record);
    EXPECT_EQ(model::decodeRecord(model::encodeRecord(LabRecord())), LabRecord());

    // Damage of any one character, a cut and an addition are refused.
    const std::string small = model::encodeRecord([&] {
        LabRecord r;
        r.add(absorption(kPd, 509));
        r.add(emission(0, 10, 108));
        return r;
    }());
    for (std::size_t i = 0; i < small.size(); ++i) {
        std::string damaged = small;
        damaged[i] = damaged[i] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(model::decodeRecord(damaged)) << i;
    }
    EXPECT_FALSE(model::decodeRecord(small.substr(0, small.size() - 1)));
    EXPECT_FALSE(model::decodeRecord(small + "A"));
    EXPECT_FALSE(model::decodeRecord(""));
    EXPECT_FALSE(model::decodeRecord("{\"readings\":[]}"));
}

TEST(LabRecord, CsvInEitherLanguage) {
    LabRecord record;
    Reading r = absorption(kPd, 509);
    r.note = "край; \"K\"";
    record.add(r);
    record.add(emission(0, 10, 108));
    ASSERT_TRUE(model::Catalogue::choose("ru"));
    EXPECT_EQ(model::recordCsv(record),
              "\xEF\xBB\xBF№;λ, Å;Курсор;Элемент;Спектр;U, В;Что это;Заметка\r\n"
              "1;0,509;основной;Pd;поглощения;;K-край;\"край; \"\"K\"\"\"\r\n"
              "2;0,108;основной;Неизвестный;излучения;115000;коротковолновая граница;\r\n");
    ASSERT_TRUE(model::Catalogue::choose("en"));
    EXPECT_EQ(model::recordCsv(record),
              "\xEF\xBB\xBFNo.,\"λ, Å\",Cursor,Element,Spectrum,\"U, V\",What it is,Note\r\n"
              "1,0.509,main,Pd,absorption,,K edge,\"край; \"\"K\"\"\"\r\n"
              "2,0.108,main,Unknown,emission,115000,short-wave limit,\r\n");
    model::Catalogue::choose("ru");
}

TEST(LabRecord, TheWindowIsDescribedLikeEveryOther) {
    const model::WindowDescription& w = model::windowDescription("form_Record");
    EXPECT_EQ(w.caption, "record.caption");
    EXPECT_EQ(w.control("grReadings").items, model::recordColumns());
    EXPECT_EQ(w.control("imLaw").rect.width, model::kLawPlotWidth);
    EXPECT_EQ(w.control("edNote").maximum, LabRecord::kMaxNoteCharacters);
    EXPECT_EQ(model::lawOfWork(0), model::Law::Moseley);
    EXPECT_EQ(model::lawOfWork(1), model::Law::Planck);
}

}  // namespace
