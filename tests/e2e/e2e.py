#!/usr/bin/python3
# End-to-end tests: the real program in an X server of its own (Xvfb), driven as a student drives it.
# Controls are found through the accessibility bus (AT-SPI) by their role and accessible name, as a screen
# reader finds them; keys and clicks go through the X server (XTEST) to what was found; every wait is on
# a condition (a window shown, a focus moved, a value or a picture changed) with a deadline.
#
# usage: e2e.py SCENARIO --program PATH --key-program PATH --output DIR [--skip-argument WORD]
#        e2e.py --list
# Each scenario is a list of steps (SCENARIOS below), played by a Student through the harness (harness.py:
# the X server, the buses, the accessibility tree, the waits). Run by the Debian python3: pyatspi and
# python3-xlib are Debian packages.
import argparse
import json
import os
import signal
import subprocess
import sys

import harness
from harness import (Failure, OutOfTime, Session, Tree, WINDOW_SECONDS, act, become_subreaper, centre, children,
                     describe, extents, focused_shown, has_state, identity, log, role, wait_for, walk)

# The accessibility module is harness.pyatspi: the harness imports it once the session's buses are there.

# ---- what the program shows ------------------------------------------------------------------------------
# Every text the tests look for comes from the catalogue of the language the scenario runs in
# (resources/texts/LANGUAGE.json, read by use_language); Russian unless a scenario says otherwise.
TEXTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "texts")
T = {}


def use_language(language):
    """Reads the catalogue of `language` into T and sets the texts below from it."""
    global ABOUT_TITLE, CHOOSER_TITLE, MAIN_TITLE, QUIZ_CAPTION, RETRY_CAPTION, WORKS, WRONG, SHOTS, LETTERS
    global POSITIONS
    with open(os.path.join(TEXTS_DIR, f"{language}.json"), encoding="utf-8") as f:
        T.clear()
        T.update(json.load(f))
    ABOUT_TITLE = T["about.caption"]
    CHOOSER_TITLE = T["chooser.caption"]
    MAIN_TITLE = T["bench.caption"]
    QUIZ_CAPTION = T["quiz.caption"]
    RETRY_CAPTION = T["quiz.caption.attempt"].replace("{attempt}", "")
    WORKS = [T["work.1.title"], T["work.2.title"]]
    # The wrong answers of a failed attempt, one question of each quiz: on the picture question any other
    # letter, on the other one the text that is right for a different question.
    WRONG = {
        T["quiz.bremsstrahlung.q1.text"]: None,
        T["quiz.characteristic.q8.text"]: T["quiz.characteristic.q8.answer.4"],
    }
    # The picture questions, photographed once their answer is selected.
    SHOTS = {
        T["quiz.bremsstrahlung.q1.text"]: "question1",
        T["quiz.bremsstrahlung.q6.text"]: "question6",
    }
    LETTERS = [T[f"quiz.letter.{i}"] for i in range(1, 5)]  # the answer items of a picture question
    POSITIONS = [T[f"quiz.position.{i}"] for i in range(1, 5)]  # the labels beside the pictures


def tab_name(k):
    return T["quiz.tab"].replace("{number}", str(k))


ERROR_TITLE = "Error"

# The quiz answer key: every question of both quizzes with its right answer, the text of the right item or,
# for the two picture questions, the accessible name of the right picture. It comes from the program's own
# quiz data through xray-quiz-key (load_key), so the tests hold no copy of it.
KEYS = [{}, {}]
KEY = {}


def load_key(key_program, language=None):
    """Reads both quizzes' key from xray-quiz-key's JSON into KEYS (per work) and KEY (all questions), in
    the scenario's language."""
    environment = dict(os.environ, LANGUAGE=language or "", LC_ALL="C.UTF-8")
    quizzes = json.loads(subprocess.run([key_program], check=True, capture_output=True, env=environment).stdout)
    for work in (0, 1):
        KEYS[work] = {q["question"]: q["right"] for q in quizzes[str(work)]}
        KEY.update(KEYS[work])


use_language("ru")

TITLE_ROWS = 20  # the plot title lies over the top rows of both plot panes
CURVE_LEFT = 10  # the column of a pane where the curve and a cursor at offset 0 stand
RED, BLUE, WHITE, PINK = (255, 0, 0), (0, 0, 255), (255, 255, 255), (255, 127, 255)  # pink: green XOR white

SCENARIO_SECONDS = 400  # the whole run, set-up and cleanup included (CTest's timeout is a little longer)


# ---- one quiz page -------------------------------------------------------------------------------------------
class Page:
    """What a screen reader finds on the shown page: the question, the answer items, and on a picture
    question the letters and pictures with their places on the screen."""

    def __init__(self, node):
        self.node = node
        nodes = list(walk(node))
        memos = [n for n in nodes if role(n) == harness.pyatspi.ROLE_TEXT and n.name == T["quiz.question.name"]]
        answers = T["quiz.answers.caption"]
        groups = [n for n in nodes if role(n) == harness.pyatspi.ROLE_PANEL and n.name == answers]
        if len(memos) != 1 or len(groups) != 1:
            raise Failure(f"a page with {len(memos)} question boxes and {len(groups)} groups '{answers}'")
        self.question = memos[0].queryText().getText(0, -1)
        self.items = [n for n in children(groups[0]) if role(n) == harness.pyatspi.ROLE_RADIO_BUTTON]
        self.answers = [n.name for n in self.items]
        if len(self.items) != 4:
            raise Failure(f"'{self.question}': {len(self.items)} radio items {self.answers}, expected 4")
        self.letters = [n for n in nodes if role(n) == harness.pyatspi.ROLE_LABEL]
        self.pictures = [n for n in nodes if role(n) == harness.pyatspi.ROLE_IMAGE]

    def selected(self):
        return [n.name for n in self.items if has_state(n, harness.pyatspi.STATE_CHECKED)]

    def letter_beside(self, picture_name):
        """The letter of the position where the named picture stands: the nearest label to its left on
        the same row."""
        pictures = [p for p in self.pictures if p.name == picture_name]
        if len(pictures) != 1:
            raise Failure(f"'{self.question}': {len(pictures)} pictures named '{picture_name}' among "
                          f"{[p.name for p in self.pictures]}")
        px, py, pw, ph = extents(pictures[0])
        best = None
        for label in self.letters:
            lx, ly, lw, lh = extents(label)
            same_row = py <= ly + lh // 2 <= py + ph
            if same_row and lx + lw <= px and (best is None or lx > best[0]):
                best = (lx, label.name)
        if best is None:
            raise Failure(f"'{self.question}': no letter beside the picture '{picture_name}'")
        # The labels may write a letter otherwise than the answer items do (in Russian the first label is a
        # Latin "a", the items all Cyrillic): the item at the label's position.
        return LETTERS[POSITIONS.index(best[1])] if best[1] in POSITIONS else best[1]

    def right_answer(self):
        if self.question not in KEY:
            raise Failure(f"an unknown question '{self.question}'")
        key = KEY[self.question]
        if self.answers == LETTERS:
            # Four pictures at the four lettered places, whichever way they were shuffled.
            beside = {picture.name: self.letter_beside(picture.name) for picture in self.pictures}
            if len(beside) != 4 or sorted(beside.values()) != sorted(LETTERS):
                raise Failure(f"'{self.question}': the pictures stand at {beside}")
            return beside.get(key) or self.letter_beside(key)
        if self.answers.count(key) != 1:
            raise Failure(f"'{self.question}': the right answer '{key}' is not once among {self.answers}")
        return key

    def a_wrong_answer(self, preferred=None):
        right = self.right_answer()
        if preferred is not None:
            if preferred == right or preferred not in self.answers:
                raise Failure(f"'{self.question}': '{preferred}' is no wrong answer among {self.answers}")
            return preferred
        return next(a for a in self.answers if a != right)

    def select(self, answer):
        item = self.items[self.answers.index(answer)]
        act(item, "Toggle")
        wait_for(f"'{answer}' to be the one selected answer of '{self.question}'",
                 lambda: self.selected() == [answer])


class Quiz:
    """The quiz dialog of one work as a screen reader finds it: a tab per question, a page per tab."""

    def __init__(self, session, work):
        self.session, self.tree = session, session.tree
        self.key = KEYS[work]
        self.dialog = wait_for("the quiz dialog", self.find_dialog, seconds=WINDOW_SECONDS)
        # Found once: a walk over every page asks the bus some hundred questions.
        nodes = list(walk(self.dialog))
        tab_lists = [n for n in nodes if role(n) == harness.pyatspi.ROLE_PAGE_TAB_LIST]
        page_stacks = [n for n in nodes if role(n) == harness.pyatspi.ROLE_LAYERED_PANE]
        if len(tab_lists) != 1 or len(page_stacks) != 1:
            raise Failure(f"{len(tab_lists)} tab lists and {len(page_stacks)} page stacks in the quiz")
        self.tab_list, self.page_stack = tab_lists[0], page_stacks[0]
        self.tabs = [n for n in children(self.tab_list) if role(n) == harness.pyatspi.ROLE_PAGE_TAB]
        names = [t.name for t in self.tabs]
        if names != [tab_name(k) for k in range(1, len(names) + 1)]:
            raise Failure(f"the quiz's tabs read {names}")

    def find_dialog(self):
        return self.tree.top_window(lambda t: t.startswith(QUIZ_CAPTION))

    def error_box(self):
        return self.tree.top_window(lambda t: t == ERROR_TITLE, roles=(harness.pyatspi.ROLE_ALERT,))

    def open_page(self, k):
        """Opens the page under tab k (1-based, "Вопрос k") and returns what is on it."""
        tab = self.tabs[k - 1]
        act(tab, "Press")
        # The tab list is named after its current tab (its tabs carry no "selected" state).
        wait_for(f"tab {tab.name} to be the current one", lambda: self.tab_list.name == tab.name)
        return wait_for(f"the page of tab {tab.name}", self.shown_page)

    def shown_page(self):
        pages = [p for p in children(self.page_stack) if has_state(p, harness.pyatspi.STATE_SHOWING)]
        return Page(pages[0]) if len(pages) == 1 else None

    def pages(self):
        return [Page(node) for node in children(self.page_stack)]

    def focus(self):
        """The control of the quiz that has the keyboard focus, or None. The current tab always reads as
        focused, and so does the page control while its tab list has the focus; neither counts."""
        found = [n for n in focused_shown(self.dialog) if role(n) != harness.pyatspi.ROLE_PAGE_TAB]
        if len(found) == 2 and self.tab_list.name in [n.name for n in found]:
            found = [n for n in found if role(n) == harness.pyatspi.ROLE_PAGE_TAB_LIST]
        return found[0] if len(found) == 1 else None

    def tab_to(self, what, test, presses=8):
        """Presses Tab until the focus is on a control that passes `test`, and returns that control. Every
        press must move the focus, and within `presses` presses it must get there."""
        here = wait_for("a control of the quiz to have the focus", self.focus)
        for _ in range(presses):
            if test(here):
                return here
            before = identity(here)

            def moved():
                now = self.focus()
                return now if now is not None and identity(now) != before else None

            self.session.x.key("Tab")
            here = wait_for(f"Tab to move the focus from {describe(here)}", moved)
        if test(here):
            return here
        raise Failure(f"{presses} presses of Tab did not bring the focus to {what}; it is on {describe(here)}")

    def button(self, caption):
        buttons = [n for n in children(self.dialog)
                   if role(n) == harness.pyatspi.ROLE_PUSH_BUTTON and n.name == caption]
        if len(buttons) != 1:
            raise Failure(f"{len(buttons)} buttons '{caption}' in the quiz")
        return buttons[0]

    def answer(self, wrong=None, shots=None):
        """Selects the right answer on every page, except on a page whose question is a key of `wrong`;
        saves a picture of the dialog for each page whose question is a key of `shots`."""
        questions = []
        for k in range(1, len(self.tabs) + 1):
            page = self.open_page(k)
            questions.append(page.question)
            if wrong and page.question in wrong:
                answer = page.a_wrong_answer(wrong[page.question])
            else:
                answer = page.right_answer()
            log(f"{tab_name(k)}: {page.question} -> {answer}   [{' | '.join(page.answers)}]")
            page.select(answer)
            if shots and page.question in shots:
                self.session.screenshot(shots[page.question], self.dialog)
        self.check_questions(questions)
        # The selections must have survived the walk over the other pages.
        for k in range(1, len(self.tabs) + 1):
            page = self.open_page(k)
            if len(page.selected()) != 1:
                raise Failure(f"'{page.question}' lost its answer: {page.selected()}")

    def check_questions(self, questions):
        if sorted(questions) != sorted(self.key):
            raise Failure(f"the pages hold the questions {questions}, not those of the quiz")

    def wait_closed(self):
        outcome = wait_for("the quiz to close", lambda: "closed" if self.find_dialog() is None else
                           "refused" if self.error_box() is not None else None, seconds=WINDOW_SECONDS)
        if outcome == "refused":
            raise Failure("the quiz did not close: the error box came up")


# ---- the steps a student takes -------------------------------------------------------------------------------
class Student:
    """Runs the steps of a scenario: step_NAME(*arguments) for each ("NAME", *arguments) of the list."""

    def __init__(self, session):
        self.session, self.x, self.tree = session, session.x, session.tree

    def run(self, steps):
        """Plays the steps; an argument that is a catalogue id stands for its text in the run's language."""
        for name, *arguments in steps:
            arguments = [T.get(a, a) if isinstance(a, str) else a for a in arguments]
            log(f"-- {name} {' '.join(map(str, arguments))}".rstrip())
            getattr(self, f"step_{name}")(*arguments)

    # -- helpers --
    def focus_window(self, title):
        """The X window and the accessible window of this title, the X window given the keyboard focus
        (there is no window manager to give it)."""
        window = self.x.wait_window(title)
        self.x.focus(window)
        return window, self.tree.window(title)

    def wait_focus_on(self, window, stop):
        """Waits for the focus on the control `stop`: its accessible name, or (role, name), or (role, None)
        for a control whose name is its content (a combo box reads as its current item)."""
        role_name, name = stop if isinstance(stop, tuple) else (None, stop)
        wanted = None if role_name is None else getattr(harness.pyatspi, f"ROLE_{role_name.upper().replace(' ', '_')}")

        def there():
            node = Tree.focused(window)
            return (node is not None and (name is None or node.name == name) and
                    (wanted is None or role(node) == wanted) and node)

        return wait_for(f"the focus on {stop} in '{window.name}'", there)

    def tabs(self, window, stops, key="Tab"):
        """Tab (or Shift+Tab) once for every stop: the focus must land on each control in turn."""
        for stop in stops:
            self.x.key(key)
            self.wait_focus_on(window, stop)

    def wait_checked(self, node):
        wait_for(f"'{node.name}' to be checked", lambda: has_state(node, harness.pyatspi.STATE_CHECKED))

    def pane(self, main, name):
        """The rectangle of the screen that the plot pane of this accessible name (or name prefix: the
        plot's name carries its title, or the zoom's element and centre, once drawn) shows below the plot
        title, which lies over the top rows of both panes."""
        panes = [n for n in walk(main) if role(n) in (harness.pyatspi.ROLE_FILLER, harness.pyatspi.ROLE_IMAGE) and
                 (n.name == name or n.name.startswith(name + ": ") or n.name.startswith(name + " "))]
        if len(panes) != 1:
            raise Failure(f"{len(panes)} plot panes '{name}' in the main window")
        x, y, w, h = extents(panes[0])
        return x, y + TITLE_ROWS, w, h - TITLE_ROWS

    def wait_picture(self, what, rectangle, test):
        """Waits until the colours in the rectangle pass test(picture), which returns a failure text or
        None: the program paints when it gets to it."""
        last = []

        def probe():
            picture = self.x.picture(*rectangle)
            last[:] = [test(picture)]
            return last[0] is None

        try:
            wait_for(what, probe)
        except Failure as failure:
            raise Failure(f"{failure}: {last[0] if last else 'no picture'}") from None

    # -- the About box and the chooser --
    def step_about(self, how):
        assert how == "enter"
        window, _ = self.focus_window(ABOUT_TITLE)
        self.x.key("Return")
        self.x.wait_gone(window, "the About box (Enter)")

    def step_choose(self, work, how):
        window, chooser = self.focus_window(CHOOSER_TITLE)
        item = Tree.find(chooser, "radio button", WORKS[work])
        if how == "mouse":
            if not has_state(item, harness.pyatspi.STATE_CHECKED):
                self.x.click(*centre(item))
                self.wait_checked(item)
            self.x.click(*centre(Tree.find(chooser, "push button", T["chooser.choose.text"])))
        else:
            # From the preset second work: Up to the first, Tab to "Выбрать", Enter on it.
            if work == 0:
                self.x.key("Up")
                self.wait_checked(item)
            self.tabs(chooser, [T["chooser.choose.text"]])
            self.x.key("Return")
        self.x.wait_gone(window, "the work chooser")

    # -- the bench --
    def step_bench(self, mode):
        """The main window shows the bench in this mode: "absorption" (spectrum-type selector shown, no
        voltage group) or "emission" (selector hidden, voltage group shown)."""
        self.x.wait_window(MAIN_TITLE)
        main = self.tree.window(MAIN_TITLE)
        panels = {n.name: n for n in walk(main) if role(n) == harness.pyatspi.ROLE_PANEL}
        type_group, voltage_group = T["bench.type.caption"], T["bench.voltage.caption"]
        for name in (type_group, voltage_group):
            if name not in panels:
                raise Failure(f"no group '{name}' in the main window, only {sorted(panels)}")
        expected = {"absorption": {type_group: True, voltage_group: False},
                    "emission": {type_group: False, voltage_group: True},
                    "both": {type_group: True, voltage_group: True}}[mode]
        for name, shown in expected.items():
            if has_state(panels[name], harness.pyatspi.STATE_SHOWING) != shown:
                raise Failure(f"{mode}: the group '{name}' is {'hidden' if shown else 'shown'}")
        log(f"the main window is in {mode} mode: {expected}")

    def step_plot(self, how):
        """"Получить" pressed by a click or from the keyboard (Tab from the spectrum type to the element,
        Tab to the button, Space), then a red curve on white with blue axes in the plot pane."""
        _, main = self.focus_window(MAIN_TITLE)
        if how == "mouse":
            self.x.click(*centre(Tree.find(main, "push button", T["bench.get.text"])))
        else:
            self.tabs(main, [("combo box", None), T["bench.get.text"]])
            self.x.key("space")

        def plotted(picture):
            red, blue, white = picture.count(RED), picture.count(BLUE), picture.count(WHITE)
            if red > 300 and blue > 300 and white > 80000:
                log(f"plot pane: {red} red, {blue} blue, {white} white pixels")
                return None
            return f"{red} red (> 300), {blue} blue (> 300), {white} white (> 80000) pixels"

        self.wait_picture("a red curve on white with blue axes in the plot", self.pane(main, T["bench.spectrum.name"]),
                          plotted)

    def step_tab(self, *names):
        self.tabs(self.tree.window(MAIN_TITLE), names)

    def step_back_tab(self, *names):
        self.tabs(self.tree.window(MAIN_TITLE), names, key="shift+Tab")

    def step_zoom(self):
        """Space on the focused "Увеличить": the zoomed curve comes."""
        main = self.tree.window(MAIN_TITLE)
        self.wait_focus_on(main, T["bench.zoom.text"])
        self.x.key("space")
        self.wait_picture("the zoomed curve", self.pane(main, T["bench.zoom_spectrum.name"]),
                          lambda p: None if p.count(RED) > 50 else f"{p.count(RED)} red pixels (> 50)")

    def step_zoom_click(self):
        """A click on the zoom button: the zoomed curve comes."""
        _, main = self.focus_window(MAIN_TITLE)
        self.x.click(*centre(Tree.find(main, "push button", T["bench.zoom.text"])))
        # At the cursor's first place the zoomed absorption curve is a short piece of line.
        self.wait_picture("the zoomed curve", self.pane(main, T["bench.zoom_spectrum.name"]),
                          lambda p: None if p.count(RED) > 20 else f"{p.count(RED)} red pixels (> 20)")

    def step_spectrum_type(self, index):
        """A click on the spectrum type `index` (0 absorption, 1 emission): it is checked."""
        _, main = self.focus_window(MAIN_TITLE)
        item = Tree.find(main, "radio button", T[("bench.type.absorption", "bench.type.emission")[index]])
        self.x.click(*centre(item))
        self.wait_checked(item)

    def step_cursor(self, name, offset):
        """The arrow Right `offset` times on the focused cursor scroll bar: its value follows."""
        main = self.tree.window(MAIN_TITLE)
        bar = self.wait_focus_on(main, name)
        start = bar.queryValue().currentValue
        self.x.key("Right", times=offset)
        wait_for(f"'{name}' to reach {start + offset}", lambda: bar.queryValue().currentValue == start + offset)

    def step_cursor_reads(self, name, key, times, feature=None):
        """`key` pressed `times` times on the focused cursor scroll bar: the bar moves, and its accessible
        description reads what a screen reader says of its place — the readout's reading ("λ = 0,105 Å,
        "), the curve's height, the feature when one is named (its catalogue id in the scenario), then the
        cursor's keys."""
        main = self.tree.window(MAIN_TITLE)
        bar = self.wait_focus_on(main, name)
        before = bar.queryValue().currentValue
        self.x.key(key, times=times)
        wait_for(f"'{name}' to move with {key}", lambda: bar.queryValue().currentValue != before)
        prefix, suffix = T["bench.wavelength.name"].split("{value}")
        wavelength, curve = T["bench.cursor.value"].split("{curve}")[0].split("{wavelength}")

        def reads():
            readouts = [n.name for n in walk(main) if role(n) == harness.pyatspi.ROLE_LABEL and
                        n.name.startswith(prefix) and n.name.endswith(suffix)]
            if len(readouts) != 1:
                raise Failure(f"{len(readouts)} readouts")
            reading = readouts[0][len(prefix):len(readouts[0]) - len(suffix)]
            text = bar.description
            expected = wavelength + reading + curve
            if not text.startswith(expected) or not text.endswith(T["bench.cursor.keys"]):
                raise Failure(f"'{text}' is not '{expected}...{T['bench.cursor.keys']}'")
            if feature is not None and feature not in text:
                raise Failure(f"'{text}' does not say '{feature}'")
            return text

        text = wait_for(f"the value text of '{name}'", reads)
        log(f"'{name}' at {bar.queryValue().currentValue}: {text}")

    def step_cursor_shown(self, pane, offset):
        """The cursor shows as a pink column (green XOR white) `offset` columns right of the curve's
        first column in the pane."""
        x, top, _, _ = self.pane(self.tree.window(MAIN_TITLE), pane)
        column = (x + CURVE_LEFT + offset, top + 20, 1, 280)
        self.wait_picture(f"the cursor of '{pane}' at offset {offset}", column,
                          lambda p: None if p.count(PINK) > 200 else f"{p.count(PINK)} pink pixels (> 200)")

    def step_screenshot(self):
        self.session.screenshot()

    def step_close(self):
        """The main window's close box: WM_DELETE_WINDOW."""
        self.x.ask_to_close(self.x.wait_window(MAIN_TITLE))

    def step_exit(self, status, never_shows=None):
        got = self.session.exit_status(never_shows=never_shows)
        if got != status:
            raise Failure(f"exit status {got}, expected {status}")
        log(f"the program ended with status {got}")

    # -- the quizzes, answered as a screen reader user answers them --
    def step_quiz_pass(self, work):
        """Every answer right, "Готово", and the quiz closes."""
        quiz = Quiz(self.session, work)
        caption = quiz.dialog.name
        quiz.answer(shots=SHOTS)
        act(quiz.button(T["quiz.done.text"]), "Press")
        quiz.wait_closed()
        log(f"the quiz '{caption}' closed after the right answers")

    def step_quiz_fail(self, work):
        """Every answer right but one (WRONG), "Готово": the error box, dismissed with Enter; then the
        caption of the next attempt, and every answer cleared."""
        quiz = Quiz(self.session, work)
        if quiz.dialog.name != QUIZ_CAPTION:
            raise Failure(f"the first attempt's caption reads '{quiz.dialog.name}'")
        quiz.answer(wrong=WRONG)
        act(quiz.button(T["quiz.done.text"]), "Press")

        box = wait_for("the error box", quiz.error_box, seconds=WINDOW_SECONDS)
        texts = [n.name for n in walk(box) if role(n) == harness.pyatspi.ROLE_LABEL and n.name]
        if T["quiz.wrong"] not in texts:
            raise Failure(f"the error box says {texts}")
        buttons = [n.name for n in walk(box) if role(n) == harness.pyatspi.ROLE_PUSH_BUTTON]
        if buttons != ["OK"]:
            raise Failure(f"the error box has the buttons {buttons}")
        self.session.screenshot("error-box")
        window = self.x.wait_window(ERROR_TITLE)
        self.x.focus(window)
        self.x.key("Return")
        self.x.wait_gone(window, "the error box")
        wait_for("the error box to leave the accessibility tree", lambda: quiz.error_box() is None)

        quiz = Quiz(self.session, work)
        expected = RETRY_CAPTION + "2"
        if quiz.dialog.name != expected:
            raise Failure(f"after the failure the caption reads '{quiz.dialog.name}', expected '{expected}'")
        for k in range(1, len(quiz.tabs) + 1):
            page = quiz.open_page(k)
            if page.selected():
                raise Failure(f"'{page.question}' kept the answer {page.selected()} after the failure")
        quiz.open_page(1)
        self.session.screenshot("after-failure", quiz.dialog)
        log(f"the error box came and went; the caption reads '{quiz.dialog.name}'; no answer kept")

    def step_quiz_quit(self, work):
        quiz = Quiz(self.session, work)
        if len(quiz.tabs) != len(quiz.key):
            raise Failure(f"{len(quiz.tabs)} pages, expected {len(quiz.key)}")
        act(quiz.button(T["quiz.quit.text"]), "Press")
        quiz.wait_closed()
        log(f"the quiz closed after '{T['quiz.quit.text']}'")

    def step_quiz_keys(self, work):
        """As quiz_pass, by the keyboard alone: the tree is only read, and every action is a key."""
        self.x.focus(self.x.wait_window(QUIZ_CAPTION))
        quiz = Quiz(self.session, work)
        questions = []
        for k in range(1, len(quiz.tabs) + 1):
            if k > 1:
                self.x.key("ctrl+Tab")  # from wherever the focus is on the page
                wait_for(f"Ctrl+Tab to bring tab {tab_name(k)}", lambda: quiz.tab_list.name == tab_name(k))
            page = wait_for(f"the page of tab {tab_name(k)}", quiz.shown_page)
            if k > 1:
                # The focus went along to the page that came: Tab goes on from there.
                on_page = [identity(n) for n in walk(page.node)]
                wait_for(f"the focus to be on the page of '{page.question}'",
                         lambda: (here := quiz.focus()) is not None and identity(here) in on_page)
            questions.append(page.question)
            answer = page.right_answer()
            items = [identity(item) for item in page.items]
            here = quiz.tab_to(f"the answers of '{page.question}'", lambda n: identity(n) in items)
            # The group is one stop of Tab; the arrows move the focus and the selection together.
            for _ in range(2 * len(page.items)):
                if page.selected() == [answer]:
                    break
                before = page.selected()

                def moved_on():
                    now, chosen = quiz.focus(), page.selected()
                    return now if now is not None and chosen != before and chosen == [now.name] else None

                self.x.key("Down")
                here = wait_for(f"Down to select the next answer of '{page.question}' and take the focus",
                                moved_on)
            if page.selected() != [answer]:
                raise Failure(f"the arrows did not reach '{answer}' of '{page.question}': {page.selected()}")
            log(f"{tab_name(k)}: {page.question} -> {answer}   (focus on {describe(here)})")
        quiz.check_questions(questions)
        # Read, not visited again: every page's answer must have survived the page changes.
        for page in quiz.pages():
            if page.selected() != [page.right_answer()]:
                raise Failure(f"'{page.question}' now has {page.selected()}")
        done = T["quiz.done.text"]
        quiz.tab_to(f"'{done}'", lambda n: role(n) == harness.pyatspi.ROLE_PUSH_BUTTON and n.name == done)
        self.x.key("Return")
        quiz.wait_closed()
        log("the quiz closed after the right answers, given by keys alone")


# ---- the scenarios -------------------------------------------------------------------------------------------
class Scenario:
    def __init__(self, about, steps, skip_quiz=False, language=None):
        self.about, self.steps, self.skip_quiz = about, steps, skip_quiz
        self.language = language  # None: the program's own, Russian


# Where the About box and the bench by mouse open and close every scenario, these are their steps. Controls
# are named by catalogue id ("bench.zoom.text"), texts are never retyped here.
START = [("about", "enter")]
END = [("screenshot",), ("close",), ("exit", 0)]

SCENARIOS = {
    "work0-absorption": Scenario(
        "the absorption bench of work 0, the quiz skipped, the plot button clicked",
        START + [("choose", 0, "mouse"), ("bench", "absorption"), ("plot", "mouse")] + END, skip_quiz=True),
    "work1-emission": Scenario(
        "the emission bench of work 1, the quiz skipped, the plot button clicked",
        START + [("choose", 1, "mouse"), ("bench", "emission"), ("plot", "mouse")] + END, skip_quiz=True),
    "keyboard-only": Scenario(
        "the whole flow from the keyboard alone, in the windows' tab order: About box, chooser (work 0), "
        "the bench (plot, main cursor, zoom, zoom cursor)",
        START + [("choose", 0, "keys"), ("bench", "absorption"), ("plot", "keys"),
                 ("tab", "bench.zoom.text", "bench.cursor.name"), ("cursor", "bench.cursor.name", 20),
                 ("back_tab", "bench.zoom.text"), ("zoom",),
                 ("tab", "bench.cursor.name", "bench.zoom_cursor.name"),
                 ("cursor", "bench.zoom_cursor.name", 30), ("screenshot",),
                 ("cursor_shown", "bench.spectrum.name", 20), ("cursor_shown", "bench.zoom_spectrum.name", 30),
                 ("close",), ("exit", 0)], skip_quiz=True),
    "cursor-reading": Scenario(
        "the main cursor as a screen reader reads it: its value text after the arrow keys and after the keys "
        "to the next and the previous absorption edge (] and [)",
        START + [("choose", 0, "keys"), ("bench", "absorption"), ("plot", "keys"),
                 ("tab", "bench.zoom.text", "bench.cursor.name"),
                 ("cursor_reads", "bench.cursor.name", "Right", 3),
                 ("cursor_reads", "bench.cursor.name", "bracketright", 1, "bench.cursor.fall"),
                 ("cursor_reads", "bench.cursor.name", "bracketright", 1, "bench.cursor.fall"),
                 ("cursor_reads", "bench.cursor.name", "bracketleft", 1, "bench.cursor.fall"),
                 ("cursor_reads", "bench.cursor.name", "Left", 1),
                 ("screenshot",), ("close",), ("exit", 0)], skip_quiz=True),
    "quiz0-pass": Scenario(
        "the characteristic-spectra quiz answered right, then the bench",
        START + [("choose", 0, "mouse"), ("quiz_pass", 0), ("bench", "absorption"), ("plot", "mouse")] + END),
    "quiz1-pass": Scenario(
        "the bremsstrahlung quiz answered right, then the bench",
        START + [("choose", 1, "mouse"), ("quiz_pass", 1), ("bench", "emission"), ("plot", "mouse")] + END),
    "quiz-fail-then-pass": Scenario(
        "the bremsstrahlung quiz once wrong (a wrong letter on a picture question), then right: the pictures "
        "have moved by then, and are found afresh",
        START + [("choose", 1, "mouse"), ("quiz_fail", 1), ("quiz_pass", 1), ("bench", "emission"),
                 ("close",), ("exit", 0)]),
    "quiz-quit": Scenario(
        "the quiz left by its quit button: the program ends with status 0 and never shows the bench",
        START + [("choose", 0, "mouse"), ("quiz_quit", 0), ("exit", 0, MAIN_TITLE)]),
    "english": Scenario(
        "the whole exercise in English (LANGUAGE=en), every control found by its English name: the "
        "characteristic-spectra quiz once wrong, then right; the absorption spectrum and its zoom; the "
        "emission spectrum",
        START + [("choose", 0, "mouse"), ("quiz_fail", 0), ("quiz_pass", 0), ("bench", "absorption"),
                 ("plot", "mouse"), ("zoom_click",), ("spectrum_type", 1), ("bench", "both"), ("plot", "mouse"),
                 ("screenshot",), ("close",), ("exit", 0)], language="en"),
    "quiz0-keyboard": Scenario(
        "the characteristic-spectra quiz passed from the keyboard alone, then the plot by keys",
        START + [("choose", 0, "keys"), ("quiz_keys", 0), ("bench", "absorption"), ("plot", "keys")] + END),
}


def main():
    parser = argparse.ArgumentParser(description="End-to-end tests of the program in Xvfb.")
    parser.add_argument("scenario", nargs="?", choices=sorted(SCENARIOS))
    parser.add_argument("--program", help="the program under test")
    parser.add_argument("--output", help="where the screenshots and the program's output go")
    parser.add_argument("--skip-argument", default="", help="the command-line word that skips the quiz")
    parser.add_argument("--key-program", help="xray-quiz-key, which prints the quizzes' key")
    parser.add_argument("--list", action="store_true", help="list the scenarios")
    options = parser.parse_args()
    if options.list:
        for name, scenario in SCENARIOS.items():
            print(f"{name}: {scenario.about}")
        return 0
    if not options.scenario or not options.program or not options.output or not options.key_program:
        parser.error("a scenario, --program, --output and --key-program are needed")
    scenario = SCENARIOS[options.scenario]
    use_language(scenario.language or "ru")
    load_key(options.key_program, scenario.language)
    if scenario.skip_quiz and not options.skip_argument:
        parser.error(f"{options.scenario} needs --skip-argument")
    arguments = [options.skip_argument] if scenario.skip_quiz else []
    os.makedirs(options.output, exist_ok=True)
    for old in os.listdir(options.output):  # every picture left is one of this run
        if old.startswith(options.scenario) and old.endswith(".png"):
            os.remove(os.path.join(options.output, old))

    def out_of_time(number, _frame):
        raise OutOfTime(f"out of time ({SCENARIO_SECONDS} s)" if number == signal.SIGALRM else
                        f"stopped by signal {number}")

    for number in (signal.SIGALRM, signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, out_of_time)
    signal.alarm(SCENARIO_SECONDS)
    become_subreaper()
    log(f"{options.scenario}: {scenario.about}")
    try:
        with Session(options.program, arguments, options.output, options.scenario, scenario.language) as session:
            Student(session).run(scenario.steps)
    except (Failure, OutOfTime):
        return 1
    log(f"PASS ({options.scenario})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
