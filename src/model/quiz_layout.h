// What a quiz's dialog is laid out from: the designed rectangle, the number of answers a question has, and
// each quiz's page layouts and picture places. Below the works' table, which holds a layout for each work,
// and the windows' descriptions, which build the dialogs from it; it includes nothing of the model.
#pragma once

#include <string_view>
#include <vector>

namespace model {

// Every question offers four answers (or four pictures) at four positions.
inline constexpr int kAnswersPerQuestion = 4;

// A designed rectangle in pixels, relative to the parent's client area.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

// The designed layout of a quiz's pages: per question (in designed order) the question box and the answer
// group, relative to the page, and the group's columns; for each picture question the places of its four
// letters and of the pictures at the four answer positions.
struct QuizPageLayout {
    Rect memo;
    Rect group;
    int columns = 1;
};
struct QuizPicture {
    std::string_view file;  // without ".png"
    int width;
    int height;
};
struct PicturePageLayout {
    Rect letters[kAnswersPerQuestion];    // the letters beside the four answer positions
    Rect positions[kAnswersPerQuestion];  // where a picture stands at each answer position (left and top)
    QuizPicture pictures[kAnswersPerQuestion];  // pictures 1..4 of the question
};
struct QuizLayout {
    std::string_view name;  // the dialog's designed name
    int fontPixels;
    bool quitFirst;  // the Tab order of the buttons: "Выход" before "Готово"
    std::vector<QuizPageLayout> pages;
    std::vector<PicturePageLayout> picturePages;  // in the order of the quiz's picture questions
};
}  // namespace model
