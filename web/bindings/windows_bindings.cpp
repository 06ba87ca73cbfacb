// The windows' descriptions for the page's window builder, as plain objects: the window's name, caption
// id, client size, font and colours, and its controls in building order, each with its kind as a string.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "binding_support.h"
#include "model/windows.h"
#include "model/works.h"

using emscripten::val;

namespace {

std::string kindName(model::ControlKind kind) {
    using K = model::ControlKind;
    switch (kind) {
        case K::Panel:
            return "Panel";
        case K::SunkenPanel:
            return "SunkenPanel";
        case K::StatusBar:
            return "StatusBar";
        case K::GroupBox:
            return "GroupBox";
        case K::RadioGroup:
            return "RadioGroup";
        case K::ComboBox:
            return "ComboBox";
        case K::Label:
            return "Label";
        case K::Readout:
            return "Readout";
        case K::Button:
            return "Button";
        case K::ScrollBar:
            return "ScrollBar";
        case K::TrackBar:
            return "TrackBar";
        case K::Image:
            return "Image";
        case K::CaptionPicture:
            return "CaptionPicture";
        case K::Divider:
            return "Divider";
        case K::Title:
            return "Title";
        case K::Bevel:
            return "Bevel";
        case K::PageControl:
            return "PageControl";
        case K::TabPage:
            return "TabPage";
        case K::Memo:
            return "Memo";
        case K::PictureLetter:
            return "PictureLetter";
        case K::AnswerPicture:
            return "AnswerPicture";
        case K::Grid:
            return "Grid";
        case K::Edit:
            return "Edit";
    }
    return "";
}

val rect(const model::Rect& r) {
    val out = val::object();
    out.set("left", r.left);
    out.set("top", r.top);
    out.set("width", r.width);
    out.set("height", r.height);
    return out;
}

val control(const model::ControlDescription& c) {
    val out = val::object();
    out.set("name", std::string(c.name));
    out.set("kind", kindName(c.kind));
    out.set("parent", std::string(c.parent));
    out.set("rect", rect(c.rect));
    out.set("text", std::string(c.text));
    out.set("hint", std::string(c.hint));
    out.set("accessibleName", std::string(c.accessibleName));
    out.set("tabOrder", c.tabOrder);
    val items = val::array();
    for (const std::string_view item : c.items) items.call<void>("push", std::string(item));
    out.set("items", items);
    out.set("itemCount", c.itemCount);
    out.set("columns", c.columns);
    out.set("itemIndex", c.itemIndex);
    out.set("picture", std::string(c.picture));
    out.set("pictureWidth", c.pictureWidth);
    out.set("pictureHeight", c.pictureHeight);
    out.set("pageStep", c.pageStep);
    out.set("maximum", c.maximum);
    out.set("hidden", c.hidden);
    out.set("disabled", c.disabled);
    out.set("raised", c.raised);
    out.set("buddy", std::string(c.buddy));
    out.set("setting", std::string(c.setting));
    out.set("fontPixels", c.fontPixels);
    out.set("bold", c.bold);
    out.set("centred", c.centred);
    out.set("room", c.room);
    out.set("fontGroup", std::string(c.fontGroup));
    out.set("compactRow", c.compactRow);
    out.set("compactOver", std::string(c.compactOver));
    out.set("modalResult", int(c.modalResult));
    return out;
}

// A message box's description: {name, caption, icon, button, result, noButton, noResult, text}, ids of the
// catalogue but the icon's kind ("error", "question") and the results (ModalResult's values).
val messageBox(const model::MessageBoxDescription& box) {
    val out = val::object();
    out.set("name", std::string(box.name));
    out.set("caption", std::string(box.caption));
    out.set("icon", std::string(box.icon == model::MessageIcon::Error ? "error" : "question"));
    out.set("button", std::string(box.button));
    out.set("result", int(box.result));
    out.set("noButton", std::string(box.noButton));
    out.set("noResult", int(box.noResult));
    out.set("text", std::string(box.text));
    return out;
}

val errorBox() {
    return messageBox(model::errorBox());
}

val endExerciseBox() {
    return messageBox(model::endExerciseBox());
}

val clearRecordBox() {
    return messageBox(model::clearRecordBox());
}

val window(const model::WindowDescription& w) {
    val out = val::object();
    out.set("name", std::string(w.name));
    out.set("caption", std::string(w.caption));
    out.set("clientWidth", w.clientWidth);
    out.set("clientHeight", w.clientHeight);
    out.set("fontPixels", w.fontPixels);
    out.set("titleBar", w.titleBar);
    out.set("groundColour", w.groundColour);
    out.set("textColour", w.textColour);
    out.set("closable", w.closable);
    out.set("closeResult", int(w.closeResult));
    out.set("cancelButton", std::string(w.cancelButton));
    val controls = val::array();
    for (const model::ControlDescription& c : w.controls) controls.call<void>("push", control(c));
    out.set("controls", controls);
    return out;
}

val windowDescription(const std::string& name) {
    for (const std::string_view known : model::windowNames())
        if (known == name) return window(model::windowDescription(known));
    web_bindings::throwRangeError("there is no window " + name);
}

// The quiz dialog of a work (model::quizWindowDescription).
val quizWindowDescription(int work) {
    if (!model::isWork(work))
        web_bindings::throwRangeError("there is no quiz of work " + std::to_string(work));
    return window(model::quizWindowDescription(work));
}

// The designed layout of a quiz's pages (model::quizLayout) for the page's quiz dialog.
val quizLayout(int work) {
    if (!model::isWork(work))
        web_bindings::throwRangeError("there is no quiz of work " + std::to_string(work));
    const model::QuizLayout& l = model::quizLayout(work);
    val out = val::object();
    out.set("name", std::string(l.name));
    out.set("fontPixels", l.fontPixels);
    out.set("quitFirst", l.quitFirst);
    val pages = val::array();
    for (const model::QuizPageLayout& p : l.pages) {
        val page = val::object();
        page.set("memo", rect(p.memo));
        page.set("group", rect(p.group));
        page.set("columns", p.columns);
        pages.call<void>("push", page);
    }
    out.set("pages", pages);
    val picturePages = val::array();
    for (const model::PicturePageLayout& p : l.picturePages) {
        val page = val::object();
        val letters = val::array(), positions = val::array(), pictures = val::array();
        for (int i = 0; i < 4; ++i) {
            letters.call<void>("push", rect(p.letters[i]));
            positions.call<void>("push", rect(p.positions[i]));
            val picture = val::object();
            picture.set("file", std::string(p.pictures[i].file));
            picture.set("width", p.pictures[i].width);
            picture.set("height", p.pictures[i].height);
            pictures.call<void>("push", picture);
        }
        page.set("letters", letters);
        page.set("positions", positions);
        page.set("pictures", pictures);
        picturePages.call<void>("push", page);
    }
    out.set("picturePages", picturePages);
    val shared = val::object();
    shared.set("pages", rect(model::kQuizPages));
    shared.set("okButton", rect(model::kQuizOkButton));
    shared.set("quitButton", rect(model::kQuizQuitButton));
    shared.set("clientWidth", model::kQuizClientWidth);
    shared.set("clientHeight", model::kQuizClientHeight);
    out.set("dialog", shared);
    return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(xray_windows) {
    emscripten::function("windowDescription", &windowDescription);
    emscripten::function("errorBox", &errorBox);
    emscripten::function("endExerciseBox", &endExerciseBox);
    emscripten::function("clearRecordBox", &clearRecordBox);
    emscripten::function("quizLayout", &quizLayout);
    emscripten::function("quizWindowDescription", &quizWindowDescription);
}
