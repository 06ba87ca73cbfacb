// xray-plot key: the instructor's answer key, printed by the program, is the model's, and each reading in
// it is one that the bench's own cursors show when they stand on the feature.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/bench_model.h"
#include "model/lab_record.h"
#include "model/lab_truth.h"
#include "model/random_source.h"
#include "support/scripted_random.h"

namespace {

std::string runKey() {
    std::string out;
    FILE* pipe = ::popen(XRAY_PLOT " key", "r");
    if (!pipe) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(pipe), 0);
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

TEST(AnswerKey, TheProgramPrintsTheKeyTheBenchsCursorsRead) {
    const std::string key = runKey();
    ASSERT_EQ(key, model::answerKeyCsv());
    std::vector<std::vector<std::string>> rows;
    std::stringstream in(key);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(fields(line));
    }
    ASSERT_EQ(rows[0], (std::vector<std::string>{"element", "Z", "hidden", "spectrum", "voltage", "feature", "exact",
                                                 "main", "main_step", "zoom", "zoom_step"}));
    // Every element, the hidden samples marked, with its K edge; the short-wave limit at each voltage step.
    std::map<std::string, int> kEdges, limits;
    for (const auto& r : rows) {
        if (r[5] == "K") ++kEdges[r[0] + r[2]];
        if (r[5] == "λmin") ++limits[r[0]];
    }
    EXPECT_EQ(kEdges.size(), 16u);
    EXPECT_EQ(kEdges["Thyes"], 1);
    EXPECT_EQ(kEdges["Pdno"], 1);
    EXPECT_EQ(limits["U"], model::BenchModel::kVoltagePositions);

    // The bench, at its panes' sizes: for a few rows, the main cursor reads the key's value at some offset,
    // and the zoom cursor, after "Увеличить" there, reads the key's zoom value at some offset.
    support::ScriptedRandomSource source;
    model::ScopedRandomSource scoped{source};
    struct Row {
        std::string element, spectrum, voltage, feature;
    };
    for (const Row& want : {Row{"Ba", "absorption", "", "K"}, Row{"U", "absorption", "", "L3"},
                            Row{"Fe", "emission", "63000", "λmin"}, Row{"Ba", "emission", "115000", "K-L3"}}) {
        SCOPED_TRACE(want.element + " " + want.feature);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return r[0] == want.element && r[3] == want.spectrum && r[4] == want.voltage && r[5] == want.feature;
        });
        ASSERT_NE(row, rows.end());
        model::BenchModel bench;
        bench.FormCreate({384, 355}, {181, 355});
        const auto& entries = bench.view().entries;
        bench.cbElementsChange(int(std::find(entries.begin(), entries.end(), want.element) - entries.begin()));
        if (want.spectrum == "emission") {
            bench.setTypeIndex(1);
            bench.Voltage_TrackChange((std::stoi(want.voltage) - 11000) / 10400);
        }
        bench.bbGoClick();
        int mainOffset = -1;
        for (int o = 0; o <= bench.view().mainBarMaximum && mainOffset < 0; ++o) {
            bench.scbMainScroll(o);
            if (bench.view().readout == (*row)[7]) mainOffset = o;
        }
        ASSERT_GE(mainOffset, 0) << (*row)[7];
        bench.bbZoomClick();
        bool zoomRead = false;
        for (int o = 0; o <= bench.view().zoomBarMaximum && !zoomRead; ++o) {
            bench.scbZoomScroll(o);
            zoomRead = bench.view().readout == (*row)[9];
        }
        EXPECT_TRUE(zoomRead) << (*row)[9];
    }
}

}  // namespace
