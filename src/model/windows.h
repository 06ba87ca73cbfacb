// Every window of the program as data: its client size, caption and font, and each control with its kind,
// designed name, parent, designed rectangle, texts (by catalogue id), hint, accessible name and place in
// the Tab order. Both faces build their windows from these descriptions with one generic builder each;
// what a kind looks like and how it behaves is the face's own.
//
//   const model::WindowDescription& w = model::windowDescription("form_Main");
//   for (const model::ControlDescription& c : w.controls) ...   // parents come before their children
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/modal_result.h"
#include "model/quiz_layout.h"

namespace model {

enum class ControlKind {
    Panel,           // a raised panel in the button face colour
    SunkenPanel,     // a white pane with a lowered bevel one pixel wide
    StatusBar,       // one panel showing the long hint of what the pointer is over
    GroupBox,        // a frame with a caption
    RadioGroup,      // a group box of radio items (`items`), one Tab stop
    ComboBox,        // a drop-down list that cannot be edited
    Label,           // static text; grows to the right when its text needs it
    Readout,         // a sunken box with centred text (the wavelength readout)
    Button,          // a push button, with a glyph (`picture`, `pictureWidth` × `pictureHeight`) if any
    ScrollBar,       // horizontal; steps of 1 and `pageStep`
    TrackBar,        // horizontal with ticks below; positions 0..`maximum`, steps of 1 and `pageStep`
    Image,           // a plot bitmap shown 1:1
    CaptionPicture,  // a picture drawn unscaled at the top-left corner of its box
    Divider,         // a strip in the button face colour that resizes nothing
    Title,           // a centred line of text on its own ground
    Bevel,           // a lowered frame line around the controls it encloses; decoration only
    PageControl,     // a row of tabs over its pages (its TabPage children), one Tab stop; the captions
                     // and the order of the pages are the model's
    TabPage,         // one page of its parent page control, which gives it its place
    Memo,            // a read-only box of wrapping text on the hint ground; its text is the model's
    PictureLetter,   // the letter of an answer position beside a picture, static text
    AnswerPicture,   // a picture (`picture`, `pictureWidth` × `pictureHeight`) at an answer position
                     // that the model chooses (on the page a tap on it or on its letter selects that
                     // position, a touch screen's way; the desktop's pictures take no clicks)
    Grid,            // a table of rows under a header of columns (`items`: the columns' catalogue ids), its
                     // rows the model's; one Tab stop, the arrow keys select a row
    Edit,            // a one-line text box the user types in, at most `maximum` characters
};

struct ControlDescription {
    std::string_view name;  // the designed name (rg_Type, bbGo, ...)
    ControlKind kind;
    std::string_view parent;  // the designed name of the parent; empty: the window's client area
    Rect rect;
    std::string_view text;                // catalogue id of its caption or text; empty: none, or the model's
    std::string_view hint;                // catalogue id of its hint ("short|long"); empty: none
    std::string_view accessibleName;      // catalogue id of what a screen reader calls it; empty: its text
    int tabOrder = -1;                    // its place among the window's Tab stops, from 0; -1: none
    std::vector<std::string_view> items;  // catalogue ids of a radio group's items
    int itemCount = 0;                    // a radio group without `items`: how many, their texts the model's
    int columns = 1;                      // a radio group's columns, filled top to bottom
    int itemIndex = -1;                   // the item selected at start; -1: none
    std::string_view picture;             // a picture's file name without ".png"
    int pictureWidth = 0;
    int pictureHeight = 0;
    int pageStep = 0;
    int maximum = 0;
    bool hidden = false;     // hidden until the model shows it
    bool disabled = false;   // disabled until the model enables it
    bool raised = false;     // lies above the siblings it overlaps, though built before them
    std::string_view buddy;  // a label's: the control that a click on the label focuses
    // A text that a build setting gives rather than the catalogue, by the setting's name in the face's
    // table of the About box's lines (institution, faculty, departmentLine1, departmentLine2).
    std::string_view setting;
    int fontPixels = 0;  // its own font's height in pixels; 0: the window's font
    bool bold = false;
    // A label: its text centred on the middle of the designed box, which grows both ways as the text needs.
    bool centred = false;
    // A label, a title or a readout: the widest its text may be; a longer one is set smaller by the
    // windows' one rule. 0: a label grows to the right instead.
    int room = 0;
    // Labels of one font group share one font: the one in which the longest of their texts fits its room.
    std::string_view fontGroup;
    // The compact arrangement (the page on a phone or zoomed in): the controls of a parent flow top down
    // in one column, row by row; a panel has no column of its own, its controls flow in its parent's.
    // The row this control takes in that column, from 0; two controls of one row stand side by side, the
    // one designed wider taking the room the other leaves. -1: the rows follow the description's order.
    int compactRow = -1;
    // A picture that in the compact arrangement lies over the named control of the same parent (an axis
    // caption over its plot), at its designed offset from it, scaled as that control is scaled.
    std::string_view compactOver;
    // A button's: the result its window closes with once its click handler has run; None: it closes
    // nothing.
    ModalResult modalResult = ModalResult::None;
};

struct WindowDescription {
    std::string_view name;     // the designed name (form_Main, ...)
    std::string_view caption;  // catalogue id
    int clientWidth = 0;
    int clientHeight = 0;
    int fontPixels = 11;  // the window's sans-serif, its height in pixels
    // Without a title bar the window draws its own raised dialog frame around the client area.
    bool titleBar = true;
    // The client area's own ground and text colours, 0xRRGGBB; -1: the system's. A push button keeps
    // the system's button face and writes its caption in the text colour.
    int groundColour = -1;
    int textColour = -1;
    // Whether its title bar has a close box; a close request closes the window with `closeResult`.
    bool closable = true;
    ModalResult closeResult = ModalResult::Cancel;
    // The button that Escape presses (designed name); empty: Escape does nothing.
    std::string_view cancelButton;
    // Parents before their children; in reading order, which is also the order of building (a later
    // sibling lies above an earlier one where they overlap, unless the earlier one is `raised`).
    std::vector<ControlDescription> controls;

    const ControlDescription& control(std::string_view controlName) const;
};

// The bench's plot panes (imGraphics and imZoom): the full-range plot and the zoomed plot, in pixels.
inline constexpr int kPlotPaneWidth = 384;
inline constexpr int kZoomPaneWidth = 181;
inline constexpr int kPlotPaneHeight = 355;

// The window of the given designed name; throws std::out_of_range for an unknown one.
const WindowDescription& windowDescription(std::string_view name);
// The designed names of every described window.
std::vector<std::string_view> windowNames();

// Shared by every quiz dialog: the page control and the two buttons, and the client size.
inline constexpr Rect kQuizPages{0, 0, 559, 339};
inline constexpr Rect kQuizOkButton{371, 345, 82, 20};
inline constexpr Rect kQuizQuitButton{468, 345, 79, 20};
inline constexpr int kQuizClientWidth = 559;
inline constexpr int kQuizClientHeight = 371;

// The layout of the quiz of `work` (a row of model/works.h); throws std::out_of_range for a number that is
// no work.
const QuizLayout& quizLayout(int work);

// The quiz dialog of `work` as a window, made from its layout: the page control pcQuestions with one page
// ts1, ts2, ... per question in designed order, each with its question box m1, m2, ... and its answer
// group rg1, rg2, ... (four items, the quiz's texts); on a picture question's page the letters la{i}_{j}
// and the pictures i{i}_{j} of its i-th picture question, j = 1..4 (the pictures' places are the quiz's:
// Quiz::pictureAt and the layout's positions); and the buttons bOk and bQuit in the work's Tab order.
// Throws std::out_of_range for a number that is no work.
const WindowDescription& quizWindowDescription(int work);

// A message box: a small modal window around one text, which each platform lays out as its own message
// boxes are laid out (as wide as the text needs). The model names what it shows; the text is the
// caller's. Enter, Escape and the close box all press its one button.
enum class MessageIcon { Error, Question };
struct MessageBoxDescription {
    std::string_view name;     // the designed name
    std::string_view caption;  // catalogue id
    MessageIcon icon;
    std::string_view button;  // catalogue id of its first button (OK, or Yes)
    ModalResult result;       // what that button returns (and, with one button, whatever closes the box)
    // A question's: catalogue id of its second button (No), which Escape and the close box press; empty:
    // the box has one button.
    std::string_view noButton;
    ModalResult noResult = ModalResult::Cancel;  // what the second button returns
    std::string_view text;  // catalogue id of its text; empty: the caller's
};
// The error box: the core's refusals and a failed quiz attempt.
const MessageBoxDescription& errorBox();
// The question the page asks before the bench's window is closed, since closing it ends the exercise: Yes
// ends it, No goes back to the bench as it was.
const MessageBoxDescription& endExerciseBox();
// The question before the lab record is cleared: Yes deletes every reading, No keeps them.
const MessageBoxDescription& clearRecordBox();

}  // namespace model
