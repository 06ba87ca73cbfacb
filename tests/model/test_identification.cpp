// The bench's state kept between a learning system's sessions, and the question of the hidden sample: what
// the student last plotted is the right answer, whatever was drawn after it; a state no run could leave is
// refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/bench_model.h"
#include "model/catalogue.h"
#include "model/identification.h"
#include "model/random_source.h"
#include "model/sample_seed.h"
#include "support/scripted_random.h"

namespace {

using model::BenchModel;
using model::BenchState;

class Sample : public ::testing::Test {
protected:
    Sample() { bench.FormCreate({384, 355}, {181, 355}); }

    int entryOf(std::string_view text) const {
        const auto& entries = bench.view().entries;
        return int(std::find(entries.begin(), entries.end(), text) - entries.begin());
    }
    void choose(std::string_view text) { bench.cbElementsChange(entryOf(text)); }

    support::ScriptedRandomSource source;
    model::ScopedRandomSource scopedSource{source};
    BenchModel bench;
};

TEST_F(Sample, TheRightAnswerIsTheSampleLastPlotted) {
    EXPECT_EQ(model::identificationCandidates(), std::vector<int>({11, 12, 13, 14, 15, 16}));
    const std::vector<std::string_view> items = model::identificationItems();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(model::text(items[0]), "Цинк (Zn)");
    EXPECT_EQ(model::text(items[5]), "Торий (Th)");

    // Nothing plotted yet: the question may be skipped, and nothing is right.
    source.script = {3, 0};
    choose("Неизвестный");  // drawn (row 14, Yb), not plotted
    EXPECT_EQ(bench.PlottedUnknown(), 0);
    model::IdentificationView v = model::identificationView(bench, -1);
    EXPECT_EQ(v.question, "identify.not_plotted");
    EXPECT_FALSE(v.candidatesShown);
    EXPECT_TRUE(v.skipShown);
    model::Identification skipped = model::identifySample(bench, -1);
    EXPECT_TRUE(skipped.skipped);
    EXPECT_EQ(skipped.right, "");

    bench.bbGoClick();
    EXPECT_EQ(bench.PlottedUnknown(), 14);
    choose("Ba");
    bench.bbGoClick();  // a named element's plot leaves the sample seen
    choose("Неизвестный");  // drawn anew (row 11, Zn) but not plotted
    EXPECT_EQ(bench.UnknownElement(), 11);
    EXPECT_EQ(bench.PlottedUnknown(), 14);

    v = model::identificationView(bench, -1);
    EXPECT_EQ(v.question, "identify.question");
    EXPECT_TRUE(v.candidatesShown);
    EXPECT_FALSE(v.answerEnabled) << "nothing chosen yet";
    EXPECT_FALSE(v.skipShown);
    EXPECT_TRUE(model::identificationView(bench, 5).answerEnabled);
    EXPECT_FALSE(model::identificationView(bench, 6).answerEnabled);

    const struct {
        int item;
        const char* chosen;
        bool correct;
    } cases[] = {{3, "Yb", true}, {0, "Zn", false}, {5, "Th", false}};
    for (const auto& c : cases) {
        const model::Identification a = model::identifySample(bench, c.item);
        EXPECT_FALSE(a.skipped);
        EXPECT_EQ(a.chosen, c.chosen);
        EXPECT_EQ(a.right, "Yb");
        EXPECT_EQ(a.correct, c.correct) << c.chosen;
    }
    // Once plotted, the question is not skipped: no answer is a wrong one.
    for (const int item : {-1, 6, 1000}) {
        const model::Identification a = model::identifySample(bench, item);
        EXPECT_FALSE(a.skipped);
        EXPECT_FALSE(a.correct);
        EXPECT_EQ(a.chosen, "");
    }
}

TEST_F(Sample, TheStateComesBackInALaterSession) {
    source.script = {2};
    bench.setTypeIndex(1);
    bench.Voltage_TrackChange(7);
    choose("Неизвестный");  // row 13, Nd
    bench.bbGoClick();
    const BenchState left = bench.state();
    EXPECT_EQ(left, (BenchState{.element = 0, .type = 1, .voltagePosition = 7, .unknown = left.unknown,
                                .plottedUnknown = left.unknown}));
    // The sample kept as its seed, which only the model reads as Nd.
    EXPECT_NE(left.unknown, 13);
    EXPECT_EQ(model::sampleOfSeed(std::uint32_t(left.unknown), 6), 2);

    BenchModel later;
    later.FormCreate({384, 355}, {181, 355});
    ASSERT_TRUE(later.restore(left));
    EXPECT_EQ(later.state(), left);
    EXPECT_EQ(later.view().entries[std::size_t(later.view().entry)], "Неизвестный");
    EXPECT_EQ(later.view().typeIndex, 1);
    EXPECT_TRUE(later.view().voltageGroupVisible);
    EXPECT_EQ(later.Voltage(), 11000 + 7 * 10400);
    EXPECT_EQ(later.view().voltageLabel, bench.view().voltageLabel);
    EXPECT_EQ(model::identifySample(later, 2).correct, true);
    // A plot then shows the same sample.
    later.bbGoClick();
    EXPECT_TRUE(later.graphics() == bench.graphics());

    // A named element, absorption.
    BenchModel named;
    named.FormCreate({384, 355}, {181, 355});
    const BenchState ba{.element = spectra::FindElement("Ba"), .type = 0, .voltagePosition = 0};
    ASSERT_TRUE(named.restore(ba));
    EXPECT_EQ(named.view().entries[std::size_t(named.view().entry)].substr(0, 2), "Ba");
    EXPECT_EQ(named.state(), ba);
}

TEST_F(Sample, AStateNoRunCouldLeaveIsRefusedWhole) {
    const BenchState before = bench.state();
    const BenchState bad[] = {
        {.element = -1, .unknown = int(model::sampleSeed(0, 6, 1))},
        {.element = 11, .unknown = int(model::sampleSeed(0, 6, 1))},  // a hidden sample is never in the list by name
        {.element = 17},
        {.element = 0, .unknown = 0},  // the hidden entry with nothing drawn
        {.element = 1, .type = 2},
        {.element = 1, .type = -1},
        {.element = 1, .voltagePosition = 11},
        {.element = 1, .voltagePosition = -1},
        {.element = 1, .unknown = -1},
        {.element = 1, .unknown = int(model::kSampleSeedLimit) + 1},
        {.element = 1, .plottedUnknown = -3},
        {.element = 1, .plottedUnknown = int(model::kSampleSeedLimit) + 255},
    };
    for (const BenchState& s : bad) {
        EXPECT_FALSE(bench.restore(s)) << s.element << " " << s.type << " " << s.voltagePosition << " " << s.unknown
                                       << " " << s.plottedUnknown;
        EXPECT_EQ(bench.state(), before);
    }
}

// The seed names the sample only through the model: read back exactly, never 0, and nothing of the sample
// shows in it (no residue of the seed gives the sample, as a student with the stored data might try).
TEST(SampleSeed, ReadBackOnlyByTheModel) {
    std::vector<std::uint32_t> seeds;
    std::vector<int> samples;
    for (std::uint32_t spread = 0; spread < 600; ++spread) {
        const int sample = int(spread % 6);
        const std::uint32_t seed = model::sampleSeed(sample, 6, spread * 7919u);
        ASSERT_GE(seed, 1u);
        ASSERT_LE(seed, model::kSampleSeedLimit);
        ASSERT_EQ(model::sampleOfSeed(seed, 6), sample) << seed;
        seeds.push_back(seed);
        samples.push_back(sample);
    }
    for (std::uint32_t m = 2; m <= 100; ++m) {
        std::vector<int> seen(m, -1);
        bool decides = true;
        for (std::size_t i = 0; i < seeds.size() && decides; ++i) {
            int& s = seen[seeds[i] % m];
            if (s >= 0 && s != samples[i]) decides = false;
            s = samples[i];
        }
        EXPECT_FALSE(decides) << "seed % " << m << " gives the sample away";
    }
    EXPECT_EQ(model::sampleOfSeed(0, 6), -1);
    EXPECT_EQ(model::sampleOfSeed(model::kSampleSeedLimit + 1, 6), -1);
    EXPECT_EQ(model::sampleSeed(6, 6, 0), 0u);
    // A new seed of each sample reads back as it.
    for (int sample = 0; sample < 6; ++sample) EXPECT_EQ(model::sampleOfSeed(model::newSampleSeed(sample, 6), 6), sample);
}

}  // namespace
