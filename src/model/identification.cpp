// The question of the hidden sample: its candidates, its window's state, the answer judged.
#include "model/identification.h"

#include "spectra/plots.h"

namespace model {

namespace {

std::string symbolOf(int element) {
    return element > 0 && element <= spectra::kElementCount ? std::string(spectra::Elements[std::size_t(element)].Name)
                                                              : std::string();
}

}  // namespace

std::vector<int> identificationCandidates() {
    std::vector<int> rows;
    for (int i = 0; i < BenchModel::hiddenSampleCount(); ++i) rows.push_back(BenchModel::firstHiddenSample() + i);
    return rows;
}

std::vector<std::string_view> identificationItems() {
    // The catalogue ids live as long as the program: one per hidden sample's symbol.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const int row : identificationCandidates()) out.push_back("identify.element." + symbolOf(row));
        return out;
    }();
    return {ids.begin(), ids.end()};
}

IdentificationView identificationView(const BenchModel& bench, int selectedItem) {
    if (bench.PlottedUnknown() == 0) return {.question = "identify.not_plotted", .skipShown = true};
    const int count = int(identificationCandidates().size());
    return {.question = "identify.question",
            .candidatesShown = true,
            .answerEnabled = selectedItem >= 0 && selectedItem < count};
}

Identification identifySample(const BenchModel& bench, int item) {
    const std::vector<int> candidates = identificationCandidates();
    Identification out;
    out.right = symbolOf(bench.PlottedUnknown());
    if (item < 0 || item >= int(candidates.size())) {
        out.skipped = bench.PlottedUnknown() == 0;
        return out;
    }
    out.chosen = symbolOf(candidates[std::size_t(item)]);
    out.correct = !out.right.empty() && out.chosen == out.right;
    return out;
}

}  // namespace model
