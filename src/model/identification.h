// The bench's own question, asked inside a learning system when the student ends the bench: which element
// is the hidden sample? The right answer is the sample last plotted with "Неизвестный" selected (the one
// the student has seen), chosen from the six elements the hidden samples are drawn from. A student who never
// plotted it has nothing to identify and may skip the question; one who did answers it.
//
//   const model::IdentificationView v = model::identificationView(bench, selectedItem);  // the window's state
//   const model::Identification answer = model::identifySample(bench, item);            // "Ответить"
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/bench_model.h"

namespace model {

// The candidates in the question's order: rows of the element table, the hidden samples' rows.
std::vector<int> identificationCandidates();
// The catalogue ids of the candidates' items ("identify.element.Zn", ...), in the same order.
std::vector<std::string_view> identificationItems();

// The question window's state (form_Identify) with candidate `selectedItem` selected (-1: none): the
// catalogue id of the question's text, whether the candidates and "Ответить" are shown, whether "Ответить"
// can be pressed, and whether "Пропустить" is shown.
struct IdentificationView {
    std::string_view question;
    bool candidatesShown = false;
    bool answerEnabled = false;
    bool skipShown = false;
};
IdentificationView identificationView(const BenchModel& bench, int selectedItem);

// The answer: the chosen and the right element's symbols, and whether they agree. `item` -1 (or any index
// that is no candidate) skips the question; a question that must be answered is never skipped (skipped
// false, nothing chosen, wrong). `right` is empty when the hidden sample was never plotted.
struct Identification {
    bool skipped = false;
    std::string chosen;
    std::string right;
    bool correct = false;
};
Identification identifySample(const BenchModel& bench, int item);

}  // namespace model
