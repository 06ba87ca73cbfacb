// The windows' descriptions, checked for what a wrong number would break rather than retyped: every
// control lies inside its parent, siblings do not overlap unless designed to, names and Tab stops are
// unique, and every text, hint and name a control shows exists in the catalogue; the quiz pages likewise.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "build_settings.h"
#include "model/catalogue.h"
#include "model/quiz_data.h"
#include "model/windows.h"
#include "model/works.h"

namespace {

using model::ControlDescription;
using model::ControlKind;
using model::Rect;
using model::WindowDescription;

bool inside(const Rect& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right() <= width && inner.bottom() <= height &&
           inner.width > 0 && inner.height > 0;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

bool encloses(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Two siblings that share pixels by design: a control raised over the others (the plot title), a caption
// picture over its plot or over the other caption picture of the same place (shown one at a time), and a
// bevel around what lies wholly inside it.
bool designedToOverlap(const ControlDescription& a, const ControlDescription& b) {
    if (a.raised || b.raised) return true;
    if (a.kind == ControlKind::Bevel && encloses(a.rect, b.rect)) return true;
    if (b.kind == ControlKind::Bevel && encloses(b.rect, a.rect)) return true;
    const auto caption = [](const ControlDescription& c) { return c.kind == ControlKind::CaptionPicture; };
    const auto plot = [](const ControlDescription& c) { return c.kind == ControlKind::Image; };
    return (caption(a) && (plot(b) || caption(b))) || (caption(b) && plot(a));
}

class Windows : public ::testing::TestWithParam<std::string_view> {};

TEST_P(Windows, ControlsLieInsideTheirParentsAndApartFromTheirSiblings) {
    const model::WindowDescription& w = model::windowDescription(GetParam());
    std::map<std::string_view, const ControlDescription*> seen;
    for (const ControlDescription& c : w.controls) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(seen.emplace(c.name, &c).second) << "a second control of this name";
        int width = w.clientWidth, height = w.clientHeight;
        if (!c.parent.empty()) {
            const auto parent = seen.find(c.parent);
            ASSERT_NE(parent, seen.end()) << "its parent " << c.parent << " comes later or not at all";
            width = parent->second->rect.width;
            height = parent->second->rect.height;
        }
        // The plot title may reach one pixel past the client's right edge, as designed.
        const bool designedPast = c.name == "stTitle";
        EXPECT_TRUE(inside(c.rect, width + (designedPast ? 1 : 0), height))
            << c.rect.left << "," << c.rect.top << " " << c.rect.width << "x" << c.rect.height << " in "
            << width << "x" << height;
    }
    for (std::size_t i = 0; i < w.controls.size(); ++i)
        for (std::size_t j = i + 1; j < w.controls.size(); ++j) {
            const ControlDescription &a = w.controls[i], &b = w.controls[j];
            if (a.parent != b.parent || designedToOverlap(a, b)) continue;
            EXPECT_FALSE(overlap(a.rect, b.rect)) << a.name << " and " << b.name << " overlap";
        }
}

TEST_P(Windows, EveryTextIsInTheCatalogueAndTheTabStopsAreOneSequence) {
    const model::WindowDescription& w = model::windowDescription(GetParam());
    const model::Catalogue& source = model::Catalogue::of("ru");
    EXPECT_TRUE(source.has(w.caption)) << w.caption;
    std::set<int> stops;
    for (const ControlDescription& c : w.controls) {
        SCOPED_TRACE(std::string(c.name));
        for (const std::string_view id : {c.text, c.hint, c.accessibleName})
            if (!id.empty()) EXPECT_TRUE(source.has(id)) << id;
        for (const std::string_view id : c.items) EXPECT_TRUE(source.has(id)) << id;
        if (c.kind == ControlKind::RadioGroup) {
            EXPECT_GE(c.items.size(), 2u);
            EXPECT_LT(c.itemIndex, int(c.items.size()));
        }
        // A text comes from one place: the catalogue or a build setting that the build has.
        EXPECT_TRUE(c.text.empty() || c.setting.empty());
        if (!c.setting.empty()) {
            EXPECT_NE(build_settings::aboutLine(build_settings::kAboutLines[0], c.setting), nullptr) << c.setting;
        }
        // Only a label is centred; only a label, a title or a readout is set smaller to fit; the labels of a
        // font group share their room.
        if (c.centred) {
            EXPECT_EQ(c.kind, ControlKind::Label);
        }
        if (c.room > 0) {
            EXPECT_TRUE(c.kind == ControlKind::Label || c.kind == ControlKind::Title ||
                        c.kind == ControlKind::Readout)
                << c.name;
        }
        if (!c.fontGroup.empty()) {
            EXPECT_GT(c.room, 0);
            for (const ControlDescription& other : w.controls) {
                if (other.fontGroup == c.fontGroup) {
                    EXPECT_EQ(other.room, c.room) << other.name;
                }
            }
        }
        if (c.tabOrder >= 0) EXPECT_TRUE(stops.insert(c.tabOrder).second) << "a second stop " << c.tabOrder;
        if (!c.buddy.empty()) EXPECT_NO_THROW(w.control(c.buddy));
    }
    // 0, 1, 2, ... without a gap.
    int expected = 0;
    for (const int stop : stops) EXPECT_EQ(stop, expected++);
}

// How a window closes: a modal result on buttons only, the cancel button one of its buttons, and the
// decisions of each window as the faces act on them.
TEST_P(Windows, TheCancelButtonAndTheModalResultsAreItsButtons) {
    const WindowDescription& w = model::windowDescription(GetParam());
    for (const ControlDescription& c : w.controls) {
        if (c.modalResult != model::ModalResult::None) {
            EXPECT_EQ(c.kind, model::ControlKind::Button) << c.name;
        }
    }
    if (!w.cancelButton.empty()) {
        ASSERT_NO_THROW(w.control(w.cancelButton));
        EXPECT_EQ(w.control(w.cancelButton).kind, model::ControlKind::Button);
    }
    EXPECT_EQ(w.closeResult, model::ModalResult::Cancel);
}

TEST(Windows, EachWindowClosesAsDesigned) {
    const WindowDescription& about = model::windowDescription("AboutDlg");
    EXPECT_FALSE(about.closable);
    EXPECT_EQ(about.cancelButton, "OKBtn");
    EXPECT_EQ(about.control("OKBtn").modalResult, model::ModalResult::OK);
    const WindowDescription& chooser = model::windowDescription("form_WorkType");
    EXPECT_FALSE(chooser.closable);
    EXPECT_EQ(chooser.cancelButton, "");
    EXPECT_EQ(chooser.control("bGo").modalResult, model::ModalResult::OK);
    const WindowDescription& bench = model::windowDescription("form_Main");
    EXPECT_TRUE(bench.closable);
    EXPECT_EQ(bench.cancelButton, "");
    EXPECT_EQ(model::errorBox().result, model::ModalResult::OK);
    // The title and the readout keep 2 pixels free on either side.
    EXPECT_EQ(bench.control("stTitle").room, bench.control("stTitle").rect.width - 4);
    EXPECT_EQ(bench.control("st_WaveLength").room, bench.control("st_WaveLength").rect.width - 4);
}

INSTANTIATE_TEST_SUITE_P(All, Windows, ::testing::ValuesIn(model::windowNames()),
                         [](const auto& info) { return std::string(info.param); });

// The message boxes, which each platform lays out around their texts, name their caption, buttons and
// (the question) text by id; each has a name of its own.
TEST(Windows, TheMessageBoxTextsAreInTheCatalogue) {
    for (const model::MessageBoxDescription* box : {&model::errorBox(), &model::endExerciseBox()}) {
        for (const char* language : {"ru", "en"}) {
            const model::Catalogue& catalogue = model::Catalogue::of(language);
            for (const std::string_view id : {box->caption, box->button, box->noButton, box->text}) {
                if (!id.empty()) {
                    EXPECT_TRUE(catalogue.has(id)) << language << ": " << id;
                }
            }
        }
        const std::vector<std::string_view> windows = model::windowNames();
        EXPECT_TRUE(std::find(windows.begin(), windows.end(), box->name) == windows.end()) << box->name;
    }
    EXPECT_TRUE(model::errorBox().noButton.empty()) << "the error box has one button";
    const model::MessageBoxDescription& end = model::endExerciseBox();
    EXPECT_EQ(end.icon, model::MessageIcon::Question);
    EXPECT_FALSE(end.noButton.empty() || end.text.empty()) << "the question has its own text and a No";
    EXPECT_NE(end.name, model::errorBox().name);
}

// The compact arrangement of each window: a control that lies over another in it names a sibling, which
// has a row of its own; at most two controls share a row; where a column gives rows, every control of it
// that shows something has one (the panels, which have no column of their own, lend theirs).
TEST_P(Windows, TheCompactArrangementIsWhole) {
    const model::WindowDescription& w = model::windowDescription(GetParam());
    const auto columnOf = [&](const ControlDescription& c) {
        std::string_view parent = c.parent;
        while (!parent.empty()) {
            const ControlDescription& p = w.control(parent);
            if (p.kind != ControlKind::Panel && p.kind != ControlKind::SunkenPanel) break;
            parent = p.parent;
        }
        return std::string(parent);
    };
    std::map<std::pair<std::string, int>, int> perRow;
    std::map<std::string, std::pair<int, int>> rowsGiven;  // per column: controls with a row, and without
    for (const ControlDescription& c : w.controls) {
        if (!c.compactOver.empty()) {
            const ControlDescription& under = w.control(c.compactOver);
            EXPECT_EQ(under.parent, c.parent) << c.name;
            EXPECT_EQ(c.compactRow, -1) << c.name << " takes the row of what it lies over";
            continue;
        }
        if (c.kind == ControlKind::Panel || c.kind == ControlKind::SunkenPanel ||
            c.kind == ControlKind::Divider || c.kind == ControlKind::Bevel)
            continue;
        const std::string column = columnOf(c);
        if (c.compactRow >= 0) {
            EXPECT_LE(++perRow[std::make_pair(column, c.compactRow)], 2) << c.name;
            ++rowsGiven[column].first;
        } else {
            ++rowsGiven[column].second;
        }
    }
    for (const auto& [column, counts] : rowsGiven)
        EXPECT_TRUE(counts.first == 0 || counts.second == 0) << "column " << column << " mixes rows and none";
}

TEST(Windows, AnUnknownWindowOrControlIsRefused) {
    EXPECT_THROW(model::windowDescription("no such window"), std::out_of_range);
    EXPECT_THROW(model::windowDescription("form_Main").control("no such control"), std::out_of_range);
    EXPECT_THROW(model::quizLayout(2), std::out_of_range);
}

// The quiz pages: one layout per question; the question box and the answers inside the page and apart;
// on a picture page, at every answer position the letter and the picture inside the page, apart from each
// other, from the answers and from the other positions.
class QuizPages : public ::testing::TestWithParam<int> {};

TEST_P(QuizPages, EveryPageHoldsItsQuestionItsAnswersAndItsPicturesApart) {
    const int work = GetParam();
    const model::QuizLayout& layout = model::quizLayout(work);
    const model::QuizDefinition& quiz = model::quizDefinition(work);
    ASSERT_EQ(layout.pages.size(), quiz.questions.size());
    ASSERT_EQ(layout.picturePages.size(), quiz.pictureQuestions.size());
    // The tabs take the top of the page control, its frame the edges.
    const int width = model::kQuizPages.width - 4, height = model::kQuizPages.height - 24;
    for (std::size_t q = 0; q < layout.pages.size(); ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        const model::QuizPageLayout& page = layout.pages[q];
        EXPECT_TRUE(inside(page.memo, width, height));
        EXPECT_TRUE(inside(page.group, width, height));
        EXPECT_FALSE(overlap(page.memo, page.group));
        EXPECT_TRUE(page.columns == 1 || page.columns == 2);
    }
    for (std::size_t i = 0; i < layout.picturePages.size(); ++i) {
        const model::PicturePageLayout& p = layout.picturePages[i];
        const Rect& group = layout.pages[std::size_t(quiz.pictureQuestions[i].question)].group;
        // Any picture may stand at any position.
        for (int position = 0; position < 4; ++position)
            for (const model::QuizPicture& picture : p.pictures) {
                SCOPED_TRACE("picture " + std::string(picture.file) + " at position " +
                             std::to_string(position));
                const Rect at{p.positions[position].left, p.positions[position].top, picture.width,
                              picture.height};
                EXPECT_TRUE(inside(at, width, height));
                EXPECT_FALSE(overlap(at, group));
                for (int other = 0; other < 4; ++other) {
                    EXPECT_FALSE(overlap(at, p.letters[other]));
                    if (other == position) continue;
                    const Rect there{p.positions[other].left, p.positions[other].top, 1, 1};
                    EXPECT_FALSE(overlap(at, there)) << "reaches position " << other;
                }
            }
        for (const Rect& letter : p.letters) {
            EXPECT_TRUE(inside(letter, width, height));
            EXPECT_FALSE(overlap(letter, group));
        }
    }
}

// Each question's key names exactly one of its answers, and every question has exactly one key.
TEST_P(QuizPages, EachKeyNamesExactlyOneAnswer) {
    const model::QuizDefinition& quiz = model::quizDefinition(GetParam());
    for (std::size_t q = 0; q < quiz.questions.size(); ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        const auto texts = std::count_if(quiz.textKey.begin(), quiz.textKey.end(),
                                         [&](const auto& k) { return k.question == int(q); });
        const auto pictures = std::count_if(quiz.pictureQuestions.begin(), quiz.pictureQuestions.end(),
                                            [&](const auto& p) { return p.question == int(q); });
        ASSERT_EQ(texts + pictures, 1);
        const auto& items = quiz.questions[q].items;
        EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), items.size()) << "answers repeat";
        if (texts == 1)
            EXPECT_EQ(std::count(items.begin(), items.end(), model::rightAnswerText(quiz, int(q))), 1);
    }
    for (const model::PictureQuestion& p : quiz.pictureQuestions) {
        EXPECT_EQ(std::set<std::string>(p.pictures.begin(), p.pictures.end()).size(), p.pictures.size());
        EXPECT_GE(p.rightPicture, 0);
        EXPECT_LT(p.rightPicture, 4);
    }
}

// The quiz dialog as a described window: every control a parent's child after its parent, names unique,
// each text in the catalogue, the Tab stops one sequence from the page control to the two buttons.
TEST_P(QuizPages, TheDialogIsAWholeDescribedWindow) {
    const WindowDescription& w = model::quizWindowDescription(GetParam());
    EXPECT_EQ(w.name, model::quizLayout(GetParam()).name);
    EXPECT_FALSE(w.closable);
    EXPECT_TRUE(w.cancelButton.empty());
    std::set<std::string_view> seen;
    std::vector<int> stops;
    for (const ControlDescription& c : w.controls) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(c.parent.empty() || seen.count(c.parent)) << "parent after its child";
        EXPECT_TRUE(seen.insert(c.name).second) << "name repeated";
        if (!c.text.empty()) {
            EXPECT_TRUE(model::Catalogue::current().has(c.text));
        }
        if (!c.accessibleName.empty()) {
            EXPECT_TRUE(model::Catalogue::current().has(c.accessibleName));
        }
        if (c.tabOrder >= 0) stops.push_back(c.tabOrder);
        if (c.kind == ControlKind::TabPage) {
            EXPECT_EQ(c.parent, "pcQuestions");
        }
        if (c.kind == ControlKind::AnswerPicture) {
            EXPECT_EQ(c.rect.width, c.pictureWidth);
            EXPECT_EQ(c.rect.height, c.pictureHeight);
        }
    }
    std::sort(stops.begin(), stops.end());
    for (std::size_t i = 0; i < stops.size(); ++i) EXPECT_EQ(stops[i], int(i));
    EXPECT_THROW(w.control("no such control"), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(EveryWork, QuizPages, ::testing::Range(0, int(model::laboratoryWorks().size())));

// Both shipped quiz dialogs as they were laid out by hand: the number and kinds of their controls, the
// places of a few, the Tab order of the buttons, the columns of the answers.
TEST(QuizWindows, TheShippedDialogsAsDesigned) {
    struct Known {
        int work;
        std::string_view name;
        ControlKind kind;
        std::string_view parent;
        Rect rect;
        int tabOrder;
    };
    const Known known[] = {
        {0, "pcQuestions", ControlKind::PageControl, "", {0, 0, 559, 339}, 0},
        {0, "m1", ControlKind::Memo, "ts1", {16, 13, 514, 59}, 1},
        {0, "rg1", ControlKind::RadioGroup, "ts1", {90, 98, 359, 123}, 2},
        {0, "rg5", ControlKind::RadioGroup, "ts5", {16, 98, 513, 153}, 10},
        {0, "rg9", ControlKind::RadioGroup, "ts9", {40, 98, 465, 163}, 18},
        {0, "bQuit", ControlKind::Button, "", {468, 345, 79, 20}, 19},
        {0, "bOk", ControlKind::Button, "", {371, 345, 82, 20}, 20},
        {1, "m1", ControlKind::Memo, "ts1", {20, 13, 514, 59}, 1},
        {1, "rg1", ControlKind::RadioGroup, "ts1", {390, 98, 72, 143}, 2},
        {1, "la1_1", ControlKind::PictureLetter, "ts1", {26, 111, 16, 13}, -1},
        {1, "la2_3", ControlKind::PictureLetter, "ts6", {26, 221, 16, 13}, -1},
        {1, "i1_4", ControlKind::AnswerPicture, "ts1", {0, 0, 104, 20}, -1},
        {1, "i2_2", ControlKind::AnswerPicture, "ts6", {0, 0, 102, 55}, -1},
        {1, "rg7", ControlKind::RadioGroup, "ts7", {80, 98, 394, 111}, 14},
        {1, "bOk", ControlKind::Button, "", {371, 345, 82, 20}, 15},
        {1, "bQuit", ControlKind::Button, "", {468, 345, 79, 20}, 16},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(std::to_string(k.work) + " " + std::string(k.name));
        const ControlDescription& c = model::quizWindowDescription(k.work).control(k.name);
        EXPECT_EQ(c.kind, k.kind);
        EXPECT_EQ(c.parent, k.parent);
        EXPECT_EQ(std::tie(c.rect.left, c.rect.top, c.rect.width, c.rect.height),
                  std::tie(k.rect.left, k.rect.top, k.rect.width, k.rect.height));
        EXPECT_EQ(c.tabOrder, k.tabOrder);
    }
    // Work 0: the page control, 9 pages of a question box and an answer group, two buttons. Work 1: 7 such
    // pages, and on two of them four letters and four pictures.
    const auto count = [](int work, ControlKind kind) {
        const auto& controls = model::quizWindowDescription(work).controls;
        return std::count_if(controls.begin(), controls.end(),
                             [&](const ControlDescription& c) { return c.kind == kind; });
    };
    EXPECT_EQ(model::quizWindowDescription(0).controls.size(), 30u);
    EXPECT_EQ(model::quizWindowDescription(1).controls.size(), 40u);
    for (const auto& [kind, first, second] :
         {std::tuple{ControlKind::TabPage, 9, 7}, std::tuple{ControlKind::Memo, 9, 7},
          std::tuple{ControlKind::RadioGroup, 9, 7}, std::tuple{ControlKind::Button, 2, 2},
          std::tuple{ControlKind::PictureLetter, 0, 8}, std::tuple{ControlKind::AnswerPicture, 0, 8}}) {
        EXPECT_EQ(count(0, kind), first);
        EXPECT_EQ(count(1, kind), second);
    }
    const WindowDescription& rad = model::quizWindowDescription(1);
    EXPECT_EQ(rad.fontPixels, 10);
    EXPECT_EQ(model::quizWindowDescription(0).fontPixels, 11);
    EXPECT_EQ(rad.control("rg2").columns, 2);
    EXPECT_EQ(rad.control("rg3").columns, 2);
    EXPECT_EQ(rad.control("rg4").columns, 1);
    EXPECT_EQ(rad.control("rg4").itemCount, 4);
    EXPECT_EQ(rad.control("i2_3").picture, "i2_3");
    EXPECT_EQ(rad.control("la1_2").text, "quiz.position.2");
    EXPECT_EQ(rad.control("bQuit").modalResult, model::ModalResult::Abort);
    EXPECT_EQ(rad.control("bOk").modalResult, model::ModalResult::None);
    EXPECT_THROW(model::quizWindowDescription(2), std::out_of_range);
}

}  // namespace
