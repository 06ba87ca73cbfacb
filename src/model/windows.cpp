// The windows' descriptions: every designed size, place, text id and hint, written once for both faces.
#include "model/windows.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <stdexcept>
#include <utility>

#include "model/identification.h"
#include "model/lab_fit.h"
#include "model/lab_record.h"
#include "model/plot_kinds.h"
#include "model/quiz_data.h"
#include "model/works.h"

// Each control names only the fields it has; the others keep their defaults, which is what designated
// initializers are for.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace model {

namespace {

using K = ControlKind;

WindowDescription bench() {
    WindowDescription w;
    w.name = "form_Main";
    w.caption = "bench.caption";
    w.clientWidth = 741;
    w.clientHeight = 392;
    // The designed font is a 10-pixel bitmap sans-serif; Liberation Sans at 11 pixels has its letter heights.
    w.fontPixels = 11;
    ControlDescription c[] = {
        // The title lies over the top rows of both plot panes. The title and the readout keep 2 pixels
        // free on either side; a text wider than the rest is set smaller.
        {.name = "stTitle",
         .kind = K::Title,
         .rect = {171, 0, 571, 20},
         .accessibleName = "bench.title.name",
         .raised = true,
         .room = 571 - 2 * 2,
         .compactRow = 0},
        // The left panel: the spectrum type, the element with its two buttons, the readout and the voltage.
        {.name = "Panel1", .kind = K::Panel, .rect = {0, 0, 170, 373}, .accessibleName = "bench.parameters.name"},
        {.name = "rg_Type",
         .kind = K::RadioGroup,
         .parent = "Panel1",
         .rect = {3, 7, 164, 65},
         .text = "bench.type.caption",
         .tabOrder = 0,
         .items = spectrumTypeItems(),
         .itemIndex = 0,
         .compactRow = 5},
        {.name = "GroupBox1",
         .kind = K::GroupBox,
         .parent = "Panel1",
         .rect = {3, 85, 164, 137},
         .text = "bench.get_spectrum.caption",
         .compactRow = 6},
        {.name = "Label1",
         .kind = K::Label,
         .parent = "GroupBox1",
         .rect = {16, 20, 44, 13},
         .text = "bench.element.label",
         .buddy = "cbElements"},
        {.name = "cbElements",
         .kind = K::ComboBox,
         .parent = "GroupBox1",
         .rect = {16, 33, 131, 21},
         .hint = "bench.element.hint",
         .accessibleName = "bench.element.name",
         .tabOrder = 1},
        {.name = "bbGo",
         .kind = K::Button,
         .parent = "GroupBox1",
         .rect = {28, 72, 107, 20},
         .text = "bench.get.text",
         .hint = "bench.get.hint",
         .tabOrder = 2,
         .picture = "bbGo",
         .pictureWidth = 30,
         .pictureHeight = 19},
        {.name = "bbZoom",
         .kind = K::Button,
         .parent = "GroupBox1",
         .rect = {28, 104, 107, 20},
         .text = "bench.zoom.text",
         .hint = "bench.zoom.hint",
         .tabOrder = 3,
         .picture = "bbZoom",
         .pictureWidth = 20,
         .pictureHeight = 20,
         .disabled = true},
        {.name = "GroupBox2",
         .kind = K::GroupBox,
         .parent = "Panel1",
         .rect = {3, 234, 164, 46},
         .text = "bench.wavelength.caption",
         .compactRow = 2},
        {.name = "st_WaveLength",
         .kind = K::Readout,
         .parent = "GroupBox2",
         .rect = {27, 19, 48, 16},
         .room = 48 - 2 * 2},
        {.name = "Label2",
         .kind = K::Label,
         .parent = "GroupBox2",
         .rect = {80, 20, 49, 13},
         .text = "bench.wavelength.unit"},
        {.name = "GroupBox3",
         .kind = K::GroupBox,
         .parent = "Panel1",
         .rect = {3, 293, 164, 72},
         .text = "bench.voltage.caption",
         .hidden = true,
         .compactRow = 7},
        {.name = "Voltage_lb", .kind = K::Label, .parent = "GroupBox3", .rect = {26, 20, 59, 13}},
        {.name = "Voltage_Track",
         .kind = K::TrackBar,
         .parent = "GroupBox3",
         .rect = {20, 39, 121, 27},
         .hint = "bench.voltage.hint",
         .accessibleName = "bench.voltage.name",
         .tabOrder = 4,
         .pageStep = 2,
         .maximum = 10},
        // The plot pane: the main plot, the axis captions over it, the divider strip and the cursor's bar.
        {.name = "Panel2",
         .kind = K::SunkenPanel,
         .rect = {170, 0, 389, 373},
         .accessibleName = "bench.plots.name"},
        {.name = "imGraphics",
         .kind = K::Image,
         .parent = "Panel2",
         .rect = {1, 1, kPlotPaneWidth, kPlotPaneHeight},
         .accessibleName = "bench.spectrum.name",
         .compactRow = 1},
        {.name = "imY",
         .kind = K::CaptionPicture,
         .parent = "Panel2",
         .rect = {24, 26, 43, 42},
         .accessibleName = "bench.axis.absorption.name",
         .picture = "imY",
         .hidden = true,
         .compactOver = "imGraphics"},
        {.name = "imX",
         .kind = K::CaptionPicture,
         .parent = "Panel2",
         .rect = {352, 296, 32, 30},
         .accessibleName = "bench.axis.wavelength.name",
         .picture = "imX",
         .hidden = true,
         .compactOver = "imGraphics"},
        {.name = "spl",
         .kind = K::Divider,
         .parent = "Panel2",
         .rect = {385, 1, 3, 355},
         .accessibleName = "bench.divider.name"},
        {.name = "imY2",
         .kind = K::CaptionPicture,
         .parent = "Panel2",
         .rect = {24, 26, 43, 42},
         .accessibleName = "bench.axis.intensity.name",
         .picture = "imY2",
         .hidden = true,
         .compactOver = "imGraphics"},
        {.name = "scbMain",
         .kind = K::ScrollBar,
         .parent = "Panel2",
         .rect = {1, 356, 387, 16},
         .hint = "bench.cursor.hint",
         .accessibleName = "bench.cursor.name",
         .tabOrder = 5,
         .pageStep = 10,
         .disabled = true,
         .compactRow = 2},
        // The right-hand column: the zoomed plot and its cursor's bar.
        {.name = "imZoom",
         .kind = K::Image,
         .rect = {560, 0, kZoomPaneWidth, kPlotPaneHeight},
         .accessibleName = "bench.zoom_spectrum.name",
         .compactRow = 3},
        {.name = "scbZoom",
         .kind = K::ScrollBar,
         .rect = {560, 356, 181, 16},
         .accessibleName = "bench.zoom_cursor.name",
         .tabOrder = 6,
         .pageStep = 1,
         .disabled = true,
         .compactRow = 4},
        {.name = "sb_Main",
         .kind = K::StatusBar,
         .rect = {0, 373, 741, 19},
         .accessibleName = "bench.status.name",
         .compactRow = 8},
    };
    w.controls.assign(std::begin(c), std::end(c));
    return w;
}

// The chooser's items: every work's title, in the table's order.
std::vector<std::string_view> workTitles() {
    std::vector<std::string_view> titles;
    for (const LaboratoryWork& work : laboratoryWorks()) titles.push_back(work.title);
    return titles;
}

WindowDescription chooser() {
    WindowDescription w;
    w.name = "form_WorkType";
    w.caption = "chooser.caption";
    w.clientWidth = 263;
    w.clientHeight = 128;
    // A small sans-serif, 10 pixels high as designed: the longer work title just fits the group's width.
    w.fontPixels = 10;
    // No close box and no cancel button: the chooser closes only by "Выбрать", and Escape does nothing.
    w.closable = false;
    ControlDescription c[] = {
        {.name = "rgMain",
         .kind = K::RadioGroup,
         .rect = {0, 0, 263, 85},
         .text = "chooser.works.caption",
         .tabOrder = 0,
         .items = workTitles(),
         .itemIndex = 1},
        {.name = "bGo",
         .kind = K::Button,
         .rect = {80, 98, 85, 20},
         .text = "chooser.choose.text",
         .tabOrder = 1,
         .modalResult = ModalResult::OK},
    };
    w.controls.assign(std::begin(c), std::end(c));
    return w;
}

WindowDescription about() {
    WindowDescription w;
    w.name = "AboutDlg";
    w.caption = "about.caption";  // never shown (no title bar), but it names the box for screen readers
    w.clientWidth = 562;
    w.clientHeight = 325;
    w.fontPixels = 12;
    w.titleBar = false;
    w.groundColour = 0xFFFFE1;  // pale yellow
    w.textColour = 0x000080;    // navy
    // No title bar, so no close box; OK is also its cancel button, so Escape closes it with OK too.
    w.closable = false;
    w.cancelButton = "OKBtn";
    // The widest a centred line may be: inside the bevel's inner margins, and inside the group box. The
    // institution's lines are centred on their designed boxes, whose middles lie a little right of the
    // bevel's: a line may be twice as wide as the room from its middle to the nearer inner margin.
    static constexpr Rect bevel = {13, 13, 536, 299};
    static constexpr int bevelMargin = 8;
    const auto lineRoom = [](Rect line) {
        const int twiceMiddle = 2 * line.left + line.width;
        return std::min(twiceMiddle - 2 * (bevel.left + bevelMargin),
                        2 * (bevel.left + bevel.width - bevelMargin) - twiceMiddle);
    };
    constexpr Rect institution = {121, 33, 323, 17};
    constexpr Rect faculty = {197, 65, 172, 17};
    constexpr int groupRoom = 443 - 2 * 8;
    ControlDescription c[] = {
        {.name = "Bevel1", .kind = K::Bevel, .rect = bevel, .accessibleName = "about.frame.name"},
        // The institution's lines are the build's settings, in the language of the texts.
        {.name = "Label5",
         .kind = K::Label,
         .rect = institution,
         .setting = "institution",
         .bold = true,
         .centred = true,
         .room = lineRoom(institution)},
        {.name = "Label6",
         .kind = K::Label,
         .rect = faculty,
         .setting = "faculty",
         .bold = true,
         .centred = true,
         .room = lineRoom(faculty)},
        {.name = "Label1",
         .kind = K::Label,
         .rect = {343, 98, 158, 15},
         .setting = "departmentLine1",
         .room = 158,
         .fontGroup = "department"},
        {.name = "Label3",
         .kind = K::Label,
         .rect = {343, 114, 158, 15},
         .setting = "departmentLine2",
         .room = 158,
         .fontGroup = "department"},
        {.name = "GroupBox1",
         .kind = K::GroupBox,
         .rect = {60, 156, 443, 79},
         .text = "about.work.caption",
         .fontPixels = 12},
        {.name = "Label2",
         .kind = K::Label,
         .parent = "GroupBox1",
         .rect = {139, 32, 157, 17},
         .text = "about.subject.text",
         .fontPixels = 15,
         .centred = true,
         .room = groupRoom},
        {.name = "OKBtn",
         .kind = K::Button,
         .rect = {241, 267, 80, 21},
         .text = "about.ok.text",
         .tabOrder = 0,
         .fontPixels = 12,
         .modalResult = ModalResult::OK},
    };
    w.controls.assign(std::begin(c), std::end(c));
    return w;
}

// The question of the hidden sample, asked inside a learning system when the bench is ended: the question,
// the candidates, "Ответить" (enabled once one is chosen) and "Пропустить" (shown instead of the candidates
// when the hidden sample was never plotted; see model/identification.h).
WindowDescription identify() {
    WindowDescription w;
    w.name = "form_Identify";
    w.caption = "identify.caption";
    w.clientWidth = 440;
    w.clientHeight = 228;
    w.fontPixels = 11;
    // No close box: the window closes by an answer (OK) or by "Пропустить" (Cancel).
    w.closable = false;
    ControlDescription c[] = {
        {.name = "lbQuestion", .kind = K::Label, .rect = {12, 12, 416, 13}, .text = "identify.question"},
        {.name = "rgSamples",
         .kind = K::RadioGroup,
         .rect = {12, 34, 220, 150},
         .text = "identify.elements.caption",
         .tabOrder = 0,
         .items = identificationItems(),
         .itemIndex = -1},
        {.name = "bAnswer",
         .kind = K::Button,
         .rect = {246, 196, 88, 22},
         .text = "identify.answer.text",
         .tabOrder = 1,
         .disabled = true,
         .modalResult = ModalResult::OK},
        {.name = "bSkip",
         .kind = K::Button,
         .rect = {340, 196, 88, 22},
         .text = "identify.skip.text",
         .tabOrder = 2,
         .hidden = true,
         .modalResult = ModalResult::Cancel},
    };
    w.controls.assign(std::begin(c), std::end(c));
    return w;
}

// The lab record, beside the bench: the numbered table of readings, what the selected one is and its note,
// the buttons, the law's plot and the values worked up from the readings.
WindowDescription record() {
    WindowDescription w;
    w.name = "form_Record";
    w.caption = "record.caption";
    w.clientWidth = 741;
    w.clientHeight = 300;
    w.fontPixels = 11;
    ControlDescription c[] = {
        {.name = "grReadings",
         .kind = K::Grid,
         .rect = {8, 8, 449, 196},
         .accessibleName = "record.readings.name",
         .tabOrder = 0,
         .items = recordColumns(),
         .compactRow = 1},
        {.name = "lbFeature",
         .kind = K::Label,
         .rect = {8, 216, 70, 13},
         .text = "record.feature.label",
         .buddy = "cbFeature",
         .compactRow = 2},
        {.name = "cbFeature",
         .kind = K::ComboBox,
         .rect = {80, 212, 160, 21},
         .accessibleName = "record.feature.name",
         .tabOrder = 1,
         .disabled = true,
         .compactRow = 2},
        {.name = "lbNote",
         .kind = K::Label,
         .rect = {250, 216, 55, 13},
         .text = "record.note.label",
         .buddy = "edNote",
         .compactRow = 3},
        {.name = "edNote",
         .kind = K::Edit,
         .rect = {306, 212, 151, 21},
         .accessibleName = "record.note.name",
         .tabOrder = 2,
         .maximum = LabRecord::kMaxNoteCharacters,
         .disabled = true,
         .compactRow = 3},
        {.name = "bRecord",
         .kind = K::Button,
         .rect = {8, 244, 82, 22},
         .text = "record.record.text",
         .hint = "record.record.hint",
         .tabOrder = 3,
         .compactRow = 0},
        {.name = "bDelete",
         .kind = K::Button,
         .rect = {96, 244, 82, 22},
         .text = "record.delete.text",
         .tabOrder = 4,
         .disabled = true,
         .compactRow = 4},
        {.name = "bClear",
         .kind = K::Button,
         .rect = {184, 244, 82, 22},
         .text = "record.clear.text",
         .tabOrder = 5,
         .compactRow = 4},
        {.name = "bCsv", .kind = K::Button, .rect = {8, 272, 82, 22}, .text = "record.csv.text", .tabOrder = 6,
         .compactRow = 7},
        {.name = "bSave", .kind = K::Button, .rect = {96, 272, 82, 22}, .text = "record.save.text", .tabOrder = 7,
         .compactRow = 7},
        {.name = "bPrint", .kind = K::Button, .rect = {184, 272, 82, 22}, .text = "record.print.text",
         .tabOrder = 8, .compactRow = 8},
        {.name = "imLaw",
         .kind = K::Image,
         .rect = {470, 8, kLawPlotWidth, kLawPlotHeight},
         .accessibleName = "record.law.name",
         .compactRow = 5},
        {.name = "mmFit",
         .kind = K::Memo,
         .rect = {470, 216, kLawPlotWidth, 78},
         .accessibleName = "record.fit.name",
         .compactRow = 6},
    };
    w.controls.assign(std::begin(c), std::end(c));
    return w;
}

}  // namespace

const ControlDescription& WindowDescription::control(std::string_view controlName) const {
    for (const ControlDescription& c : controls)
        if (c.name == controlName) return c;
    throw std::out_of_range("no control " + std::string(controlName) + " in " + std::string(name));
}

namespace {

// Made again when the table of works or of plot kinds changes: the chooser lists the works, the bench's
// type selector the spectra.
const std::vector<WindowDescription>& descriptions() {
    static std::vector<WindowDescription> windows;
    static std::pair<int, int> revisions{-1, -1};
    if (revisions != std::pair(laboratoryWorksRevision(), plotKindsRevision())) {
        windows = {about(), chooser(), bench(), identify(), record()};
        revisions = {laboratoryWorksRevision(), plotKindsRevision()};
    }
    return windows;
}

}  // namespace

const WindowDescription& windowDescription(std::string_view name) {
    for (const WindowDescription& w : descriptions())
        if (w.name == name) return w;
    throw std::out_of_range("no window " + std::string(name));
}

std::vector<std::string_view> windowNames() {
    std::vector<std::string_view> names;
    for (const WindowDescription& w : descriptions()) names.push_back(w.name);
    return names;
}

const MessageBoxDescription& errorBox() {
    static const MessageBoxDescription box{
        .name = "ErrorBox",
        .caption = "error.caption",
        .icon = MessageIcon::Error,
        .button = "error.ok",
        .result = ModalResult::OK};
    return box;
}

const MessageBoxDescription& endExerciseBox() {
    static const MessageBoxDescription box{.name = "EndExerciseBox",
                                           .caption = "page.end.caption",
                                           .icon = MessageIcon::Question,
                                           .button = "page.end.yes",
                                           .result = ModalResult::OK,
                                           .noButton = "page.end.no",
                                           .noResult = ModalResult::Cancel,
                                           .text = "page.end.text"};
    return box;
}

const MessageBoxDescription& clearRecordBox() {
    static const MessageBoxDescription box{.name = "ClearRecordBox",
                                           .caption = "record.caption",
                                           .icon = MessageIcon::Question,
                                           .button = "record.clear.yes",
                                           .result = ModalResult::OK,
                                           .noButton = "record.clear.no",
                                           .noResult = ModalResult::Cancel,
                                           .text = "record.clear.question"};
    return box;
}

const QuizLayout& quizLayout(int work) {
    if (!isWork(work)) throw std::out_of_range("no quiz layout for work " + std::to_string(work));
    return laboratoryWorks()[std::size_t(work)].quizLayout;
}

namespace {

// The designed names of the quiz dialogs' controls, kept for the life of the program (a description holds
// views of them): "ts", 3 -> "ts3".
std::string_view numberedName(const std::string& name) {
    static std::set<std::string, std::less<>> names;
    return *names.insert(name).first;
}

std::string_view positionLetter(int position) {
    static const std::string_view ids[kAnswersPerQuestion] = {"quiz.position.1", "quiz.position.2",
                                                              "quiz.position.3", "quiz.position.4"};
    return ids[position];
}

WindowDescription quizWindow(const LaboratoryWork& row) {
    const QuizLayout& layout = row.quizLayout;
    WindowDescription w;
    w.name = layout.name;
    w.caption = "quiz.caption";
    w.clientWidth = kQuizClientWidth;
    w.clientHeight = kQuizClientHeight;
    w.fontPixels = layout.fontPixels;
    // No close box and no cancel button: the student leaves the quiz only by answering or by "Выход".
    w.closable = false;
    int stop = 0;
    w.controls.push_back({.name = "pcQuestions",
                          .kind = K::PageControl,
                          .rect = kQuizPages,
                          .accessibleName = "quiz.questions.name",
                          .tabOrder = stop++});
    std::size_t pictureQuestion = 0;
    for (std::size_t q = 0; q < layout.pages.size(); ++q) {
        const std::string k = std::to_string(q + 1);
        const std::string_view page = numberedName("ts" + k);
        const QuizPageLayout& designed = layout.pages[q];
        w.controls.push_back({.name = page, .kind = K::TabPage, .parent = "pcQuestions"});
        w.controls.push_back({.name = numberedName("m" + k),
                              .kind = K::Memo,
                              .parent = page,
                              .rect = designed.memo,
                              .accessibleName = "quiz.question.name",
                              .tabOrder = stop++});
        // A picture question's letters and pictures come before its answer group, as the student reads
        // the page: letter, then the picture beside it, position by position.
        if (q < row.quiz.questions.size() && row.quiz.questions[q].pictures &&
            pictureQuestion < layout.picturePages.size()) {
            const PicturePageLayout& places = layout.picturePages[pictureQuestion++];
            const std::string i = std::to_string(pictureQuestion);
            for (int j = 0; j < kAnswersPerQuestion; ++j) {
                const QuizPicture& picture = places.pictures[j];
                w.controls.push_back({.name = numberedName("la" + i + "_" + std::to_string(j + 1)),
                                      .kind = K::PictureLetter,
                                      .parent = page,
                                      .rect = places.letters[j],
                                      .text = positionLetter(j)});
                // Named by its question and its number, as its letter (a picture may serve two questions);
                // its place is the position the quiz puts it at, its size its picture's.
                w.controls.push_back({.name = numberedName("i" + i + "_" + std::to_string(j + 1)),
                                      .kind = K::AnswerPicture,
                                      .parent = page,
                                      .rect = {0, 0, picture.width, picture.height},
                                      .picture = picture.file,
                                      .pictureWidth = picture.width,
                                      .pictureHeight = picture.height});
            }
        }
        w.controls.push_back({.name = numberedName("rg" + k),
                              .kind = K::RadioGroup,
                              .parent = page,
                              .rect = designed.group,
                              .text = "quiz.answers.caption",
                              .tabOrder = stop++,
                              .itemCount = kAnswersPerQuestion,
                              .columns = designed.columns});
    }
    // Neither button is the default or the cancel button: Enter presses only a focused button, and Escape
    // presses nothing. What they close the dialog with is the quiz's decision: "Выход" has the preset
    // Abort, but its handler closes the dialog with the quiz's result first (Cancel, which ends the
    // program).
    ControlDescription ok{.name = "bOk", .kind = K::Button, .rect = kQuizOkButton, .text = "quiz.done.text"};
    ControlDescription quit{.name = "bQuit",
                            .kind = K::Button,
                            .rect = kQuizQuitButton,
                            .text = "quiz.quit.text",
                            .modalResult = ModalResult::Abort};
    ok.tabOrder = layout.quitFirst ? stop + 1 : stop;
    quit.tabOrder = layout.quitFirst ? stop : stop + 1;
    // The page reads the buttons in their Tab order.
    if (layout.quitFirst) std::swap(ok, quit);
    w.controls.push_back(ok);
    w.controls.push_back(quit);
    return w;
}

}  // namespace

const WindowDescription& quizWindowDescription(int work) {
    if (!isWork(work)) throw std::out_of_range("no quiz dialog for work " + std::to_string(work));
    static std::vector<WindowDescription> windows;
    static int revision = -1;
    if (revision != laboratoryWorksRevision()) {
        windows.clear();
        for (const LaboratoryWork& row : laboratoryWorks()) windows.push_back(quizWindow(row));
        revision = laboratoryWorksRevision();
    }
    return windows[std::size_t(work)];
}

}  // namespace model
